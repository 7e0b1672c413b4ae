// Discovered-sensors list: rows follow a real listener fed by loopback announcements.
#include "PXRDiscoverTreeWidget.h"
#include "PXRDiscoverTreeWidgetItem.h"
#include "TestPictures.h"

#include "Announcer.h"
#include "PXR_Internal.h"

#include <QTranslator>

#include <functional>

namespace {

using fybsim::Announcer;
using fybsim::Element;

// Column indices of the discovered-sensors list, in the order the tests read the cells. ColLock is
// column 0.
enum {
    ColLock,
    ColWarning,
    ColAddress,
    ColPort,
    ColPortSSL,
    ColMac,
    ColVersion,
    ColEquipment,
    ColAlgorithms,
    ColCommandPort,
    ColTimePort,
    ColName,
    ColCardClass
};

// The tooltip a row's warning cell must carry for old legacy firmware. It is compared as exact
// text.
const char *const kOldFirmwareTip =
    "KGV firmwares < 6.1.4 do not work perfectly with the PXR, it is recommended to update them";

// A discover message built by hand, as the listener would hand it out.
PXRMsg *discoverMessage(const std::vector<std::pair<const char *, const char *>> &attributes,
                        const std::vector<const char *> &algorithms = {}, bool withAlgorithms = false)
{
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgElement *psRoot = PXRMsgElementCreate("discover");
    PXRMsgSetChild(psMsg, psRoot);
    for (const auto &[name, value] : attributes)
        PXRMsgElementSetAttribute(psRoot, name, value);
    // An "enabledAlgorithms" child is added whenever withAlgorithms is set, even with no names.
    // This is how a present but empty list differs from a message with no list at all.
    if (withAlgorithms) {
        PXRMsgElement *psAlgorithms = PXRMsgElementCreate("enabledAlgorithms");
        PXRMsgElementAddChild(psRoot, psAlgorithms);
        for (const char *name : algorithms)
            PXRMsgElementAddChild(psAlgorithms, PXRMsgElementCreate(name));
    }
    return psMsg;
}

// A list whose sensors come from the test, and which may hide the ones marked hidden.
class ScriptedList : public PXRDiscoverTreeWidget
{
public:
    // When set, this supplies the discover messages in place of the listener.
    std::function<QList<PXRMsg *>()> source;
    bool hideMarked = false;

    // Without a source it falls back to the base list's own discovery. With a source it reports
    // success only when the source gave at least one message.
    bool getDiscovered(QList<PXRMsg *> &messages) override
    {
        if (!source)
            return PXRDiscoverTreeWidget::getDiscovered(messages);
        messages = source();
        return !messages.isEmpty();
    }
    // With hideMarked set, it refuses any message whose root has a "hidden" attribute, whatever
    // its value. Otherwise every message is accepted.
    bool acceptSensor(PXRMsg *psMsg) override
    {
        return !hideMarked || !PXRMsgElementAttributeValue(PXRMsgChild(psMsg), "hidden");
    }
};

class DiscoverTreeWidgetTest : public ToolboxTest
{
protected:
    // The library is initialised once for the whole suite, and initialisation must return 1.
    static void SetUpTestSuite() { ASSERT_EQ(PXR_initLibrary(), 1); }
    static void TearDownTestSuite() { PXR_releaseLibrary(); }

    void TearDown() override
    {
        // The list is destroyed before the listener it was given in init, and the listener is
        // destroyed only if a test created one.
        list.reset();
        if (discover)
            PXRDiscoverDestroy(discover);
        ToolboxTest::TearDown();
    }

