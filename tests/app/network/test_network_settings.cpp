// The network dialog against the test sensor: what it shows of each kind of network section,
// the request of an OK, the address and port checks in order, and when the change of addresses
// or ports is reported and the window readied for the loss of the connection.
#include "NetworkTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using namespace networktest;

// A DHCP interface that still carries a leased address and broadcast. The cases use it to check
// that the lease is neither shown in the static fields nor sent back: untouched, only the dhcp
// flag goes out.
Element dhcpInterface()
{
    return element("interface", {{"dhcp", "1"}, {"ipAddress", "10.9.9.9"}, {"broadcast", "10.9.9.255"}});
}

// What an OK in DHCP mode sends for the interface: the dhcp flag alone, without the leased address
// or broadcast the sensor reported.
Element sentDhcp()
{
    return element("interface", {{"dhcp", "1"}});
}

// The static interface as the request must carry it. A null broadcast leaves that attribute out,
// for a section read without one. The gateway is always set, so an emptied gateway goes out as an
// empty value rather than being dropped.
Element sentStatic(const char *address, const char *mask, const char *broadcast, const char *gateway)
{
    Element sent = element("interface", {{"dhcp", "0"}, {"ipAddress", address}, {"ipMask", mask}});
    if (broadcast != nullptr)
        sent.set("broadcast", broadcast);
    return sent.set("ipGateway", gateway);
}

// The fyb section of network() less the named attributes. It dereferences the fyb child, so
// network() must hold one.
Element fybWithout(std::initializer_list<const char *> removed)
{
    return without(*network().child("fyb"), removed);
}

void click(QDialog &dialog, const char *radio)
{
    child<QRadioButton>(dialog, radio)->click();
}

// One OK scenario: the section the sensor holds, the operator's edit run in the open dialog, the
// network section the request must carry, and whether the OK counts as a change of address or
// port. A change means one disconnect flow and one prepared disconnect.
struct RequestCase {
    const char *name;
    Element network;
    Edit edit;
    Element sent;
    bool changed;
};

