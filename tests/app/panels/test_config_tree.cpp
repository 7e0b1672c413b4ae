// The configuration tree filled from what the test sensor pushes: every section with its rows,
// tags and links for a full configuration, then the changes a sensor pushes on top of it.
#include "ConfigTreeFill.h"
#include "PanelsTestSupport.h"
#include "WidgetSettings.h"

#include <QRegularExpression>
#include <QScrollBar>

namespace {

using panelsfixture::Element;

// The full configuration as the tree shows it while the sensor is locked, its clock not asked.
const char *const kFullTree = R"(# Device {device} [Edit] @config/device
  Device Name = Gate <4> & 'co' @config/device:name
  Installation height = 450 cm @config/device:installationHeight_cm
  Distance to detection loop = 1200 cm @config/device:distanceToDetectionLoop_cm
  Distance to barrier = Not set (grey) @config/device:distanceToBarrier_cm
# Security @infos/security
  # Certificates {security-certificates} [Edit] @infos/security
  # Plate encryption {security-plate} [Edit] @infos/security
  # Lock password {security-lock} [Edit] @infos/security
  # 802.1X {security-8021X} [Edit] @infos/security/IEEE8021X
# Modem @config/modem
  # Change PIN {modem-pin} [Edit] @config/modem
  # Ping test {pingTest} [Edit] @config/modem/pingTest
    Enabled = Yes @config/modem/pingTest:enabled
    Address = 8.8.8.8 @config/modem/pingTest:address
    Interval (minutes) = 10 @config/modem/pingTest:interval_min
# Network {network} [Edit] @config/network
  Configuration = Static IP @config/network/interface:dhcp
  IP Address = 192.168.1.20 @config/network/interface:ipAddress
  Subnet Mask = 255.255.255.0 @config/network/interface:ipMask
  Broadcast = 192.168.1.255 @config/network/interface:broadcast
  Gateway = 192.168.1.1 @config/network/interface:ipGateway
  # Wifi @config/network/interfaceWifi
    Enabled = Yes @config/network/interfaceWifi:enable
    Mode = client @config/network/interfaceWifi:mode
    SSID = Site-AP @config/network/interfaceWifi:ssid
  # RTSP streaming @config/network/rtsp
    Enabled = Yes @config/network/rtsp:enabled
    Listening port = 554 @config/network/rtsp:port
  FYB port = 10001 @config/network/fyb:port
  FYB secured port = 12001 @config/network/fyb:portSsl
  Timeout = 1.5 seconds @config/network/fyb:timeout_ms
  Security profile = strict @config/network:securityProfile
  KGV Command port = 11011 @config/network/kgv:commandPort
  KGV Streaming port = 10001 @config/network/kgv:port
  KGV Time port = 10000 @config/network/kgv:timePort
  HTTP = 80 @config/network/hxdq:httpPort
  HTTPS = Disabled @config/network/hxdq:enableHttps
  # First 802.1Q VLAN interface @config/network/interfaceVLAN1
    VLAN Id = 12 @config/network/interfaceVLAN1:idVLAN
    IP Address = 10.12.0.2 @config/network/interfaceVLAN1:ipAddress
    Subnet Mask = 255.255.0.0 @config/network/interfaceVLAN1:ipMask
    Gateway = 10.12.0.1 @config/network/interfaceVLAN1:ipGateway
  # Routes @config/network/routes
    # Route (0) @config/network/routes/route
      Destination = 10.0.0.0/8 @config/network/routes/route:destination
      Interface = eth0 @config/network/routes/route:interface
      Gateway = 10.1.1.1 @config/network/routes/route:gateway
    # Route (1) @config/network/routes/route
      Destination = ?? @config/network/routes/route:destination
      Interface = eth0 @config/network/routes/route:interface
  # DNS servers @config/network/dns
    Server 1 = Not set (grey) @config/network/dns:dns0
    Server 2 = 192.168.1.1 @config/network/dns:dns1
  # NTP servers @config/network/ntp
    Server 1 = pool.ntp.org @config/network/ntp:ntp0
  # FTP output {ftp} [Edit] @config/network/ftp
    Enabled = Yes @config/network/ftp:enabled
    # Server #1 @config/network/ftp/servers/server1
      Protocol = sftp @config/network/ftp/servers/server1:protocol
      Address = ftp.example @config/network/ftp/servers/server1:address
      Port = 22 @config/network/ftp/servers/server1:port
      Login = bzk @config/network/ftp/servers/server1:login
  # Unicast discover clients @config/network/unicastDiscover
    Client 1 = 10.3.3.3:22022
    Client 2 = 10.3.3.4
    Client 3 = Not set (grey)
  # HttpPush {httpPush} [Edit] @config/network/httpPush
    # Servers @config/network/httpPush/servers
      # Server 1 @config/network/httpPush/servers/server
        Enabled = Yes @config/network/httpPush/servers/server:enable
        URL = https://push.example/in @config/network/httpPush/servers/server:url
        Certificate = Yes @config/network/httpPush/servers/server:certificate
        Filter = anpr @config/network/httpPush/servers/server:filter
        Timeout = 5000 ms @config/network/httpPush/servers/server:timeout
      # Server 2 (collapsed) @config/network/httpPush/servers/server
        Enabled = No @config/network/httpPush/servers/server:enable
        URL = https://spare.example @config/network/httpPush/servers/server:url
        Certificate = Not provided @config/network/httpPush/servers/server:certificate
  # Multicast DNS {mDNS} [Edit] @config/network/mDNS
    Enabled = Yes @config/network/mDNS:enable
    Hostname = gate4.local @config/network/mDNS:hostname
  # Specific protocols @config/network/protocols
    # Nedap GenericBadge {nedapGenericBadge} [Edit] (collapsed) @config/network/protocols/nedapGenericBadge
      Enabled = No @config/network/protocols/nedapGenericBadge:enabled
      Address = 10.2.2.2 @config/network/protocols/nedapGenericBadge:address
      Port = 4000 @config/network/protocols/nedapGenericBadge:port
      Maximum retry = 3 @config/network/protocols/nedapGenericBadge:maxRetry
    # Moobyl {moobyl} [Edit] @config/network/protocols/moobyl
      Status = Activated @config/network/protocols/moobyl:enabled
      Zone = north @config/network/protocols/moobyl:zone
    # S&B Free flow {SBFreeFlow} [Edit] (collapsed) @config/network/protocols/SBFreeFlow
      Status = Not activated @config/network/protocols/SBFreeFlow:enabled
      URL = https://sb.example @config/network/protocols/SBFreeFlow:url
      Username = sb @config/network/protocols/SBFreeFlow:username
    # AmanoOne {amanoOne} [Edit] @config/network/protocols/amanoOne
      Status = Activated @config/network/protocols/amanoOne:enabled
      URL = https://amano.example @config/network/protocols/amanoOne:url
      Username = am @config/network/protocols/amanoOne:username
      Send only triggerResult = Yes @config/network/protocols/amanoOne:sendOnlyTriggerResult
    # Tiba {tiba} [Edit] @config/network/protocols/tiba
      Status = Activated @config/network/protocols/tiba:enabled
      URL = https://tiba.example @config/network/protocols/tiba:url
      Username = tb @config/network/protocols/tiba:username
      Lane ID = 7 @config/network/protocols/tiba:laneId
      Only triggerResults = No @config/network/protocols/tiba:sendOnlyTriggerResult
# Cameras {cameras} [Edit] @config/cameras
  # [0] IMX-1 @config/cameras/camera
  # [1]  @config/cameras/camera
# Database {1:database} [Edit] @config/database
  Enabled = Yes @config/database:enabled
  Opens for all = No @config/database:openForAll
  Match tolerance = 1 @config/database:matchTolerance
# IO {io} [Edit] @config/io
  Mode = output @config/io:mode
  # Output
    Default impulse mode = normallyOpen @config/io/defaultImpulse:pulseMode
    Default impulse duration = 500 ms @config/io/defaultImpulse:duration_ms
  # Input @config/io/input
    Minimum input impulse duration = 100 ms @config/io/input:minDuration_ms
# Slaves {slaves} [Edit] @config/slaves
  Mode = master @config/slaves:mode
  ANPR slave = No @config/slaves/slaveAnpr:macAddress
  ANPR slave position = left @config/slaves/slaveAnpr:position
  ANPR slave covering zone = 40 pixels @config/slaves/slaveAnpr:coveringZone
  Context slave = 00:11:22:33:44:55 @config/slaves/slaveContext:macAddress
# Services @config/services
  # RVD {rvd} [Edit] @config/services/rvd
    Status = Activated @config/services/rvd:enabled
    Address = Default Brondmere RVD server @config/services/rvd:address
    Zone = eu-west @config/services/rvd:zone)";

