// The network dialogs' OK after the sensor changed the network section while they were open: the
// network dialog untouched asks for no reconnection and changes nothing, its list editor and the
// HTTP push servers keep what the sensor pushed beside the operator's change.
#include "HttpPushSections.h"
#include "NetworkTestSupport.h"
#include "PushedMeanwhile.h"
#include "UntouchedOk.h"
#include "ZyADTreeWidget.h"

#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using namespace networktest;
using fybsim::Element;

class NetworkPushedTest : public PushedMeanwhile<NetworkTest>
{
protected:
    // The sensor's configuration with these attributes set at the path of "name=id" steps.
    Element changed(const std::vector<std::pair<std::vector<std::string>, settingstest::Attributes>> &changes)
    {
        Element config = server.config();
        for (const auto &[path, attributes] : changes) {
            Element *at = untouched::placeIn(config, path);
            EXPECT_NE(at, nullptr);
            for (const auto &[key, value] : attributes)
                at->set(key, value);
        }
        return config;
    }
    std::string stored(const std::vector<std::string> &path, const char *attribute) const
    {
        Element config = server.config();
        const Element *at = untouched::placeIn(config, path);
        const std::string *value = at != nullptr ? at->attribute(attribute) : nullptr;
        return value != nullptr ? *value : "<absent>";
    }
};

TEST_F(NetworkPushedTest, AnUntouchedOkAfterAPushAsksForNoReconnectionAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(network())));
    const Element pushed = changed({{{"network", "dns"}, {{"dns1", "192.168.1.53"}, {"dns2", "10.0.0.53"}}},
                                    {{"network", "rtsp"}, {{"port", "8554"}}},
                                    {{"network", "interface"}, {{"ipGateway", "192.168.1.254"}}}});
    ASSERT_NO_FATAL_FAILURE(okWithPush("network", pushed, {}));
    EXPECT_TRUE(server.config() == pushed) << fybsim::xmlPartOf(server.config());
    EXPECT_EQ(disconnectFlows, 0);
}

// The operator's gateway goes with the address and mask as shown; the port and the name server
// the sensor changed meanwhile stay.
TEST_F(NetworkPushedTest, AGatewayChangedKeepsWhatTheSensorChangedElsewhere)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(network())));
    const Element pushed = changed({{{"network", "rtsp"}, {{"port", "8554"}}},
                                    {{"network", "dns"}, {{"dns1", "192.168.1.53"}}},
                                    {{"network", "interface"}, {{"ipMask", "255.255.0.0"}}}});
    ASSERT_NO_FATAL_FAILURE(
        okWithPush("network", pushed, [](QDialog &dialog) { type(dialog, "txtGateway", "192.168.1.254"); }));
    EXPECT_EQ(stored({"network", "interface"}, "ipGateway"), "192.168.1.254");
    EXPECT_EQ(stored({"network", "interface"}, "ipMask"), "255.255.255.0");
    EXPECT_EQ(stored({"network", "rtsp"}, "port"), "8554");
    EXPECT_EQ(stored({"network", "dns"}, "dns1"), "192.168.1.53");
    EXPECT_EQ(disconnectFlows, 1);
}

