// The application's shared state: kept trees, message dispatch, clearing and the slave binding.
#include "Model.h"

#include "AppLog.h"
#include "AppSettingsNotifier.h"
#include "ConfigNode.h"
#include "ConfigRequest.h"
#include "MsgManager.h"
#include "MsgManagerNotifier.h"
#include "PXRQt.h"
#include "SA_Core.h"
#include "ThreadSendRequest.h"

namespace {

// Created on the first call to instance() and reset to null by deleteInstance(); existing() reads
// it without ever creating one.
Model *s_instance = nullptr;

// Logs the heading at level 7, then the whole message through the application's log unit, so both
// land in the same trace.
void logMessage(const QString &heading, PXRMsg *msg)
{
    AppLog::logApp(7, heading);
    pxrMsgLog(msg, AppLog::appUnit());
}

void logTrace(PXRMsgElement *root)
{
    bool isNumber = false;
    // A missing or non-numeric severity falls back to level 6, so every sensor trace is still
    // logged.
    int level = QByteArray(PXRMsgElementAttributeValue(root, "severity")).toInt(&isNumber);
    if (!isNumber)
        level = 6;
    AppLog::logSensor(level, "SensorTrace: " + QString::fromUtf8(PXRMsgElementAttributeValue(root, "text")));
}

// "WxH" as two numbers (0 for a part that is not one); false unless there are exactly two parts.
bool parseSize(const char *text, QSize &size)
{
    // For example "1280x720" gives 1280×720, while "1280x720x3" has three parts, so it returns
    // false and leaves the size untouched; callers rely on that to keep their default.
    const QList<QByteArray> parts = QByteArray(text).split('x');
    if (text == nullptr || parts.size() != 2)
        return false;
    size = QSize(int(parts[0].toUInt()), int(parts[1].toUInt()));
    return true;
}

// The size reported for any camera id that has no stored size, by both cameraSize and
// stillPictureSize.
const QSize kUnknownCameraSize(720, 288);

// Messages with these root names are recognitions: dispatch takes a latency sample for each before
// handing it on.
bool isRecognition(const char *name)
{
    for (const char *kind : {"anpr", "dgpr", "classification", "signature", "vehicle"})
        if (PXRMsgStringEqual(name, kind))
            return true;
    return false;
}

// Where a heard sensor is bound as the slave: its address, port and connection options.
struct SlaveAddress {
    QString address;
    // Used when the announcement carries no port.
    quint16 port = 10001;
    QString options;

    // Compared with m_slaveBinding to tell whether this entry is the one already bound.
    QString key() const { return Model::slaveKey(address, port, options); }
};

// Command and time ports equal to 0, 11011 or 10000 add no option, so an announcement with those
// ports gives empty options. A commandPort of 12000 with a timePort of 10500 gives
// "commandPort=12000;timePort=10500".
SlaveAddress slaveAddressOf(PXRMsgElement *announcement)
{
    const ConfigNode node(announcement);
    SlaveAddress slave;
    slave.address = node.text("ipAddress");
    if (node.has("port"))
        slave.port = quint16(QByteArray(node.raw("port")).toInt());
    // Legacy ports are unsigned 32-bit values; read as int, 0xFFFFFFFF would read -1.
    const uint commandPort = QByteArray(node.raw("commandPort")).toUInt();
    const uint timePort = QByteArray(node.raw("timePort")).toUInt();
    QStringList options;
    if (commandPort != 0 && commandPort != 11011)
        options << QString("commandPort=%1").arg(commandPort);
    if (timePort != 0 && timePort != 10000)
        options << QString("timePort=%1").arg(timePort);
    slave.options = options.join(';');
    return slave;
}

// The sensors heard with that MAC address, in the order they were first heard.
QList<SlaveAddress> heardWithMac(PXRDiscover *discover, const QByteArray &macAddress)
{
    // The library is asked twice: first with no array to learn the count, then to fill an array of
    // that size.
    QList<SlaveAddress> found;
    uint32_t count = 0;
    if (discover == nullptr || !PXRDiscoverGetDiscovered(discover, nullptr, &count) || count == 0)
        return found;
    std::vector<PXRMsg *> heard(count, nullptr);
    // A failed second call yields an empty list; the resize also trims the array if fewer entries
    // were returned the second time.
    if (!PXRDiscoverGetDiscovered(discover, heard.data(), &count))
        count = 0;
    heard.resize(count);
    for (PXRMsg *announcement : heard) {
        PXRMsgElement *root = PXRMsgChild(announcement);
        if (PXRMsgStringEqual(PXRMsgElementAttributeValue(root, "macAddress"), macAddress.constData()))
            found << slaveAddressOf(root);
        // Every announcement is destroyed once read, matched or not; only copied values leave this
        // function.
        PXRMsgDestroy(announcement);
    }
    return found;
}

} // namespace

