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

// That many LED boards, a row each under the lighting sources; the device's name tells the pushes
// apart.
Element lightsConfig(int lights, const std::string &deviceName)
{
    Element lightings("lightings");
    for (int n = 0; n < lights; ++n)
        lightings.add(Element("led").set("id", std::to_string(n)));
    return Element("config").add(Element("device").set("name", deviceName)).add(std::move(lightings));
}

using ConfigOf = std::function<Element(int width, const std::string &deviceName)>;

class WideConfig : public WidePushTest
{
protected:
    // Connects to a sensor whose configuration is `first` wide, the Settings tab open, then has
    // it push the configuration `width` wide, changed, kPushes times; the longest answer of the
    // window until the last is shown.
    WideFigures pushWideConfiguration(int first, int width, int timeoutMs, const ConfigOf &configOf = wideConfig,
                                      std::chrono::milliseconds period = kPushPeriod)
    {
        FybSensor sensor;
        sensor.setInfos(Element("infos").add(Element("sensor").set("serial", "SIM-WIDE")));
        sensor.setConfig(configOf(first, "push 0"));
        std::vector<Element> pushes;
        for (int n = 1; n <= kPushes; ++n)
            pushes.push_back(configOf(width, "push " + std::to_string(n)));
        return pushAgainAndAgain(
            sensor, {"treeSettings", "Device", "Device Name", "Date"}, pushes,
            [&](const Element &config) { sensor.pushConfig(config); }, width, timeoutMs, period);
    }
};

} // namespace

// Wide enough that a refill of every row, or every entry of a long list opened, held the window
// for seconds. Only the device's name changes from push to push: every other row stays the one
// already shown, and the long lists' entries stay closed (a row each, not one per attribute).
TEST_F(WideConfig, WindowKeepsAnsweringWhileAWideConfigurationIsPushedAgainAndAgain)
{
    constexpr int kElements = 3000;
    const WideFigures figures = pushWideConfiguration(kElements, kElements, 120000);
    expectLaidOutOncePerPush(figures);
    EXPECT_GT(figures.rows, 0);
    EXPECT_LT(figures.rows, kElements);
}

// A width well into what the library accepts: too long for every run, run by name
// (BZK_WIDE_ELEMENTS sets another width to look at).
TEST_F(WideConfig, DISABLED_ThirtyThousandElementsPushedAgainAndAgain)
{
    const int elements = qEnvironmentVariableIntValue("BZK_WIDE_ELEMENTS");
    const int width = elements > 0 ? elements : 30000;
    const WideFigures figures = pushWideConfiguration(width, width, 600000);
    expectLaidOutOncePerPush(figures);
    expectResidentWithin400MB(figures);
}

// A small configuration (two cameras, so that the camera list stays a list) shown on the Settings
// tab, then pushed wide (many routes and cameras, many
// LED boards): the shown tree grows by each new row, and is laid out for the
// push, not for every row it gains.
struct Growth {
    const char *name;
    int width;
    ConfigOf configOf;
    int mostRows; // long lists' entries closed, a row each
};

void PrintTo(const Growth &growth, std::ostream *out)
{
    *out << growth.name;
}

class ShownConfigGrows : public WideConfig, public ::testing::WithParamInterface<Growth>
{};

TEST_P(ShownConfigGrows, IsLaidOutOncePerPush)
{
    const WideFigures figures = pushWideConfiguration(8, GetParam().width, 120000, GetParam().configOf);
    expectLaidOutOncePerPush(figures);
    EXPECT_GT(figures.rows, GetParam().width / 3);
    EXPECT_LT(figures.rows, GetParam().mostRows);
}

const Growth kGrowths[] = {
    {"RoutesAndCameras", 3000, wideConfig, 3000},
    {"LedBoards", 2000, lightsConfig, 2000 + 10},
};

INSTANTIATE_TEST_SUITE_P(Pushed, ShownConfigGrows, ::testing::ValuesIn(kGrowths),
                         [](const ::testing::TestParamInfo<Growth> &info) { return std::string(info.param.name); });

// The same a second apart at the width a faulty sensor was seen to push, run by name
// (BZK_WIDE_ELEMENTS sets another width to look at).
TEST_F(WideConfig, DISABLED_ThirtyThousandElementsPushedToAShownTreeThatHeldFew)
{
    const int elements = qEnvironmentVariableIntValue("BZK_WIDE_ELEMENTS");
    const WideFigures figures =
        pushWideConfiguration(8, elements > 0 ? elements : 30000, 600000, wideConfig, std::chrono::seconds(1));
    expectLaidOutOncePerPush(figures);
    expectResidentWithin400MB(figures);
}
