// The certificate dialog: its summary, its file rows and its request.
#include "DialogSecurity.h"

#include "SecurityFile.h"
#include "ui_DialogSecurity.h"

using Path = AppSettings::SecurityPath;

DialogSecurity::DialogSecurity(QWidget *parent)
    : DialogSecurityBase(parent, QStringList{QStringLiteral("setSecurity")}, Path::LastSavedFile),
      ui(std::make_unique<Ui::DialogSecurity>())
{
    ui->setupUi(this);
    // Hidden until radioPFX toggles off; on_radioPFX_toggled then shows it whenever the PFX choice
    // is not checked, and hides widgetPFX.
    ui->widget3->hide();
    const AppSettings settings;
    ui->edtPFX->setText(settings.securityPath(Path::LastPFXUsed));
    ui->edtCert->setText(settings.securityPath(Path::LastCertFileUsed));
    ui->edtPrivate->setText(settings.securityPath(Path::LastPrivateFileUsed));
    ui->edtAuthority->setText(settings.securityPath(Path::LastAuthorityFileUsed));
    // The summary comes from the "certificate" child of the security information; with no such
    // element showCertificate returns at once and the labels keep the form's text.
    showCertificate(PXRMsgElementFirstChild(securityInfo(), "certificate"),
                    {ui->labelCertCommonName, ui->labelCertOrganizationName, ui->labelCertFrom, ui->labelCertTo});
    // Must follow the setText calls above: the snapshot holds the remembered paths, so only a
    // later edit, a toggle of radioPFX or a picked file makes filesGiven true.
    keepFileState({ui->edtPFX, ui->edtCert, ui->edtPrivate, ui->edtAuthority, ui->edtPassword}, ui->radioPFX);
    setUpButtons();
}

DialogSecurity::~DialogSecurity() = default;

std::optional<ConfigRequest> DialogSecurity::settingsRequest()
{
    // The raw root is taken once here for addFiles, which adds the file children below it.
    ConfigRequest request("setSecurity");
    PXRMsgElement *root = request.root().get();
    // Any choice but "set new" sends only sslCertificateReset="1": files and password are ignored.
    if (!ui->radioSetNew->isChecked()) {
        request.root().set("sslCertificateReset", "1");
        return request;
    }
    // Untouched, the sensor keeps its certificate: nothing goes up.
    if (!filesGiven())
        return request;
    // A file that cannot be read ends here with nullopt after its error box, so nothing is sent or
    // saved.
    if (!addFiles(root))
        return std::nullopt;
    // An empty password is left out of the request rather than sent as an empty value.
    if (!ui->edtPassword->text().isEmpty())
        request.root().set("sslCertificatePassword", ui->edtPassword->text());
    return request;
}

bool DialogSecurity::addFiles(PXRMsgElement *root)
{
    // With PFX chosen only that one file goes up; the separate certificate, key and authority
    // fields are not read.
    if (ui->radioPFX->isChecked())
        return addFile(root, "sslPFX", ui->edtPFX, tr("Unable to open PFX file"));
    // The authority is read last but travels first.
    const std::optional<QByteArray> certificate = readField(ui->edtCert, tr("Unable to open Certifcate file"));
    // The key is read only after the certificate was read, so a failed certificate shows one box,
    // not two; either failure leaves key empty.
    const std::optional<QByteArray> key =
        certificate ? readField(ui->edtPrivate, tr("Unable to open Private key file")) : std::nullopt;
    if (!key)
        return false;
    // Here the authority is optional: an empty path leaves it out, while a given path that cannot
    // be read fails the whole request.
    if (!ui->edtAuthority->text().isEmpty()) {
        const std::optional<QByteArray> authority =
            readField(ui->edtAuthority, tr("Unable to open Certificate authority file"));
        if (!authority)
            return false;
        addContent(root, "sslCertificateAuthority", *authority);
    }
    // Children go in the order authority, certificate, private key.
    addContent(root, "sslCertificate", *certificate);
    addContent(root, "sslPrivateKey", *key);
    return true;
}

void DialogSecurity::on_radioPFX_toggled(bool checked)
{
    ui->widgetPFX->setVisible(checked);
    ui->widget3->setVisible(!checked);
}

void DialogSecurity::on_radioSetNew_toggled(bool)
{
    // The argument is ignored; the group follows the radio's own state.
    ui->groupSetNew->setVisible(ui->radioSetNew->isChecked());
}

void DialogSecurity::on_btnPFX_clicked()
{
    // Each file button has its own remembered key, so every field reopens at its own last path;
    // pickFile also marks a file as picked.
    pickFile(ui->edtPFX, Path::LastPFXUsed, SecurityFile::pfxFilter());
}

void DialogSecurity::on_btnCert_clicked()
{
    pickFile(ui->edtCert, Path::LastCertFileUsed, SecurityFile::anyFileFilter());
}

void DialogSecurity::on_btnPrivate_clicked()
{
    pickFile(ui->edtPrivate, Path::LastPrivateFileUsed, SecurityFile::anyFileFilter());
}

void DialogSecurity::on_btnAuthority_clicked()
{
    pickFile(ui->edtAuthority, Path::LastAuthorityFileUsed, SecurityFile::anyFileFilter());
}
