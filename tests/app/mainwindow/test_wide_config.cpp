// The window under a sensor whose configuration is wide (many routes and cameras) and which
// pushes it whole again after each change: each push costs what changed, not the whole width.
#include "WidePushTest.h"

namespace {

using fybsim::Element;
using fybsim::FybSensor;

// About that many elements, half of them routes, the rest cameras with their stream; the
// device's name tells the pushes apart.
Element wideConfig(int elements, const std::string &deviceName)
{
    const int routeCount = elements / 2;
    Element routes("routes");
    routes.set("size", std::to_string(routeCount));
    for (int n = 0; n < routeCount; ++n)
        routes.add(
            Element("route")
                .set("id", std::to_string(n))
                .set("destination", "10." + std::to_string(n / 256 % 256) + "." + std::to_string(n % 256) + ".0/24")
                .set("interface", "eth0")
                .set("gateway", "192.168.0.1"));
    Element cameras("cameras");
    for (int n = 0; n < elements / 4; ++n)
        cameras.add(Element("camera")
                        .set("id", std::to_string(n))
                        .add(Element("stream").set("enabled", "1").set("codec", "h264").set("fps", "25")));
    return Element("config")
        .add(Element("device").set("name", deviceName))
        .add(Element("network").add(std::move(routes)))
        .add(std::move(cameras));
}

class WideConfig : public WidePushTest
{
protected:
    // Connects to a sensor holding the wide configuration, then has it push the configuration
    // again, changed, kPushes times; the longest answer of the window until the last is shown.
    WideFigures pushWideConfiguration(int elements, int timeoutMs)
    {
        FybSensor sensor;
        sensor.setInfos(Element("infos").add(Element("sensor").set("serial", "SIM-WIDE")));
        sensor.setConfig(wideConfig(elements, "push 0"));
        std::vector<Element> pushes;
        for (int n = 1; n <= kPushes; ++n)
            pushes.push_back(wideConfig(elements, "push " + std::to_string(n)));
        return pushAgainAndAgain(
            sensor, {"treeSettings", "Device", "Device Name"}, pushes,
            [&](const Element &config) { sensor.pushConfig(config); }, elements, timeoutMs);
    }
};

} // namespace

// Wide enough that a refill of every row, or every entry of a long list opened, held the window
// for seconds. Only the device's name changes from push to push: every other row stays the one
// already shown, and the long lists' entries stay closed (a row each, not one per attribute).
TEST_F(WideConfig, WindowKeepsAnsweringWhileAWideConfigurationIsPushedAgainAndAgain)
{
    constexpr int kElements = 3000;
    const WideFigures figures = pushWideConfiguration(kElements, 120000);
    EXPECT_EQ(figures.rowsReplaced, 0);
    EXPECT_GT(figures.rows, 0);
    EXPECT_LT(figures.rows, kElements);
}

// A width well into what the library accepts: too long for every run, run by name
// (BZK_WIDE_ELEMENTS sets another width to look at).
TEST_F(WideConfig, DISABLED_ThirtyThousandElementsPushedAgainAndAgain)
{
    const int elements = qEnvironmentVariableIntValue("BZK_WIDE_ELEMENTS");
    const WideFigures figures = pushWideConfiguration(elements > 0 ? elements : 30000, 600000);
    EXPECT_EQ(figures.rowsReplaced, 0);
#ifndef BZK_ADDRESS_SANITIZER
    // AddressSanitizer holds freed memory back in its quarantine, so there the figure says nothing.
    EXPECT_LE(figures.residentBytes, qint64(400) << 20);
#endif
}
