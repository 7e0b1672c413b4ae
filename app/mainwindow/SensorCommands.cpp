// The menu commands that send one request to the master sensor and deal with its answer.
#include "SensorCommands.h"

#include "DialogLockPassword.h"
#include "DlgMsg.h"
#include "Model.h"
#include "MsgManager.h"
#include "ZyDialogs.h"
#include "ZyInputs.h"

#include <QDateTime>
#include <QSettings>

namespace {

// QSettings keys under which the last answers are kept and offered again as defaults. The trigger
// timeout is in milliseconds: 2000 is offered when nothing is stored, and the input box allows at
// most 2000000.
constexpr const char *kTestNtpAddress = "TestNTPAddress";
constexpr const char *kFirmwareUrl = "FirmwareUrl";
constexpr const char *kLastTriggerCamera = "LastTriggerCamera";
constexpr const char *kLastTriggerTimeout = "LastTriggerTimeout";
constexpr unsigned kDefaultTriggerTimeout = 2000;
constexpr int kLargestTriggerTimeout = 2000000;

} // namespace

// The model is the shared instance. m_window parents every box and dialog these commands open.
SensorCommands::SensorCommands(QWidget *window) : m_window(window), m_model(Model::instance())
{}

// The answer is wrapped in a PXRMessage and handed to MsgManager::checkAnswer with the window and
// title. Only its verdict comes back, so callers decide whether to add an error box or a success
// message.
bool SensorCommands::sendChecked(const PXRMessage &request, const QString &title)
{
    const PXRMessage answer(MsgManager::sendRequest(request.get()));
    return MsgManager::checkAnswer(m_window, title, answer.get());
}

void SensorCommands::errorBox(const QString &text)
{
    ZyDialogs::critical(m_window, tr("Error"), text);
}

// The request is only the named root element, with no attributes. The answer, whatever it says,
// goes to showAnswer.
void SensorCommands::show(const char *requestRoot)
{
    const PXRMessage msg = pxrMsgWithRoot(requestRoot);
    showAnswer(PXRMessage(MsgManager::sendRequest(msg.get())));
}

// A null answer means nothing came back. Any other answer, whether success or error, is shown in
// the DlgMsg viewer with an empty second argument.
void SensorCommands::showAnswer(const PXRMessage &answer)
{
    if (!answer) {
        errorBox(tr("No answer received"));
        return;
    }
    DlgMsg viewer(m_window);
    viewer.exec(answer.get(), QString());
}

void SensorCommands::resetCounters()
{
    sendChecked(pxrMsgWithRoot("resetCounters"), tr("Reset counters"));
}

// Nothing is sent unless the user answers Yes. When the check fails, an extra box says the reboot
// could not be done.
void SensorCommands::reboot()
{
    if (ZyDialogs::question(m_window, QMessageBox::Information, tr("Do you want to reboot this sensor ?")) !=
        QMessageBox::Yes)
        return;
    if (!sendChecked(pxrMsgWithRoot("reboot"), tr("Reboot")))
        errorBox(tr("Unable to reboot"));
}

// Toggles the sensor's state. When changes are forbidden, the user is asked first and only a No
// answer cancels; then allowSetConfig is sent. When changes are allowed, forbidSetConfig goes out
// without a question.
void SensorCommands::forbidSetConfig()
{
    const bool forbidden = m_model->configForbidden();
    if (forbidden &&
        ZyDialogs::question(m_window, QMessageBox::Warning,
                            tr("Configuration modications are forbidden. Are you sure you want to allow them ?")) ==
            QMessageBox::No)
        return;
    if (!sendChecked(pxrMsgWithRoot(forbidden ? "allowSetConfig" : "forbidSetConfig"), tr("Config modifications")))
        errorBox(tr("Unable to change config modifications status"));
}

// The value last stored under key is the default. A cancelled box gives an empty string through
// value_or. An empty result is not stored, so the previous value stays for next time.
QString SensorCommands::askRemembered(const QString &title, const QString &label, const char *key)
{
    QSettings settings;
    const QString text = ZyInputs::getText(m_window, title, label, settings.value(key).toString()).value_or(QString());
    if (!text.isEmpty())
        settings.setValue(key, text);
    return text;
}

