// The network dialogs' OK after the sensor changed the network section while they were open: the
// network dialog untouched asks for no reconnection and changes nothing, its list editor and the
// HTTP push servers keep what the sensor pushed beside the operator's change.
#include "HttpPushSections.h"
#include "NetworkTestSupport.h"
#include "PushedMeanwhile.h"
#include "UntouchedOk.h"
#include "ZyADTreeWidget.h"
#include "ZyADTreeWidgetItem.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

namespace {

using namespace networktest;
using fybsim::Element;

// One move of the operator on the route list: a route added or deleted by its destination, the
// row at a place deleted (counted from the end when negative; none when the list is shorter), or
// the list shown the other way round.
struct RouteStep {
    enum { Add, Delete, DeleteRow, TurnRound } kind;
    const char *destination = nullptr;
    int row = 0;
    const char *gateway = "";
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
            answers.push_front([destination, gateway = QString::fromLatin1(step.gateway)](QDialog *editor) {
                child<QLineEdit>(*editor, "edtDestination")->setText(destination);
                child<QLineEdit>(*editor, "edtGateway")->setText(gateway);
                okButton(*editor)->click();
                return editor->result();
            });
            emit tree->signalAdd(nullptr);
            break;
        case RouteStep::Delete:
            ASSERT_EQ(found.size(), 1) << step.destination;
            emit tree->signalDel(static_cast<ZyADTreeWidgetItem *>(found.front()));
            break;
        case RouteStep::DeleteRow: {
            const int rows = tree->topLevelItemCount() - 1;
            const int row = step.row < 0 ? rows + step.row : step.row;
            if (row >= 0 && row < rows)
                emit tree->signalDel(static_cast<ZyADTreeWidgetItem *>(tree->topLevelItem(row)));
            break;
        }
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

// A route as the tests read it.
struct Route {
    std::string destination, interface, gateway;

