// The network dialogs' OK after the sensor changed the network section while they were open: the
// network dialog untouched asks for no reconnection and changes nothing, its list editor and the
// HTTP push servers keep what the sensor pushed beside the operator's change.
#include "HttpPushSections.h"
#include "NetworkTestSupport.h"
#include "PushedMeanwhile.h"
#include "UntouchedOk.h"
#include "ZyADTreeWidget.h"
#include "ZyADTreeWidgetItem.h"

#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <deque>
#include <map>

#include <gtest/gtest.h>

namespace {

using namespace networktest;
using fybsim::Element;

// One move of the operator on the route list: a route added or deleted by its destination, or
// the list shown the other way round.
struct RouteStep {
    enum { Add, Delete, TurnRound } kind;
    const char *destination = nullptr;
};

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
    void routeStep(QDialog &advanced, const RouteStep &step)
    {
        auto *tree = child<ZyADTreeWidget>(advanced, "treeRoutes");
        const QString destination = QString::fromLatin1(step.destination);
        const QList<QTreeWidgetItem *> found = tree->findItems(destination, Qt::MatchExactly);
        switch (step.kind) {
        case RouteStep::Add:
            answers.push_front([destination](QDialog *editor) {
                child<QLineEdit>(*editor, "edtDestination")->setText(destination);
                okButton(*editor)->click();
                return editor->result();
            });
            emit tree->signalAdd(nullptr);
            break;
        case RouteStep::Delete:
            ASSERT_EQ(found.size(), 1) << step.destination;
            emit tree->signalDel(static_cast<ZyADTreeWidgetItem *>(found.front()));
            break;
        case RouteStep::TurnRound: tree->sortByColumn(0, Qt::DescendingOrder); break;
        }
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

// The routes the sensor counts (ids below its size), each as "id destination|interface|gateway",
// in id order; a route held twice shows twice.
std::vector<std::string> routesHeld(const Element &config)
{
    Element copy = config;
    const Element *routes = untouched::placeIn(copy, {"network", "routes"});
    const std::string *size = routes != nullptr ? routes->attribute("size") : nullptr;
    std::vector<std::pair<long, std::string>> held;
    for (const Element &route : routes != nullptr ? routes->children : std::vector<Element>{}) {
        const long id = std::strtol(untouched::idOf(route).c_str(), nullptr, 10);
        if (size == nullptr || id >= std::strtol(size->c_str(), nullptr, 10))
            continue;
        const auto value = [&route](const char *key) {
            const std::string *found = route.attribute(key);
            return found != nullptr ? *found : std::string("<absent>");
        };
        held.emplace_back(id, value("destination") + "|" + value("interface") + "|" + value("gateway"));
    }
    std::sort(held.begin(), held.end());
    std::vector<std::string> out;
    for (const auto &[id, text] : held)
        out.push_back(std::to_string(id) + " " + text);
    return out;
}

Element fourRoutes()
{
    Element routes = Element("routes").set("size", "4");
    const char *const rows[][3] = {{"0", "10.0.0.0/8", "10.0.0.1"},
                                   {"1", "172.16.0.0/12", "172.16.0.1"},
                                   {"2", "192.168.10.0/24", "192.168.10.1"},
                                   {"3", "192.168.20.0/24", "192.168.20.1"}};
    for (const auto &row : rows)
        routes.add(settingstest::element(
            "route", {{"id", row[0]}, {"destination", row[1]}, {"interface", "eth0"}, {"gateway", row[2]}}));
    return routes;
}

// The operator's moves in the advanced settings and the route the sensor changes meanwhile (its
// gateway becomes 10.9.9.9).
struct RouteCase {
    const char *name;
    std::vector<RouteStep> steps;
    const char *changedId;
};

// What the sensor should count once the rows shown go back numbered in their order: each route
// read with its values, the one the sensor changed as it pushed it, each route added as entered.
std::vector<std::string> routesExpected(const QStringList &shown, const char *changedId)
{
    std::map<std::string, std::string> values;
    const Element read = fourRoutes();
    for (const Element &route : read.children) {
        const bool changed = untouched::idOf(route) == changedId;
        values[*route.attribute("destination")] =
            "eth0|" + (changed ? std::string("10.9.9.9") : *route.attribute("gateway"));
    }
    std::vector<std::string> expected;
    for (const QString &destination : shown) {
        const auto found = values.find(destination.toStdString());
        expected.push_back(std::to_string(expected.size()) + " " + destination.toStdString() + "|" +
                           (found != values.end() ? found->second : "eth0|"));
    }
    return expected;
}

// Routes from the advanced settings the network dialog opens, the sensor changing a route the
// operator leaves while they are open: renumbered in the order shown, that route keeps the
// sensor's values, the operator's change is stored, and no route is lost, doubled or given
// another one's values.
TEST_F(NetworkPushedTest, RoutesKeepWhatTheSensorChangedWhateverTheOperatorAddsDeletesOrReorders)
{
    const RouteCase cases[] = {
        {"added before the others", {{RouteStep::Add, "1.1.1.0/24"}}, "3"},
        {"added after the others", {{RouteStep::Add, "99.0.0.0/8"}}, "1"},
        {"added between two", {{RouteStep::Add, "172.20.0.0/16"}}, "2"},
        {"deleted before the one changed, whose id moves", {{RouteStep::Delete, "10.0.0.0/8"}}, "3"},
        {"deleted between, the one changed after it moving", {{RouteStep::Delete, "172.16.0.0/12"}}, "3"},
        {"shown the other way round, one added", {{RouteStep::TurnRound}, {RouteStep::Add, "172.20.0.0/16"}}, "0"},
        {"one deleted, one added", {{RouteStep::Delete, "172.16.0.0/12"}, {RouteStep::Add, "1.1.1.0/24"}}, "2"},
    };
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(withChild(network(), "routes", fourRoutes()))));
        const std::vector<std::string> path = {"network", "routes", std::string("route=") + c.changedId};
        const Element pushed = changed({{path, {{"gateway", "10.9.9.9"}}}});
        QStringList shown;
        ASSERT_NO_FATAL_FAILURE(okWithPush("network", std::nullopt, [&](QDialog &dialog) {
            answers.push_back([&](QDialog *advanced) {
                pushMeanwhile(pushed);
                for (const RouteStep &step : c.steps)
                    routeStep(*advanced, step);
                auto *tree = child<ZyADTreeWidget>(*advanced, "treeRoutes");
                for (int row = 0; row + 1 < tree->topLevelItemCount(); ++row)
                    shown.append(tree->topLevelItem(row)->text(0));
                okButton(*advanced)->click();
                return advanced->result();
            });
            child<QPushButton>(dialog, "btnAdvanced")->click();
        }));
        // Every route but one deleted, and every one added, is shown once.
        EXPECT_EQ(shown.size(), 4 + std::count_if(c.steps.begin(), c.steps.end(), [](const RouteStep &step) {
                                    return step.kind == RouteStep::Add;
                                }) - std::count_if(c.steps.begin(), c.steps.end(), [](const RouteStep &step) {
                                    return step.kind == RouteStep::Delete;
                                }));
        EXPECT_EQ(routesHeld(server.config()), routesExpected(shown, c.changedId));
    }
}

} // namespace
