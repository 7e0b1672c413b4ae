// The merge at OK of a list its writer settled over what the sensor holds now.
#include "SettingsMerge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

PXRMsgElement *routesOf(const std::vector<std::pair<std::string, std::string>> &routes)
{
    PXRMsgElement *list = PXRMsgElementCreate("routes");
    PXRMsgElementSetAttribute(list, "size", std::to_string(routes.size()).c_str());
    for (const auto &[id, destination] : routes) {
        PXRMsgElement *route = PXRMsgElementCreate("route");
        PXRMsgElementSetAttribute(route, "id", id.c_str());
        PXRMsgElementSetAttribute(route, "destination", destination.c_str());
        PXRMsgElementSetAttribute(route, "interface", "eth0");
        PXRMsgElementAddChild(list, route);
    }
    return list;
}

// Each route of the request as "id destination".
std::vector<std::string> sentRoutes(PXRMsgElement *list)
{
    std::vector<std::string> sent;
    for (PXRMsgElement *route = PXRMsgElementFirstChild(list, "route"); route != nullptr;
         route = PXRMsgElementNextChild(list, route, "route")) {
        const char *destination = PXRMsgElementAttributeValue(route, "destination");
        sent.push_back(std::string(PXRMsgElementAttributeValue(route, "id")) + " " +
                       (destination != nullptr ? destination : "<absent>"));
    }
    return sent;
}

// Read as 0=A 1=B, the sensor meanwhile added F as 2; the writer settled its list as 0=A 1=E. Its
// size is as the writer counted, not the sensor's newer one, and no route is paired, rebased or
// left out; the name servers beside it still take what the sensor changed.
TEST(SettingsMergeTest, AListItsWriterSettledGoesAsWrittenBesideWhatIsRebased)
{
    const auto network = [](PXRMsgElement *routes, const char *dns) {
        PXRMsgElement *element = PXRMsgElementCreate("network");
        PXRMsgElement *servers = PXRMsgElementCreate("dns");
        PXRMsgElementSetAttribute(servers, "dns0", dns);
        PXRMsgElementAddChild(element, servers);
        PXRMsgElementAddChild(element, routes);
        return element;
    };
    PXRMsgElement *read = network(routesOf({{"0", "A"}, {"1", "B"}}), "10.0.0.53");
    PXRMsgElement *current = network(routesOf({{"0", "A"}, {"1", "B"}, {"2", "F"}}), "10.9.9.53");
    PXRMsgElement *request = network(routesOf({{"0", "A"}, {"1", "E"}}), "10.0.0.53");
    PXRMsgElement *routes = PXRMsgElementFirstChild(request, "routes");
    SettingsMerge::rebase(request, read, current, {routes});
    EXPECT_EQ(sentRoutes(routes), (std::vector<std::string>{"0 A", "1 E"}));
    EXPECT_STREQ(PXRMsgElementAttributeValue(routes, "size"), "2");
    EXPECT_STREQ(PXRMsgElementAttributeValue(PXRMsgElementFirstChild(request, "dns"), "dns0"), "10.9.9.53");
    for (PXRMsgElement *each : {read, current, request})
        PXRMsgElementDestroy(each);
}

} // namespace