Model *Model::instance()
{
    if (s_instance == nullptr)
        s_instance = new Model();
    return s_instance;
}

// Null before the first instance() call and after deleteInstance(), so callers that must not
// create the model test the result.
Model *Model::existing()
{
    return s_instance;
}

void Model::deleteInstance()
{
    delete s_instance;
    // Reset so that a later instance() builds a fresh model.
    s_instance = nullptr;
}

Model::Model()
{
    // A burst's refresh comes no earlier than the delay after its last push.
    m_configTimer.setTimerType(Qt::PreciseTimer);
    m_infosTimer.setTimerType(Qt::PreciseTimer);
    // Single-shot, and restarted by keepTree on every push: a burst of pushes yields one refresh
    // signal.
    m_configTimer.setSingleShot(true);
    connect(&m_configTimer, &QTimer::timeout, this, &Model::signalConfigReceived);
    m_infosTimer.setSingleShot(true);
    setRefreshDelay(kRefreshDelayMs);
    connect(&m_infosTimer, &QTimer::timeout, this, &Model::signalInfosReceived);
    // Queued, so a drop is handled from the event loop, after whatever is running in the current
    // call.
    connect(&m_masterSensor, &Sensor::signalDisconnected, this, &Model::onDisconnection, Qt::QueuedConnection);
    connect(&m_masterSensor, &Sensor::signalMsgReceived, this, &Model::onMsgReceived);
    connect(&m_slaveSensor, &Sensor::signalMsgReceived, this, &Model::onMsgReceivedFromSlave);
    // Connected and disconnected reports share one handler, which emits the slave's state as it is
    // at that moment.
    connect(&m_slaveSensor, &Sensor::signalDisconnected, this, &Model::onSlaveConnectionChanged, Qt::QueuedConnection);
    connect(&m_slaveSensor, &Sensor::signalConnected, this, &Model::onSlaveConnectionChanged, Qt::QueuedConnection);
    // Repeats until clear() stops it, calling searchSlave to rebind a slave that is not connected.
    m_slaveSearch.setInterval(kSlaveSearchMs);
    connect(&m_slaveSearch, &QTimer::timeout, this, &Model::searchSlave);
    connect(AppSettingsNotifier::instance(), &AppSettingsNotifier::videoBufferDurationChanged, &m_masterPlayer,
            &VideoPlayer::reloadBufferDuration);
    // Registers the master sensor with the message manager; the destructor unregisters it before
    // clear() releases the connections.
    MsgManager::setMasterSensor(&m_masterSensor);
}

Model::~Model()
{
    MsgManager::setMasterSensor(nullptr);
    clear();
}

void Model::setPlateDecryptor(PXRPToolPlateDecryptor *decryptor)
{
    m_plateDecryptor = decryptor;
    // Both recognition handlers get the same decryptor, so master and slave plates are decrypted
    // alike.
    m_masterRecognitions.setPlateDecryptor(decryptor);
    m_slaveRecognitions.setPlateDecryptor(decryptor);
}

