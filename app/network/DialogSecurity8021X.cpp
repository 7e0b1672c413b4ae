// The 802.1X dialog: the current method and certificate, the method chooser and its request.
#include "DialogSecurity8021X.h"

#include "ConfigNode.h"
#include "SecurityFile.h"
#include "ui_DialogSecurity8021X.h"

using Path = AppSettings::SecurityPath;

namespace {

// The only method that carries certificate material; compared as bytes with the chooser's value.
const char *const kEapTls = "eap-tls";

bool isOff(const char *method)
{
    // Null, empty and "none" all count as switched off: a sensor that reports "none" is treated
    // like one that reports no method.
    return method == nullptr || *method == '\0' || PXRMsgStringEqual(method, "none");
}

} // namespace

DialogSecurity8021X::DialogSecurity8021X(QWidget *parent)
    : DialogSecurityBase(parent, {QStringLiteral("setSecurity"), QStringLiteral("IEEE8021X")},
                         Path::Dot1xLastSavedFile),
      ui(std::make_unique<Ui::DialogSecurity8021X>())
{
    ui->setupUi(this);
    ui->widget3->hide();
    // The chooser takes its values from the schema under the request's path, under
    // "authentication".
    ui->cboAuthentication->fill(docPath, QStringLiteral("authentication"));
    chooseCurrentMethod();
    // Recorded after chooseCurrentMethod, so this is the sensor's method when the chooser knows
    // it, or the chooser's first value otherwise; settingsRequest compares with it.
    m_methodAtOpening = ui->cboAuthentication->currentValue();
    const AppSettings settings;
    ui->edtPFX->setText(settings.securityPath(Path::Dot1xLastPFXUsed));
    ui->edtCert->setText(settings.securityPath(Path::Dot1xLastCertFileUsed));
    ui->edtPrivate->setText(settings.securityPath(Path::Dot1xLastPrivateFileUsed));
    ui->edtAuthority->setText(settings.securityPath(Path::Dot1xLastAuthorityFileUsed));
    // Also records m_identityAtOpening, which settingsRequest needs to tell an edited identity.
    showCurrent();
    keepFileState({ui->edtPFX, ui->edtCert, ui->edtPrivate, ui->edtAuthority, ui->edtPassword}, ui->radioPFX);
    setUpButtons();
}

DialogSecurity8021X::~DialogSecurity8021X() = default;

const char *DialogSecurity8021X::currentMethod() const
{
    return ConfigNode(securityInfo()).child("IEEE8021X").raw("authentication");
}

// Untouched, the request keeps the sensor's method; one the schema does not list leaves the first.
void DialogSecurity8021X::chooseCurrentMethod()
{
    const char *method = currentMethod();
    const QByteArray first = ui->cboAuthentication->currentValue();
    // With no reported method, or an empty chooser, the chooser stays on its first value.
    if (method == nullptr || first.isEmpty())
        return;
    ui->cboAuthentication->setValue(method);
    // The code treats an empty value after setValue as no match. A reported "EAP-TLS" against a
    // listed "eap-tls" fails the exact try and matches on the lowercase one; a method matching
    // neither falls back to the first value.
    if (ui->cboAuthentication->currentValue().isEmpty())
        ui->cboAuthentication->setValue(QByteArray(method).toLower().constData());
    if (ui->cboAuthentication->currentValue().isEmpty())
        ui->cboAuthentication->setValue(first.constData());
}

QString DialogSecurity8021X::protectionSwitchedOff(const ConfigRequest &request) const
{
    PXRMsgElement *dot1x = PXRMsgElementFirstChild(request.root().get(), "IEEE8021X");
    // A question only when the sensor reports a method that is on and the request's is off: sensor
    // "eap-tls" with request "none" warns; sensor "none" never does.
    if (isOff(currentMethod()) || !isOff(PXRMsgElementAttributeValue(dot1x, "authentication")))
        return {};
    return tr("the 802.1X authentication");
}