// Fixture whose server serves the fixture's full configuration and information, with a settings
// page built new for every test. Tests call start() before reading the tree.
class ConfigTreeTest : public PanelTest
{
protected:
    // Order matters: the base set-up runs first, then the server gets its configuration and
    // information before any test connects, so what the model receives on start() is the full
    // configuration.
    void SetUp() override
    {
        PanelTest::SetUp();
        server.setConfig(panelsfixture::fullConfig());
        server.setInfos(panelsfixture::fullInfos());
        page = std::make_unique<WidgetSettings>();
    }
    // The page is destroyed first. Then the sensor is unlocked, so a test that locked it does not
    // leave it locked for the next test. The base tear-down runs last.
    void TearDown() override
    {
        page.reset();
        sensor().setLocked(false);
        PanelTest::TearDown();
    }

    // Connects with the test sensor's configuration; the sensor's clock is not asked yet.
    void start() { ASSERT_NO_FATAL_FAILURE(connectModel()); }

    // Refills the page's tree from the model's current configuration and returns its text dump,
    // one string per row, so tests compare whole trees as string lists.
    QStringList reloaded()
    {
        page->reload();
        return dump(*page->tree());
    }

    // What a tree emptied first shows for the kept configuration, expanded states aside.
    QStringList freshlyFilled()
    {
        // A second page, never filled before, gives the rows that a fill from empty produces.
        // Comparing a refilled tree with it shows whether the refill left stale or misordered rows
        // behind.
        WidgetSettings fresh;
        fresh.reload();
        return withoutExpandedState(dump(*fresh.tree()));
    }