TEST_F(NetworkTest, OkSendsTheFormAndReportsOnlyNewAddressesOrPorts)
{
    const Element unicastSent = Element("unicastDiscover")
                                    .add(element("client0", {{"address", "10.0.0.1"}, {"port", "22022"}}))
                                    .add(element("client1", {{"address", "10.0.0.2"}}))
                                    .add(element("client2", {{"address", "fe80::2"}, {"port", "22022"}}))
                                    .add(element("client3", {{"address", ""}, {"port", "4000"}}));
    // Each case's changed flag covers only the interface and the FYB and KGV ports. HXDQ, RTSP,
    // profile, server lists and unicast clients are sent without it, even when edited.
    const RequestCase cases[] = {
        {"untouched", network(), {}, sentNetwork(), false},
        {"untouched, the interface addressed by its id", withChild(network(), "interface", Element(staticInterface()).set("id", "1")), {},
         sentWith("interface", element("interface", {{"id", "1"}, {"dhcp", "0"}, {"ipAddress", "192.168.1.20"}, {"ipMask", "255.255.255.0"},
                                                     {"broadcast", "192.168.1.255"}, {"ipGateway", "192.168.1.1"}})),
         false},
        {"untouched in DHCP mode", withChild(network(), "interface", dhcpInterface()), {},
         sentWith("dns", std::nullopt, sentWith("interface", sentDhcp())), false},
        {"static to DHCP, the edited DNS list not sent", network(),
         [this](QDialog &dialog) {
             // The DNS list is edited first, then DHCP is chosen. The expected request has no dns
             // section at all, since in DHCP mode the name servers come from DHCP.
             editList(dialog, "labelDNSEdit", {"1.1.1.1"});
             click(dialog, "btnDHCP");
         },
         sentWith("dns", std::nullopt, sentWith("interface", sentDhcp())), true},
        {"DHCP to static, an empty gateway the sensor lacks left out", withChild(network(), "interface", dhcpInterface()),
         [](QDialog &dialog) {
             EXPECT_EQ(child<QLineEdit>(dialog, "txtIpAddress")->text(), "") << "the lease is not shown as static";
             // No gateway is typed. The sensor's section had none, so the sent interface has no
             // ipGateway, unlike the case below that types one.
             click(dialog, "btnStaticIP");
             type(dialog, "txtIpAddress", "10.1.1.2");
             type(dialog, "txtMask", "255.0.0.0");
             type(dialog, "txtBroadcast", "10.255.255.255");
         },
         sentWith("interface", element("interface", {{"dhcp", "0"}, {"ipAddress", "10.1.1.2"}, {"ipMask", "255.0.0.0"}, {"broadcast", "10.255.255.255"}})),
         true},
        {"DHCP to static with a gateway", withChild(network(), "interface", dhcpInterface()),
         [](QDialog &dialog) {
             click(dialog, "btnStaticIP");
             type(dialog, "txtIpAddress", "10.1.1.2");
             type(dialog, "txtMask", "255.0.0.0");
             type(dialog, "txtBroadcast", "10.255.255.255");
             type(dialog, "txtGateway", "10.1.1.1");
         },
         sentWith("interface", sentStatic("10.1.1.2", "255.0.0.0", "10.255.255.255", "10.1.1.1")), true},
        {"blanks added only", network(),
         [](QDialog &dialog) {
             // Spaces inside and around the address and gateway are dropped before comparing with
             // what was read. The case therefore sends the section as read and reports no change.
             type(dialog, "txtIpAddress", " 192. 168.1.20 ");
             type(dialog, "txtGateway", "192.168.1.1  ");
         },
         sentNetwork(), false},
        {"leading zeros kept", network(), [](QDialog &dialog) { type(dialog, "txtIpAddress", "192.168.001.020"); },
         sentWith("interface", sentStatic("192.168.001.020", "255.255.255.0", "192.168.1.255", "192.168.1.1")), true},
        {"empty gateway", network(), [](QDialog &dialog) { type(dialog, "txtGateway", ""); },
         sentWith("interface", sentStatic("192.168.1.20", "255.255.255.0", "192.168.1.255", "")), true},
        {"no broadcast, a wrong one hidden", withChild(network(), "interface", without(staticInterface(), {"broadcast"})),
         [](QDialog &dialog) {
             // With no broadcast in the section, both the field and its label are hidden.
             EXPECT_FALSE(shown(child<QWidget>(dialog, "txtBroadcast")));
             EXPECT_FALSE(shown(child<QWidget>(dialog, "labelBroadcast")));
             // A wrong text typed into the hidden field is neither checked nor sent: the OK is
             // accepted and the interface goes out without broadcast.
             type(dialog, "txtBroadcast", "wrong");
         },
         sentWith("interface", sentStatic("192.168.1.20", "255.255.255.0", nullptr, "192.168.1.1")), false},
        {"FYB port 0 shows and sends the default",
         withChild(network(), "fyb", element("fyb", {{"port", "0"}, {"portSsl", "12001"}, {"enableUnsecuredConnections", "1"}})),
         [](QDialog &dialog) { EXPECT_EQ(child<QSpinBox>(dialog, "spinFYBPort")->value(), 10001); },
         sentNetwork(), true},
        {"non secured box unchanged", withChild(network(), "fyb", fybWithout({"enableUnsecuredConnections"})),
         [](QDialog &dialog) {
             // When enableUnsecuredConnections is absent, the box shows checked but is disabled.
             // The expected fyb section then carries no such attribute.
             auto *box = child<QCheckBox>(dialog, "checkEnableNonSecure");
             EXPECT_TRUE(box->isChecked());
             EXPECT_FALSE(box->isEnabled());
         },
         sentWith("fyb", element("fyb", {{"port", "10001"}, {"portSsl", "12001"}})), false},
        {"non secured switch read as true, sent as read", withChild(network(), "fyb", element("fyb", {{"port", "10001"}, {"portSsl", "12001"}, {"enableUnsecuredConnections", "true"}})),
         [](QDialog &dialog) { EXPECT_TRUE(child<QCheckBox>(dialog, "checkEnableNonSecure")->isChecked()); },
         sentWith("fyb", element("fyb", {{"port", "10001"}, {"portSsl", "12001"}, {"enableUnsecuredConnections", "true"}})), false},
        {"ports out of range go back as read, no change",
         withChild(withChild(network(), "fyb", element("fyb", {{"port", "70000"}, {"portSsl", "12001"}, {"enableUnsecuredConnections", "1"}})),
                   "kgv", element("kgv", {{"commandPort", "0"}, {"port", "0"}, {"timePort", "99999"}})),
         {},
         sentWith("kgv", element("kgv", {{"commandPort", "0"}, {"port", "0"}, {"timePort", "99999"}}),
                  sentWith("fyb", element("fyb", {{"port", "70000"}, {"portSsl", "12001"}, {"enableUnsecuredConnections", "1"}}))),
         false},
        {"a port out of range changed", withChild(network(), "kgv", element("kgv", {{"commandPort", "0"}, {"port", "10001"}, {"timePort", "10000"}})),
         [](QDialog &dialog) { child<QSpinBox>(dialog, "spinKGVCommandPort")->setValue(11011); },
         sentNetwork(), true},
        {"non secured box turned off", network(),
         [](QDialog &dialog) { child<QCheckBox>(dialog, "checkEnableNonSecure")->setChecked(false); },
         sentWith("fyb", element("fyb", {{"port", "10001"}, {"portSsl", "12001"}, {"enableUnsecuredConnections", "0"}})),
         true},
        {"FYB port", network(), [](QDialog &dialog) { child<QSpinBox>(dialog, "spinFYBPort")->setValue(10002); },
         sentWith("fyb", element("fyb", {{"port", "10002"}, {"portSsl", "12001"}, {"enableUnsecuredConnections", "1"}})),
         true},
        {"KGV streaming port", network(),
         [](QDialog &dialog) { child<QSpinBox>(dialog, "spinKGVStreamingPort")->setValue(10002); },
         sentWith("kgv", element("kgv", {{"commandPort", "11011"}, {"port", "10002"}, {"timePort", "10000"}})), true},
        {"KGV reset to the ports as read", network(),
         [](QDialog &dialog) {
             // The KGV command port is moved to 1, then the reset link is activated. The ports go
             // back to those read, so the request equals the section and nothing counts as
             // changed.
             child<QSpinBox>(dialog, "spinKGVCommandPort")->setValue(1);
             emit child<QLabel>(dialog, "labelResetKGVPort")->linkActivated("reset");
         },
         sentNetwork(), false},
        {"HXDQ, RTSP and profile are no change", network(),
         [](QDialog &dialog) {
             // HXDQ reset, a new HTTP port, RTSP off and the legacy profile all reach the request.
             // Still, the case expects no disconnect flow, as none of them is an address or
             // FYB/KGV port.
             emit child<QLabel>(dialog, "labelResetHXDQPort")->linkActivated("reset");
             child<QSpinBox>(dialog, "spinHTTPPort")->setValue(8080);
             child<QCheckBox>(dialog, "checkRTSP")->setChecked(false);
             EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "comboSecuriryProfile"), "legacy"));
         },
         sentWith("rtsp", element("rtsp", {{"enabled", "0"}, {"port", "554"}}),
                  sentWith("hxdq", element("hxdq", {{"enableHttp", "1"}, {"httpPort", "8080"}, {"enableHttps", "0"},
                                                    {"httpsPort", "443"}}),
                           Element(sentNetwork()).set("securityProfile", "legacy"))),
         false},
        {"servers edited: only the kept names", network(),
         [this](QDialog &dialog) {
             // Only the slots the sensor's section already holds are sent. The second NTP name and
             // the third DNS entry are dropped: ntp0 and dns0/dns1 only.
             editList(dialog, "labelNTPEdit", {"ntp1.example", "ntp2.example"});
             editList(dialog, "labelDNSEdit", {"8.8.8.8", "", "9.9.9.9"});
         },
         sentWith("dns", element("dns", {{"dns0", "8.8.8.8"}, {"dns1", ""}}),
                  sentWith("ntp", element("ntp", {{"ntp0", "ntp1.example"}}))),
         false},
        {"unicast clients edited", network(),
         [this](QDialog &dialog) {
             editList(dialog, "labelUnicastDiscoverEdit", {"10.0.0.1", "10.0.0.2:", "fe80::2", ":4000"});
         },
         sentWith("unicastDiscover", unicastSent), false},
        {"unicast clients edited then cancelled", network(),
         [this](QDialog &dialog) { editList(dialog, "labelUnicastDiscoverEdit", {"10.0.0.1"}, false); },
         sentNetwork(), false},
        {"sections absent",
         withoutChildren(network(), {"unicastDiscover", "kgv", "hxdq", "rtsp", "ntp", "dns", "fyb"}),
         [](QDialog &dialog) {
             // Each group whose section is absent is hidden. The request then carries just the
             // security profile and the interface.
             for (const char *group :
                  {"groupKGVPort", "groupHXDQ", "groupRTSP", "groupNTP", "groupDNS", "groupFYBPort", "groupUnicast"})
                 EXPECT_FALSE(shown(child<QWidget>(dialog, group))) << group;
         },
         Element("network").set("securityProfile", "strict").add(*sentNetwork().child("interface")), false},
        {"attributes absent",
         withChild(withChild(network(), "kgv", element("kgv", {{"port", "10001"}})), "rtsp", element("rtsp", {})),
         [](QDialog &dialog) {
             // A spin box whose attribute is absent is disabled. The reset does not add that
             // attribute, so kgv goes back with its port alone and rtsp goes back empty.
             EXPECT_FALSE(child<QSpinBox>(dialog, "spinKGVCommandPort")->isEnabled());
             EXPECT_FALSE(child<QSpinBox>(dialog, "spinRTSPPort")->isEnabled());
             emit child<QLabel>(dialog, "labelResetKGVPort")->linkActivated("reset");
         },
         sentWith("rtsp", Element("rtsp"), sentWith("kgv", element("kgv", {{"port", "10001"}}))), false},
    };
    // Every case starts a fresh sensor from its own section, so no case sees another's request or
    // counters.
    for (const RequestCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(c.network)));
        // The mark bounds the requests expectRequest looks at to those this OK sends.
        const fybsim::FybSensor::Mark mark = server.mark();
        // Counters are read before the OK so that each check below compares a difference, not a
        // running total.
        const int flows = disconnectFlows;
        const int prepared = window.disconnectsPrepared;
        const int undone = window.disconnectsUndone;
        const int result = openAndOk("network", c.edit);
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, sectionRequest(c.sent));
        // A change gives exactly one disconnect flow and one prepared disconnect. An accepted OK
        // never undoes a prepared one.
        EXPECT_EQ(disconnectFlows - flows, c.changed ? 1 : 0);
        EXPECT_EQ(window.disconnectsPrepared - prepared, c.changed ? 1 : 0);
        EXPECT_EQ(window.disconnectsUndone - undone, 0);
    }
}