// An empty host, from cancel or a blank entry, stops before any request. Otherwise the host is
// sent in UTF-8 as the testNTP root's host attribute.
void SensorCommands::testNtp()
{
    const QString host =
        askRemembered(tr("NTP Server"), tr("Enter a NTP server address to test if the sensor is able to connect to it"),
                      kTestNtpAddress);
    if (host.isEmpty())
        return;
    const PXRMessage msg = pxrMsgWithRoot("testNTP");
    PXRMsgElementSetAttribute(root(msg), "host", host.toUtf8().constData());
    if (sendChecked(msg, tr("Test NTP")))
        ZyDialogs::information(m_window, tr("Success"), tr("The sensor is able to connect to this NTP server"));
}

// Unlike testNtp, the answer is not only checked but shown whole in the viewer.
void SensorCommands::updateFirmwareFromUrl()
{
    const QString url =
        askRemembered(tr("Firmware URL"), tr("Enter the URL where the FUP3 can be downloaded"), kFirmwareUrl);
    if (url.isEmpty())
        return;
    const PXRMessage msg = pxrMsgWithRoot("updateWebFirmware");
    PXRMsgElementSetAttribute(root(msg), "url", url.toUtf8().constData());
    showAnswer(PXRMessage(MsgManager::sendRequest(msg.get())));
}

// Picks unlock or lock from the locked flag the model keeps for the master sensor; the sensor
// itself is not asked.
bool SensorCommands::lockOrUnlock()
{
    return m_model->masterSensor().isLocked() ? unlock() : lock();
}

// The model's locked flag is cleared only when the answer passes the check. This method returns
// true in both branches; only lock() can return false.
bool SensorCommands::unlock()
{
    if (sendChecked(pxrMsgWithRoot("unlock"), tr("Lock")))
        m_model->masterSensor().setLocked(false);
    else
        errorBox(tr("Unable to unlock"));
    return true;
}

// Returns false only when no request was sent: a password is needed but the connection is not SSL,
// or the password dialog was not accepted.
bool SensorCommands::lock()
{
    const PXRMessage msg = pxrMsgWithRoot("lock");
    if (m_model->lockPasswordNeeded()) {
        // The password must not travel in clear.
        if (PXRGetSSL(MsgManager::masterHandle()) != 1) {
            ZyDialogs::critical(m_window, tr("Lock"),
                                tr("It is not possible to lock a password-protected sensor in unsecured connection."));
            return false;
        }
        QString password;
        DialogLockPassword dialog(m_window);
        if (dialog.exec(&password) != QDialog::Accepted)
            return false;
        PXRMsgElementSetAttribute(root(msg), "password", password.toUtf8().constData());
    }
    // The model's locked flag is set only when the sensor's answer passes the check.
    if (sendChecked(msg, tr("Lock")))
        m_model->masterSensor().setLocked(true);
    return true;
}

void SensorCommands::triggerOn()
{
    trigger(pxrMsgWithRoot("triggerOn"));
}

void SensorCommands::triggerOff()
{
    trigger(pxrMsgWithRoot("triggerOff"));
}

// The stored timeout, or 2000, is offered in a box limited to 0..2000000, and cancelling sends
// nothing. The value goes into triggerOn's timeout attribute and is also handed to trigger, so the
// answer carries it too.
void SensorCommands::triggerTimeout()
{
    const unsigned last = QSettings().value(kLastTriggerTimeout, kDefaultTriggerTimeout).toUInt();
    const std::optional<int> timeout =
        ZyInputs::getInt(m_window, tr("Timeout"), tr("Enter timeout in ms"), int(last), 0, kLargestTriggerTimeout);
    if (!timeout)
        return;
    const PXRMessage msg = pxrMsgWithRoot("triggerOn");
    PXRMsgElementSetAttributeInt(root(msg), "timeout", *timeout);
    trigger(msg, timeout);
}

