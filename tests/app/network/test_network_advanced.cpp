// The advanced network dialog against the test sensor: Wi-Fi, VLANs and routes as read and as
// sent, the checks in order, the route editor and the Wi-Fi scan; and its place behind the
// network dialog's button.
#include "DialogNetworkAdvancedSettings.h"
#include "NetworkTestSupport.h"
#include "ZyADTreeWidget.h"
#include "ZyADTreeWidgetItem.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace networktest;

// Builds an enabled Wi-Fi element in client mode that carries both an accessPoint and a client
// child. A caller's client attributes replace the default set outright: passing
// {{"dhcp","1"},{"ipAddress","x"}} leaves the client with no mask and no gateway. The cases below
// rely on this to show the form with fields missing.
Element wifiClient(Attributes client = {
                       {"dhcp", "0"}, {"ipAddress", "10.5.0.2"}, {"ipMask", "255.255.0.0"}, {"ipGateway", "10.5.0.1"}})
{
    return element("interfaceWifi", {{"enable", "1"}, {"mode", "client"}, {"ssid", "Site-AP"}, {"keyphrase", "secret"}})
        .add(element("accessPoint",
                     {{"zone", "europe"}, {"channel", "6"}, {"broadcastSsid", "1"}, {"encryption", "wpa2"}}))
        .add(element("client", client));
}

Element wifiAccessPoint()
{
    Element wifi = wifiClient();
    // Only the mode changes, so both children stay in the element the sensor holds. The access
    // point case shows that just the child matching the mode goes back on OK.
    return wifi.set("mode", "accessPoint");
}

// Any argument given as null leaves that attribute out of the route. This lets the cases hand the
// dialog routes with no id, no interface or no gateway.
Element route(const char *id, const char *destination, const char *interface, const char *gateway)
{
    Element made("route");
    if (id != nullptr)
        made.set("id", id);
    if (destination != nullptr)
        made.set("destination", destination);
    if (interface != nullptr)
        made.set("interface", interface);
    if (gateway != nullptr)
        made.set("gateway", gateway);
    return made;
}

// What OK sends for the fixture's network with the Wi-Fi client above, untouched: the routes
// stay as the sensor holds them.
Element sentAdvanced()
{
    // Here VLAN2 carries only enable="0", and the Wi-Fi carries only its client child with no
    // accessPoint. There is no routes child at all. The cases below start from this and change one
    // child.
    return Element("network")
        .add(element("interfaceVLAN1", {{"enable", "1"},
                                        {"idVLAN", "12"},
                                        {"ipAddress", "10.12.0.2"},
                                        {"ipMask", "255.255.0.0"},
                                        {"ipGateway", "10.12.0.1"}}))
        .add(element("interfaceVLAN2", {{"enable", "0"}}))
        .add(
            element("interfaceWifi",
                    {{"enable", "1"}, {"mode", "client"}, {"keyphrase", "secret"}, {"ssid", "Site-AP"}})
                .add(element(
                    "client",
                    {{"dhcp", "0"}, {"ipAddress", "10.5.0.2"}, {"ipMask", "255.255.0.0"}, {"ipGateway", "10.5.0.1"}})));
}

Element advancedNetwork()
{
    // This is what the test sensor holds for the advanced cases: the fixture's network with its
    // Wi-Fi replaced by the static-address client.
    return withChild(network(), "interfaceWifi", wifiClient());
}

// The sent network with one child replaced in place or taken out.
Element sentWithChild(const char *name, const std::optional<Element> &child)
{
    return withChild(sentAdvanced(), name, child);
}

// The sent network with the operator's routes, which go first.
Element sentWithRoutes(const Element &routes)
{
    Element sent = sentAdvanced();
    // The routes go in front of the interfaces, matching where the dialog puts them in the request
    // it sends.
    sent.children.insert(sent.children.begin(), routes);
    return sent;
}

// A change elsewhere in the form, so that what it leaves goes back as read.
void renameSsid(QDialog &dialog)
{
    // Typing in the SSID marks the form as edited, so OK sends the whole section. Fields the
    // operator never touched then show how the dialog writes back what it read.
    type(dialog, "txtSsid", "Site-B");
}

Element withSsid(Element wifi, const char *ssid)
{
    // The element is taken by value, so the source passed in, such as a child of sentAdvanced(),
    // stays unchanged.
    return wifi.set("ssid", ssid);
}