TEST_F(NetworkTest, TheFormShowsTheSectionAsRead)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(network())));
    // The dialog is rejected once read, so nothing is sent.
    open("network", [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Network");
        EXPECT_TRUE(child<QRadioButton>(dialog, "btnStaticIP")->isChecked());
        EXPECT_EQ(child<QLineEdit>(dialog, "txtBroadcast")->text(), "192.168.1.255");
        EXPECT_EQ(child<QLabel>(dialog, "labelNTP")->text(), "pool.ntp.org");
        EXPECT_EQ(child<QLabel>(dialog, "labelDNS")->text(), "192.168.1.1");
        EXPECT_EQ(child<QLabel>(dialog, "labelUnicastDiscover")->text(), "10.3.3.3:22022, 10.3.3.4");
        EXPECT_TRUE(shown(child<QWidget>(dialog, "btnAdvanced")));
        EXPECT_EQ(child<QSpinBox>(dialog, "spinHTTPSPort")->value(), 443);
        EXPECT_FALSE(child<QCheckBox>(dialog, "checkEnableSecureHXDQ")->isChecked());
        dialog.reject();
    });
}

// A null radio means the mode is left as read. The style fields hold the expected label style
// sheets.
struct SummaryCase {
    const char *name;
    Element network;
    const char *radio;
    const char *dns;
    const char *dnsStyle;
    const char *ntp;
    const char *ntpStyle;
    const char *unicast;
};