    // Held by pointer so TearDown can destroy it before unlocking the sensor.
    std::unique_ptr<WidgetSettings> page;
};

TEST_F(ConfigTreeTest, AFullConfigurationShowsEverySectionWithItsRowsTagsAndLinksWhileLocked)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Locked, each editable section carries its Edit link. No Date section appears, since the
    // clock has not been asked.
    sensor().setLocked(true);
    // Compares row by row with kFullTree split on newlines, so any missing, extra or reordered row
    // fails. The raw string ends without a newline, so no empty last row is expected.
    EXPECT_EQ(reloaded(), QString(kFullTree).split('\n'));
    // The fill reports an HttpPush server without an ID in the app log while still producing the
    // tree above.
    EXPECT_TRUE(appLog().contains("[3] Got an HttpPush server configuration without ID"));

    // Unlocked, only the clock's link remains once the clock is known.
    sensor().setLocked(false);
    // Asking the clock with a zero offset adds the Date section, whose Refresh link is the one
    // kept while unlocked.
    ASSERT_NO_FATAL_FAILURE(askSensorClock(0));
    // Emptied first, so the fill builds every row anew instead of updating the rows from the
    // locked fill.
    page->clear();
    // The filter keeps rows that have a tag followed by a link. This checks that every Edit link
    // is gone and only Date's Refresh link remains.
    EXPECT_EQ(reloaded().filter("} ["), QStringList({"# Date {date_r} [Refresh]"}));

    // What the operator sees while the sensor is locked.
    sensor().setLocked(true);
    page->clear();
    page->reload();
    // Sized for the kept picture: tall enough for the long locked tree, with the first column set
    // to 250 pixels.
    page->resize(440, 2360);
    page->tree()->header()->resizeSection(0, 250);
    keepPicture(*page, "settings_tab_locked");
}