void Model::onMsgReceived(void *pMsg)
{
    const PXRMessage msg(static_cast<PXRMsg *>(pMsg));
    // A message without a root element is neither recorded nor dispatched; the recorder sees each
    // message before dispatch.
    if (PXRMsgElement *root = PXRMsgChild(msg.get())) {
        m_recorder.onMessage(msg.get());
        dispatch(msg.get(), root);
    }
}

// Only recognitions need the reception time, which costs a look at the time zone.
void Model::dispatch(PXRMsg *msg, PXRMsgElement *root)
{
    // Root names are matched in turn; a message whose name matches none is dropped silently.
    const char *name = PXRMsgElementName(root);
    if (PXRMsgStringEqual(name, "video")) {
        m_masterPlayer.onVideoMessage(msg);
        addVideoSampleOf(root);
    } else if (PXRMsgStringEqual(name, "infos")) {
        logMessage("Received infos:", msg);
        keepTree(m_infos, m_heldInfos, msg, m_infosTimer);
    } else if (PXRMsgStringEqual(name, "config")) {
        logMessage("Received config:", msg);
        keepConfig(msg, root);
    } else if (isRecognition(name)) {
        addLatencySample(msg);
        m_masterRecognitions.onMessage(msg, QDateTime::currentDateTime());
    } else if (PXRMsgStringEqual(name, "triggerResult") || PXRMsgStringEqual(name, "ioState")) {
        // Trigger results and I/O states go to the same handler as recognitions, but without a
        // latency sample.
        m_masterRecognitions.onMessage(msg, QDateTime::currentDateTime());
    } else if (PXRMsgStringEqual(name, "trace")) {
        logTrace(root);
    }
}

// A block without data or date says nothing about sizes or intervals.
void Model::addVideoSampleOf(PXRMsgElement *root)
{
    PXRMsgElement *data = PXRMsgElementFirstChild(root, "data");
    bool isNumber = false;
    const qint64 date = QByteArray(PXRMsgElementAttributeValue(root, "date")).toLongLong(&isNumber);
    // The sample's size is the byte size of the data element's content.
    if (data != nullptr && isNumber)
        m_statistics.addVideoSample(PXRMsgElementContentSize(data), date);
}

void Model::keepConfig(PXRMsg *msg, PXRMsgElement *root)
{
    // A config that names the slave's MAC binds it at once and starts the periodic search, which
    // rebinds it whenever it is heard while not connected.
    if (const char *mac = ConfigNode(root).path({"slaves", "slaveAnpr"}).raw("macAddress")) {
        m_slaveMac = mac;
        bindSlave(m_slaveMac);
        m_slaveSearch.start();
    }
    keepTree(m_config, m_heldConfig, msg, m_configTimer);
    // Unlike signalConfigReceived, which waits for the timer, this fires on each push, except
    // while a drop's clearing is deferred.
    if (!m_pendingDisconnection)
        emit signalConfigMerged();
}

void Model::setRefreshDelay(int ms)
{
    m_configTimer.setInterval(ms);
    m_infosTimer.setInterval(ms);
}

// The first push is kept whole; later ones only add and update, never remove.
void Model::keepTree(PXRMessage &kept, PXRMessage &held, PXRMsg *msg, QTimer &timer)
{
    // While a drop's clearing waits for requests, pushes go to the held tree and no refresh is
    // started; clearKeptWhenRequestsEnd moves the held tree into place later.
    PXRMessage &target = m_pendingDisconnection ? held : kept;
    if (!target)
        target.reset(PXRMsgCopy(msg));
    else if (PXRMsgElement *keptRoot = PXRMsgChild(target.get()))
        PXRMsgElementMerge(keptRoot, PXRMsgChild(msg), nullptr, 1);
    if (!m_pendingDisconnection)
        timer.start();
}

