// The slave sensor named by the master's configuration, through the whole window, current and
// legacy: bound whenever discovery hears it, its view cleared while it is lost, never bound again
// for nothing, and dropped without the window waiting for its threads.
#include "MainWindowTestSupport.h"
#include "OBK.h"
#include "TestPictures.h"

#include "DroppedHandles.h"
#include "FybSensor.h"
#include "KgvDevice.h"
#include "KgvSensor.h"
#include "KgvStreamPackets.h"
#include "SensorScenes.h"
#include "WidgetImageBase.h"
#include "WidgetVideoPlayer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>

namespace {

using fybsim::Element;
using kgvsim::Port;
using Clock = std::chrono::steady_clock;

const fybsim::Mac kSlaveMacBytes{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
const char kSlaveMac[] = "00:1A:2B:3C:4D:5E";
const fybsim::Mac kOtherMacBytes{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x6f};
const char kOtherMac[] = "00:1A:2B:3C:4D:6F";

// A small picture as a sensor's JPEG codec sends it: decoded, it can be replayed.
std::string jpegPicture()
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

Element configNaming(const char *mac, const std::string &marker)
{
    return Element("config")
        .add(Element("slaves")
                 .set("mode", "configured")
                 .add(Element("slaveAnpr").set("macAddress", mac).set("position", "left")))
        .add(Element("anpr").set("marker", marker));
}

// One slave sensor of either family on ports of its own: it announces itself, takes connections,
// sends pictures, goes away and comes back on the same ports.
class SlaveSim
{
public:
    virtual ~SlaveSim() = default;
    virtual std::string announcement() const = 0;
    // Connections accepted on the port the slave is bound to.
    virtual std::size_t accepted() const = 0;
    virtual void sendPicture() = 0;
    virtual void goAway() = 0;
    virtual void comeBack() = 0;
};

class CurrentSlave : public SlaveSim
{
public:
    explicit CurrentSlave(const fybsim::Mac &mac) : m_mac(mac) {}
    std::string announcement() const override
    {
        char text[18];
        snprintf(text, sizeof(text), "%02X:%02X:%02X:%02X:%02X:%02X", m_mac[0], m_mac[1], m_mac[2], m_mac[3], m_mac[4],
                 m_mac[5]);
        return fybsim::wireOf(fybsim::Announcer::announcement(m_sensor.port()).set("macAddress", text));
    }
    std::size_t accepted() const override { return m_sensor.acceptedCount(); }
    void sendPicture() override
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        m_sensor.push(fybsim::videoMessage({jpegPicture(), true}, "jpeg", now));
    }
    void goAway() override
    {
        m_sensor.setListening(false);
        m_sensor.dropConnections();
    }
    void comeBack() override { m_sensor.setListening(true); }

private:
    fybsim::Mac m_mac;
    fybsim::FybSensor m_sensor;
};

class LegacySlave : public SlaveSim
{
public:
    explicit LegacySlave(const fybsim::Mac &mac) : m_mac(mac)
    {
        m_sensor.setGreeting(Port::Stream, kgvsim::streamConfiguration({}));
    }
    std::string announcement() const override
    {
        fybsim::LegacySensorInfo info;
        info.mac = m_mac;
        info.commandPort = m_sensor.port(Port::Command);
        info.streamPort = m_sensor.port(Port::Stream);
        info.timePort = m_sensor.port(Port::Time);
        return fybsim::Announcer::legacySensor(info);
    }
    std::size_t accepted() const override { return m_sensor.acceptedCount(Port::Stream); }
    void sendPicture() override
    {
        m_sensor.send(Port::Stream,
                      kgvsim::framePacket(kgvsim::fourcc("JPEG"), m_clock.now(), ++m_frames, 1, jpegPicture()));
    }
    void goAway() override
    {
        for (const Port port : {Port::Stream, Port::Time, Port::Command}) {
            m_sensor.setListening(port, false);
            m_sensor.dropConnections(port);
        }
    }
    void comeBack() override
    {
        for (const Port port : {Port::Stream, Port::Time, Port::Command})
            m_sensor.setListening(port, true);
    }

private:
    fybsim::Mac m_mac;
    kgvsim::KgvSensor m_sensor;
    kgvsim::KgvDevice m_device{m_sensor};
    kgvsim::KgvClock m_clock{m_sensor, 0x20000};
    std::uint32_t m_frames = 0;
};

// The GUI thread's longest time away from its event loop, measured from the start.
class PauseMeter
{
public:
    PauseMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
        m_sinceTick.start();
        m_timer.start();
    }
    qint64 longestMs() const { return std::max(m_longest, m_sinceTick.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

enum class Family { Current, Legacy };

void PrintTo(Family family, std::ostream *out)
{
    *out << (family == Family::Legacy ? "legacy" : "current");
}

class SlaveSensorTest : public MainWindowTest, public ::testing::WithParamInterface<Family>
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        shortenConnectionTiming();
        // Entries of sensors gone silent go quickly, as after a long absence.
        DiscoveryFactory::setCreator([port = discoveryPort] {
            PXRDiscover *discover = PXRDiscoverCreate();
            if (discover != nullptr) {
                discover->u16Port = port;
                discover->u32ExpiryMs = 1500;
            }
            return discover;
        });
        ZyModalRunner::setHandler([](QDialog *dialog) {
            if (auto *wait = qobject_cast<DialogWait *>(dialog))
                return wait->exec();
            return qobject_cast<QMessageBox *>(dialog) ? int(QMessageBox::Ok) : int(QDialog::Rejected);
        });
        announcer = std::make_unique<fybsim::Announcer>(discoveryPort);
    }
    void TearDown() override
    {
        window.reset();
        ZyModalRunner::setHandler({});
        Model::instance()->clear();
        DroppedHandles::waitForAll();
        MainWindowTest::TearDown();
        PXR_resetTiming();
    }

    std::unique_ptr<SlaveSim> newSlave(const fybsim::Mac &mac = kSlaveMacBytes) const
    {
        if (GetParam() == Family::Legacy)
            return std::make_unique<LegacySlave>(mac);
        return std::make_unique<CurrentSlave>(mac);
    }

    void connectWindow(const std::string &marker = "first")
    {
        master.setConfig(configNaming(kSlaveMac, marker));
        window = std::make_unique<OBK>();
        window->resize(1280, 760);
        window->show();
        window->connectToSensor("127.0.0.1", master.port(), QString(), false, false, false, {}, {});
        ASSERT_TRUE(window->isConnectedLook());
        ASSERT_TRUE(waitLong([&] { return keptMarker() == QString::fromStdString(marker); }));
    }
    static QString keptMarker() { return ConfigNode::root(Model::instance()->config()).child("anpr").text("marker"); }

    // How many sensors the window's discovery has heard with that MAC address.
    std::size_t heard(const char *mac) const
    {
        PXRMsg *entries[16] = {};
        uint32_t count = 16;
        PXRDiscoverGetDiscovered(window->discover(), entries, &count);
        std::size_t found = 0;
        for (uint32_t i = 0; i < count; ++i) {
            found += PXRMsgStringEqual(PXRMsgElementAttributeValue(PXRMsgChild(entries[i]), "macAddress"), mac);
            PXRMsgDestroy(entries[i]);
        }
        return found;
    }

    // Announces the slave every tenth of a second, as a sensor does more slowly, until the
    // condition holds.
    bool announceUntil(const SlaveSim &slave, const std::function<bool()> &condition)
    {
        Clock::time_point next = Clock::now();
        return waitLong([&] {
            if (Clock::now() >= next) {
                announcer->send(slave.announcement());
                next = Clock::now() + std::chrono::milliseconds(100);
            }
            return condition();
        });
    }
    // Announced from now on, the slave is connected again; how long it took goes to the record.
    bool connectedAfter(const SlaveSim &slave, std::size_t accepted)
    {
        QElapsedTimer since;
        since.start();
        const bool connected =
            announceUntil(slave, [&] { return slave.accepted() > accepted && slaveSensor().isConnected(); });
        measured("connected after its first announcement", since.elapsed());
        return connected;
    }

    WidgetImageBase *slaveView() { return window->videoPlayer()->slaveImageWidget(); }
    Sensor &slaveSensor() { return Model::instance()->slaveSensor(); }

    // A picture sent after the mark reaches the slave's view.
    bool pictureShown(SlaveSim &slave)
    {
        QSignalSpy frames(&Model::instance()->slavePlayer(), &VideoPlayer::displayFrame);
        return waitLong([&] {
            if (frames.isEmpty())
                slave.sendPicture();
            return !frames.isEmpty() && !slaveView()->noPicture();
        });
    }
    bool showsNotConnected()
    {
        return slaveView()->noPicture() && slaveView()->emptyText() == "Slave sensor not connected";
    }
    // The slave bound, connected and showing its picture.
    void bindLive(SlaveSim &slave)
    {
        ASSERT_TRUE(connectedAfter(slave, 0));
        ASSERT_TRUE(pictureShown(slave));
        EXPECT_TRUE(slaveView()->emptyText().isEmpty());
    }
    // How long the steps held the window, for the record.
    static void measured(const std::string &what, qint64 ms)
    {
        RecordProperty(what, std::to_string(ms));
        std::cout << "[ measured ] " << what << ": " << ms << " ms" << std::endl;
    }
    static void report(const char *what, const PauseMeter &meter)
    {
        measured(std::string(what) + ", the window's longest pause", meter.longestMs());
    }

    fybsim::FybSensor master;
    std::unique_ptr<fybsim::Announcer> announcer;
    std::unique_ptr<OBK> window;
};

TEST_P(SlaveSensorTest, HeardBeforeTheConfigurationIsBoundByIt)
{
    const auto slave = newSlave();
    master.setConfig(configNaming(kSlaveMac, "first"));
    window = std::make_unique<OBK>();
    window->show();
    ASSERT_TRUE(announceUntil(*slave, [&] { return heard(kSlaveMac) == 1; }));
    window->connectToSensor("127.0.0.1", master.port(), QString(), false, false, false, {}, {});
    ASSERT_TRUE(window->isConnectedLook());
    ASSERT_TRUE(waitLong([&] { return slave->accepted() > 0 && slaveSensor().isConnected(); }));
    EXPECT_TRUE(pictureShown(*slave));
}

TEST_P(SlaveSensorTest, HeardOnlyAfterTheConfigurationIsBoundOnceHeard)
{
    const auto slave = newSlave();
    connectWindow();
    ASSERT_EQ(slave->accepted(), 0u);
    // The view follows the configuration with the window's refresh.
    ASSERT_TRUE(waitLong([&] { return window->videoPlayer()->slavePresent(); }));
    EXPECT_TRUE(showsNotConnected()) << "a configured slave never heard";
    if (GetParam() == Family::Current) {
        inFrenchThenEnglish([] {
            WidgetVideoPlayer page;
            page.resize(1000, 560);
            page.onConfigReceived();
            keepPicture(page, QStringLiteral("video-panel-slave-not-connected"));
        });
    }

    bindLive(*slave);
}

TEST_P(SlaveSensorTest, MasterBackFromARebootBindsTheSlaveHeardLater)
{
    const auto slave = newSlave();
    connectWindow();
    // The site's power comes back: the master first, the slave a while later.
    const fybsim::FybSensor::Mark reboot = master.mark();
    master.dropConnections();
    ASSERT_TRUE(master.waitForLink(reboot, std::chrono::seconds(20)));
    master.pushConfig(configNaming(kSlaveMac, "after reboot"));
    ASSERT_TRUE(waitLong([&] { return keptMarker() == "after reboot"; }));
    ASSERT_EQ(slave->accepted(), 0u);

    bindLive(*slave);
}

TEST_P(SlaveSensorTest, SlaveBackOnOtherPortsIsBoundThere)
{
    auto slave = newSlave();
    connectWindow();
    bindLive(*slave);

    slave.reset();
    ASSERT_TRUE(waitLong([&] { return showsNotConnected(); }));
    const auto restarted = newSlave();
    ASSERT_TRUE(connectedAfter(*restarted, 0));
    EXPECT_TRUE(pictureShown(*restarted));
}

TEST_P(SlaveSensorTest, LostSlaveIsShownClearedUntilItsFirstPictureBack)
{
    const auto slave = newSlave();
    connectWindow();
    bindLive(*slave);
    ASSERT_TRUE(pictureShown(*slave)) << "a second picture, to be replayed";
    const QString masterTitle = window->windowTitle();

    const std::size_t before = slave->accepted();
    QElapsedTimer lost;
    lost.start();
    slave->goAway();
    ASSERT_TRUE(waitLong([&] { return showsNotConnected(); }));
    measured("lost slave's view cleared", lost.elapsed());
    EXPECT_EQ(window->windowTitle(), masterTitle);
    EXPECT_TRUE(window->isConnectedLook()) << "the master is not disturbed";

    // Its buffered pictures can be reviewed, but back to live they do not stay.
    WidgetVideoPlayer *page = window->videoPlayer();
    page->on_btnPause_clicked();
    Model::instance()->slavePlayer().seek(0.0f);
    ASSERT_TRUE(waitLong([&] { return !slaveView()->noPicture(); })) << "a replayed picture";
    page->on_btnRealtime_clicked();
    EXPECT_TRUE(showsNotConnected()) << "back to live";

    slave->comeBack();
    ASSERT_TRUE(connectedAfter(*slave, before));
    EXPECT_TRUE(pictureShown(*slave));
    EXPECT_TRUE(slaveView()->emptyText().isEmpty());
}

TEST_P(SlaveSensorTest, RepeatedConfigurationsAndAnnouncementsKeepAWorkingSlave)
{
    const auto slave = newSlave();
    connectWindow();
    bindLive(*slave);
    const PXR *handle = slaveSensor().handle();
    const std::size_t accepted = slave->accepted();

    // Announced again and again, then named again: the configuration's binding looks at every
    // announcement heard by then.
    for (int i = 0; i < 5; ++i)
        announcer->send(slave->announcement());
    ASSERT_TRUE(waitLong([&] { return heard(kSlaveMac) == 1; }));
    for (const char *marker : {"again", "and again"}) {
        master.pushConfig(configNaming(kSlaveMac, marker));
        ASSERT_TRUE(waitLong([&] { return keptMarker() == marker; }));
    }
    EXPECT_EQ(slaveSensor().handle(), handle);
    EXPECT_EQ(slave->accepted(), accepted);
    EXPECT_TRUE(pictureShown(*slave));
}

INSTANTIATE_TEST_SUITE_P(Families, SlaveSensorTest, ::testing::Values(Family::Current, Family::Legacy),
                         [](const ::testing::TestParamInfo<Family> &info) {
                             return info.param == Family::Legacy ? "Legacy" : "Current";
                         });

// The legacy bridge's release of the handles dropped from now on, which stops their threads, held
// until the test lets go: such a handle is still ending when the test looks, however late that
// is. Never held on the GUI thread: that window would be waiting for the handle.
class LegacyReleaseGate
{
public:
    LegacyReleaseGate()
    {
        const std::lock_guard lock(s_mutex);
        s_real = PXR_legacyBridge();
        s_gated = *s_real;
        s_gated.rRelease = &release;
        s_closed = true;
        PXR_setLegacyBridge(&s_gated);
    }
    ~LegacyReleaseGate()
    {
        open();
        PXR_setLegacyBridge(s_real);
    }
    LegacyReleaseGate(const LegacyReleaseGate &) = delete;
    LegacyReleaseGate &operator=(const LegacyReleaseGate &) = delete;

