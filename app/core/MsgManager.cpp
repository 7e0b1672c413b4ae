// The synchronous request road of the application: requests sent to the master sensor on a
// worker thread, the sensor's status answers judged, and the time stamps of messages read.
#include "MsgManager.h"

#include "AppLog.h"
#include "MsgManagerNotifier.h"
#include "PXRPrivateToolBox.h"
#include "PXRQt.h"
#include "SA_Core.h"
#include "Sensor.h"
#include "ThreadSendRequest.h"
#include "ZyDialogs.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <utility>

namespace {

// The QPointer reads null once the Sensor object is destroyed, so masterSensor and masterHandle
// return null rather than a dangling pointer even if setMasterSensor(nullptr) is never called.
QPointer<Sensor> g_masterSensor;
// The size of the last request refused as too large for the connection, until its answer is judged.
std::optional<quint64> g_refusedBytes;

// Used only by warningDetails, for the attributes of warning elements.
QString utf8Attribute(PXRMsgElement *element, const char *name)
{
    return QString::fromUtf8(PXRMsgElementAttributeValue(element, name));
}

// The dump goes to the application unit only, like the lines around it.
void dump(const QString &heading, PXRMsg *message)
{
    AppLog::logApp(7, heading);
    // When no application unit is set, only the heading is logged and the message itself is not
    // dumped.
    if (ZyLogsUnit *unit = AppLog::appUnit())
        pxrMsgLog(message, unit);
}

} // namespace

// A legacy sensor's requests go through the bridge, not the connection's blocks.
std::optional<quint64> MsgManager::tooLargeForTheConnection(PXRMsg *request)
{
    // The QPointer is read once, so the protocol test and any later use see the same sensor.
    Sensor *sensor = g_masterSensor.data();
    uint64_t bytes = 0;
    // Only a zero result from PXRMsgConnectionSize yields a size, and that size is what
    // sendRequest refuses; a nonzero result, like a sensor reporting "KGV", yields nothing and the
    // request goes out.
    if ((sensor != nullptr && sensor->detectedProtocol() == QLatin1String("KGV")) ||
        PXRMsgConnectionSize(request, &bytes) != 0)
        return std::nullopt;
    return quint64(bytes);
}

PXRMsg *MsgManager::sendRequest(PXRMsg *request)
{
    // Logging comes before the size check, so a refused request still appears in the log.
    dump("Sending request:", request);
    PXRMsgSetReadOnly(request, 1);
    // The refusal goes into the shared g_refusedBytes before null is returned, so the next
    // checkAnswer can tell a refused request from one that got no answer.
    g_refusedBytes = tooLargeForTheConnection(request);
    if (g_refusedBytes) {
        AppLog::logApp(3,
                       QStringLiteral("Request not sent: %1 bytes, too large for the connection").arg(*g_refusedBytes));
        return nullptr;
    }
    PXRMsg *answer = ThreadSendRequest::sendRequest(request);
    // Another request refused while this one waited is not what this one's answer tells.
    g_refusedBytes.reset();
    dump("Answer:", answer);
    return answer;
}