void Model::onMsgReceivedFromSlave(void *pMsg)
{
    const PXRMessage msg(static_cast<PXRMsg *>(pMsg));
    PXRMsgElement *root = PXRMsgChild(msg.get());
    // Only the slave's video is used; any other message from it is dropped.
    if (root != nullptr && qstrcmp(PXRMsgElementName(root), "video") == 0)
        m_slavePlayer.onVideoMessage(msg.get());
}

void Model::clearKept()
{
    // Empties the trees and everything derived from them, then emits both refresh signals so the
    // views show the empty state.
    AppLog::logApp(7, "onDisconnection");
    m_config.reset();
    m_infos.reset();
    AppLog::logApp(7, "onDisconnection : cleared");
    m_clockOffsetValid = false;
    // The next sensor says its own; one that does not say has it allowed.
    m_configForbidden = false;
    m_cameraModels.clear();
    m_cameraIds.clear();
    m_lightingKinds.clear();
    m_statistics.reset();
    // A refresh still due for the dropped trees would come after this one.
    m_configTimer.stop();
    m_infosTimer.stop();
    emit signalConfigReceived();
    emit signalInfosReceived();
}

void Model::clear()
{
    // Cancels any deferred clearing first, so it cannot fire later and move held trees into a
    // cleared model.
    dropHeldTrees();
    m_masterSensor.disconnect();
    m_slaveSensor.disconnect();
    m_slaveBinding.clear();
    m_slaveMac.clear();
    m_slaveSearch.stop();
    m_recorder.stop();
    m_masterPlayer.reset();
    m_slavePlayer.reset();
    m_masterRecognitions.clear();
    m_slaveRecognitions.clear();
    m_statistics.reset();
    clearKept();
}

// A request's caller may be reading the kept trees while it waits.
void Model::onDisconnection()
{
    // With no request running, nothing can be reading the trees, so they are cleared at once.
    if (MsgManager::runningRequests() == 0) {
        clearKept();
        return;
    }
    // The connection handle doubles as the "pending" flag that keepTree and keepConfig test;
    // further drops during the wait add no second connection.
    if (!m_pendingDisconnection)
        m_pendingDisconnection = connect(MsgManagerNotifier::instance(), &MsgManagerNotifier::allRequestsFinished, this,
                                         &Model::clearKeptWhenRequestsEnd);
}

void Model::clearKeptWhenRequestsEnd()
{
    // Disconnected first, so this runs once per deferred drop.
    disconnect(m_pendingDisconnection);
    m_pendingDisconnection = {};
    // Clearing comes before the move: in the other order clearKept would also discard the trees
    // that arrived during the wait.
    clearKept();
    m_config = std::move(m_heldConfig);
    m_infos = std::move(m_heldInfos);
    // Trees pushed during the wait get their refresh signal after the usual delay, following the
    // empty refresh that clearKept already emitted.
    if (m_config)
        m_configTimer.start();
    if (m_infos)
        m_infosTimer.start();
}

void Model::dropHeldTrees()
{
    // Cancels a deferred clearing and discards whatever was held for it.
    disconnect(m_pendingDisconnection);
    m_pendingDisconnection = {};
    m_heldConfig.reset();
    m_heldInfos.reset();
}

void Model::addLatencySample(PXRMsg *msg)
{
    // No latency sample is taken until the sensor's clock offset is known.
    if (m_clockOffsetValid)
        m_statistics.addLatencySample(msg, m_clockOffsetMs, qint64(SA_GetTimeMs()));
}

