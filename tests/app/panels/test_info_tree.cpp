// The information tree filled from what the test sensor pushes, and its live statistics: every
// section for a full information, the variants a sensor may send, and the statistics rows that
// video moves and "Reset" brings back.
#include "PanelsTestSupport.h"

#include "AppSettings.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

#include <cstdlib>
#include <functional>

namespace {

using panelsfixture::Element;

// The full information as the tree shows it; {yesterday} and {tomorrow} stand for those days.
const char *const kFullInfoTree = R"(# Device
  MAC Address = 00:0A:0B:0C:0D:0E @infos/sensor:macAddress
  Locked = Yes @infos/sensor:locked
  Config modifications forbidden = No @infos/sensor:setConfigForbidden
  Type = Lumatek4 @infos/sensor:type
  Product version = 4.2.1 @infos/sensor:productVersion
  Serial number = LT4-000123 @infos/sensor:serial
  Supports POE = Yes @infos/sensor:POE
  Temperature = 45 °C (CPU: 61 °C) @infos/temperature:temperature_C
  Total reboots = 12 @infos/sensor:reboots
  Unexpected reboots = 1 @infos/sensor:unexpectedReboots
# Modem
  Type = LTE @infos/modem:type
  IMEI = 356938035643809 @infos/modem:imei
  Status = registered @infos/modem:status
  Address = 10.64.0.9 @infos/modem:address
  Network = Operator @infos/modem:network
  Signal = -71 @infos/modem:signal
# Status @infos/sensor:status
  Running = 
  Camera 1 ERROR =  (red)
  Running = 
   = 
# Versions
  Firmware = 4.2.1-7 @infos/sensor:firmwareVersion
  Carrier board = B3 @infos/sensor:carrierboardVersion
  LEDs = Not set (grey) @infos/sensor:ledsVersion
  OS = 6.1 @infos/sensor:osVersion
  ANPR Engine version = 7.3 @infos/anpr:version
# Applications
  # amanoOne @infos/applications/amanoOne
    Version = 1.2 @infos/applications/amanoOne:version
    URL = http://127.0.0.1/amano/index.html @infos/applications/amanoOne:url
  # tiba @infos/applications/tiba
    Not installed = Not set (grey) @infos/applications/tiba:version
# Network @infos/network
  # Wifi @infos/network/interfaceWifi
    MAC address = 00:0A:0B:0C:0D:0F @infos/network/interfaceWifi:macAddress
    Working = Yes @infos/network/interfaceWifi:connected
# RVD @infos/services/rvd
  Performance validation = Activated @infos/services/rvd:performanceValidationActivated
# Camera @infos/cameras/camera
  Model = IMX-1 @infos/cameras/camera:cameraModel
  Resolution = 1920x1080 @infos/cameras/camera:size
  Framerate = 25 @infos/cameras/camera:fps
  Supports IR Cut filter = Yes @infos/cameras/camera:hasIRCutFilter
  Filter = day @infos/cameras/camera:filter
  Supports Flip = No @infos/cameras/camera:hasFlip
  # Algorithms @infos/cameras/camera/enabledAlgorithms
    anpr = Initialized @infos/cameras/camera/enabledAlgorithms/anpr
    dgpr = Not initialized @infos/cameras/camera/enabledAlgorithms/dgpr
    signature =   @infos/cameras/camera/enabledAlgorithms/signature
# Lightings @infos/lightings
  # [led=1] Internal LED board @infos/lightings/led
    Model = IR-850 @infos/lightings/led:ledModel
    Color mode = ir @infos/lightings/led:color
    Version = 2 @infos/lightings/led:version
  # [projector=2] External projector @infos/lightings/projector
    Model = PX-1 @infos/lightings/projector:ledModel
# Security @infos/security
  Certificate common name = gate4.example @infos/security/certificate:commonName
  Certificate organization name = Brondmere @infos/security/certificate:organizationName
  Certificate validity : from = {tomorrow} (red) @infos/security/certificate:validityFrom
  Certificate validity : to = {yesterday} (red) @infos/security/certificate:validityTo
  Lock password = Yes @infos/security:lockPasswordNeeded
  Crypted plates = Yes @infos/security:rsaCrypted
  Plates encryption key hint = Not set (grey) @infos/security:rsaHint
  # 802.1X @infos/security/IEEE8021X
    Authentication method = EAP-TLS @infos/security/IEEE8021X:authentication
    Certificate common name = gate4.example @infos/security/IEEE8021X:commonName
    Certificate organization name = Brondmere @infos/security/IEEE8021X:organizationName
    Certificate validity : from = {yesterday} @infos/security/IEEE8021X:validityFrom
    Certificate validity : to = {tomorrow} @infos/security/IEEE8021X:validityTo
# Technical counters
  padded = 00 @infos/sensor/technicalCounters:padded
  frames = 3 @infos/sensor/technicalCounters:frames
# Statistics {stats} [Reset]
  Msg drops = 0
  Average video packet size = 0 bytes
  Min video packet size = N/A
  Max video packet size = 0 bytes
  Max video frame duration = 0 ms
  Min video frame duration = 0 ms
  Average video frame duration = 0 ms
  Delay for New = 0 ms
  Delay for Decision = 0 ms
  Delay for End = 0 ms)";