class NetworkAdvancedTest : public NetworkTest
{
protected:
    // Runs the dialog on the kept configuration with the operator's part, then OK when asked;
    // an accepted change comes back from the sensor before this returns.
    int runAdvanced(const Edit &edit, bool ok = true)
    {
        // Each test counts window.disconnectsPrepared to see whether and how often the dialog ran
        // this callback.
        DialogNetworkAdvancedSettings dialog(nullptr, [this] { window.prepareForDisconnect(); });
        // The queued answer runs once the dialog shows itself modally. It applies the operator's
        // part and, when asked, presses OK. If a check refused OK, it rejects so that exec returns
        // instead of waiting.
        answers.push_back([&](QDialog *shown) {
            if (edit)
                edit(*shown);
            if (ok)
                okButton(*shown)->click();
            if (shown->result() != QDialog::Accepted)
                shown->reject();
            return shown->result();
        });
        // Clearing here makes indexes refer to this run only. seen[0] is the advanced dialog
        // itself and seen[1] is the first message it raised.
        seen.clear();
        // The spy is connected before exec, so a configuration the sensor pushes back during exec
        // is counted too.
        QSignalSpy pushed(model(), &Model::signalConfigReceived);
        changed = false;
        // exec writes into changed, which is reset just above so a value from the previous case
        // cannot leak in.
        const int result = dialog.exec(&changed);
        if (result == QDialog::Accepted) {
            // Waiting for the sensor's reply means the next case, or the checks that follow, see
            // the state after the save.
            EXPECT_TRUE(waitUntil([&] { return pushed.count() > 0; }));
        }
        return result;
    }