    void open() const
    {
        const std::lock_guard lock(s_mutex);
        s_closed = false;
        s_changed.notify_all();
    }

private:
    static int release(PXR *handle)
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            std::unique_lock lock(s_mutex);
            // Only for a window that waits for the handle, which would otherwise never go on:
            // the handle then ends and the test fails instead of hanging.
            s_changed.wait_for(lock, std::chrono::seconds(60), [] { return !s_closed; });
        }
        return s_real->rRelease(handle);
    }

    // Static: a handle ending after the test still passes through.
    static inline std::mutex s_mutex;
    static inline std::condition_variable s_changed;
    static inline bool s_closed = false;
    static inline const PXR_LegacyBridge *s_real = nullptr;
    static inline PXR_LegacyBridge s_gated{};
};

// Dropping a legacy connection: its threads take up to a second to notice, which the window
// must not wait for. Their end is held until the test has looked.
class LegacyDropTest : public SlaveSensorTest
{};

TEST_P(LegacyDropTest, AnotherSlaveNamedWhileALegacyOneRunsIsBoundWithoutTheWindowWaiting)
{
    const auto first = newSlave();
    const auto second = std::make_unique<CurrentSlave>(kOtherMacBytes);
    connectWindow();
    bindLive(*first);
    ASSERT_TRUE(announceUntil(*second, [&] { return heard(kOtherMac) == 1; }));

    QSignalSpy merged(Model::instance(), &Model::signalConfigMerged);
    DroppedHandles::waitForAll();
    const LegacyReleaseGate gate;
    const PauseMeter meter;
    master.pushConfig(configNaming(kOtherMac, "other"));
    ASSERT_TRUE(waitLong([&] { return !merged.isEmpty(); }));
    // The legacy handle is still going when the window has moved on.
    EXPECT_GT(DroppedHandles::pending(), 0);
    gate.open();
    ASSERT_TRUE(connectedAfter(*second, 0));
    report("another slave named while a legacy one runs", meter);
    EXPECT_TRUE(pictureShown(*second));
}