TEST_F(ConfigTreeTest, TheDateSectionComesFirstOnceTheSensorsClockIsKnown)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Before the clock is asked, no row mentions Date at all.
    EXPECT_EQ(reloaded().filter("Date").size(), 0);
    // With the clock asked at an offset of 5000, the Date section heads the tree and its gap row
    // follows at index 1.
    ASSERT_NO_FATAL_FAILURE(askSensorClock(5000));
    const QStringList lines = reloaded();
    EXPECT_EQ(lines.at(0), "# Date {date_r} [Refresh]");
    // Captures the gap in ms and requires the red mark, which 5000 ms gets because it is beyond
    // one second either way.
    static const QRegularExpression redGap("^  Time gap with this machine = (\\d+) ms \\(red\\)$");
    const QRegularExpressionMatch gap = redGap.match(lines.at(1));
    ASSERT_TRUE(gap.hasMatch()) << lines.at(1).toStdString();
    // The lower bound is the asked offset. The upper bound leaves up to a second for the time
    // between asking the clock and filling, so 5000 to 5999 passes.
    EXPECT_GE(gap.captured(1).toInt(), 5000);
    EXPECT_LT(gap.captured(1).toInt(), 6000);
}

TEST_F(ConfigTreeTest, TheTimeGapIsRedOnlyBeyondOneSecondEitherWay)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The offsets are given straight to the fill: a sensor's clock cannot be set to the millisecond.
    WidgetGeneralSettings *tree = page->tree();
    // Pairs of offset and expected red. The one-second limit is inclusive, so 1000 and -1000 stay
    // black while 1001 and -1001 turn red; 0 is black.
    const std::pair<qint64, bool> cases[] = {{1000, false}, {1001, true}, {-1000, false}, {-1001, true}, {0, false}};
    for (const auto &[offset, red] : cases) {
        // Fills the same tree in place for every case, so each case also checks that a refill
        // recolours the gap row both ways.
        ConfigTreeFill(*tree).fill(PXRMsgChild(model()->config()), PXRMsgChild(model()->infos()), offset);
        const QString row = QString("  Time gap with this machine = %1 ms").arg(offset) + (red ? " (red)" : "");
        // Row 1 is the gap row, right under the Date header, since Date comes first.
        EXPECT_EQ(dump(*tree).at(1), row);
        QTreeWidgetItem *gap = rowAt(*tree, {"Date", "Time gap with this machine"});
        // Checks the brush actually used for the value column, pure red (255, 0, 0) or black, not
        // only the dump's mark.
        EXPECT_EQ(gap->foreground(1).color(), red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }
}

// One pushed change and its effect. Shown lines must be absent before the push and present after;
// gone lines must be present before and absent after. The name becomes the test's name.
struct Change {
    const char *name;
    Element pushed;
    QStringList shown;
    QStringList gone;
};

// Lets GoogleTest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Change &change, std::ostream *out)
{
    *out << change.name;
}

// Wraps one element as config, then network, then the child: the shape in which a network change
// is pushed.
Element networkWith(Element child)
{
    return Element("config").add(Element("network").add(std::move(child)));
}