    // A listener on a free loopback port with the given expiry, shown through a list.
    void listen(uint32_t expiryMs = PXR_DISCOVER_EXPIRY_MS)
    {
        port = Announcer::unusedPort();
        discover = PXRDiscoverCreate();
        ASSERT_NE(discover, nullptr);
        // Port and expiry are set on the listener before it is started.
        discover->u16Port = port;
        discover->u32ExpiryMs = expiryMs;
        ASSERT_EQ(PXRDiscoverStart(discover), 1);
        // The list is made after the listener has started, and its wide size keeps the columns
        // visible.
        list = std::make_unique<ScriptedList>();
        list->resize(900, 200);
        list->init(discover);
        // The announcer is created last and sends to the same loopback port the listener was
        // given.
        announcer = std::make_unique<Announcer>(port);
    }

    // Refreshes (rather than waiting for the two-second tick) until the condition holds.
    bool refreshUntil(const std::function<bool()> &condition)
    {
        // Each poll refreshes the list before testing the condition, so rows follow the listener
        // without waiting for the timer.
        return waitUntil([&] {
            list->refresh();
            return condition();
        });
    }

    // Announces until the listener has heard it (its socket may still be opening).
    bool announceUntil(const Element &announcement, const std::function<bool()> &heard)
    {
        // The announcement is sent again on every poll, since early ones may be lost while the
        // listener's socket is still opening.
        return refreshUntil([&] {
            announcer->announce(announcement);
            return heard();
        });
    }

    // Returns the first top-level row with this address and, when port is non-zero, this port
    // text. Port 0 matches a row with any port.
    QTreeWidgetItem *rowOf(const QString &address, int port = 0)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = list->topLevelItem(i);
            if (row->text(ColAddress) == address && (!port || row->text(ColPort) == QString::number(port)))
                return row;
        }
        return nullptr;
    }

    // Stays null in tests that never listen, so TearDown has nothing to destroy.
    PXRDiscover *discover = nullptr;
    uint16_t port = 0;
    std::unique_ptr<ScriptedList> list;
    std::unique_ptr<Announcer> announcer;
};

TEST_F(DiscoverTreeWidgetTest, AnnouncedSensorAppearsThenUpdatesInItsOwnRow)
{
    listen();
    Element first = Announcer::announcement(10001, 12001);
    first.set("version", "8.1.0").set("macAddress", "00:11:22:33:44:55").set("locked", "true");
    ASSERT_TRUE(announceUntil(first, [&] { return list->topLevelItemCount() == 1; }));
    QTreeWidgetItem *row = list->topLevelItem(0);
    EXPECT_EQ(row->text(ColAddress), "127.0.0.1");
    // The port is kept as user-role data of its cell, not only as text.
    EXPECT_EQ(row->data(ColPort, Qt::UserRole), QVariant(10001));
    EXPECT_EQ(row->text(ColPortSSL), "12001");
    EXPECT_EQ(row->text(ColVersion), "8.1.0");
    EXPECT_EQ(row->toolTip(ColLock), "Locked");
    EXPECT_EQ(row->text(ColName), "N/A");
    PXRMsg *psKept = PXRDiscoverTreeWidget::sensorMessage(row);
    EXPECT_STREQ(PXRMsgElementAttributeValue(PXRMsgChild(psKept), "uniqueKey"), "127.0.0.1:10001/12001");

    Element second = Announcer::announcement(10001, 12001);
    second.set("version", "8.2.0").set("locked", "false");
    // The same ports give the same key, so the second announcement refills the existing row
    // instead of adding one.
    ASSERT_TRUE(announceUntil(second, [&] { return list->topLevelItem(0)->text(ColVersion) == "8.2.0"; }));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    row = list->topLevelItem(0);
    EXPECT_EQ(row->toolTip(ColLock), "Unlocked");
    // The second announcement carries no MAC address, yet the cell still shows the one from the
    // first.
    EXPECT_EQ(row->text(ColMac), "00:11:22:33:44:55"); // kept from the first announcement
}