// The name servers' editor: the entry the operator typed is stored, the one the sensor changed
// stays; where both changed the same entry, the operator's.
TEST_F(NetworkPushedTest, TheServerListEditorStoresTheOperatorsEntryBesideTheSensors)
{
    const struct {
        const char *name;
        QStringList typed;
        const char *dns0, *dns1;
    } cases[] = {
        {"another entry", {"1.1.1.1"}, "1.1.1.1", "192.168.1.53"},
        {"the entry pushed", {"", "9.9.9.9"}, "", "9.9.9.9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(network())));
        const Element pushed = changed(
            {{{"network", "dns"}, {{"dns1", "192.168.1.53"}}}, {{"network", "ntp"}, {{"ntp0", "ntp.pushed.example"}}}});
        ASSERT_NO_FATAL_FAILURE(
            okWithPush("network", pushed, [&](QDialog &dialog) { editList(dialog, "labelDNSEdit", c.typed); }));
        EXPECT_EQ(stored({"network", "dns"}, "dns0"), c.dns0);
        EXPECT_EQ(stored({"network", "dns"}, "dns1"), c.dns1);
        EXPECT_EQ(stored({"network", "ntp"}, "ntp0"), "ntp.pushed.example");
        EXPECT_EQ(disconnectFlows, 0);
    }
}

// Servers by id: the one the operator left keeps what the sensor pushed; the one the operator
// changed keeps the sensor's other values, and its url goes with the certificate as shown.
TEST_F(NetworkPushedTest, HttpPushServersKeepWhatTheSensorChangedBesideTheOperatorsChange)
{
    const std::vector<std::string> first = {"network", "httpPush", "servers", "server=01"};
    const std::vector<std::string> second = {"network", "httpPush", "servers", "server=2"};
    const struct {
        const char *name;
        settingstest::Attributes pushedFirst;
        const char *url, *timeout;
    } cases[] = {
        {"another value of the server", {{"timeout", "45000"}}, "https://mine.example/in", "45000"},
        {"the value pushed", {{"url", "https://theirs.example/in"}}, "https://mine.example/in", "5000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(network())));
        Element pushed = changed({{first, c.pushedFirst}, {second, {{"url", "https://spare.pushed.example"}}}});
        untouched::placeIn(pushed, first)->children.front().content = "PUSHED PEM";
        ASSERT_NO_FATAL_FAILURE(okWithPush("httpPush", pushed, [](QDialog &dialog) {
            pushField<QLineEdit>(dialog, "server1", "lineEditURL")->setText("https://mine.example/in");
        }));
        EXPECT_EQ(stored(first, "url"), c.url);
        EXPECT_EQ(stored(first, "timeout"), c.timeout);
        Element config = server.config();
        EXPECT_EQ(untouched::placeIn(config, first)->children.front().content, "PEM");
        EXPECT_EQ(stored(second, "url"), "https://spare.pushed.example");
    }
}

// Routes by id, from the advanced settings the network dialog opens, the sensor changing a route
// while they are open: the route the operator left keeps what the sensor pushed; the one the
// operator added is stored.
TEST_F(NetworkPushedTest, RoutesKeepWhatTheSensorChangedBesideTheRouteAdded)
{
    const std::vector<std::string> routes = {"network", "routes"};
    const auto route = [&routes](const char *id) {
        std::vector<std::string> path = routes;
        path.push_back(std::string("route=") + id);
        return path;
    };
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(network())));
    const Element pushed = changed({{route("0"), {{"gateway", "10.1.1.254"}}}});
    ASSERT_NO_FATAL_FAILURE(okWithPush("network", std::nullopt, [&](QDialog &dialog) {
        answers.push_back([&](QDialog *advanced) {
            pushMeanwhile(pushed);
            answers.push_front([](QDialog *editor) {
                type(*editor, "edtDestination", "192.168.50.0/24");
                okButton(*editor)->click();
                return editor->result();
            });
            emit child<ZyADTreeWidget>(*advanced, "treeRoutes")->signalAdd(nullptr);
            okButton(*advanced)->click();
            return advanced->result();
        });
        child<QPushButton>(dialog, "btnAdvanced")->click();
    }));
    EXPECT_EQ(stored(route("0"), "gateway"), "10.1.1.254");
    EXPECT_EQ(stored(route("0"), "destination"), "10.0.0.0/8");
    // The sensor reports two routes; the rows go back renumbered in the order shown.
    EXPECT_EQ(stored(routes, "size"), "3");
    Element config = server.config();
    const std::vector<Element> &held = untouched::placeIn(config, routes)->children;
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](const Element &each) {
        const std::string *destination = each.attribute("destination");
        return destination != nullptr && *destination == "192.168.50.0/24";
    }));
}

} // namespace