// Each entry changes one setting of the full configuration. For example, SwitchToDhcp sets dhcp to
// 1, which replaces the static address rows with a grey note and also removes DNS Server 2.
// NoDnsServerLeft clears dns1 while dns0 is already unset, so a red warning replaces both server
// rows. FybPortClosedAndLegacyTimeout turns off unsecured FYB connections and sets a kgv timeout
// of 60000 ms, shown as 60 seconds in place of the fyb 1.5 seconds row.
const Change kChanges[] = {
    {"SwitchToDhcp",
     networkWith(Element("interface").set("dhcp", "1")),
     {"  Configuration = DHCP @config/network/interface:dhcp", "    Set by the DHCP configuration (grey)"},
     {"  IP Address = 192.168.1.20 @config/network/interface:ipAddress",
      "  Subnet Mask = 255.255.255.0 @config/network/interface:ipMask",
      "  Broadcast = 192.168.1.255 @config/network/interface:broadcast",
      "  Gateway = 192.168.1.1 @config/network/interface:ipGateway",
      "    Server 2 = 192.168.1.1 @config/network/dns:dns1"}},
    {"FtpDisabled",
     networkWith(Element("ftp").set("enabled", "0")),
     {"  # FTP output {ftp} (collapsed) @config/network/ftp", "    Enabled = No @config/network/ftp:enabled"},
     {"    # Server #1 @config/network/ftp/servers/server1"}},
    {"DatabaseDisabled",
     Element("config").add(Element("database").set("enabled", "0")),
     {"  Enabled = No @config/database:enabled"},
     {"  Opens for all = No @config/database:openForAll", "  Match tolerance = 1 @config/database:matchTolerance"}},
    {"ServiceAddressSet",
     Element("config").add(Element("services").add(Element("rvd").set("address", "rvd.example"))),
     {"    Address = rvd.example @config/services/rvd:address"},
     {"    Zone = eu-west @config/services/rvd:zone"}},
    {"VlanSwitchedOff",
     networkWith(Element("interfaceVLAN1").set("enable", "0")),
     {},
     {"  # First 802.1Q VLAN interface @config/network/interfaceVLAN1",
      "    VLAN Id = 12 @config/network/interfaceVLAN1:idVLAN"}},
    {"FybPortClosedAndLegacyTimeout",
     Element("config").add(Element("network")
                               .add(Element("fyb").set("enableUnsecuredConnections", "0"))
                               .add(Element("kgv").set("timeout_ms", "60000"))),
     {"  FYB port = Disabled @config/network/fyb:port", "  Timeout = 60 seconds @config/network/kgv:timeout_ms"},
     {"  Timeout = 1.5 seconds @config/network/fyb:timeout_ms"}},
    {"FewerRoutes",
     networkWith(Element("routes").set("size", "1")),
     {},
     {"    # Route (1) @config/network/routes/route"}},
    {"NoDnsServerLeft",
     networkWith(Element("dns").set("dns1", "")),
     {"    No DNS server defined, the sensor won't be able to access to named servers (red)"},
     {"    Server 1 = Not set (grey) @config/network/dns:dns0", "    Server 2 = 192.168.1.1 @config/network/dns:dns1"}},
    {"NoNtpServerLeft",
     networkWith(Element("ntp").set("ntp0", "")),
     {"    No NTP server defined, the sensor's clock won't be on time (red)"},
     {"    Server 1 = pool.ntp.org @config/network/ntp:ntp0"}},
    {"InputMode",
     Element("config").add(Element("io").set("mode", "input")),
     {"  Mode = input @config/io:mode"},
     {"    Default impulse mode = normallyOpen @config/io/defaultImpulse:pulseMode"}},
    {"WifiSwitchedOff",
     networkWith(Element("interfaceWifi").set("enable", "0")),
     {"    Enabled = No @config/network/interfaceWifi:enable"},
     {"    Mode = client @config/network/interfaceWifi:mode", "    SSID = Site-AP @config/network/interfaceWifi:ssid"}},
};

// Runs ConfigTreeTest's fixture once per kChanges entry.
class ConfigChangeTest : public ConfigTreeTest, public ::testing::WithParamInterface<Change>
{};

TEST_P(ConfigChangeTest, ARefillAfterTheChangeLeavesNoRowWithAnOldValue)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Filled once before the push, so the refill after it updates an existing tree rather than
    // building one.
    const QStringList before = reloaded();
    ASSERT_NO_FATAL_FAILURE(push(GetParam().pushed));
    const QStringList after = reloaded();
    for (const QString &line : GetParam().shown) {
        // Checking both dumps makes sure each expected line is really new, not already present in
        // the full configuration.
        EXPECT_FALSE(before.contains(line)) << line.toStdString();
        EXPECT_TRUE(after.contains(line)) << line.toStdString();
    }
    for (const QString &line : GetParam().gone) {
        // Likewise each gone line must have been there, so its absence afterwards comes from the
        // change.
        EXPECT_TRUE(before.contains(line)) << line.toStdString();
        EXPECT_FALSE(after.contains(line)) << line.toStdString();
    }
    // The refill must match a fill from empty of the same configuration, so no row survives from
    // before unless a fresh fill would also have it.
    EXPECT_EQ(withoutExpandedState(after), freshlyFilled());
}