// An empty DNS or NTP list turns its summary red with a warning. DHCP mode replaces the DNS
// summary with a fixed text, even after switching in the open dialog.
TEST_F(NetworkTest, SummariesFollowTheListsAndTheMode)
{
    const char *black = "color: rgb(0, 0, 0)";
    const char *red = "color: rgb(255, 0, 0)";
    const char *noDns = "No DNS server defined, the sensor won't be able to access to named servers";
    const char *noNtp = "No NTP server defined, the sensor's clock won't be on time";
    const SummaryCase cases[] = {
        {"empty lists",
         withChild(withChild(withChild(network(), "dns", Element("dns")), "ntp", element("ntp", {{"ntp0", ""}})),
                   "unicastDiscover", Element("unicastDiscover")),
         nullptr, noDns, red, noNtp, red, "No unicast discover client defined"},
        {"DHCP", withChild(network(), "interface", dhcpInterface()), nullptr,
         "DNS servers are set by the DHCP configuration", black, "pool.ntp.org", black, "10.3.3.3:22022, 10.3.3.4"},
        {"switched to DHCP", network(), "btnDHCP", "DNS servers are set by the DHCP configuration", black,
         "pool.ntp.org", black, "10.3.3.3:22022, 10.3.3.4"},
        {"switched to static", withChild(network(), "interface", dhcpInterface()), "btnStaticIP", "192.168.1.1", black,
         "pool.ntp.org", black, "10.3.3.3:22022, 10.3.3.4"},
    };
    for (const SummaryCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(c.network)));
        // Every case starts its own sensor, and the mode switch happens before the summaries are
        // read. The summaries must therefore follow the radio without an OK.
        open("network", [&c](QDialog &dialog) {
            if (c.radio != nullptr)
                click(dialog, c.radio);
            auto *dns = child<QLabel>(dialog, "labelDNS");
            auto *ntp = child<QLabel>(dialog, "labelNTP");
            EXPECT_EQ(dns->text(), c.dns);
            EXPECT_EQ(dns->styleSheet(), c.dnsStyle);
            EXPECT_EQ(ntp->text(), c.ntp);
            EXPECT_EQ(ntp->styleSheet(), c.ntpStyle);
            EXPECT_EQ(child<QLabel>(dialog, "labelUnicastDiscover")->text(), c.unicast);
            // The address field is enabled exactly when DHCP is not chosen.
            EXPECT_EQ(child<QWidget>(dialog, "txtIpAddress")->isEnabled(),
                      !child<QRadioButton>(dialog, "btnDHCP")->isChecked());
            dialog.reject();
        });
    }
}

