// The plate encryption dialog: the sensor's current state and the request of its public key.
#include "DialogSecurityRSA.h"

#include "DialogRSAPrivateKey.h"
#include "SecurityFile.h"
#include "ZyModalRunner.h"
#include "ui_DialogSecurityRSA.h"

using Path = AppSettings::SecurityPath;

DialogSecurityRSA::DialogSecurityRSA(QWidget *parent)
    : DialogSecurityBase(parent, QStringList{QStringLiteral("setSecurity")}, Path::LastSavedFile),
      ui(std::make_unique<Ui::DialogSecurityRSA>())
{
    ui->setupUi(this);
    if (PXRMsgElement *security = securityInfo()) {
        // The state comes from rsaCrypted in the kept security information; without that
        // information the labels keep the form's text.
        ui->labelCurrentPassword->setText(PXRMsgStrToBool(PXRMsgElementAttributeValue(security, "rsaCrypted"))
                                              ? tr("Plates are encrypted")
                                              : tr("Plates are not encrypted"));
        showPlainText(ui->labelCurrentHint, PXRMsgElementAttributeValue(security, "rsaHint"));
    }
    setUpButtons();
}

DialogSecurityRSA::~DialogSecurityRSA() = default;

std::optional<ConfigRequest> DialogSecurityRSA::settingsRequest()
{
    ConfigRequest request("setSecurity");
    // An empty path asks the sensor for no encryption: the key element goes without content.
    if (ui->edtRSAFile->text().isEmpty())
        request.path({{"rsaPublicKey"}});
    else if (!addFile(request.root().get(), "rsaPublicKey", ui->edtRSAFile, tr("Unable to open RSA key file")))
        return std::nullopt;
    // The password is always sent, even empty.
    request.root().set("rsaPublicKeyPassword", ui->edtPassword->text());
    // Unlike the lock hint, this one is not prefilled: an empty field leaves the sensor's hint out
    // of the request.
    if (!ui->edtIndicator->text().isEmpty())
        request.root().set("rsaHint", ui->edtIndicator->text());
    return request;
}

QString DialogSecurityRSA::protectionSwitchedOff(const ConfigRequest &request) const
{
    const bool encrypting = PXRMsgStrToBool(PXRMsgElementAttributeValue(securityInfo(), "rsaCrypted")) != 0;
    PXRMsgElement *key = PXRMsgElementFirstChild(request.root().get(), "rsaPublicKey");
    // The request always holds an rsaPublicKey element; only an empty one while the sensor
    // encrypts asks first, and a key with content never does.
    if (!encrypting || key == nullptr || PXRMsgElementContentSize(key) > 0)
        return {};
    return tr("the plate encryption");
}

void DialogSecurityRSA::on_btnRSAFile_clicked()
{
    // Goes straight to SecurityFile rather than through pickFile: it starts at the remembered path
    // instead of the field's text, and sets no picked flag, which this dialog does not use.
    SecurityFile::pick(this, ui->edtRSAFile, Path::LastRSAKeyPath, AppSettings().securityPath(Path::LastRSAKeyPath),
                       SecurityFile::anyFileFilter());
}

void DialogSecurityRSA::on_labelPrivateKey_linkActivated(const QString &)
{
    // The private key dialog runs modally on top of this one and leaves this dialog's request
    // untouched.
    DialogRSAPrivateKey dialog(this);
    ZyModalRunner::exec(&dialog);
}