TEST_F(DiscoverTreeWidgetTest, SensorNotHeardWithinTheExpiryLeavesTheList)
{
    // A 300 ms expiry keeps the wait short.
    listen(300);
    ASSERT_TRUE(announceUntil(Announcer::announcement(10001), [&] { return list->topLevelItemCount() == 1; }));
    EXPECT_EQ(list->topLevelItem(0)->text(ColPortSSL), "N/A");
    // Announcing has stopped, so refreshing alone must drop the row once the expiry has passed.
    EXPECT_TRUE(refreshUntil([&] { return list->topLevelItemCount() == 0; }));
}

TEST_F(DiscoverTreeWidgetTest, LegacyAnnouncementsShowTheirPortsAlgorithmsAndOldFirmwareWarning)
{
    listen();
    // Version 6.1.3 is below 6.1.4, so the row is expected to carry the old-firmware warning.
    fybsim::LegacySensorInfo old;
    old.major = 6;
    old.minor = 1;
    old.patch = 3;
    old.locked = 1;
    old.commandPort = 11012;
    old.streamPort = 10002;
    // Legacy messages go out raw through send rather than announce. The row is looked up by
    // address because this announcement has no current-style key.
    ASSERT_TRUE(refreshUntil([&] {
        announcer->send(Announcer::legacySensor(old));
        return rowOf("127.0.0.1") != nullptr;
    }));
    QTreeWidgetItem *row = rowOf("127.0.0.1");
    // The stream port fills the port column, and the command port fills its own column.
    EXPECT_EQ(row->text(ColPort), "10002");
    EXPECT_EQ(row->text(ColCommandPort), "11012");
    EXPECT_EQ(row->text(ColEquipment), "KGV sensor");
    // The algorithm text ends with a space after each name.
    EXPECT_EQ(row->text(ColAlgorithms), "anpr ");
    EXPECT_EQ(row->toolTip(ColWarning), kOldFirmwareTip);
    EXPECT_EQ(row->toolTip(ColLock), "Locked");
}

TEST_F(DiscoverTreeWidgetTest, LegacyPortsAreShownUnsigned)
{
    listen();
    fybsim::LegacySensorInfo sensor;
    // Every port is 0xFFFFFFFF, which must show as 4294967295 and not as a negative number.
    sensor.commandPort = sensor.streamPort = sensor.timePort = 0xFFFFFFFF;
    ASSERT_TRUE(refreshUntil([&] {
        announcer->send(Announcer::legacySensor(sensor));
        return rowOf("127.0.0.1") != nullptr;
    }));
    QTreeWidgetItem *row = rowOf("127.0.0.1");
    for (int column : {ColPort, ColCommandPort, ColTimePort})
        EXPECT_EQ(row->text(column), "4294967295") << column;
}

TEST_F(DiscoverTreeWidgetTest, ListHidesSensorWhoseLatestAnnouncementItRefuses)
{
    listen();
    list->hideMarked = true;
    ASSERT_TRUE(announceUntil(Announcer::announcement(10001), [&] { return list->topLevelItemCount() == 1; }));
    Element hidden = Announcer::announcement(10001);
    hidden.set("hidden", "1");
    // The second announcement shares the first one's key and replaces it. Because the replacement
    // is refused, the row goes away.
    EXPECT_TRUE(announceUntil(hidden, [&] { return list->topLevelItemCount() == 0; }));
}

class ScriptedListTest : public DiscoverTreeWidgetTest
{
protected:
    void SetUp() override
    {
        DiscoverTreeWidgetTest::SetUp();
        // This fixture never calls listen, so its list is never given a listener. Each refresh
        // hands out a PXRMsgCopy of every message in sensors, while the fixture destroys its own
        // messages in TearDown.
        list = std::make_unique<ScriptedList>();
        list->resize(900, 200);
        list->source = [this] {
            QList<PXRMsg *> copies;
            for (PXRMsg *psMsg : sensors)
                copies.append(PXRMsgCopy(psMsg));
            return copies;
        };
    }
    void TearDown() override
    {
        for (PXRMsg *psMsg : sensors)
            PXRMsgDestroy(psMsg);
        DiscoverTreeWidgetTest::TearDown();
    }