void Model::requestSensorDate()
{
    // Reset first, so a failed request leaves the offset invalid and latency sampling stops.
    m_clockOffsetValid = false;
    m_clockOffsetMs = 0;
    // Other sensors' dates are already on the local clock.
    if (m_masterSensor.detectedProtocol() != "FYB") {
        m_clockOffsetValid = true;
        return;
    }
    // A read-only request with its own timeout. For example, a local time of 1000500 ms and a
    // sensor date of 1000200 give an offset of 300 ms.
    const PXRMessage request = pxrMsgWithRoot("getDate");
    PXRMsgSetReadOnly(request.get(), 1);
    const PXRMessage answer(ThreadSendRequest::sendQuietly(request.get(), kDateTimeoutMs));
    PXRMsgElement *root = PXRMsgChild(answer.get());
    bool isNumber = false;
    const qint64 date = QByteArray(PXRMsgElementAttributeValue(root, "date")).toLongLong(&isNumber);
    if (!answer) {
        AppLog::logApp(7, "Requesting date failed");
    } else if (PXRMsgStringEqual(PXRMsgElementName(root), "date") && isNumber) {
        m_clockOffsetMs = qint64(SA_GetTimeMs()) - date;
        m_clockOffsetValid = true;
    } else {
        AppLog::logApp(7, QString("Requesting date failed : %1")
                              .arg(QString::fromUtf8(PXRMsgElementAttributeValue(root, "errorText"))));
    }
}

void Model::parseInfos()
{
    // Reset first, so an empty or absent infos tree leaves these empty, and the lock-password flag
    // false.
    m_cameraModels.clear();
    m_cameraIds.clear();
    m_possibleContexts.clear();
    m_productVersion.clear();
    m_lightingKinds.clear();
    m_enabledAlgorithms.clear();
    m_lockPasswordNeeded = false;
    const ConfigNode root = ConfigNode::root(m_infos.get());
    if (!root)
        return;
    const ConfigNode sensor = root.child("sensor");
    m_productVersion = sensor.text("productVersion");
    // Overwritten only when infos carry the flag; otherwise the value set by clearKept stands.
    if (sensor.has("setConfigForbidden"))
        m_configForbidden = sensor.flag("setConfigForbidden");
    m_possibleContexts = root.child("anpr").text("possibleContexts");
    if (const ConfigNode security = root.child("security"); security.has("lockPasswordNeeded"))
        m_lockPasswordNeeded = security.flag("lockPasswordNeeded");
    for (const ConfigNode &camera : root.child("cameras").children("camera"))
        parseCamera(camera);
    m_cameraIds = m_cameraModels.keys();
    for (const ConfigNode &lighting : root.child("lightings").children()) {
        const QByteArray kind = lighting.name();
        // The key joins the element name and id, e.g. "led=1", labelled "Internal LED board"; a
        // name other than led or projector gets the unknown label.
        const QString key = QString("%1=%2").arg(QString::fromUtf8(kind), lighting.text("id"));
        m_lightingKinds[key] = PXRMsgStringEqual(kind.constData(), "led")         ? tr("Internal LED board")
                               : PXRMsgStringEqual(kind.constData(), "projector") ? tr("External projector")
                                                                                  : tr("Unknown light source");
    }
}

void Model::parseCamera(const ConfigNode &camera)
{
    const QString id = camera.text("id");
    m_cameraModels[id] = camera.text("cameraModel");
    const char *size = camera.raw("size");
    // A camera with no size attribute is taken as 1920×1080. A malformed size stores nothing, so
    // lookups for that id fall back to 720×288.
    QSize parsed(1920, 1080);
    if (size == nullptr || parseSize(size, parsed))
        m_cameraSizes[id] = parsed;
    // The algorithm list for an id exists only when the camera has an enabledAlgorithms element;
    // each child's element name is one algorithm.
    if (const ConfigNode algorithms = camera.child("enabledAlgorithms")) {
        QStringList &names = m_enabledAlgorithms[id];
        for (const ConfigNode &algorithm : algorithms.children())
            names << QString::fromUtf8(algorithm.name());
    }
}

QString Model::cameraId(int index) const
{
    // An index out of range yields an empty id.
    return m_cameraIds.value(index);
}

// Unknown ids are looked up without being added, so they never count as cameras.
QString Model::cameraLabel(const QString &id) const
{
    // An unknown id gives an empty model, e.g. "[3] " for id 3.
    return QString("[%1] %2").arg(id, m_cameraModels.value(id));
}