// The name generator names each case after Change::name instead of its index.
INSTANTIATE_TEST_SUITE_P(Pushed, ConfigChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConfigTreeTest, RowsThatComeBackTakeTheirPlaceAgain)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const QStringList before = reloaded();
    // switches("0") turns DHCP on and turns Wi-Fi and the VLAN off. switches("1") does the
    // reverse, back to the full configuration's static IP with Wi-Fi and VLAN on. Only the first
    // character of on decides dhcp.
    const auto switches = [](const char *on) {
        return Element("config").add(Element("network")
                                         .add(Element("interface").set("dhcp", on[0] == '1' ? "0" : "1"))
                                         .add(Element("interfaceWifi").set("enable", on))
                                         .add(Element("interfaceVLAN1").set("enable", on)));
    };
    ASSERT_NO_FATAL_FAILURE(push(switches("0")));
    EXPECT_NE(reloaded(), before);
    ASSERT_NO_FATAL_FAILURE(push(switches("1")));
    // Every row that left must come back at its old position, not be appended at the end of its
    // section.
    EXPECT_EQ(reloaded(), before);
}

TEST_F(ConfigTreeTest, ARouteWhoseIdIsNoNumberUnderTheSizeIsLeftOut)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const QStringList before = reloaded();
    Element routes("routes");
    // None of these ids is a plain decimal number: letters, a negative, an empty string and
    // hexadecimal.
    for (const char *id : {"x", "-1", "", "0x1"})
        routes.add(Element("route").set("id", id).set("destination", "192.0.2.0/24"));
    ASSERT_NO_FATAL_FAILURE(push(networkWith(routes)));
    // The tree is unchanged: no route row is added or replaced.
    EXPECT_EQ(reloaded(), before);
}

// That many routes, with ids from 0 and the gateway given.
Element routeList(int count, const std::string &gateway)
{
    Element routes("routes");
    // The size equals the number of routes, so every route built below is shown.
    routes.set("size", std::to_string(count));
    for (int id = 0; id < count; ++id)
        routes.add(Element("route")
                       .set("id", std::to_string(id))
                       .set("destination", "10.0." + std::to_string(id) + ".0/24")
                       .set("interface", "eth0")
                       .set("gateway", gateway));
    return routes;
}

TEST_F(ConfigTreeTest, ARefillOfAListAfterChangesShowsWhatAFreshFillShows)
{
    // Long enough for its rows to be looked up by key, short enough for its entries to show open.
    const int count = WidgetGeneralSettings::kLongList - 10;
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(push(networkWith(routeList(count, "10.9.9.9"))));
    // The first fill of this list, so the pushes below are seen through refills of existing rows.
    reloaded();
    // Two come at the end and one changes; then the size leaves the last five out.
    Element grown = routeList(count + 2, "10.9.9.9");
    // Since a child's index equals its id, this changes route count / 2, e.g. route 20 when count
    // is 40.
    grown.children[count / 2].set("gateway", "10.8.8.8");
    // Only the size changes: routes already received stay, and the size hides those from count - 5
    // upward.
    Element shrunk("routes");
    shrunk.set("size", std::to_string(count - 5));
    for (const Element &change : {grown, shrunk}) {
        ASSERT_NO_FATAL_FAILURE(push(networkWith(change)));
        const QStringList refilled = reloaded();
        EXPECT_EQ(withoutExpandedState(refilled), freshlyFilled());
        // Checked after both pushes. It holds after shrinking because count / 2 is below count - 5
        // whenever count is over 10.
        EXPECT_TRUE(refilled.contains(QStringLiteral("      Gateway = 10.8.8.8 @config/network/routes/route:gateway")));
    }
    // A third refill without a change must keep the shrunk list.
    const QStringList last = reloaded();
    // With count 40 the size is 35: Route (34) is the last one shown and Route (35) is not.
    EXPECT_TRUE(last.contains(QStringLiteral("    # Route (%1) @config/network/routes/route").arg(count - 6)));
    EXPECT_FALSE(last.contains(QStringLiteral("    # Route (%1) @config/network/routes/route").arg(count - 5)));
}

