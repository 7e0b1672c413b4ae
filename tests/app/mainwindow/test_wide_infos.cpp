// The window under a sensor whose information lists many cameras and which pushes it whole
// again, a few cameras changed: each push costs what changed, not the number of cameras.
#include "WidePushTest.h"

#include "Model.h"

namespace {

using fybsim::Element;
using fybsim::FybSensor;

// Four elements a camera (with its model, size, algorithms and current values), four besides;
// the serial number tells the pushes apart, and the push's number moves one camera in a
// thousand to another zoom.
Element wideInfos(int cameras, int push)
{
    Element list("cameras");
    for (int n = 0; n < cameras; ++n)
        list.add(Element("camera")
                     .set("id", std::to_string(n))
                     .set("cameraModel", "Pindrel3")
                     .set("size", "1920x1080")
                     .add(Element("enabledAlgorithms").add(Element("anpr").set("initialized", "1")))
                     .add(Element("currentValues").set("zoom", std::to_string(n % 1000 == 7 ? push : 0))));
    return Element("infos")
        .add(Element("sensor").set("serial", "push " + std::to_string(push)))
        .add(Element("anpr").set("version", "7.2"))
        .add(std::move(list));
}

class WideInfos : public WidePushTest
{
protected:
    // Connects to a sensor whose information lists that many cameras first, the Info tab open,
    // then has it push an information listing `cameras`, changed, kPushes times that far apart;
    // the longest answer of the window until the last is shown.
    WideFigures pushWideInformation(int first, int cameras, int timeoutMs, std::chrono::milliseconds period)
    {
        FybSensor sensor;
        sensor.setInfos(wideInfos(first, 0));
        std::vector<Element> pushes;
        for (int n = 1; n <= kPushes; ++n)
            pushes.push_back(wideInfos(cameras, n));
        return pushAgainAndAgain(
            sensor, {"widgetInformations", "Device", "Serial number", "Versions"}, pushes,
            [&](const Element &infos) {
                sensor.setInfos(infos);
                sensor.push(infos);
            },
            4 * cameras + 4, timeoutMs, period);
    }
};

} // namespace

// Enough cameras that a tree built anew on each push, with every camera's rows, held the window
// for a quarter of a second. Only the serial number and a camera's values change: every other row stays the
// one already shown, and the cameras stay closed (a row each, not one per attribute).
TEST_F(WideInfos, WindowKeepsAnsweringWhileAWideInformationIsPushedAgainAndAgain)
{
    constexpr int kCameras = 1000;
    // Each push apart from the next by more than the refresh delay, so that each is shown.
    const WideFigures figures =
        pushWideInformation(kCameras, kCameras, 120000, std::chrono::milliseconds(2 * Model::kRefreshDelayMs));
    expectLaidOutOncePerPush(figures);
    EXPECT_GT(figures.rows, kCameras);
    EXPECT_LT(figures.rows, 2 * kCameras);
}

// A second apart, as a faulty sensor was seen to push: too long for every run, run by name
// (BZK_WIDE_CAMERAS sets another number to look at).
TEST_F(WideInfos, DISABLED_FiveThousandCamerasPushedAgainAndAgain)
{
    const int cameras = qEnvironmentVariableIntValue("BZK_WIDE_CAMERAS");
    const int wide = cameras > 0 ? cameras : 5000;
    const WideFigures figures = pushWideInformation(wide, wide, 600000, std::chrono::seconds(1));
    expectLaidOutOncePerPush(figures);
    expectResidentWithin400MB(figures);
}

// A sensor that listed two cameras pushes an information listing many, as the window opens on
// the Info tab: the shown tree grows by each camera's row, and is laid out for the push, not for
// every row it gains.
TEST_F(WideInfos, AShownInformationThatGrowsIsLaidOutOncePerPush)
{
    const WideFigures figures =
        pushWideInformation(2, 1000, 120000, std::chrono::milliseconds(2 * Model::kRefreshDelayMs));
    expectLaidOutOncePerPush(figures);
    EXPECT_GT(figures.rows, 1000);
    EXPECT_LT(figures.rows, 2 * 1000);
}

// The same a second apart at the width a faulty sensor was seen to push, run by name
// (BZK_WIDE_CAMERAS sets another number to look at).
TEST_F(WideInfos, DISABLED_FiveThousandCamerasPushedToAShownTreeThatListedTwo)
{
    const int cameras = qEnvironmentVariableIntValue("BZK_WIDE_CAMERAS");
    const WideFigures figures = pushWideInformation(2, cameras > 0 ? cameras : 5000, 600000, std::chrono::seconds(1));
    expectLaidOutOncePerPush(figures);
    expectResidentWithin400MB(figures);
}