    // Loads the test schema with the Wi-Fi modes listed the other way round.
    void reverseWifiModes()
    {
        QFile file(QStringLiteral(BZK_SIM_DATA_DIR "/settings-dialogs.xsd"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray schema = file.readAll();
        const QByteArray listed = "<xs:enumeration value=\"accessPoint\"/><xs:enumeration value=\"client\"/>";
        // Asserting the exact text first makes the test fail when the schema's wording changes.
        // Without it the replace would silently do nothing, and both passes would test the same
        // order.
        ASSERT_TRUE(schema.contains(listed));
        schema.replace(listed, "<xs:enumeration value=\"client\"/><xs:enumeration value=\"accessPoint\"/>");
        // The patched schema replaces the one the running model holds. The dialog, built
        // afterwards, reads the modes in the reversed order.
        ASSERT_TRUE(model()->schemaDoc().load(schema.constData(), int(schema.size())));
    }

    // Set by DialogNetworkAdvancedSettings::exec through the pointer runAdvanced passes. The cases
    // compare it with AdvancedCase::edited.
    bool changed = false;
};

ZyADTreeWidget *routes(QDialog &dialog)
{
    return child<ZyADTreeWidget>(dialog, "treeRoutes");
}

QStringList routeTexts(QDialog &dialog)
{
    QStringList texts;
    QTreeWidget *tree = routes(dialog);
    // Each top-level row becomes "column0|column1|column2". The tree always ends with the "Add
    // route..." placeholder row, so a table with no routes still yields one entry.
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        texts << tree->topLevelItem(row)->text(0) + '|' + tree->topLevelItem(row)->text(1) + '|' +
                     tree->topLevelItem(row)->text(2);
    return texts;
}

// network is what the sensor holds before the dialog opens, edit is what the operator does, and
// sent is the section the one expected setConfig request must carry.
struct AdvancedCase {
    const char *name;
    Element network;
    Edit edit;
    Element sent;
    // Whether the operator changed anything: only then is the connection expected to end.
    bool edited = false;
};

TEST_F(NetworkAdvancedTest, OkSendsWhatTheSensorHasAsTheFormShowsIt)
{
    const AdvancedCase cases[] = {
        {"untouched client: nothing sent", advancedNetwork(), {}, Element("network")},
        {"switched there and back: nothing sent", advancedNetwork(),
         [](QDialog &d) {
             // Each group is toggled twice and ends as read. The case expects an empty network to
             // be sent, so a round trip does not count as a change.
             for (const char *group : {"groupWifi", "groupVLAN1", "groupVLAN2"}) {
                 child<QGroupBox>(d, group)->setChecked(!child<QGroupBox>(d, group)->isChecked());
                 child<QGroupBox>(d, group)->setChecked(!child<QGroupBox>(d, group)->isChecked());
             }
         },
         Element("network")},
        {"client with DHCP: no addresses, none checked", withChild(advancedNetwork(), "interfaceWifi", wifiClient({{"dhcp", "1"}, {"ipAddress", "x"}})),
         [](QDialog &d) {
             renameSsid(d);
             // With DHCP on, the address field is locked. The sent client keeps only dhcp="1", and
             // the unusable "x" address read from the sensor is dropped.
             EXPECT_FALSE(child<QWidget>(d, "txtIpAddressWifi")->isEnabled());
         },
         sentWithChild("interfaceWifi", element("interfaceWifi", {{"enable", "1"}, {"mode", "client"}, {"keyphrase", "secret"}, {"ssid", "Site-B"}})
                                            .add(element("client", {{"dhcp", "1"}}))), true},
        {"client without the DHCP switch", withChild(advancedNetwork(), "interfaceWifi", wifiClient({{"ipAddress", "10.5.0.2"}})),
         [](QDialog &d) {
             renameSsid(d);
             // The sensor's client has no dhcp attribute, so the switch is locked. The sent client
             // likewise carries only the ipAddress it had.
             EXPECT_FALSE(child<QWidget>(d, "checkDhcp")->isEnabled());
         },
         sentWithChild("interfaceWifi", element("interfaceWifi", {{"enable", "1"}, {"mode", "client"}, {"keyphrase", "secret"}, {"ssid", "Site-B"}})
                                            .add(element("client", {{"ipAddress", "10.5.0.2"}}))), true},
        {"client lacking mask and gateway", withChild(advancedNetwork(), "interfaceWifi", wifiClient({{"dhcp", "0"}, {"ipAddress", "10.5.0.2"}})),
         [](QDialog &d) {
             renameSsid(d);
             auto *dhcp = child<QCheckBox>(d, "checkDhcp");
             dhcp->setChecked(true);
             // Toggling DHCP on and off unlocks the address again. Mask and gateway stay locked
             // because the sensor never held them, and the sent client has neither.
             dhcp->setChecked(false);
             EXPECT_TRUE(child<QWidget>(d, "txtIpAddressWifi")->isEnabled());
             EXPECT_FALSE(child<QWidget>(d, "txtMaskWifi")->isEnabled());
             EXPECT_FALSE(child<QWidget>(d, "txtGatewayWifi")->isEnabled());
         },
         sentWithChild("interfaceWifi", element("interfaceWifi", {{"enable", "1"}, {"mode", "client"}, {"keyphrase", "secret"}, {"ssid", "Site-B"}})
                                            .add(element("client", {{"dhcp", "0"}, {"ipAddress", "10.5.0.2"}}))), true},
        {"access point", withChild(advancedNetwork(), "interfaceWifi", wifiAccessPoint()),
         [](QDialog &d) {
             renameSsid(d);
             // Scanning is only for client mode. In access point mode the button is off and only
             // the access point group is shown.
             EXPECT_FALSE(child<QWidget>(d, "btnScanWifi")->isEnabled());
             EXPECT_TRUE(shown(child<QWidget>(d, "groupWifiAccessPoint")));
             EXPECT_FALSE(shown(child<QWidget>(d, "groupWifiClient")));
         },
         sentWithChild("interfaceWifi", element("interfaceWifi", {{"enable", "1"}, {"mode", "accessPoint"}, {"keyphrase", "secret"}, {"ssid", "Site-B"}})
                                            .add(element("accessPoint", {{"zone", "europe"}, {"channel", "6"}, {"broadcastSsid", "1"}, {"encryption", "wpa2"}}))), true},
        {"values the form cannot hold go back as read",
         withChild(withChild(withChild(advancedNetwork(), "interfaceWifi",
                                       withChild(wifiAccessPoint(), "accessPoint",
                                                 element("accessPoint", {{"zone", "antarctica"}, {"channel", "40"}, {"broadcastSsid", "1"}, {"encryption", "wpa9"}}))),
                             "interfaceVLAN1", element("interfaceVLAN1", {{"enable", "1"}, {"idVLAN", "5000"}, {"ipAddress", "10.12.0.2"}, {"ipMask", "255.255.0.0"}, {"ipGateway", "10.12.0.1"}})),
                   "interfaceVLAN2", element("interfaceVLAN2", {{"enable", "1"}, {"idVLAN", "4095"}})),
         renameSsid,
         withChild(withChild(sentWithChild("interfaceWifi", element("interfaceWifi", {{"enable", "1"}, {"mode", "accessPoint"}, {"keyphrase", "secret"}, {"ssid", "Site-B"}})
                                                                .add(element("accessPoint", {{"zone", "antarctica"}, {"channel", "40"}, {"broadcastSsid", "1"}, {"encryption", "wpa9"}}))),
                             "interfaceVLAN1", element("interfaceVLAN1", {{"enable", "1"}, {"idVLAN", "5000"}, {"ipAddress", "10.12.0.2"}, {"ipMask", "255.255.0.0"}, {"ipGateway", "10.12.0.1"}})),
                   "interfaceVLAN2", element("interfaceVLAN2", {{"enable", "1"}, {"idVLAN", "4095"}})), true},
        {"a mode the schema lacks goes back as read", withChild(advancedNetwork(), "interfaceWifi", Element(wifiClient()).set("mode", "mesh")),
         [](QDialog &d) {
             renameSsid(d);
             // The schema lists no "mesh" mode, so neither mode group is shown. The sent Wi-Fi
             // keeps mode="mesh" and carries no child for it.
             EXPECT_FALSE(shown(child<QWidget>(d, "groupWifiAccessPoint")));
             EXPECT_FALSE(shown(child<QWidget>(d, "groupWifiClient")));
         },
         sentWithChild("interfaceWifi", element("interfaceWifi", {{"enable", "1"}, {"mode", "mesh"}, {"keyphrase", "secret"}, {"ssid", "Site-B"}})), true},
        {"switched to access point, blanks sent", advancedNetwork(),
         [](QDialog &d) {
             // Changing the mode blanks the SSID and keyphrase and sets encryption to "none".
             // Zone, channel and broadcastSsid keep the values read, as the sent accessPoint child
             // shows.
             EXPECT_TRUE(choose(child<WidgetComboDoc>(d, "comboMode"), "accessPoint"));
             EXPECT_EQ(child<QLineEdit>(d, "txtSsid")->text(), "");
             EXPECT_EQ(child<QLineEdit>(d, "txtKeyphrase")->text(), "");
             EXPECT_EQ(child<WidgetComboDoc>(d, "comboEncryption")->currentValue(), "none");
             type(d, "txtSsid", "Gate-AP");
         },
         sentWithChild("interfaceWifi", element("interfaceWifi", {{"enable", "1"}, {"mode", "accessPoint"}, {"keyphrase", ""}, {"ssid", "Gate-AP"}})
                                            .add(element("accessPoint", {{"zone", "europe"}, {"channel", "6"}, {"broadcastSsid", "1"}, {"encryption", "none"}}))), true},
        {"back to the stored mode clears too", advancedNetwork(),
         [](QDialog &d) {
             EXPECT_TRUE(choose(child<WidgetComboDoc>(d, "comboMode"), "accessPoint"));
             // Going back to the mode the sensor holds does not restore the cleared SSID. Both
             // SSID and keyphrase go out empty, while the client's addresses are sent as read.
             EXPECT_TRUE(choose(child<WidgetComboDoc>(d, "comboMode"), "client"));
             EXPECT_EQ(child<QLineEdit>(d, "txtSsid")->text(), "");
         },
         sentWithChild("interfaceWifi", element("interfaceWifi", {{"enable", "1"}, {"mode", "client"}, {"keyphrase", ""}, {"ssid", ""}})
                                            .add(element("client", {{"dhcp", "0"}, {"ipAddress", "10.5.0.2"}, {"ipMask", "255.255.0.0"}, {"ipGateway", "10.5.0.1"}}))), true},
        {"Wi-Fi switched off", advancedNetwork(), [](QDialog &d) { child<QGroupBox>(d, "groupWifi")->setChecked(false); },
         sentWithChild("interfaceWifi", element("interfaceWifi", {{"enable", "0"}})), true},
        {"VLAN without mask, cleaned addresses, empty gateway",
         withChild(advancedNetwork(), "interfaceVLAN1", element("interfaceVLAN1", {{"enable", "1"}, {"idVLAN", "12"}, {"ipAddress", "10.12.0.2"}, {"ipGateway", "10.12.0.1"}})),
         [](QDialog &d) {
             // The mask is locked because the sensor's VLAN1 has no ipMask.
             EXPECT_FALSE(child<QWidget>(d, "txtMaskVLAN1")->isEnabled());
             type(d, "txtIpAddressVLAN1", " 10.12. 0.3 ");
             type(d, "txtGatewayVLAN1", "");
         },
         sentWithChild("interfaceVLAN1", element("interfaceVLAN1", {{"enable", "1"}, {"idVLAN", "12"}, {"ipAddress", "10.12.0.3"}, {"ipGateway", ""}})), true},
        {"second VLAN switched on", advancedNetwork(),
         [](QDialog &d) {
             child<QGroupBox>(d, "groupVLAN2")->setChecked(true);
             // The sensor's VLAN2 holds only enable, so the address fields stay locked. The
             // request carries enable and the id the spin box shows, 13.
             EXPECT_TRUE(child<QSpinBox>(d, "spinIdVLAN2")->isEnabled());
             EXPECT_FALSE(child<QLineEdit>(d, "txtIpAddressVLAN2")->isEnabled());
         },
         sentWithChild("interfaceVLAN2", element("interfaceVLAN2", {{"enable", "1"}, {"idVLAN", "13"}})), true},
        {"sections absent",
         withoutChildren(advancedNetwork(), {"interfaceWifi", "interfaceVLAN1", "interfaceVLAN2", "routes"}),
         [](QDialog &d) {
             for (const char *group : {"groupWifi", "groupVLAN1", "groupVLAN2"})
                 EXPECT_FALSE(shown(child<QWidget>(d, group))) << group;
             // With no routes element the route table is locked. With no interface sections every
             // group is hidden and nothing is sent.
             EXPECT_FALSE(routes(d)->isEnabled());
         },
         Element("network")},
        {"routes: the ones that count shown, untouched not sent with a Wi-Fi change",
         withChild(advancedNetwork(), "routes",
                   Element("routes").set("size", "3")
                       .add(route(nullptr, "1.1.1.0/24", "eth0", "1.1.1.1"))
                       .add(route("2", "10.0.0.0/8", nullptr, nullptr))
                       .add(route("3", "9.9.9.0/24", "eth0", nullptr))
                       .add(route("0", "172.16.0.0/12", "wlan0", "172.16.0.1"))),
         [](QDialog &d) {
             // With size 3, the route with no id and the one with id 3 are not listed. Ids 2 and 0
             // are listed in document order. A missing interface shows as "interface" and a
             // missing gateway as an empty column.
             EXPECT_EQ(routeTexts(d), QStringList({"10.0.0.0/8|interface|", "172.16.0.0/12|wlan0|172.16.0.1", "Add route...||"}));
             renameSsid(d);
         },
         sentWithChild("interfaceWifi", withSsid(*sentAdvanced().child("interfaceWifi"), "Site-B")), true},
        {"routes edited: the rows shown, renumbered",
         withChild(advancedNetwork(), "routes",
                   Element("routes").set("size", "1500500")
                       .add(route("2", "10.0.0.0/8", nullptr, nullptr))
                       .add(route("0", "172.16.0.0/12", "wlan0", "172.16.0.1"))
                       .add(route("1", "9.9.9.0/24", "eth0", nullptr))),
         [](QDialog &d) { emit routes(d)->signalDel(static_cast<ZyADTreeWidgetItem *>(routes(d)->topLevelItem(2))); },
         sentWithRoutes(Element("routes").set("size", "2")
                            .add(route("0", "10.0.0.0/8", "interface", ""))
                            .add(route("1", "172.16.0.0/12", "wlan0", "172.16.0.1"))), true},
        {"routes: one deleted, one added", advancedNetwork(),
         [this](QDialog &d) {
             emit routes(d)->signalDel(static_cast<ZyADTreeWidgetItem *>(routes(d)->topLevelItem(0)));
             // Pushed to the front so the route editor, opened modally by signalAdd below, takes
             // this answer before anything else queued.
             answers.push_front([](QDialog *editor) {
                 type(*editor, "edtDestination", "192.168.50.0/24");
                 EXPECT_TRUE(choose(child<WidgetComboDoc>(*editor, "cboInterface"), "vlan1"));
                 okButton(*editor)->click();
                 return editor->result();
             });
             emit routes(d)->signalAdd(nullptr);
             // The new route appears at the top of the list with an empty gateway. The request
             // numbers the routes 0 and 1 in the order the rows show, with size 2.
             EXPECT_EQ(routeTexts(d), QStringList({"192.168.50.0/24|vlan1|", "??|eth0|", "Add route...||"}));
         },
         sentWithRoutes(Element("routes").set("size", "2")
                            .add(route("0", "192.168.50.0/24", "vlan1", ""))
                            .add(route("1", "??", "eth0", ""))), true},
        {"routes: all deleted", advancedNetwork(),
         [](QDialog &d) {
             // Row 0 is deleted until only the placeholder remains. The request then holds an
             // empty routes element with size="0".
             while (routes(d)->topLevelItemCount() > 1)
                 emit routes(d)->signalDel(static_cast<ZyADTreeWidgetItem *>(routes(d)->topLevelItem(0)));
         },
         sentWithRoutes(Element("routes").set("size", "0")), true},
        // Rewritten by place, the list would land on the sensor's routes by id: one of two routes
        // of an id would take the other's values.
        {"routes sharing an id: shown, locked with a word why, not sent with a Wi-Fi change",
         withChild(advancedNetwork(), "routes",
                   Element("routes").set("size", "2")
                       .add(route("0", "10.0.0.0/8", "eth0", "10.1.1.1"))
                       .add(route("0", "172.16.0.0/12", "wlan0", "172.16.0.1"))
                       .add(route("1", "9.9.9.0/24", "eth0", nullptr))),
         [](QDialog &d) {
             // All three routes are listed, including id 1 with size 2. The table is locked
             // whenever two routes share an id, so only the Wi-Fi change is sent.
             EXPECT_EQ(routeTexts(d), QStringList({"10.0.0.0/8|eth0|10.1.1.1", "172.16.0.0/12|wlan0|172.16.0.1",
                                                   "9.9.9.0/24|eth0|", "Add route...||"}));
             EXPECT_FALSE(routes(d)->isEnabled());
             EXPECT_TRUE(shown(child<QLabel>(d, "labelSharedId")));
             renameSsid(d);
         },
         sentWithChild("interfaceWifi", withSsid(*sentAdvanced().child("interfaceWifi"), "Site-B")), true},
        {"route ids equal but for the case of a letter", 
         withChild(advancedNetwork(), "routes",
                   Element("routes").set("size", "2")
                       .add(route("1a", "10.0.0.0/8", "eth0", "10.1.1.1"))
                       .add(route("1A", "172.16.0.0/12", "wlan0", "172.16.0.1"))),
         [](QDialog &d) { EXPECT_FALSE(routes(d)->isEnabled()); }, Element("network")},
    };
    for (const AdvancedCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restarts the app on its own configuration, so nothing edited in one case
        // carries over to the next.
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(c.network)));
        // The mark limits expectRequest to requests made after this point. For the untouched cases
        // it expects a request holding an empty network.
        const fybsim::FybSensor::Mark mark = server.mark();
        const int prepared = window.disconnectsPrepared;
        EXPECT_EQ(runAdvanced(c.edit), QDialog::Accepted);
        expectRequest(mark, sectionRequest(c.sent));
        EXPECT_EQ(changed, c.edited);
        // The disconnect callback runs only when the operator changed something: once, never
        // twice.
        EXPECT_EQ(window.disconnectsPrepared - prepared, c.edited ? 1 : 0);
    }
}