TEST_F(NetworkTest, SummariesShowTheSensorsNamesAsWritten)
{
    // Each text holds markup. It is put into all three lists, and every summary must show it
    // literally as plain text, not render it.
    const QStringList names = {"<img src=x>", "<a href=x>link</a>", "<b>bold</b> & co"};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const std::string text = name.toStdString();
        Element withNames = withChild(network(), "dns", element("dns", {{"dns0", text.c_str()}}));
        withNames = withChild(withNames, "ntp", element("ntp", {{"ntp0", text.c_str()}}));
        withNames = withChild(withNames, "unicastDiscover",
                              Element("unicastDiscover").add(element("client0", {{"address", text.c_str()}})));
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(withNames)));
        open("network", [&name](QDialog &dialog) {
            for (const char *summary : {"labelDNS", "labelNTP", "labelUnicastDiscover"}) {
                SCOPED_TRACE(summary);
                auto *label = child<QLabel>(dialog, summary);
                EXPECT_EQ(label->text(), name);
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            }
            dialog.reject();
        });
    }
}

// editList with false cancels the editor. shownTexts holds the rows an editor opened with: the
// entries read plus empty spare rows (three rows for DNS and NTP, four for unicast).
TEST_F(NetworkTest, EditorsShowTheListsAndOnlyAnAcceptedClientEditCounts)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(network())));
    open("network", [this](QDialog &dialog) {
        editList(dialog, "labelDNSEdit", {}, false);
        EXPECT_EQ(shownTexts, QStringList({"", "192.168.1.1", ""}));
        // The texts typed are cancelled, so the NTP summary stays as read.
        editList(dialog, "labelNTPEdit", {"", "x"}, false);
        EXPECT_EQ(shownTexts, QStringList({"pool.ntp.org", "", ""}));
        EXPECT_EQ(child<QLabel>(dialog, "labelNTP")->text(), "pool.ntp.org");
        editList(dialog, "labelUnicastDiscoverEdit", {"", "", ""}, false);
        EXPECT_EQ(shownTexts, QStringList({"10.3.3.3:22022", "10.3.3.4", "", ""}));
        EXPECT_EQ(child<QLabel>(dialog, "labelUnicastDiscover")->text(), "10.3.3.3:22022, 10.3.3.4");
        // Only this accepted run of empties changes the unicast summary, to its no-client text.
        editList(dialog, "labelUnicastDiscoverEdit", {"", "", ""});
        EXPECT_EQ(child<QLabel>(dialog, "labelUnicastDiscover")->text(), "No unicast discover client defined");
        dialog.reject();
    });
    // Every editor opened appears, in order, whether accepted or cancelled.
    EXPECT_EQ(kinds(), QStringList({"DialogNetworkSettings", "DialogDNSServers", "DialogNTPServers",
                                    "DialogUnicastDiscoverClients", "DialogUnicastDiscoverClients"}));
}