void DialogSecurity8021X::showCurrent()
{
    PXRMsgElement *dot1x = PXRMsgElementFirstChild(securityInfo(), "IEEE8021X");
    // Without an IEEE8021X element the method label, identity field and m_identityAtOpening stay
    // as they are.
    if (dot1x == nullptr)
        return;
    const char *method = PXRMsgElementAttributeValue(dot1x, "authentication");
    if (isOff(method))
        ui->labelAuthMethod->setText(tr("None (disabled)"));
    else
        showPlainText(ui->labelAuthMethod, method);
    ui->edtIdentity->setText(QString::fromUtf8(PXRMsgElementAttributeValue(dot1x, "identity")));
    // Kept so that settingsRequest sends an identity only when the operator edited it.
    m_identityAtOpening = ui->edtIdentity->text();
    showCertificate(dot1x,
                    {ui->labelCertCommonName, ui->labelCertOrganizationName, ui->labelCertFrom, ui->labelCertTo});
}

std::optional<ConfigRequest> DialogSecurity8021X::settingsRequest()
{
    ConfigRequest request("setSecurity");
    const ConfigElement dot1x = request.path({{"IEEE8021X"}});
    const QByteArray method = ui->cboAuthentication->currentValue();
    // A method the sensor does not report, left as the chooser started, is not the operator's.
    const bool methodUnread = currentMethod() == nullptr && method == m_methodAtOpening;
    if (method != kEapTls) {
        if (!methodUnread)
            dot1x.set("authentication", method.constData());
        return request;
    }
    // EAP-TLS is always written, even when the sensor already has it.
    dot1x.set("authentication", method.constData());
    // The sensor keeps its material while the operator gives none and keeps its method.
    if (filesGiven() || !PXRMsgStringEqual(currentMethod(), kEapTls)) {
        // A file that cannot be read ends the request with nullopt after its box.
        if (!addFiles(dot1x.get()))
            return std::nullopt;
        if (!ui->edtPassword->text().isEmpty())
            dot1x.set("certificatePassword", ui->edtPassword->text());
    }
    // Only an identity the operator typed: the sensor's own stays as it is.
    if (ui->edtIdentity->text() != m_identityAtOpening)
        dot1x.set("identity", ui->edtIdentity->text());
    return request;
}

bool DialogSecurity8021X::addFiles(PXRMsgElement *dot1x)
{
    if (ui->radioPFX->isChecked())
        return addFile(dot1x, "PFX", ui->edtPFX, tr("Unable to open PFX file"));
    // Here the authority is required: the sensor checks the network's server with it.
    return addFile(dot1x, "certificate", ui->edtCert, tr("Unable to open Certifcate file")) &&
           addFile(dot1x, "privateKey", ui->edtPrivate, tr("Unable to open Private key file")) &&
           addFile(dot1x, "certificateAuthority", ui->edtAuthority, tr("Unable to open Certificate authority file"));
}

void DialogSecurity8021X::on_cboAuthentication_currentIndexChanged(int)
{
    // Hidden first, so the EAP-TLS fields show only while that method is chosen.
    ui->widgetEAPTPS->hide();
    if (ui->cboAuthentication->currentValue() == kEapTls)
        ui->widgetEAPTPS->show();
}

void DialogSecurity8021X::on_radioPFX_toggled(bool checked)
{
    ui->widgetPFX->setVisible(checked);
    ui->widget3->setVisible(!checked);
}

void DialogSecurity8021X::on_btnPFX_clicked()
{
    pickFile(ui->edtPFX, Path::Dot1xLastPFXUsed, SecurityFile::pfxFilter());
}

void DialogSecurity8021X::on_btnCert_clicked()
{
    pickFile(ui->edtCert, Path::Dot1xLastCertFileUsed, SecurityFile::anyFileFilter());
}

void DialogSecurity8021X::on_btnPrivate_clicked()
{
    pickFile(ui->edtPrivate, Path::Dot1xLastPrivateFileUsed, SecurityFile::anyFileFilter());
}

void DialogSecurity8021X::on_btnAuthority_clicked()
{
    pickFile(ui->edtAuthority, Path::Dot1xLastAuthorityFileUsed, SecurityFile::anyFileFilter());
}