TEST_F(NetworkAdvancedTest, TheWifiGroupsFollowTheModeByValueInEitherSchemaOrder)
{
    // The first pass uses the schema as shipped and the second swaps the two Wi-Fi modes. The
    // shown group must depend on the chosen value, not on its index in the list.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "client listed first" : "access point listed first");
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(advancedNetwork())));
        if (reversed) {
            // The swap is applied after start, to the running model's schema, and before
            // runAdvanced builds the dialog.
            ASSERT_NO_FATAL_FAILURE(reverseWifiModes());
        }
        const fybsim::FybSensor::Mark mark = server.mark();
        // The mode goes to access point and back to client. As in the round-trip case above, SSID
        // and keyphrase are sent blank either way.
        runAdvanced([](QDialog &d) {
            EXPECT_TRUE(shown(child<QWidget>(d, "groupWifiClient")));
            EXPECT_TRUE(child<QWidget>(d, "groupWifiClient")->isEnabled());
            EXPECT_FALSE(shown(child<QWidget>(d, "groupWifiAccessPoint")));
            EXPECT_TRUE(child<QWidget>(d, "txtIpAddressWifi")->isEnabled());
            EXPECT_TRUE(choose(child<WidgetComboDoc>(d, "comboMode"), "accessPoint"));
            EXPECT_FALSE(shown(child<QWidget>(d, "groupWifiClient")));
            EXPECT_TRUE(shown(child<QWidget>(d, "groupWifiAccessPoint")));
            EXPECT_TRUE(choose(child<WidgetComboDoc>(d, "comboMode"), "client"));
        });
        expectRequest(
            mark, sectionRequest(sentWithChild(
                      "interfaceWifi",
                      element("interfaceWifi", {{"enable", "1"}, {"mode", "client"}, {"keyphrase", ""}, {"ssid", ""}})
                          .add(element("client", {{"dhcp", "0"},
                                                  {"ipAddress", "10.5.0.2"},
                                                  {"ipMask", "255.255.0.0"},
                                                  {"ipGateway", "10.5.0.1"}})))));
    }
}