// Clients as a legacy sensor reports them: IPv6 addresses, one without port, an empty slot.
Element mixedClients()
{
    return Element("unicastDiscover")
        .add(element("client0", {{"address", "fe80::1"}}))
        .add(element("client1", {{"address", "fe80::2"}, {"port", "22022"}}))
        .add(element("client2", {{"address", "10.3.3.4"}}))
        .add(element("client3", {{"address", ""}, {"port", "0"}}));
}

struct UnicastCase {
    const char *name;
    // The texts of each accepted run of the editor, in turn.
    std::vector<QStringList> runs;
    std::optional<Element> sent; // nothing: no unicastDiscover in the request
};

TEST_F(NetworkTest, UnicastClientsTheOperatorLeftGoBackAsTheSensorHoldsThem)
{
    // Builds a unicastDiscover section from the given children in order, so expected sections can
    // mix clients as read with changed ones.
    const auto clients = [](std::initializer_list<Element> children) {
        Element made("unicastDiscover");
        for (const Element &child : children)
            made.add(child);
        return made;
    };
    // Each client exactly as read, so a client the operator left must return with the same
    // attributes, portless or not.
    const Element asRead0 = *mixedClients().child("client0");
    const Element asRead1 = *mixedClients().child("client1");
    const Element asRead2 = *mixedClients().child("client2");
    const Element asRead3 = *mixedClients().child("client3");
    // The editor's rendering of mixedClients. An IPv6 address with a port is bracketed, one
    // without a port is shown bare, and the empty client with port 0 shows as ":0".
    const QStringList shown = {"fe80::1", "[fe80::2]:22022", "10.3.3.4", ":0"};
    const UnicastCase cases[] = {
        {"accepted untouched", {{}}, std::nullopt},
        {"edited, then put back", {{"10.0.0.9"}, {"fe80::1"}}, std::nullopt},
        {"one client changed",
         {{"fe80::1", "[fe80::2]:22022", "10.3.3.4", "10.0.0.9"}},
         clients({asRead0, asRead1, asRead2, element("client3", {{"address", "10.0.0.9"}, {"port", "22022"}})})},
        {"an IPv6 client given a port",
         {{"[fe80::1]:4000"}},
         clients({element("client0", {{"address", "fe80::1"}, {"port", "4000"}}), asRead1, asRead2, asRead3})},
        {"a client without port emptied", {{"fe80::1", "[fe80::2]:22022", ""}}, clients({asRead0, asRead1, asRead3})},
    };
    for (const UnicastCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(withChild(network(), "unicastDiscover", mixedClients()))));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("network", [&](QDialog &dialog) {
            // shownTexts is checked only after the first run. Later runs open on the operator's
            // own previous edit, not on the list as read.
            for (std::size_t i = 0; i < c.runs.size(); ++i) {
                editList(dialog, "labelUnicastDiscoverEdit", c.runs[i]);
                if (i == 0) {
                    EXPECT_EQ(shownTexts, shown);
                }
            }
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, sectionRequest(sentWith("unicastDiscover", c.sent)));
        // Editing unicast clients never starts the disconnect flow.
        EXPECT_EQ(disconnectFlows, 0);
    }
}