QString Model::lightingLabel(const QString &key) const
{
    return QString("[%1] %2").arg(key, m_lightingKinds.value(key));
}

QStringList Model::enabledAlgorithms(const QString &id) const
{
    return m_enabledAlgorithms.value(id);
}

void Model::cameraSize(const QString &id, int *width, int *height) const
{
    // Both pointers are written unconditionally, so both must be valid.
    const QSize size = m_cameraSizes.value(id, kUnknownCameraSize);
    *width = size.width();
    *height = size.height();
}

void Model::stillPictureSize(const QString &id, int *width, int *height) const
{
    QSize size = kUnknownCameraSize;
    // Scans the kept config for the camera. A still picture without a size takes the camera's
    // size; a malformed one leaves the size as it was and the scan goes on. An id absent from the
    // config gets 720×288.
    for (const ConfigNode &camera : ConfigNode::root(m_config.get()).child("cameras").children("camera")) {
        if (!PXRMsgStringEqual(camera.raw("id"), id.toUtf8().constData()))
            continue;
        const char *still = camera.child("stillPicture").raw("size");
        if (still == nullptr)
            size = m_cameraSizes.value(id, kUnknownCameraSize);
        else if (parseSize(still, size))
            break;
    }
    *width = size.width();
    *height = size.height();
}

// The camera that made a message of this type: the first whose algorithms include it.
int Model::scaleCoordinate(PXRMsg *msg, const char *attribute, bool horizontal)
{
    PXRMsgElement *root = PXRMsgChild(msg);
    // The attribute is read from the message's first child element; without it the coordinate is
    // 0.
    const char *value = PXRMsgElementAttributeValue(PXRMsgElementFirstChild(root, nullptr), attribute);
    if (value == nullptr)
        return 0;
    const Model *model = instance();
    QString type = QString::fromUtf8(PXRMsgElementName(root));
    // A trigger result is placed on the camera that runs anpr.
    if (type == "triggerResult")
        type = "anpr";
    // Camera 0 is used when no camera lists the type.
    QString id = model->cameraId(0);
    for (int i = 0; i < model->cameraCount(); ++i) {
        if (model->enabledAlgorithms(model->cameraId(i)).contains(type)) {
            id = model->cameraId(i);
            break;
        }
    }
    int width = 0, height = 0, stillWidth = 0, stillHeight = 0;
    model->cameraSize(id, &width, &height);
    model->stillPictureSize(id, &stillWidth, &stillHeight);
    const quint32 coordinate = quint32(QByteArray(value).toInt());
    const quint32 scale = quint32(horizontal ? width : height);
    const quint32 still = quint32(horizontal ? stillWidth : stillHeight);
    // A still picture without a size cannot be scaled from.
    if (still == 0)
        return int(coordinate);
    // Unsigned 32-bit arithmetic. For example, x=640 on a still 1280 wide from a camera 1920 wide
    // gives 640×1920/1280 = 960.
    return int(coordinate * scale / still);
}

bool Model::readZone(PXRMsgElement *zone, QVector<QPoint> &points, bool *isRectangle)
{
    points.clear();
    const ConfigNode node(zone);
    *isRectangle = node.has("width");
    // A zone with a width is a rectangle: x=10, y=20, width 100, height 50 give (10,20), (110,20),
    // (110,70), (10,70), clockwise from the corner.
    if (*isRectangle) {
        const QPoint corner(node.number("x").value_or(0), node.number("y").value_or(0));
        const int width = node.number("width").value_or(0);
        const int height = node.number("height").value_or(0);
        points << corner << corner + QPoint(width, 0) << corner + QPoint(width, height) << corner + QPoint(0, height);
        return true;
    }
    // Otherwise each child with both x and y is a vertex, and children missing either are skipped;
    // both forms return true.
    for (const ConfigNode &point : node.children()) {
        if (point.has("x") && point.has("y"))
            points << QPoint(point.number("x").value_or(0), point.number("y").value_or(0));
    }
    return true;
}