// name labels the trace, edit breaks exactly one rule, and message is the text of the one box OK
// must raise.
struct AdvancedCheckCase {
    const char *name;
    Edit edit;
    const char *message;
};

TEST_F(NetworkAdvancedTest, ChecksRunInOrderAndTheFirstFailureSendsNothing)
{
    const AdvancedCheckCase cases[] = {
        {"VLAN1 address empty",
         [](QDialog &d) {
             // The address is empty and the mask invalid, yet the address message is the one
             // shown. The address is checked before the mask, and only the first failure is
             // reported.
             type(d, "txtIpAddressVLAN1", "");
             type(d, "txtMaskVLAN1", "x");
         },
         "VLAN1 : Invalid IP address."},
        {"VLAN1 mask", [](QDialog &d) { type(d, "txtMaskVLAN1", "255.255.0"); }, "VLAN1 : Invalid IP mask."},
        {"VLAN1 gateway", [](QDialog &d) { type(d, "txtGatewayVLAN1", "10.12.0.256"); }, "VLAN1 : Invalid gateway."},
        {"VLAN2 mask",
         [](QDialog &d) {
             // VLAN2 is switched on with a valid address but an empty mask. Its own check
             // therefore fails after all of VLAN1's checks pass.
             child<QGroupBox>(d, "groupVLAN2")->setChecked(true);
             type(d, "txtIpAddressVLAN2", "10.13.0.2");
             type(d, "txtMaskVLAN2", "");
         },
         "VLAN2 : Invalid IP mask."},
        {"Wi-Fi address", [](QDialog &d) { type(d, "txtIpAddressWifi", "10.5.0"); }, "Wifi : Invalid IP address."},
        {"Wi-Fi gateway", [](QDialog &d) { type(d, "txtGatewayWifi", "gateway"); }, "Wifi : Invalid gateway."},
        {"same ids only after the addresses",
         [](QDialog &d) {
             child<QGroupBox>(d, "groupVLAN2")->setChecked(true);
             // Both VLANs now use id 12. The address fields are made valid so that the only
             // failing rule is the duplicate id, which is checked after the addresses.
             child<QSpinBox>(d, "spinIdVLAN2")->setValue(12);
             type(d, "txtIpAddressVLAN2", "10.13.0.2");
             type(d, "txtMaskVLAN2", "255.255.0.0");
         },
         "The 2 VLANs can't have the same ID"},
    };
    // Unlike the fixture's enable-only VLAN2, this one has empty address attributes. Switching it
    // on then unlocks fields the cases can type into.
    const Element vlan2 = element(
        "interfaceVLAN2", {{"enable", "0"}, {"idVLAN", "13"}, {"ipAddress", ""}, {"ipMask", ""}, {"ipGateway", ""}});
    for (const AdvancedCheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(withChild(advancedNetwork(), "interfaceVLAN2", vlan2))));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int prepared = window.disconnectsPrepared;
        EXPECT_EQ(runAdvanced(c.edit), QDialog::Rejected);
        // There are exactly two entries, the dialog and one box, so a single check failed and no
        // other message followed.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].title, "Network advanced settings");
        EXPECT_EQ(seen[1].text, c.message);
        // A refused OK sends no request, leaves changed false and never runs the disconnect
        // callback.
        EXPECT_TRUE(requestsSince(mark).empty());
        EXPECT_FALSE(changed);
        EXPECT_EQ(window.disconnectsPrepared, prepared);
    }
}