// A one-character message is the client number, put into the port message in place of its %1.
struct AddressCheckCase {
    const char *name;
    Edit edit;
    const char *message;
};

TEST_F(NetworkTest, ChecksRunInOrderAndTheFirstFailureSendsNothing)
{
    const char *clientPort = "Unicast discover client %1 : the port must be a number from 1 to 65535.";
    // Several cases also spoil a later field, such as the mask or gateway. The message shown
    // proves the earlier check runs first: address, mask, broadcast, gateway, then the clients in
    // row order.
    const AddressCheckCase cases[] = {
        {"address empty",
         [](QDialog &d) {
             type(d, "txtIpAddress", "");
             type(d, "txtMask", "x");
         },
         "Invalid IP address."},
        {"mask",
         [](QDialog &d) {
             // Three octets, so the mask check fails.
             type(d, "txtMask", "255.255.255");
             type(d, "txtGateway", "x");
         },
         "Invalid subnet mask."},
        {"mask empty", [](QDialog &d) { type(d, "txtMask", " "); }, "Invalid subnet mask."},
        {"broadcast",
         [](QDialog &d) {
             type(d, "txtBroadcast", "1.2.3.256");
             type(d, "txtGateway", "x");
         },
         "Invalid broadcast address."},
        {"gateway", [](QDialog &d) { type(d, "txtGateway", "1.2.3.4.5"); }, "Invalid gateway."},
        {"client port letters",
         [this](QDialog &d) {
             editList(d, "labelUnicastDiscoverEdit", {"10.0.0.1", "10.0.0.1:abc"});
         },
         "2"},
        {"client port 0", [this](QDialog &d) { editList(d, "labelUnicastDiscoverEdit", {"10.0.0.1:0"}); }, "1"},
        {"client port too high",
         [this](QDialog &d) {
             // Three empty rows come first. The failure is on the fourth client, the port 65536
             // being above 65535.
             editList(d, "labelUnicastDiscoverEdit", {"", "", "", "h:65536"});
         },
         "4"},
        {"client bracket left open",
         [this](QDialog &d) {
             // An opening bracket without its closing bracket gets its own message rather than the
             // port one.
             editList(d, "labelUnicastDiscoverEdit", {"10.0.0.1", "[fe80::1:22022"});
         },
         "Unicast discover client 2 : an IPv6 address with a port is written [address]:port."},
        {"client port of an IPv6 address",
         [this](QDialog &d) {
             editList(d, "labelUnicastDiscoverEdit", {"", "", "[fe80::1]:0"});
         },
         "3"},
    };
    for (const AddressCheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(network())));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int prepared = window.disconnectsPrepared;
        // After a failed check the dialog must not have closed as accepted. It is then rejected,
        // so open returns Rejected.
        const int result = open("network", [&c](QDialog &dialog) {
            c.edit(dialog);
            okButton(dialog)->click();
            EXPECT_FALSE(dialog.isHidden() && dialog.result() == QDialog::Accepted);
            dialog.reject();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        // The last box recorded must be the check's message, titled Network.
        ASSERT_FALSE(seen.empty());
        const QString expected = std::string(c.message).size() == 1 ? QString::fromLatin1(clientPort).arg(c.message)
                                                                    : QString::fromLatin1(c.message);
        EXPECT_EQ(seen.back().kind, "QMessageBox");
        EXPECT_EQ(seen.back().title, "Network");
        EXPECT_EQ(seen.back().text, expected);
        // A failed check sends no request and prepares no disconnect.
        EXPECT_TRUE(requestsSince(mark).empty());
        EXPECT_EQ(window.disconnectsPrepared, prepared);
        EXPECT_EQ(disconnectFlows, 0);
    }
}

