// The merge at OK of a list its writer renumbers, when the sensor dropped one of its rows while
// the dialog was open.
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

// Read as 0=A 1=B 2=C, the operator deleted A, so B and C go back as 0 and 1; meanwhile the sensor
// dropped C. Left out, route 1 would keep B on the sensor, which would then hold B twice.
TEST(SettingsMergeTest, ARenumberedRowTheSensorDroppedGoesAsShownNotLeftOut)
{
    PXRMsgElement *read = routesOf({{"0", "A"}, {"1", "B"}, {"2", "C"}});
    PXRMsgElement *current = routesOf({{"0", "A"}, {"1", "B"}});
    PXRMsgElement *request = routesOf({{"0", "B"}, {"1", "C"}});
    ConfigOrigins origins;
    origins.insert(PXRMsgElementFirstChild(request, "route"), QByteArray("1"));
    origins.insert(PXRMsgElementNextChild(request, PXRMsgElementFirstChild(request, "route"), "route"),
                   QByteArray("2"));
    SettingsMerge::rebase(request, read, current, origins);
    EXPECT_EQ(sentRoutes(request), (std::vector<std::string>{"0 B", "1 C"}));
    EXPECT_STREQ(PXRMsgElementAttributeValue(request, "size"), "2");
    for (PXRMsgElement *each : {read, current, request})
        PXRMsgElementDestroy(each);
}

} // namespace