TEST_F(NetworkAdvancedTest, ARefusedSaveKeepsTheFlagAndTheWindowReadied)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(advancedNetwork())));
    // The sensor refuses the save. The dialog stays open, and runAdvanced's answer then rejects
    // it.
    server.setReply("setConfig", fybsim::Reply::failed("no"));
    const int prepared = window.disconnectsPrepared;
    EXPECT_EQ(runAdvanced([](QDialog &d) { child<QGroupBox>(d, "groupWifi")->setChecked(false); }), QDialog::Rejected);
    // The default reply is restored before the assertions, so a failing check cannot leave the
    // next request refused.
    server.setReply("setConfig", fybsim::Reply::ok());
    EXPECT_TRUE(changed);
    // Even though the save failed, the flag stays true and the disconnect callback ran once. Both
    // happen before the request goes out.
    EXPECT_EQ(window.disconnectsPrepared - prepared, 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "Configuration");
}

TEST_F(NetworkAdvancedTest, TheRouteEditorWantsADestination)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(advancedNetwork())));
    // Every run clears seen, so the checks after this call see only the last run's four dialogs.
    inFrenchThenEnglish([this] {
        runAdvanced(
            [this](QDialog &d) {
                answers.push_front([this](QDialog *editor) {
                    // OK with an empty destination does not accept the editor. It raises the
                    // "Destination can't be empty" box, which is seen[2].
                    okButton(*editor)->click();
                    EXPECT_NE(editor->result(), QDialog::Accepted);
                    keepPicture(*editor, "network-route-editor");
                    type(*editor, "edtDestination", "10.9.0.0/16");
                    // The gateway keeps its spaces in the row, and the interface defaults to eth0.
                    type(*editor, "edtGateway", " anything ");
                    okButton(*editor)->click();
                    return editor->result();
                });
                emit routes(d)->signalAdd(nullptr);
                EXPECT_TRUE(routeTexts(d).contains("10.9.0.0/16|eth0| anything "));
                // A cancelled editor adds no row, so the count stays at four: the two read routes,
                // the new one and the placeholder.
                answers.push_front([](QDialog *editor) {
                    editor->reject();
                    return editor->result();
                });
                emit routes(d)->signalAdd(nullptr);
                EXPECT_EQ(routeTexts(d).size(), 4);
            },
            false);
    });
    EXPECT_EQ(kinds(), QStringList({"DialogNetworkAdvancedSettings", "DialogNetworkRoute", "QMessageBox",
                                    "DialogNetworkRoute"}));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].title, "Error");
    EXPECT_EQ(seen[2].text, "Destination can't be empty");
}