TEST_P(LegacyDropTest, DisconnectFromALegacyMasterReturnsWhileItsThreadsEnd)
{
    kgvsim::KgvSensor sensor;
    sensor.setGreeting(Port::Stream, kgvsim::streamConfiguration({}));
    kgvsim::KgvDevice device{sensor};
    kgvsim::KgvClock clock{sensor, 0x20000};
    window = std::make_unique<OBK>();
    window->show();
    const QString options =
        QStringLiteral("timePort=%1;commandPort=%2").arg(sensor.port(Port::Time)).arg(sensor.port(Port::Command));
    window->connectToSensor("127.0.0.1", sensor.port(Port::Stream), options, false, false, false, {}, {});
    ASSERT_TRUE(window->isConnectedLook());

    DroppedHandles::waitForAll();
    const LegacyReleaseGate gate;
    QElapsedTimer held;
    held.start();
    window->findChild<QAction *>("actionSensorDisconnect")->trigger();
    const qint64 ms = held.elapsed();
    EXPECT_GT(DroppedHandles::pending(), 0);
    gate.open();
    EXPECT_FALSE(window->isConnectedLook());
    measured("Disconnect from a legacy master, the window held", ms);
    ASSERT_TRUE(sensor.waitForOpenCount(Port::Stream, 0, std::chrono::seconds(20)));
}

INSTANTIATE_TEST_SUITE_P(Legacy, LegacyDropTest, ::testing::Values(Family::Legacy),
                         [](const ::testing::TestParamInfo<Family> &) { return "Legacy"; });

} // namespace