QHash<QByteArray, Model::LedRange> Model::ledCurrentRanges() const
{
    QHash<QByteArray, LedRange> ranges;
    const auto bound = [](const char *text) {
        // An absent bound stays empty rather than becoming 0.
        return text != nullptr ? std::optional(QByteArray(text).toInt()) : std::nullopt;
    };
    for (const ConfigNode &led : ConfigNode::root(m_infos.get()).child("lightings").children("led")) {
        const char *id = led.raw("id");
        // Keys are lower-cased, and the first LED listed with an id wins over later duplicates.
        const QByteArray key = QByteArray(id).toLower();
        const ConfigNode range = led.child("currentValues");
        if (id != nullptr && !ranges.contains(key))
            ranges.insert(key, {bound(range.raw("min")), bound(range.raw("max"))});
    }
    return ranges;
}

bool Model::ledCurrentRange(const char *ledId, int *min, int *max) const
{
    if (ledId == nullptr)
        return false;
    // The lookup ignores case; an unknown id gives a range with neither bound, so nothing is
    // written and false is returned.
    const LedRange range = ledCurrentRanges().value(QByteArray(ledId).toLower());
    if (range.min)
        *min = *range.min;
    if (range.max)
        *max = *range.max;
    // Each bound present is written even when the other is missing, but true requires both.
    return range.min && range.max;
}

// Both reports tell the state the slave is in when they arrive: a late one from a connection
// already replaced says nothing of the new one.
void Model::onSlaveConnectionChanged()
{
    emit signalSlaveConnection(m_slaveSensor.isConnected());
}

void Model::searchSlave()
{
    // Run by the periodic search; it does nothing until a config has named a slave MAC.
    if (!m_slaveMac.isEmpty() && !m_slaveSensor.isConnected())
        bindSlave(m_slaveMac);
}

// A slave that restarts on other ports is heard twice until its old entry expires. Binding
// again drops the slave's connection and video, so a working binding among those heard is
// kept, and so is the newest while the library tries it again; otherwise the newest is bound.
void Model::bindSlave(const QByteArray &macAddress)
{
    // For example, with A and B heard in that order: a binding to A that is connected is kept; a
    // binding to B, the newest, is kept while the library retries; a binding to A that is not
    // connected moves to B.
    const QList<SlaveAddress> heard = heardWithMac(m_discover, macAddress);
    if (heard.isEmpty())
        return;
    int current = -1;
    for (int i = 0; i < heard.size(); ++i)
        if (heard[i].key() == m_slaveBinding)
            current = i;
    const bool bound = m_slaveSensor.handle() != nullptr;
    if (current >= 0 && bound && (m_slaveSensor.isConnected() || current == heard.size() - 1))
        return;
    bindSlaveAt(heard.last().address, heard.last().port, heard.last().options);
}

QString Model::slaveKey(const QString &address, quint16 port, const QString &options)
{
    // Formats "address:port;options", the key that bindSlave compares with m_slaveBinding.
    return QString("%1:%2;%3").arg(address).arg(port).arg(options);
}

void Model::bindSlaveAt(const QString &address, quint16 port, const QString &options)
{
    AppLog::logApp(7, QString("Binding slave %1:%2 (%3)").arg(address).arg(port).arg(options));
    // The binding key is stored only when the connect call succeeds; otherwise it is emptied, so
    // the next bindSlave matches nothing and binds again.
    m_slaveBinding = m_slaveSensor.connect(address, port, options, false, true, false, QString(), QString())
                         ? slaveKey(address, port, options)
                         : QString();
    m_slavePlayer.setCameraId(0);
    // Selects camera 0 and requests its stream asynchronously on the new connection.
    ConfigRequest::cameraStreams({"0"}, 0).sendAsynchronous(m_slaveSensor);
    // The new connection is not up yet; its queued connected report gives the real state later.
    emit signalSlaveConnection(false);
}