// Wraps the given network elements in a wifiNetworks element, the shape the scan reply carries.
Element networks(std::initializer_list<Element> list)
{
    Element made("wifiNetworks");
    for (const Element &network : list)
        made.add(network);
    return made;
}

// reply is the sensor's answer to scanWifiNetworks. kinds lists the dialogs shown after the
// advanced one, rows holds the scan list's rows, and ssid is the SSID field's text after the scan.
struct ScanCase {
    const char *name;
    fybsim::Reply reply;
    QStringList kinds;
    QStringList rows;
    const char *ssid;
};

TEST_F(NetworkAdvancedTest, TheScanFillsTheSsidFromThePickedNetwork)
{
    const Element two =
        networks({element("network", {{"ssid", "Gate-A"}, {"encryption", "wpa2"}, {"signal_db", "-40"}, {"bss", "x"}}),
                  element("network", {{"ssid", "Cafe"}, {"signal_db", "-70"}})});
    // The rows come out in a different order from the reply. An absent encryption shows as an
    // empty column, and bss is not shown. Picking row 0 therefore fills in "Cafe".
    const ScanCase cases[] = {
        {"two networks",
         fybsim::Reply::message(two),
         {"DialogNetworkScanWifi"},
         {"Cafe||-70", "Gate-A|wpa2|-40"},
         "Cafe"},
        {"no network", fybsim::Reply::message(networks({})), {"DialogNetworkScanWifi"}, {}, "Site-AP"},
        {"refused", fybsim::Reply::failed("radio off"), {"QMessageBox"}, {}, "Site-AP"},
        {"another answer", fybsim::Reply::message(Element("wifi")), {}, {}, "Site-AP"},
    };
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(advancedNetwork())));
        server.setReply("scanWifiNetworks", c.reply);
        QStringList rows;
        QString ssid;
        runAdvanced(
            [&](QDialog &d) {
                answers.push_front([&](QDialog *list) {
                    // The same answer covers the refusal box when the sensor refuses the scan,
                    // pressing Ok.
                    if (!list->inherits("DialogNetworkScanWifi"))
                        return int(QMessageBox::Ok);
                    auto *tree = child<QTreeWidget>(*list, "treeWidget");
                    for (int row = 0; row < tree->topLevelItemCount(); ++row)
                        rows << tree->topLevelItem(row)->text(0) + '|' + tree->topLevelItem(row)->text(1) + '|' +
                                    tree->topLevelItem(row)->text(2);
                    okButton(*list)->click();
                    // OK with no row picked does not close the list. The first row is picked next,
                    // which is null when the list is empty, leaving the SSID as read.
                    EXPECT_NE(list->result(), QDialog::Accepted);
                    tree->setCurrentItem(tree->topLevelItem(0));
                    okButton(*list)->click();
                    return list->result();
                });
                child<QPushButton>(d, "btnScanWifi")->click();
                ssid = child<QLineEdit>(d, "txtSsid")->text();
            },
            false);
        // An answer left unused, as when the reply shows no dialog at all, is dropped so the next
        // case does not consume it.
        answers.clear();
        QStringList shownKinds = kinds();
        // The first entry is the advanced dialog itself, so only what the scan opened is compared.
        shownKinds.removeFirst();
        EXPECT_EQ(shownKinds, c.kinds);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(ssid, QString::fromUtf8(c.ssid));
        if (c.kinds == QStringList{"QMessageBox"}) {
            EXPECT_EQ(seen[1].title, "Scan wifi");
        }
    }
}