// The reply the sensor gives to setConfig, and the text of the box expected for it.
struct PortRefusalCase {
    const char *name;
    fybsim::Reply reply;
    const char *box;
    // After the refusal the operator puts the port back and presses OK again, else Cancel.
    bool thenUnchangedOk;
};

TEST_F(NetworkTest, AChangeRefusedThenCancelledOrUnchangedIsUndoneOnceTheDialogCloses)
{
    // "failed" makes the sensor refuse the setConfig. "close" leaves it unanswered, giving the
    // no-answer box instead.
    const PortRefusalCase cases[] = {
        {"refused", fybsim::Reply::failed("bad port"), "Error : action failed", false},
        {"unanswered", fybsim::Reply::close(), "Error : no answer from equipment", false},
        {"refused, then OK without a change", fybsim::Reply::failed("bad port"), "Error : action failed", true},
    };
    for (const PortRefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(network())));
        // Only the first OK meets the failing reply. It is put back to ok inside the dialog.
        server.setReply("setConfig", c.reply);
        const int prepared = window.disconnectsPrepared;
        const int undone = window.disconnectsUndone;
        // Stays at -1 if the edit never reaches the first OK.
        int undoneWhileOpen = -1;
        const int result = open("network", [&](QDialog &dialog) {
            // A new FYB port is a change, so the disconnect is prepared before the refused
            // request.
            child<QSpinBox>(dialog, "spinFYBPort")->setValue(10010);
            okButton(dialog)->click();
            EXPECT_EQ(window.disconnectsPrepared - prepared, 1);
            // Recorded while the dialog is still open. It must be 0: the prepared disconnect is
            // not undone on the refusal itself.
            undoneWhileOpen = window.disconnectsUndone - undone;
            server.setReply("setConfig", fybsim::Reply::ok());
            if (!c.thenUnchangedOk) {
                dialog.reject();
                return;
            }
            // The port goes back to the value read. The second OK then has no change and closes
            // the dialog as accepted.
            child<QSpinBox>(dialog, "spinFYBPort")->setValue(10001);
            okButton(dialog)->click();
        });
        EXPECT_EQ(result, c.thenUnchangedOk ? QDialog::Accepted : QDialog::Rejected);
        // In both endings one disconnect was prepared and exactly one undone once the dialog
        // closed. The disconnect flow itself never ran.
        EXPECT_EQ(window.disconnectsPrepared - prepared, 1);
        EXPECT_EQ(undoneWhileOpen, 0);
        EXPECT_EQ(window.disconnectsUndone - undone, 1);
        EXPECT_EQ(disconnectFlows, 0);
        // The refusal's box is expected second among those recorded.
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[1].text, c.box);
    }
}

TEST_F(NetworkTest, WithoutTheInterfaceNothingCanBeSent)
{
    // withChild with nullopt removes the interface section altogether.
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(withChild(network(), "interface", std::nullopt))));
    open("network", [](QDialog &dialog) {
        // Without an interface the OK is disabled and the missing-settings note shows. Neither
        // mode radio is checked, as there is no mode to show.
        EXPECT_FALSE(okButton(dialog)->isEnabled());
        EXPECT_TRUE(shown(child<QWidget>(dialog, "labelMissingSettings")));
        EXPECT_FALSE(child<QRadioButton>(dialog, "btnDHCP")->isChecked());
        EXPECT_FALSE(child<QRadioButton>(dialog, "btnStaticIP")->isChecked());
        dialog.reject();
    });
}

TEST_F(NetworkTest, PictureInStaticModeWithARedSummary)
{
    // An empty DNS section makes the DNS summary red, as SummariesFollowTheListsAndTheMode checks.
    // The dialog in static mode is then passed to picture under the name network-static.
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(withChild(network(), "dns", Element("dns")))));
    picture("network", "network-static");
}

} // namespace