// Formats the day fromToday days after the fixture's today the way the tree writes dates,
// day/month/year; shownDay(-1) gives the date that replaces {yesterday} in kFullInfoTree and
// shownDay(1) the one that replaces {tomorrow}.
QString shownDay(int fromToday)
{
    return panelsfixture::today().addDays(fromToday).toString("dd/MM/yyyy");
}

// Each test gets its own information tree over a server that already holds the full configuration
// and information. Rows are read back as text through dump and rowAt, so tests compare caption and
// value lines rather than widgets.
class InfoTreeTest : public PanelTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first; the display setting, the server contents and the tree below
        // are set only after it.
        PanelTest::SetUp();
        // Video is counted, not decoded.
        AppSettings().setDisplayVideo(false);
        // The server is loaded before any connection, so the model receives this configuration and
        // information when a test calls connectModel.
        server.setConfig(panelsfixture::fullConfig());
        server.setInfos(panelsfixture::fullInfos());
        // The tree stays empty until a test connects the model and then calls filled or fillInfos.
        tree = std::make_unique<WidgetGeneralSettings>();
        tree->setupHeader("treeInformations");
    }
    void TearDown() override
    {
        // The tree is released before the base teardown runs, the reverse of the order in SetUp.
        tree.reset();
        PanelTest::TearDown();
    }

    // Fills the tree from the model and returns its dump, one string per row. Calling it twice on
    // the same tree lets a test check that a second fill repeats the same rows instead of adding
    // to them.
    QStringList filled()
    {
        tree->fillInfos();
        return dump(*tree);
    }

    // Reads column 1 of the row captioned caption under Statistics. When no such row exists it
    // returns "(none)", so a missing row fails the comparison with a readable value instead of
    // dereferencing null.
    QString statistic(const QString &caption) const
    {
        QTreeWidgetItem *row = rowAt(*tree, {"Statistics", caption});
        return row != nullptr ? row->text(1) : QString("(none)");
    }

    std::unique_ptr<WidgetGeneralSettings> tree;
};