TEST_F(NetworkAdvancedTest, AScanListPictureAndCancelKeepsTheSsid)
{
    // VLAN2 is enabled with filled-in fields, so the kept picture shows both VLAN groups in use.
    const Element vlan2 = element(
        "interfaceVLAN2",
        {{"enable", "1"}, {"idVLAN", "13"}, {"ipAddress", "10.13.0.2"}, {"ipMask", "255.255.0.0"}, {"ipGateway", ""}});
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(withChild(advancedNetwork(), "interfaceVLAN2", vlan2))));
    server.setReply("scanWifiNetworks",
                    fybsim::Reply::message(networks(
                        {element("network", {{"ssid", "Gate-A"}, {"encryption", "wpa2"}, {"signal_db", "-40"}}),
                         element("network", {{"ssid", "Office"}, {"encryption", "none"}, {"signal_db", "-82"}})})));
    inFrenchThenEnglish([this] {
        runAdvanced(
            [this](QDialog &d) {
                answers.push_front([](QDialog *list) {
                    auto *tree = child<QTreeWidget>(*list, "treeWidget");
                    // Row 1 is picked and then the list is cancelled. The SSID stays as read,
                    // which shows that only OK on the list copies a network's SSID.
                    tree->setCurrentItem(tree->topLevelItem(1));
                    keepPicture(*list, "network-scan-list");
                    list->reject();
                    return list->result();
                });
                child<QPushButton>(d, "btnScanWifi")->click();
                EXPECT_EQ(child<QLineEdit>(d, "txtSsid")->text(), "Site-AP");
                keepPicture(d, "network-advanced");
            },
            false);
    });
}

TEST_F(NetworkAdvancedTest, AcceptedFromTheNetworkDialogItEndsItWithoutItsEdits)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(advancedNetwork())));
    const fybsim::FybSensor::Mark mark = server.mark();
    const int result = open("network", [this](QDialog &dialog) {
        type(dialog, "txtGateway", "192.168.1.254");
        // The network dialog has an edit, so the button first asks. Answering No here leaves the
        // advanced dialog unopened.
        answers.push_front(press(QMessageBox::No));
        child<QPushButton>(dialog, "btnAdvanced")->click();
        answers.push_front(press(QMessageBox::Yes));
        // Queued at the back, this answer runs after the Yes box pushed in front of it, when the
        // advanced dialog opens.
        answers.push_back([](QDialog *advanced) {
            child<QGroupBox>(*advanced, "groupWifi")->setChecked(false);
            okButton(*advanced)->click();
            return advanced->result();
        });
        child<QPushButton>(dialog, "btnAdvanced")->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(kinds(),
              QStringList({"DialogNetworkSettings", "QMessageBox", "QMessageBox", "DialogNetworkAdvancedSettings"}));
    // The only request is the advanced section with the Wi-Fi off. The gateway typed in the
    // network dialog is never sent, and that dialog ends as accepted.
    expectRequest(mark, sectionRequest(sentWithChild("interfaceWifi", element("interfaceWifi", {{"enable", "0"}}))));
    EXPECT_EQ(requestsSince(mark).size(), 1u);
    EXPECT_EQ(disconnectFlows, 1);
}

TEST_F(NetworkAdvancedTest, UntouchedTheNetworkDialogOpensItWithoutAsking)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(advancedNetwork())));
    const int undone = window.disconnectsUndone;
    // Without an edit the button opens the advanced dialog directly, with no question box.
    open("network", [this](QDialog &dialog) {
        answers.push_back([](QDialog *advanced) {
            advanced->reject();
            return advanced->result();
        });
        child<QPushButton>(dialog, "btnAdvanced")->click();
        // Cancelling the advanced dialog leaves the network dialog open. It is rejected here so
        // that open returns.
        EXPECT_TRUE(dialog.result() != QDialog::Accepted);
        dialog.reject();
    });
    EXPECT_EQ(kinds(), QStringList({"DialogNetworkSettings", "DialogNetworkAdvancedSettings"}));
    // A cancelled advanced dialog undoes no prepared disconnect, because none was prepared.
    EXPECT_EQ(window.disconnectsUndone, undone);
}

} // namespace