    QTreeWidgetItem *fill(PXRMsg *psMsg)
    {
        // The row is added to the list before fillItem runs on it.
        auto *row = new PXRDiscoverTreeWidgetItem;
        list->addTopLevelItem(row);
        list->fillItem(row, psMsg);
        return row;
    }

    QList<PXRMsg *> sensors;
};

TEST_F(ScriptedListTest, KeyDifferingOnlyInCaseRefillsTheRowAndSilenceEmptiesTheList)
{
    sensors = {discoverMessage({{"uniqueKey", "gate-a:10001/0"}, {"ipAddress", "10.0.0.5"}})};
    list->refresh();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // The old message is destroyed before sensors is replaced, because TearDown destroys only what
    // sensors holds at the end.
    PXRMsgDestroy(sensors[0]);
    // This key differs from the first only in case. The count stays 1 and the name cell is
    // refilled, so the row is the same one.
    sensors = {discoverMessage({{"uniqueKey", "GATE-A:10001/0"}, {"ipAddress", "10.0.0.5"}, {"name", "gate"}})};
    list->refresh();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(ColName), "gate");
    for (PXRMsg *psMsg : sensors)
        PXRMsgDestroy(psMsg);
    // Cleared so that TearDown does not destroy these messages a second time. An empty source
    // makes the refresh empty the list.
    sensors.clear();
    list->refresh();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(PXRDiscoverTreeWidget::sensorMessage(nullptr), nullptr);
}

TEST_F(ScriptedListTest, PortsLocksAndAlgorithmsFillTheirCells)
{
    // A port of "0" shows "N/A", but an SSL port of "0" shows "0". "TRUE" in upper case counts as
    // unlocked, because only "true" and "1" lock a row.
    QTreeWidgetItem *row =
        fill(discoverMessage({{"port", "0"}, {"portSSL", "0"}, {"locked", "TRUE"}}, {"anpr", "dgpr"}, true));
    EXPECT_EQ(row->text(ColPort), "N/A");
    EXPECT_EQ(row->text(ColPortSSL), "0");
    EXPECT_EQ(row->toolTip(ColLock), "Unlocked");
    EXPECT_EQ(row->text(ColAlgorithms), "anpr dgpr ");
    EXPECT_EQ(row->text(ColCommandPort), "N/A");
    for (const char *locked : {"true", "1"})
        EXPECT_EQ(fill(discoverMessage({{"locked", locked}}))->toolTip(ColLock), "Locked") << locked;
    for (const char *locked : {"yes", "0"})
        EXPECT_EQ(fill(discoverMessage({{"locked", locked}}))->toolTip(ColLock), "Unlocked") << locked;
    // With no locked attribute there is no lock icon. With no algorithm list the cell shows "N/A",
    // while an empty list shows an empty cell.
    QTreeWidgetItem *bare = fill(discoverMessage({}));
    EXPECT_TRUE(bare->icon(ColLock).isNull());
    EXPECT_EQ(bare->text(ColAlgorithms), "N/A");
    EXPECT_TRUE(fill(discoverMessage({}, {}, true))->text(ColAlgorithms).isEmpty());
}

TEST_F(ScriptedListTest, OnlyLegacyEquipmentBelowFirmware614IsWarned)
{
    const struct {
        const char *equipment;
        const char *version;
        bool warned;
    } cases[] = {
        {"Lumatek", "6.1.3", true},    {"Lumatek", "6.0.9", true},  {"Lumatek", "5.12.0", true},
        {"KGV sensor", "6.1.x", true}, {"Lumatek", "6.1.4", false}, {"Lumatek", "6.2.0", false},
        {"Lumatek", "7.0.0", false},   {"Lumatek", "6.1", false},   {"Lumatek", "6.1.3.2", false},
        {"Lumatek4", "5.0.0", false},  {"lumatek", "5.0.0", false}, {"Sabrel", "6.1.0", true},
    };
    for (const auto &c : cases) {
        QTreeWidgetItem *row = fill(discoverMessage({{"equipment", c.equipment}, {"version", c.version}}));
        EXPECT_EQ(row->toolTip(ColWarning) == kOldFirmwareTip, c.warned) << c.equipment << " " << c.version;
    }
}

