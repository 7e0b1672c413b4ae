// The lock password dialog: the sensor's current state and the request of the new password.
#include "DialogSecurityLock.h"

#include "ZyDialogs.h"
#include "ui_DialogSecurityLock.h"

DialogSecurityLock::DialogSecurityLock(QWidget *parent)
    : DialogSecurityBase(parent, QStringList{QStringLiteral("setSecurity")}, AppSettings::SecurityPath::LastSavedFile),
      ui(std::make_unique<Ui::DialogSecurityLock>())
{
    ui->setupUi(this);
    // Without security information the labels and the hint field keep the form's text.
    if (PXRMsgElement *security = securityInfo()) {
        // The state comes from lockPasswordNeeded in the kept security information.
        ui->labelCurrentPassword->setText(PXRMsgStrToBool(PXRMsgElementAttributeValue(security, "lockPasswordNeeded"))
                                              ? tr("A password is set")
                                              : tr("There is no password set"));
        const char *hint = PXRMsgElementAttributeValue(security, "lockPasswordHint");
        showPlainText(ui->labelCurrentHint, hint);
        // Untouched, the request keeps the sensor's hint.
        ui->edtPasswordIndicator->setText(QString::fromUtf8(hint));
    }
    setUpButtons();
}

DialogSecurityLock::~DialogSecurityLock() = default;

QString DialogSecurityLock::protectionSwitchedOff(const ConfigRequest &request) const
{
    // A question only when a password is set and the request's new one is empty or absent:
    // clearing a set password warns, changing it does not.
    const bool passwordSet = PXRMsgStrToBool(PXRMsgElementAttributeValue(securityInfo(), "lockPasswordNeeded")) != 0;
    const char *newPassword = PXRMsgElementAttributeValue(request.root().get(), "newLockPassword");
    if (!passwordSet || (newPassword != nullptr && *newPassword != '\0'))
        return {};
    return tr("the lock password");
}

std::optional<ConfigRequest> DialogSecurityLock::settingsRequest()
{
    // Two empty fields match, so an empty new password passes here and is sent, which
    // protectionSwitchedOff then flags when a password is set.
    if (ui->edtNewPassword1->text() != ui->edtNewPassword2->text()) {
        ZyDialogs::critical(this, tr("Error"), tr("New passwords are not the same"));
        return std::nullopt;
    }
    ConfigRequest request("setSecurity");
    // The current password goes only when typed.
    if (!ui->edtCurrentPassword->text().isEmpty())
        request.root().set("currentLockPassword", ui->edtCurrentPassword->text());
    // Always sent, even empty.
    request.root().set("newLockPassword", ui->edtNewPassword1->text());
    // Always sent; the field starts with the sensor's hint, so an untouched dialog sends it back
    // unchanged.
    request.root().set("lockPasswordHint", ui->edtPasswordIndicator->text());
    return request;
}