bool MsgManager::checkAnswer(QWidget *parent, const QString &title, PXRMsg *answer)
{
    // std::exchange reads and clears the refusal in one step, so it is reported at most once; for
    // example, a refused 70000-byte request shows its size, and a later null answer gets the plain
    // no-answer box.
    const std::optional<quint64> refusedBytes = std::exchange(g_refusedBytes, std::nullopt);
    if (answer == nullptr && refusedBytes) {
        ZyDialogs::critical(parent, title,
                            QObject::tr("Error : the request is too large for the connection (%1 bytes); it was not "
                                        "sent.")
                                .arg(*refusedBytes));
        return false;
    }
    if (answer == nullptr) {
        ZyDialogs::critical(parent, title, QObject::tr("Error : no answer from equipment"),
                            QString::fromUtf8(PXRGetLastError(masterHandle())));
        return false;
    }
    PXRMsgElement *root = PXRMsgChild(answer);
    // The answer must be a status answer before its status attribute is read.
    if (!PXRPToolIsAnswer(answer))
        return unexpectedAnswer(parent, title, root);
    const char *status = PXRMsgElementAttributeValue(root, "status");
    if (PXRMsgStringEqual(status, "ok"))
        return true;
    if (PXRMsgStringEqual(status, "failed")) {
        // A failed answer without error text still gets the box, with empty details.
        const char *errorText = PXRPToolAnswerError(answer);
        ZyDialogs::critical(parent, title, QObject::tr("Error : action failed"),
                            QString::fromUtf8(errorText != nullptr ? errorText : ""));
        return false;
    }
    if (PXRMsgStringEqual(status, "warning")) {
        ZyDialogs::warning(parent, title, QObject::tr("Warning : some parts of the message have failed"),
                           warningDetails(root));
        // A warning is a success for the caller, which goes on as on "ok".
        return true;
    }
    return unexpectedAnswer(parent, title, root);
}

// A message that is not a status answer, or a status nobody knows, is no proof of success.
bool MsgManager::unexpectedAnswer(QWidget *parent, const QString &title, PXRMsgElement *root)
{
    // SA_Assert is given a false condition on every path into here and reports under checkAnswer's
    // name, its only caller, before the box appears.
    SA_Assert(0, "FALSE", __FILE__, "MsgManager::checkAnswer", uint32_t(__LINE__), nullptr);
    // An answer without a child gives "Root element "", no status".
    const QString name = root != nullptr ? QString::fromUtf8(PXRMsgElementName(root)) : QString();
    const char *status = root != nullptr ? PXRMsgElementAttributeValue(root, "status") : nullptr;
    const QString details = status != nullptr
                                ? QObject::tr("Root element \"%1\", status \"%2\"").arg(name, QString::fromUtf8(status))
                                : QObject::tr("Root element \"%1\", no status").arg(name);
    ZyDialogs::critical(parent, title, QObject::tr("Unexpected answer"), details);
    return false;
}

QString MsgManager::warningDetails(PXRMsgElement *root)
{
    QString details;
    // Each warning child adds one line, in order; configPath and sourceLocation are added only
    // when present, e.g. "bad value in a/b (x.c:3)".
    for (PXRMsgElement *warning = PXRMsgElementFirstChild(root, "warning"); warning != nullptr;
         warning = PXRMsgElementNextChild(root, warning, "warning")) {
        if (!details.isEmpty())
            details += '\n';
        details += utf8Attribute(warning, "text");
        if (PXRMsgElementAttributeValue(warning, "configPath") != nullptr)
            details += QObject::tr(" in ") + utf8Attribute(warning, "configPath");
        if (PXRMsgElementAttributeValue(warning, "sourceLocation") != nullptr)
            details += " (" + utf8Attribute(warning, "sourceLocation") + ")";
    }
    return details;
}

QDateTime MsgManager::getDate(PXRMsg *message)
{
    PXRMsgElement *root = message != nullptr ? PXRMsgChild(message) : nullptr;
    const char *date = root != nullptr ? PXRMsgElementAttributeValue(root, "date") : nullptr;
    bool isNumber = false;
    if (date != nullptr)
        QString::fromLatin1(date).toLongLong(&isNumber, 10);
    return isNumber ? pxrDateToDateTime(date) : QDateTime();
}

void MsgManager::setMasterSensor(Sensor *sensor)
{
    g_masterSensor = sensor;
}

Sensor *MsgManager::masterSensor()
{
    return g_masterSensor.data();
}

PXR *MsgManager::masterHandle()
{
    Sensor *sensor = g_masterSensor.data();
    return sensor != nullptr ? sensor->handle() : nullptr;
}

int MsgManager::runningRequests()
{
    // The count is kept by the MsgManagerNotifier singleton, not here.
    return MsgManagerNotifier::instance()->runningRequests();
}