TEST_F(ScriptedListTest, StartingSensorRowKeepsNothingOfItsEarlierAnnouncement)
{
    QTreeWidgetItem *row = fill(discoverMessage({{"ipAddress", "10.0.0.9"},
                                                 {"port", "10001"},
                                                 {"portSSL", "12001"},
                                                 {"locked", "1"},
                                                 {"name", "gate"},
                                                 {"cardClass", "master"}},
                                                {"anpr"}, true));
    // The message the row held before the refill is taken here and destroyed by the test
    // afterwards.
    PXRMsg *psFirst = PXRDiscoverTreeWidget::sensorMessage(row);
    // An initStatus marks the sensor as still starting. Refilling the row with such a message must
    // clear every cell the earlier message filled.
    list->fillItem(row, discoverMessage({{"ipAddress", "10.0.0.9"}, {"initStatus", "booting"}, {"version", "9.0.0"}}));
    PXRMsgDestroy(psFirst);
    EXPECT_EQ(row->text(ColEquipment), "Initializing: booting");
    EXPECT_EQ(row->toolTip(ColWarning), "Initializing phase, the sensor will not connect");
    EXPECT_EQ(row->text(ColPort), "N/A");
    EXPECT_EQ(row->text(ColMac), "N/A");
    EXPECT_EQ(row->text(ColVersion), "9.0.0");
    EXPECT_TRUE(row->icon(ColLock).isNull());
    // Port and MAC show "N/A", while these cells become empty.
    for (int column : {ColPortSSL, ColAlgorithms, ColName, ColCardClass})
        EXPECT_TRUE(row->text(column).isEmpty()) << column;
}

TEST_F(DiscoverTreeWidgetTest, PictureOfTheListWithCurrentAndLegacySensors)
{
    listen();
    Element current = Announcer::announcement(10001, 12001);
    current.set("version", "8.1.0").set("macAddress", "00:11:22:33:44:55").set("equipment", "FYB sensor");
    current.set("locked", "false");
    fybsim::LegacySensorInfo legacy;
    legacy.major = 6;
    legacy.minor = 0;
    fybsim::LegacyCardInfo card;
    card.port = 10005;
    card.name = "card";
    // Waits until all three kinds of sensor, a current one, a legacy one and a legacy card, have
    // rows before taking the picture.
    ASSERT_TRUE(refreshUntil([&] {
        announcer->announce(current);
        announcer->send(Announcer::legacySensor(legacy));
        announcer->send(Announcer::legacyCard(card));
        return list->topLevelItemCount() == 3;
    }));
    // Widens the address column to its contents before the picture is kept.
    list->resizeColumnToContents(ColAddress);
    const QImage picture = keepPicture(*list, "PXRDiscoverTreeWidget");
    EXPECT_FALSE(picture.isNull());
}

TEST_F(ScriptedListTest, FrenchFileTranslatesHeadersAndMissingValues)
{
    QTranslator translator;
    // The French translation is loaded from the program folder, and it is removed again at the end
    // of the test.
    ASSERT_TRUE(translator.load(QStringLiteral(BZK_PROGRAM_DIR "/pxrqt_fr.qm")));
    QCoreApplication::installTranslator(&translator);
    discover = PXRDiscoverCreate(); // never started: the headers are all this test needs of init
    list->init(discover);
    QTreeWidgetItem *row = fill(discoverMessage({}));
    EXPECT_EQ(list->headerItem()->text(ColAddress), "Adresse IP");
    // The missing-value text is translated as well as the headers.
    EXPECT_EQ(row->text(ColName), "N/D");
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
