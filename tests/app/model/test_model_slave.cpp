// The slave sensor found by discovery and bound when the master's configuration names it.
#include "ModelTestSupport.h"

#include <QSignalSpy>

namespace {

// Announced in upper case; the first slave test names it in lower case and still expects a
// binding.
const char kSlaveMac[] = "00:1A:2B:3C:4D:5E";

// The master's configuration naming the slave, with a marker to know when it is kept.
Element configNamingSlave(const std::string &mac, const std::string &marker)
{
    return Element("config")
        .add(Element("slaves").add(Element("slaveAnpr").set("macAddress", mac)))
        .add(Element("anpr").set("marker", marker));
}

} // namespace

class ModelSlaveTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The listener and the announcer share one free port, so announcements reach this
        // listener.
        const uint16_t port = fybsim::Announcer::unusedPort();
        PXRDiscover *discover = PXRDiscoverCreate();
        ASSERT_NE(discover, nullptr);
        discover->u16Port = port;
        // The listener is started before it is handed to the window and the model; a failed start
        // stops the test here.
        ASSERT_EQ(PXRDiscoverStart(discover), 1);
        window->discoverer = discover;
        model->setDiscover(discover);
        announcer = std::make_unique<fybsim::Announcer>(port);
    }
    void TearDown() override
    {
        ModelTest::TearDown();
        // The listener is destroyed after the base TearDown, and only while a window still holds
        // it.
        if (PXRDiscover *discover = window ? window->discoverer : nullptr)
            PXRDiscoverDestroy(discover);
    }

    // Announces the slave until the listener holds the announcement with that time port.
    bool announceSlave(uint16_t port, const char *commandPort, const char *timePort)
    {
        Element announcement = fybsim::Announcer::announcement(port).set("macAddress", kSlaveMac);
        if (commandPort != nullptr)
            announcement.set("commandPort", commandPort);
        if (timePort != nullptr)
            announcement.set("timePort", timePort);
        // The announcement is re-sent on every poll until the first heard entry shows the wanted
        // time port, or an empty one when no time port is sent.
        return waitUntil([&] {
            announcer->announce(announcement);
            return heardTimePort() == (timePort != nullptr ? timePort : "");
        });
    }

    QString heardTimePort() const
    {
        // Fetches at most four discovered entries and reads the time port of the first.
        PXRMsg *heard[4] = {};
        uint32_t count = 4;
        PXRDiscoverGetDiscovered(window->discoverer, heard, &count);
        // Returns "none" when nothing was heard; that never equals a wanted value, so
        // announceSlave keeps waiting.
        const QString timePort = count > 0 ? keptAttribute(heard[0], {}, "timePort") : "none";
        // Every fetched entry is destroyed, including those not read.
        for (uint32_t i = 0; i < count; ++i)
            PXRMsgDestroy(heard[i]);
        return timePort;
    }

    // Pushes the configuration through the master sensor and waits until the model keeps it.
    void pushFromMaster(fybsim::FybSensor &master, const std::string &mac, const std::string &marker)
    {
        master.push(configNamingSlave(mac, marker));
        // Waiting on the marker, not just on the push, shows the model kept this configuration
        // rather than an earlier one naming the same slave.
        ASSERT_TRUE(waitUntil([&] { return keptAttribute(model->config(), {"anpr"}, "marker") == marker.c_str(); }));
    }

    // The camera of the subscription the model sent; the connection may first send the
    // library's empty one when it comes up before the model's is stored.
    const Element *subscribedCamera(fybsim::FybSensor &slave, const fybsim::FybSensor::Mark &since)
    {
        // Reads at most the first two setEnableStreams requests after the mark, skipping one
        // without cameras.
        for (std::size_t nth = 0; nth < 2; ++nth) {
            streams = slave.waitForRoot(since, "setEnableStreams", 5s, nth);
            const Element *cameras = streams ? streams->message.root->child("cameras") : nullptr;
            if (cameras != nullptr)
                return cameras->child("camera");
        }
        return nullptr;
    }

    std::unique_ptr<fybsim::Announcer> announcer;
    // Kept as a member because the camera pointer returned by subscribedCamera points into it.
    std::optional<fybsim::Received> streams;
};