TEST_F(InfoTreeTest, AFullInformationShowsEverySectionStatusPartAndCertificateColour)
{
    ASSERT_NO_FATAL_FAILURE(connectModel());
    // The dates are rebuilt from today. The certificate runs from tomorrow to yesterday, so both
    // of its ends are red. The 802.1X certificate runs from yesterday to tomorrow, so neither of
    // its ends is coloured.
    const QString expected =
        QString(kFullInfoTree).replace("{yesterday}", shownDay(-1)).replace("{tomorrow}", shownDay(1));
    EXPECT_EQ(filled(), expected.split('\n'));
    // The size and the first column's width only shape the kept picture; the text comparison above
    // does not depend on them.
    tree->resize(440, 1500);
    tree->header()->resizeSection(0, 230);
    keepPicture(*tree, "info_tab");

    // A second fill shows the same rows, each once.
    EXPECT_EQ(filled(), expected.split('\n'));
    // clearTree leaves no top-level row at all.
    tree->clearTree();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

// One variant of the sensor's information. change edits the full information before it is served.
// shown lists lines the filled tree must contain, and gone lists lines it must not. Each line is
// compared whole, indentation included.
struct Variant {
    const char *name;
    std::function<void(Element &infos)> change;
    QStringList shown;
    QStringList gone;
};

// Gives gtest the variant's name to print, instead of the raw bytes of the struct.
void PrintTo(const Variant &variant, std::ostream *out)
{
    *out << variant.name;
}

// Removes every child of parent that has one of the names, duplicates included. A name that
// matches no child is ignored.
void dropChildren(Element &parent, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        std::erase_if(parent.children, [name](const Element &child) { return child.name == name; });
}

// Precondition: parent has a child with this name. Nothing here checks for it. The first matching
// child is returned.
Element &childOf(Element &parent, const char *name)
{
    return *std::find_if(parent.children.begin(), parent.children.end(),
                         [name](const Element &child) { return child.name == name; });
}

// Each variant changes one part of the full information and names only the lines that this change
// adds or removes.
const Variant kVariants[] = {
    {"NoSensor",
     [](Element &infos) {
         // Without sensor and anpr, the Versions and Status sections go, along with the Device
         // rows that came from sensor. Device stays because the temperature comes from its own
         // element.
         dropChildren(infos, {"sensor", "anpr"});
     },
     {"# Device", "  Temperature = 45 °C (CPU: 61 °C) @infos/temperature:temperature_C"},
     {"# Versions", "# Status @infos/sensor:status", "  MAC Address = 00:0A:0B:0C:0D:0E @infos/sensor:macAddress"}},
    {"TemperatureWithoutValues",
     [](Element &infos) { childOf(infos, "temperature").attributes.clear(); },
     {"  Temperature = Not set (grey) @infos/temperature:temperature_C"},
     {}},
    {"TwoCameras",
     [](Element &infos) {
         // A second camera, with id 1, turns the single Camera section into a Cameras section with
         // the entries Camera 0 and Camera 1.
         childOf(infos, "cameras").add(Element("camera").set("id", "1").set("cameraModel", "IMX-2"));
     },
     {"# Cameras @infos/cameras", "  # Camera 0 @infos/cameras/camera",
      "    Model = IMX-1 @infos/cameras/camera:cameraModel", "  # Camera 1 @infos/cameras/camera",
      "    Model = IMX-2 @infos/cameras/camera:cameraModel"},
     {"# Camera @infos/cameras/camera"}},
    {"NoCamera",
     [](Element &infos) { childOf(infos, "cameras").children.clear(); },
     {},
     {"# Camera @infos/cameras/camera", "  Model = IMX-1 @infos/cameras/camera:cameraModel"}},
    {"Dot1xNone",
     [](Element &infos) { childOf(childOf(infos, "security"), "IEEE8021X").set("authentication", "NONE"); },
     {"    Authentication method = None (disabled) @infos/security/IEEE8021X:authentication"},
     {"    Certificate common name = gate4.example @infos/security/IEEE8021X:commonName"}},
    {"CertificateDateWrittenOtherwise",
     [](Element &infos) { childOf(childOf(infos, "security"), "certificate").set("validityTo", "31/12/2001"); },
     {"  Certificate validity : to = 31/12/2001 @infos/security/certificate:validityTo"},
     {}},
    {"ValidationRecording",
     [](Element &infos) { childOf(childOf(infos, "services"), "rvd").set("performanceValidationStarted", "true"); },
     {"  Performance validation = Recording @infos/services/rvd:performanceValidationStarted"},
     {}},
};

// The fixture is the same as InfoTreeTest; each instance receives one Variant as its parameter.
class InfoVariantTest : public InfoTreeTest, public ::testing::WithParamInterface<Variant>
{};

TEST_P(InfoVariantTest, ShowsWhatTheSensorSends)
{
    // Each run starts from the full information and applies its variant before serving it. The
    // model sees the changed information at connection, with no push involved.
    Element infos = panelsfixture::fullInfos();
    GetParam().change(infos);
    server.setInfos(infos);
    ASSERT_NO_FATAL_FAILURE(connectModel());
    const QStringList lines = filled();
    // Only the listed lines are checked, so a variant states just what its change does.
    for (const QString &line : GetParam().shown)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    for (const QString &line : GetParam().gone)
        EXPECT_FALSE(lines.contains(line)) << line.toStdString();
}

// Each instance is named after its variant, for example
// Infos/InfoVariantTest.ShowsWhatTheSensorSends/TwoCameras.
INSTANTIATE_TEST_SUITE_P(Infos, InfoVariantTest, ::testing::ValuesIn(kVariants),
                         [](const auto &info) { return std::string(info.param.name); });

// The item and every row under it.
QSet<const QTreeWidgetItem *> rowsUnder(const QTreeWidgetItem *item)
{
    // Collects item pointers recursively. Comparing these sets across fills shows whether rows
    // were kept: a row that was rebuilt has a new pointer even when its text is the same.
    QSet<const QTreeWidgetItem *> rows{item};
    for (int i = 0; i < item->childCount(); ++i)
        rows.unite(rowsUnder(item->child(i)));
    return rows;
}

class InfoRefillTest : public InfoTreeTest
{
protected:
    // The tree a fill of a new tree shows, sections open or not.
    static QStringList freshlyFilled()
    {
        // The reference tree is built, headed and filled from the same model. It goes out of scope
        // when the method returns.
        WidgetGeneralSettings fresh;
        fresh.setupHeader("treeInformations");
        fresh.fillInfos();
        // Expansion state is stripped because the refilled tree and a fresh one may differ in
        // which sections are open.
        return withoutExpandedState(dump(fresh));
    }
};

TEST_F(InfoRefillTest, ARefillShowsWhatAFreshFillShowsAndKeepsTheRowsOfWhatDidNotChange)
{
    ASSERT_NO_FATAL_FAILURE(connectModel());
    tree->fillInfos();
    // These are the row pointers after the first fill; later checks compare against them to tell
    // kept rows from rebuilt ones.
    const QSet<const QTreeWidgetItem *> first = rowsUnder(tree->invisibleRootItem());

    // A value changes in place: every row is the one already shown.
    ASSERT_NO_FATAL_FAILURE(push(Element("infos").add(Element("modem").set("signal", "-60"))));
    // In text, the refill must match a fresh fill of the same data.
    EXPECT_EQ(withoutExpandedState(filled()), freshlyFilled());
    EXPECT_EQ(rowAt(*tree, {"Modem", "Signal"})->text(1), "-60");
    // The pointer set must be unchanged, not just its text: the signal value was updated in the
    // row that already showed it.
    EXPECT_EQ(rowsUnder(tree->invisibleRootItem()), first);

    // Pushes only add and update; what they change may still drop, add or recolour rows.
    Element changes("infos");
    // status Running replaces the status parts shown before, and frames moves to 0 under the
    // technical counters.
    changes.add(Element("sensor").set("status", "Running").add(Element("technicalCounters").set("frames", "0")));
    changes.add(Element("applications").add(Element("tiba").set("version", "2.0")));
    changes.add(Element("cameras").add(Element("camera").set("id", "1").set("cameraModel", "IMX-2")));
    // Moving validityTo to tomorrow makes that row lose its red colour; the expected line below
    // has no "(red)".
    changes.add(Element("security").add(Element("certificate").set("validityTo", panelsfixture::dayFromToday(1))));
    ASSERT_NO_FATAL_FAILURE(push(changes));
    const QStringList refilled = filled();
    EXPECT_EQ(withoutExpandedState(refilled), freshlyFilled());
    const QStringList changed = {
        "  Running = ", "    Version = 2.0 @infos/applications/tiba:version", "  # Camera 1 @infos/cameras/camera",
        "  Certificate validity : to = " + shownDay(1) + " @infos/security/certificate:validityTo"};
    for (const QString &line : changed)
        EXPECT_TRUE(refilled.contains(line)) << line.toStdString();
    // Sections the pushes left alone keep their rows.
    for (const char *section : {"Modem", "Network", "Lightings"})
        EXPECT_TRUE(first.contains(rowsUnder(rowAt(*tree, {section})))) << section;
}

TEST_F(InfoRefillTest, CamerasOfALongListComeClosedAndShowTheirCurrentRowsWhenOpened)
{
    // Twenty more than kLongList puts the camera list over the length at which the tree builds
    // camera entries closed.
    const int count = WidgetGeneralSettings::kLongList + 20;
    Element infos = panelsfixture::fullInfos();
    Element &cameras = childOf(infos, "cameras");
    // Ids 1 to count-1 join camera 0 from the full information. That gives count cameras, shown as
    // Camera 0 to Camera count-1.
    for (int id = 1; id < count; ++id)
        cameras.add(Element("camera").set("id", std::to_string(id)).set("cameraModel", "IMX-1"));
    server.setInfos(infos);
    ASSERT_NO_FATAL_FAILURE(connectModel());
    tree->fillInfos();
    QTreeWidgetItem *first = rowAt(*tree, {"Cameras", "Camera 0"});
    QTreeWidgetItem *last = rowAt(*tree, {"Cameras", QStringLiteral("Camera %1").arg(count - 1)});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    for (QTreeWidgetItem *entry : {first, last}) {
        EXPECT_FALSE(entry->isExpanded());
        // A closed entry shows an expand indicator even though it has no children yet, so the
        // operator can still open it.
        EXPECT_EQ(entry->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        EXPECT_EQ(entry->childCount(), 0) << "no rows built while closed";
    }

    // Opening the entry builds its rows at that moment, nested Algorithms included.
    first->setExpanded(true);
    ASSERT_NE(rowAt(*tree, {"Cameras", "Camera 0", "Algorithms", "anpr"}), nullptr);
    EXPECT_EQ(rowAt(*tree, {"Cameras", "Camera 0", "Model"})->text(1), "IMX-1");

    // Both change while one is open: the open one shows it at once, the closed one when opened.
    Element changed("cameras");
    // Cameras 0 and count-1 both change to IMX-9. Camera 0 is open at this point and the last
    // camera is closed.
    for (int id : {0, count - 1})
        changed.add(Element("camera").set("id", std::to_string(id)).set("cameraModel", "IMX-9"));
    ASSERT_NO_FATAL_FAILURE(push(Element("infos").add(changed)));
    tree->fillInfos();
    EXPECT_EQ(rowAt(*tree, {"Cameras", "Camera 0", "Model"})->text(1), "IMX-9");
    // After the refill, the closed entry still has no rows; its new model shows up only once it is
    // opened.
    EXPECT_EQ(last->childCount(), 0);
    last->setExpanded(true);
    const QTreeWidgetItem *model = rowAt(*tree, {"Cameras", QStringLiteral("Camera %1").arg(count - 1), "Model"});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->text(1), "IMX-9");
}

// Builds a jpeg video message for camera 0 with the given date and a data payload of size bytes,
// each byte 'v'. The packet-size statistics follow the sizes and the frame-duration statistics
// follow the gaps between dates.
Element video(qint64 date, std::size_t size)
{
    Element message("video");
    message.set("codec", "jpeg").set("cameraId", "0").set("date", std::to_string(date));
    message.add(Element("data").withContent(std::string(size, 'v')));
    return message;
}

TEST_F(InfoTreeTest, VideoMovesTheStatisticsEvery400MsAndResetBringsThemBack)
{
    ASSERT_NO_FATAL_FAILURE(connectModel());
    tree->fillInfos();
    EXPECT_EQ(statistic("Min video packet size"), "N/A");

    // Only the gaps between the dates matter: 40 ms and then 60 ms.
    const qint64 base = 1700000000000;
    // Each push must report 1.
    for (const auto &[date, size] : {std::pair<qint64, std::size_t>{base, 100}, {base + 40, 300}, {base + 100, 500}})
        ASSERT_EQ(server.push(video(date, size)), 1u);
    // No earlier refresh shows this mean: it needs all three packets.
    ASSERT_TRUE(waitUntil([&] { return statistic("Average video packet size") == "300 bytes"; }));
    // With sizes 100, 300 and 500, the minimum is 100 and the maximum 500. The gaps of 40 and 60
    // ms give a minimum of 40, a maximum of 60 and a mean of (40 + 60) / 2 = 50.
    const std::pair<QString, QString> moved[] = {
        {"Msg drops", "0"},
        {"Min video packet size", "100 bytes"},
        {"Max video packet size", "500 bytes"},
        {"Max video frame duration", "60 ms"},
        {"Min video frame duration", "40 ms"},
        {"Average video frame duration", "50 ms"},
    };
    for (const auto &[caption, value] : moved)
        EXPECT_EQ(statistic(caption), value) << caption.toStdString();

    // A recognition made 300 ms before it arrives, by the sensor's clock.
    ASSERT_NO_FATAL_FAILURE(askSensorClock(0));
    // The recognition is dated 300 ms in the past by this machine's clock. The sensor's clock
    // offset was asked for just before.
    const qint64 made = QDateTime::currentMSecsSinceEpoch() - 300;
    QElapsedTimer sinceMade;
    sinceMade.start();
    ASSERT_EQ(server.push(Element("anpr").set("date", std::to_string(made)).add(Element("new"))), 1u);
    ASSERT_TRUE(waitUntil([&] { return statistic("Delay for New") != "0 ms"; }));
    // seenAfter is the 300 ms head start plus the time until the row changed, which gives the
    // upper bound for the delay.
    const qint64 seenAfter = 300 + sinceMade.elapsed();
    const int delay = statistic("Delay for New").chopped(3).toInt();
    // The measured offset holds the getDate round trip, and the delay the time the message took
    // to get here: a loaded machine stretches both.
    const qint64 offset = model()->clockOffsetMs();
    // Both bounds widen by the size of the offset and by 5 ms more. With an offset of 0, the delay
    // must lie between 295 ms and seenAfter + 5 ms.
    EXPECT_GE(delay, 300 - std::abs(offset) - 5) << "offset " << offset;
    EXPECT_LE(delay, seenAfter + std::abs(offset) + 5) << "offset " << offset << ", seen after " << seenAfter;
    // Only a "new" message was pushed, so the decision delay stays at zero.
    EXPECT_EQ(statistic("Delay for Decision"), "0 ms");

    // "Reset" from its link: the rows at once, and no dialog asked for.
    QSignalSpy opened(tree.get(), &WidgetGeneralSettings::openDialog);
    tree->resize(400, 600);
    tree->show();
    // The tree is shown and exposed so that the link label can take a real mouse click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
    QLabel *reset = linkOf(*tree, rowAt(*tree, {"Statistics"}));
    ASSERT_NE(reset, nullptr);
    // Scrolling brings the Statistics header into view before the click.
    tree->scrollToItem(rowAt(*tree, {"Statistics"}));
    // The click lands 4 px inside the label's left margin at mid-height, near the start of its
    // text.
    QTest::mouseClick(reset, Qt::LeftButton, {}, QPoint(reset->contentsMargins().left() + 4, reset->height() / 2));
    EXPECT_EQ(statistic("Min video packet size"), "N/A");
    EXPECT_EQ(statistic("Average video packet size"), "0 bytes");
    EXPECT_EQ(statistic("Max video frame duration"), "0 ms");
    EXPECT_EQ(statistic("Delay for New"), "0 ms");
    EXPECT_EQ(opened.count(), 0);

    // Cleared, the tree has no statistics section for the timer to write into.
    tree->clearTree();
    // The timer slot is called directly after clearTree; it must add no rows when there is no
    // Statistics section.
    tree->on_timerStat_timeout();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

} // namespace