TEST_F(ConfigTreeTest, EntriesOfALongListComeClosedAndShowTheirCurrentRowsWhenOpened)
{
    // Twenty beyond kLongList, so the list counts as long and its entries come closed.
    const int count = WidgetGeneralSettings::kLongList + 20;
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(push(networkWith(routeList(count, "10.9.9.9"))));
    page->reload();
    const QTreeWidget &tree = *page->tree();
    QTreeWidgetItem *first = rowAt(tree, {"Network", "Routes", "Route (0)"});
    QTreeWidgetItem *last = rowAt(tree, {"Network", "Routes", QStringLiteral("Route (%1)").arg(count - 1)});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // Both ends are checked: closed, yet showing an expand indicator although no child row exists
    // yet.
    for (QTreeWidgetItem *entry : {first, last}) {
        EXPECT_FALSE(entry->isExpanded());
        EXPECT_EQ(entry->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    }
    // Rows of a closed entry are built only when it is opened.
    EXPECT_EQ(rowAt(tree, {"Network", "Routes", "Route (0)", "Gateway"}), nullptr) << "no rows built while closed";

    // Opening builds the entry's rows from the configuration kept at that point.
    first->setExpanded(true);
    const QTreeWidgetItem *gateway = rowAt(tree, {"Network", "Routes", "Route (0)", "Gateway"});
    ASSERT_NE(gateway, nullptr);
    EXPECT_EQ(gateway->text(1), "10.9.9.9");

    // Both change while one is open: the open one shows it at once, the closed one when opened.
    ASSERT_NO_FATAL_FAILURE(push(networkWith(routeList(count, "10.8.8.8"))));
    // The refill updates the open entry's rows at once. The closed last entry gets no rows until
    // it is opened.
    page->reload();
    EXPECT_EQ(rowAt(tree, {"Network", "Routes", "Route (0)", "Gateway"})->text(1), "10.8.8.8");
    // Opened only after the push, so its rows must be built from the new configuration, not from
    // the first fill.
    last->setExpanded(true);
    const QTreeWidgetItem *lastGateway =
        rowAt(tree, {"Network", "Routes", QStringLiteral("Route (%1)").arg(count - 1), "Gateway"});
    ASSERT_NE(lastGateway, nullptr);
    EXPECT_EQ(lastGateway->text(1), "10.8.8.8");
}

TEST_F(ConfigTreeTest, ARefillWithTheSameConfigurationKeepsTheViewWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Small enough that the long tree needs both scroll bars.
    page->resize(300, 240);
    // Shown, so that layout gives the scroll bars their ranges.
    page->show();
    page->reload();
    WidgetGeneralSettings *tree = page->tree();
    // A 400-pixel first column, wider than the 300-pixel page, gives horizontal scrolling.
    tree->header()->resizeSection(0, 400);
    QScrollBar *vertical = tree->verticalScrollBar();
    QScrollBar *horizontal = tree->horizontalScrollBar();
    // Waits for layout to give both bars a range, which comes only after the page is shown.
    ASSERT_TRUE(waitUntil([&] { return vertical->maximum() > 10 && horizontal->maximum() > 10; }));
    // Halfway on both bars, so a reset to the top or left edge would be caught.
    vertical->setValue(vertical->maximum() / 2);
    horizontal->setValue(horizontal->maximum() / 2);
    tree->setCurrentItem(rowAt(*tree, {"Network", "Routes"}));
    const QStringList before = dump(*tree);
    const std::pair<int, int> scrolled(vertical->value(), horizontal->value());

    // A refill with the same configuration must keep the rows, the scroll positions and the
    // current row.
    page->reload();
    EXPECT_EQ(dump(*tree), before);
    EXPECT_EQ(std::make_pair(vertical->value(), horizontal->value()), scrolled);
    // The current item must still be the Routes row.
    EXPECT_EQ(tree->currentItem(), rowAt(*tree, {"Network", "Routes"}));

    // Without a kept configuration the tree stays as it is.
    model()->clear();
    page->reload();
    EXPECT_EQ(dump(*tree), before);
    EXPECT_EQ(std::make_pair(vertical->value(), horizontal->value()), scrolled);
}

TEST_F(ConfigTreeTest, ASectionGoneFromTheSensorGoesWhileTheOthersKeepTheirPlaceStateAndLink)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Locked, so sections carry links, whose label widgets are then checked to survive the refill.
    sensor().setLocked(true);
    const QStringList before = reloaded();
    WidgetGeneralSettings *tree = page->tree();
    QTreeWidgetItem *network = rowAt(*tree, {"Network"});
    // Collapsed by hand, to check that the refill keeps this state.
    network->setExpanded(false);
    QLabel *networkLink = linkOf(*tree, network);

    // The sensor comes back after a drop without its modem and pushes its configuration anew.
    server.setConfig(panelsfixture::configWithoutModem());
    QSignalSpy configs(model(), &Model::signalConfigReceived);
    // Dropping the connections makes the model reconnect and receive the configuration again.
    server.dropConnections();
    // At least two receipts: the one from start() and the one after reconnecting.
    ASSERT_TRUE(waitUntil([&] { return configs.count() >= 2 && model()->config() != nullptr; }));
    // The camera labels come from the information, read again as the main window does.
    ASSERT_TRUE(waitUntil([&] { return model()->infos() != nullptr; }));
    model()->parseInfos();
    const QStringList after = reloaded();

    EXPECT_EQ(rowAt(*tree, {"Modem"}), nullptr);
    // The same item pointer and the same link label show that the Network row is updated in place,
    // not rebuilt.
    EXPECT_EQ(rowAt(*tree, {"Network"}), network);
    EXPECT_FALSE(network->isExpanded());
    EXPECT_EQ(linkOf(*tree, network), networkLink);
    QStringList expected = before;
    // Every Modem row carries a @config/modem path, so removing those lines removes the whole
    // section.
    expected.removeIf([](const QString &line) { return line.contains("@config/modem"); });
    // The only other difference is Network's collapsed mark.
    expected.replaceInStrings("# Network {network} [Edit] @", "# Network {network} [Edit] (collapsed) @");
    EXPECT_EQ(after, expected);
}