    auto key() const { return std::tie(destination, interface); }
    bool operator==(const Route &other) const = default;
    std::string text() const { return destination + "|" + interface + "|" + gateway; }
};

// The routes the element counts (ids below its size) with their ids, in id order; a route held
// twice comes twice.
std::vector<std::pair<long, Route>> countedWithIds(const Element &routes)
{
    const std::string *size = routes.attribute("size");
    std::vector<std::pair<long, Route>> held;
    for (const Element &route : routes.children) {
        const long id = std::strtol(untouched::idOf(route).c_str(), nullptr, 10);
        if (size == nullptr || id >= std::strtol(size->c_str(), nullptr, 10))
            continue;
        const auto value = [&route](const char *key) {
            const std::string *found = route.attribute(key);
            return found != nullptr ? *found : std::string("<absent>");
        };
        held.push_back({id, {value("destination"), value("interface"), value("gateway")}});
    }
    std::stable_sort(held.begin(), held.end(),
                     [](const auto &one, const auto &other) { return one.first < other.first; });
    return held;
}

std::vector<Route> counted(const Element &routes)
{
    std::vector<Route> out;
    for (const auto &each : countedWithIds(routes))
        out.push_back(each.second);
    return out;
}

// The routes the sensor counts, each as "id destination|interface|gateway", in id order.
std::vector<std::string> routesHeld(const Element &config)
{
    Element copy = config;
    const Element *routes = untouched::placeIn(copy, {"network", "routes"});
    std::vector<std::string> out;
    for (const auto &[id, route] : routes != nullptr ? countedWithIds(*routes) : std::vector<std::pair<long, Route>>{})
        out.push_back(std::to_string(id) + " " + route.text());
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

std::vector<Route> shownRoutes(QDialog &advanced)
{
    auto *tree = child<ZyADTreeWidget>(advanced, "treeRoutes");
    std::vector<Route> shown;
    for (int row = 0; row + 1 < tree->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = tree->topLevelItem(row);
        shown.push_back({item->text(0).toStdString(), item->text(1).toStdString(), item->text(2).toStdString()});
    }
    return shown;
}

// Takes out of the list one route that is the same route as the one given (same destination and
// interface); false when there is none.
bool takeSame(std::vector<Route> &list, const Route &route)
{
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Route &each) { return each.key() == route.key(); });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// As "id destination|interface|gateway".
std::vector<std::string> numbered(const std::vector<Route> &routes)
{
    std::vector<std::string> out;
    for (const Route &route : routes)
        out.push_back(std::to_string(out.size()) + " " + route.text());
    return out;
}

// What the sensor must count after OK: its list as it is now, less the routes the operator deleted
// from the list he saw, plus those he added, numbered in the order of their destinations (the
// order shown); as the sensor holds it when the operator left the list alone.
std::vector<std::string> ruleOf(const std::vector<Route> &seen, const std::vector<Route> &now,
                                const std::vector<Route> &left, const std::vector<RouteStep> &moves)
{
    if (moves.empty())
        return numbered(now);
    const bool descending = moves.front().kind == RouteStep::TurnRound;
    std::vector<Route> deleted = seen;
    std::vector<Route> added;
    for (const Route &row : left)
        if (!takeSame(deleted, row))
            added.push_back(row);
    std::vector<Route> result;
    for (const Route &route : now)
        if (!takeSame(deleted, route))
            result.push_back(route);
    result.insert(result.end(), added.begin(), added.end());
    std::sort(result.begin(), result.end(), [descending](const Route &one, const Route &other) {
        return descending ? one.destination > other.destination : one.destination < other.destination;
    });
    return numbered(result);
}

Element route(const char *id, const char *destination, const char *gateway)
{
    return settingstest::element(
        "route", {{"id", id}, {"destination", destination}, {"interface", "eth0"}, {"gateway", gateway}});
}

// What another tool does to the sensor's four routes A B C D while the dialog is open.
struct SensorRouteChange {
    const char *name;
    std::function<void(Element &routes)> change;
};

const SensorRouteChange kSensorRouteChanges[] = {
    {"nothing", [](Element &) {}},
    // The second route, which one of the operator's moves deletes.
    {"a gateway changed", [](Element &routes) { routes.children[1].set("gateway", "10.9.9.9"); }},
    // As this dialog leaves it once the last route is deleted: the element stays, uncounted.
    {"its last route dropped", [](Element &routes) { routes.set("size", "3"); }},
    {"its first route deleted, the rest renumbered",
     [](Element &routes) {
         for (std::size_t i = 0; i + 1 < routes.children.size(); ++i)
             for (const char *key : {"destination", "interface", "gateway"})
                 routes.children[i].set(key, *routes.children[i + 1].attribute(key));
         routes.set("size", "3");
     }},
    {"a route added", [](Element &routes) { routes.set("size", "5").add(route("4", "172.20.0.0/16", "172.20.0.1")); }},
    {"all of its routes removed",
     [](Element &routes) {
         routes.children.clear();
         routes.set("size", "0");
     }},
};

// What the operator does to the list as he sees it.
struct OperatorRouteMoves {
    const char *name;
    std::vector<RouteStep> steps;
};

const RouteStep kAddE = {RouteStep::Add, "10.5.0.0/16"};

const OperatorRouteMoves kOperatorRouteMoves[] = {
    {"nothing", {}},
    {"an add", {kAddE}},
    {"the first row deleted", {{RouteStep::DeleteRow, nullptr, 0}}},
    {"a middle row deleted", {{RouteStep::DeleteRow, nullptr, 1}}},
    {"the last row deleted", {{RouteStep::DeleteRow, nullptr, -1}}},
    {"the first row deleted and an add", {{RouteStep::DeleteRow, nullptr, 0}, kAddE}},
    {"a middle row deleted and an add", {{RouteStep::DeleteRow, nullptr, 1}, kAddE}},
    {"re-sorted and an add", {{RouteStep::TurnRound}, kAddE}},
    // A second of it while the sensor still has the first; the only one once the sensor dropped
    // it, though the configuration kept still holds it, uncounted, under the number it goes to.
    {"the first route added again as it was", {{RouteStep::Add, "10.0.0.0/8", 0, "10.0.0.1"}}},
};

// The sensor's change against every move of the operator, the change pushed once the operator's
// moves are made (pending at OK) or before them (the rows following it on screen).
struct RouteListCase {
    const SensorRouteChange *sensor;
    bool pushedFirst;
};

void PrintTo(const RouteListCase &c, std::ostream *out)
{
    *out << c.sensor->name << (c.pushedFirst ? ", pushed before the operator's moves" : ", pushed after them");
}

class RouteListPushedTest : public NetworkPushedTest, public ::testing::WithParamInterface<RouteListCase>
{};

// Both sides' changes are kept, none lost, doubled or brought back, and the sensor counts exactly
// its list as it is now, less what the operator deleted, plus what he added, numbered as shown.
TEST_P(RouteListPushedTest, BothSidesChangesAreKept)
{
    const RouteListCase &c = GetParam();
    for (const OperatorRouteMoves &moves : kOperatorRouteMoves) {
        SCOPED_TRACE(moves.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(withChild(network(), "routes", fourRoutes()))));
        Element routes = fourRoutes();
        c.sensor->change(routes);
        const Element pushed = configWith("network", withChild(network(), "routes", routes));
        const std::vector<Route> now = counted(routes);
        std::vector<Route> seen, left;
        bool followed = true;
        ASSERT_NO_FATAL_FAILURE(okWithPush("network", std::nullopt, [&](QDialog &dialog) {
            answers.push_back([&](QDialog *advanced) {
                if (c.pushedFirst) {
                    pushMeanwhile(pushed);
                    std::vector<Route> sorted = now;
                    std::sort(sorted.begin(), sorted.end(),
                              [](const Route &one, const Route &other) { return one.destination < other.destination; });
                    followed = waitUntil([&] { return shownRoutes(*advanced) == sorted; });
                    if (!followed) {
                        advanced->reject();
                        return advanced->result();
                    }
                }
                seen = shownRoutes(*advanced);
                for (const RouteStep &step : moves.steps)
                    routeStep(*advanced, step);
                left = shownRoutes(*advanced);
                if (!c.pushedFirst)
                    pushMeanwhile(pushed);
                okButton(*advanced)->click();
                return advanced->result();
            });
            child<QPushButton>(dialog, "btnAdvanced")->click();
        }));
        ASSERT_TRUE(followed) << "the rows do not show the sensor's list";
        EXPECT_EQ(routesHeld(server.config()), ruleOf(seen, now, left, moves.steps));
    }
}

// The sensor renumbers its list while the operator types a route in the editor: the rows follow
// beneath it, the route comes in beside them, and both go.
TEST_F(NetworkPushedTest, ARouteEnteredWhileTheSensorRenumbersItsListJoinsTheSensorsList)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(withChild(network(), "routes", fourRoutes()))));
    Element routes = fourRoutes();
    kSensorRouteChanges[3].change(routes);
    const std::vector<Route> read = counted(fourRoutes()), now = counted(routes);
    std::vector<Route> shownInEditor, left;
    ASSERT_NO_FATAL_FAILURE(okWithPush("network", std::nullopt, [&](QDialog &dialog) {
        answers.push_back([&](QDialog *advanced) {
            answers.push_front([&](QDialog *editor) {
                child<QLineEdit>(*editor, "edtDestination")->setText(kAddE.destination);
                pushMeanwhile(configWith("network", withChild(network(), "routes", routes)));
                EXPECT_TRUE(waitUntil([&] { return shownRoutes(*advanced).size() == now.size(); }));
                shownInEditor = shownRoutes(*advanced);
                okButton(*editor)->click();
                return editor->result();
            });
            emit child<ZyADTreeWidget>(*advanced, "treeRoutes")->signalAdd(nullptr);
            left = shownRoutes(*advanced);
            okButton(*advanced)->click();
            return advanced->result();
        });
        child<QPushButton>(dialog, "btnAdvanced")->click();
    }));
    EXPECT_EQ(shownInEditor, now);
    EXPECT_EQ(routesHeld(server.config()), ruleOf(read, now, left, {kAddE}));
}