// The camera is chosen first, then an optional forced trigger id. Cancelling either box sends
// nothing. An empty id sends triggerOn without forceTriggerId.
void SensorCommands::triggerAdvanced()
{
    const PXRMessage msg = pxrMsgWithRoot("triggerOn");
    if (!chooseCamera(msg))
        return;
    const std::optional<QString> id =
        ZyInputs::getText(m_window, tr("Force triggerID"), tr("Enter triggerId"), QString());
    if (!id)
        return;
    if (!id->isEmpty())
        PXRMsgElementSetAttribute(root(msg), "forceTriggerId", id->toUtf8().constData());
    trigger(msg);
}

// Returns false only when the camera list is cancelled. With fewer than two cameras, or a schema
// whose triggerOn has no cameraId, the request is left unchanged. The list opens at the stored
// index. Each label equal to the choice stores its index and sets its camera id; for example,
// picking the second of three stores 1.
bool SensorCommands::chooseCamera(const PXRMessage &request)
{
    const int count = m_model->cameraCount();
    if (count < 2 || !m_model->schemaDoc().hasAttribute({QStringLiteral("triggerOn")}, QStringLiteral("cameraId")))
        return true;
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << m_model->cameraLabel(m_model->cameraId(i));
    QSettings settings;
    const std::optional<QString> chosen =
        ZyInputs::getItem(m_window, QStringLiteral("triggerOn"), tr("Select camera for triggerOn"), labels,
                          int(settings.value(kLastTriggerCamera, 0u).toUInt()));
    if (!chosen)
        return false;
    for (int i = 0; i < count; ++i) {
        if (labels.at(i) != *chosen)
            continue;
        settings.setValue(kLastTriggerCamera, unsigned(i));
        PXRMsgElementSetAttribute(root(request), "cameraId", m_model->cameraId(i).toLatin1().constData());
    }
    return true;
}

// A missing answer gets an error box. An answer whose root is not triggerAnswer with status "ok"
// is shown in the viewer instead. Only a good answer reaches the master recognitions, stamped with
// the current time.
void SensorCommands::trigger(const PXRMessage &request, std::optional<int> timeout)
{
    const PXRMessage answer(MsgManager::sendRequest(request.get()));
    if (!answer) {
        errorBox(tr("No answer received"));
        return;
    }
    PXRMsgElement *answerRoot = root(answer);
    const char *status = answerRoot != nullptr ? PXRMsgElementAttributeValue(answerRoot, "status") : nullptr;
    if (answerRoot == nullptr || !PXRMsgStringEqual(PXRMsgElementName(answerRoot), "triggerAnswer") ||
        status == nullptr || !PXRMsgStringEqual(status, "ok")) {
        showAnswer(answer);
        return;
    }
    // Writing needs the read-only flag off. It is set back to 1 before the recognitions receive
    // the answer.
    if (timeout) {
        PXRMsgSetReadOnly(answer.get(), 0);
        PXRMsgElementSetAttributeInt(answerRoot, "timeout", *timeout);
        PXRMsgSetReadOnly(answer.get(), 1);
    }
    m_model->masterRecognitions().onMessage(answer.get(), QDateTime::currentDateTime());
}

void SensorCommands::setSimPin()
{
    setSimConfig(tr("Enter PIN code"), tr("PIN (leave empty to remove current PIN)"), true, "pin");
}

void SensorCommands::setSimApn()
{
    setSimConfig(tr("Enter APN"), tr("APN (leave empty to remove current APN)"), false, "apn");
}

// hidden turns the input into a password field, which setSimPin uses and setSimApn does not. A
// cancelled box sends nothing.
void SensorCommands::setSimConfig(const QString &title, const QString &label, bool hidden, const char *attribute)
{
    const std::optional<QString> value =
        ZyInputs::getText(m_window, title, label, QString(), hidden ? QLineEdit::Password : QLineEdit::Normal);
    if (!value)
        return;
    // An empty value is sent too: it is how the sensor is told to remove it.
    const PXRMessage msg = pxrMsgWithRoot("setSimConfig");
    PXRMsgElementSetAttribute(root(msg), attribute, value->toUtf8().constData());
    sendChecked(msg, tr("Set SIM configuration"));
}