TEST_F(ConfigTreeTest, TheDatabaseLinkCarriesTheLastCameraIdWhateverItsText)
{
    // The tag is the last camera's id followed by ":database". With no cameras the id part is
    // empty; ids 0 and 7 give "7". An id with markup characters passes through as written.
    const std::pair<std::vector<const char *>, QString> cases[] = {
        {{}, ":database"}, {{"0", "7"}, "7:database"}, {{"0", "2'><b>&amp;"}, "2'><b>&amp;:database"}};
    for (const auto &[ids, tag] : cases) {
        Element config = panelsfixture::fullConfig();
        Element cameras("cameras");
        for (const char *id : ids)
            cameras.add(Element("camera").set("id", id));
        // Replaces each cameras child of the full configuration with the one built above, keeping
        // all other sections.
        std::replace_if(
            config.children.begin(), config.children.end(),
            [](const Element &child) { return child.name == "cameras"; }, cameras);
        // Set before start(), so the model receives this case's configuration.
        server.setConfig(config);
        ASSERT_NO_FATAL_FAILURE(start());
        sensor().setLocked(true);
        // Emptied, so the Database row is built from this configuration and not kept from the last
        // case.
        page->clear();
        page->reload();
        QTreeWidgetItem *database = rowAt(*page->tree(), {"Database"});
        ASSERT_NE(database, nullptr);
        // Checks the tag stored on the row under TagRole.
        EXPECT_EQ(database->data(0, WidgetGeneralSettings::TagRole).toString(), tag);
        QSignalSpy opened(page.get(), &WidgetSettings::openDialog);
        QLabel *link = linkOf(*page->tree(), database);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(linkParts(*link).second, "Edit");
        // Activating the link with its own target must emit openDialog once, carrying the row's
        // tag verbatim.
        emit link->linkActivated(linkParts(*link).first);
        ASSERT_EQ(opened.count(), 1);
        EXPECT_EQ(opened.at(0).at(0).toString(), tag);
        // Clears the kept configuration before the next case connects with its own.
        model()->clear();
    }
}

} // namespace