// The sensor drops the connection while the dialog is open and comes back with two routes of one
// id: the rows stay through the drop, then the list is locked with its note, and the operator's
// deletion is not sent.
TEST_F(NetworkPushedTest, AListBackWithAnIdRepeatedAfterADropIsLockedAndNotSent)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(withChild(network(), "routes", fourRoutes()))));
    Element routes = fourRoutes();
    routes.children[3].set("id", "2");
    const Element back = configWith("network", withChild(network(), "routes", routes));
    std::size_t shownThroughTheDrop = 0;
    bool locked = false;
    const auto dropAndComeBack = [&] {
        clearModel();
        server.setConfig(back);
        ASSERT_NO_FATAL_FAILURE(connectModel());
    };
    const int result = open("network", [&](QDialog &dialog) {
        answers.push_back([&](QDialog *advanced) {
            routeStep(*advanced, {RouteStep::DeleteRow, nullptr, 0});
            dropAndComeBack();
            shownThroughTheDrop = shownRoutes(*advanced).size();
            locked = waitUntil([&] { return advanced->findChild<QLabel *>("labelSharedId") != nullptr; }) &&
                     !child<ZyADTreeWidget>(*advanced, "treeRoutes")->isEnabled();
            okButton(*advanced)->click();
            return advanced->result();
        });
        child<QPushButton>(dialog, "btnAdvanced")->click();
    });
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(shownThroughTheDrop, 3u);
    EXPECT_TRUE(locked);
    EXPECT_TRUE(server.config() == back) << fybsim::xmlPartOf(server.config());
    EXPECT_EQ(disconnectFlows, 0);
}

std::vector<RouteListCase> routeListCases()
{
    std::vector<RouteListCase> cases;
    for (const SensorRouteChange &change : kSensorRouteChanges)
        for (const bool pushedFirst : {false, true})
            cases.push_back({&change, pushedFirst});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SensorsChanges, RouteListPushedTest, ::testing::ValuesIn(routeListCases()));

} // namespace