TEST_F(ModelSlaveTest, SlaveNamedByTheMasterIsBoundSubscribedAndItsVideoReachesTheSlavePlayer)
{
    fybsim::FybSensor master, slave;
    connectSensor(model->masterSensor(), master);
    ASSERT_TRUE(announceSlave(slave.port(), "11011", "10005"));
    // Connections and requests below are counted from this mark.
    const fybsim::FybSensor::Mark bound = slave.mark();

    // Named in lower case while announced in upper case.
    pushFromMaster(master, "00:1a:2b:3c:4d:5e", "first");

    // Binding opens one asynchronous and one synchronous connection to the slave.
    ASSERT_TRUE(slave.waitForConnections(bound, fybsim::Role::Asynchronous, 1, 5s));
    ASSERT_TRUE(slave.waitForConnections(bound, fybsim::Role::Synchronous, 1, 5s));
    const Element *camera = subscribedCamera(slave, bound);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(*camera->attribute("id"), "0");
    EXPECT_EQ(*camera->attribute("enabled"), "1");
    EXPECT_EQ(model->slaveSensor().handle()->u16TimePort, 10005);
    EXPECT_EQ(model->slavePlayer().cameraId(), 0);

    QSignalSpy frames(&model->slavePlayer(), &VideoPlayer::displayFrame);
    slave.push(Element("video").set("cameraId", "0").set("date", text(nowMs())).add(Element("data").withContent("x")));
    ASSERT_TRUE(waitUntil([&] { return frames.count() == 1; }));
    // The frame reaches the slave player, while the statistics' sizes stay empty.
    EXPECT_TRUE(model->statistics().sizes().isEmpty());

    // The same slave named again keeps its connection.
    const PXR *handle = model->slaveSensor().handle();
    const fybsim::FybSensor::Mark again = slave.mark();
    pushFromMaster(master, kSlaveMac, "second");
    // The same handle and no newly accepted connection show that the binding was kept.
    EXPECT_EQ(model->slaveSensor().handle(), handle);
    EXPECT_EQ(slave.mark().accepted, again.accepted);

    // Moved to another time port, it is bound again.
    ASSERT_TRUE(announceSlave(slave.port(), "11011", "10007"));
    // Only the time port changed, and that is enough to bind again, as the new asynchronous
    // connection since the "again" mark shows.
    pushFromMaster(master, kSlaveMac, "third");
    EXPECT_EQ(model->slaveSensor().handle()->u16TimePort, 10007);
    EXPECT_TRUE(slave.waitForConnections(again, fybsim::Role::Asynchronous, 1, 5s));
}

struct PortsCase {
    // A null port means the attribute is not announced. The expected values show 11011 and 10000
    // as the command and time fallbacks, and a time port of "0" also gives 10000.
    const char *commandPort, *timePort;
    uint16_t expectedCommand, expectedTime;
};

class ModelSlavePortsTest : public ModelSlaveTest, public ::testing::WithParamInterface<PortsCase>
{};

TEST_P(ModelSlavePortsTest, AnnouncedPortsOtherThanTheDefaultsBecomeOptions)
{
    const PortsCase &c = GetParam();
    fybsim::FybSensor master, slave;
    connectSensor(model->masterSensor(), master);
    ASSERT_TRUE(announceSlave(slave.port(), c.commandPort, c.timePort));
    pushFromMaster(master, kSlaveMac, "named");

    ASSERT_NE(model->slaveSensor().handle(), nullptr);
    EXPECT_EQ(model->slaveSensor().handle()->u16CommandPort, c.expectedCommand);
    EXPECT_EQ(model->slaveSensor().handle()->u16TimePort, c.expectedTime);
    EXPECT_EQ(model->slaveSensor().address(), "127.0.0.1");
    EXPECT_EQ(model->slaveSensor().port(), slave.port());
}

INSTANTIATE_TEST_SUITE_P(Announcements, ModelSlavePortsTest,
                         ::testing::Values(PortsCase{"11011", "10005", 11011, 10005},
                                           PortsCase{"11011", "10000", 11011, 10000},
                                           PortsCase{"11012", nullptr, 11012, 10000},
                                           PortsCase{nullptr, "0", 11011, 10000}),
                         [](const auto &info) {
                             // Names cases from both ports, with Unset for a missing one, for
                             // example Command11012TimeUnset.
                             const auto port = [](const char *p) { return std::string(p ? p : "Unset"); };
                             return "Command" + port(info.param.commandPort) + "Time" + port(info.param.timePort);
                         });

TEST_F(ModelSlaveTest, SlaveNotHeardStaysUnbound)
{
    fybsim::FybSensor master, slave;
    connectSensor(model->masterSensor(), master);
    ASSERT_TRUE(announceSlave(slave.port(), nullptr, "10005"));
    // The configuration names a MAC that was never announced, so no slave handle is made.
    pushFromMaster(master, "00:00:00:00:00:01", "other");
    EXPECT_EQ(model->slaveSensor().handle(), nullptr);
}
