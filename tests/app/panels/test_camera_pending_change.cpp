// The operator's second change on a camera control, still pending when the sensor's push comes:
// the push of the first change or a stale one of the value before it leaves the control alone,
// the second change is sent, the sensor ends on it and the control shows it. Controls the
// operator has not touched load the push as ever.
#include "CameraPanelTest.h"
#include "ConfigNode.h"
#include "ConfigRequest.h"
#include "KgvDevice.h"
#include "KgvSensor.h"
#include "KgvStreamPackets.h"
#include "LegacyTiming.h"
#include "MsgManager.h"
#include "OperatorSteps.h"

namespace {

using namespace camerapanel;
using operatorsteps::Way;

enum class Push {
    FirstStep, // the sensor's push of the first change, held until the second is pending
    Stale,     // the value before the first change, pushed once the first change's push is in
};

struct Steps {
    const char *name;
    int from, first, second;
};

// A step and a step back, and two steps the same way.
const Steps kSteps[] = {{"step and back", 1, 2, 1}, {"two steps", 0, 1, 2}};

struct OpticsControl {
    const char *slider;
    const char *attribute;
    Way way;
    // The attribute's text at each position; none: the position itself.
    QStringList texts;
};

// Until the page has reloaded a configuration the model kept after this was made.
struct Reloaded {
    Reloaded() : spy(Model::instance(), &Model::signalConfigReceived) {}
    bool wait()
    {
        return waitUntil([&] { return !spy.isEmpty(); });
    }
    QSignalSpy spy;
};

class CameraPendingChangeTest : public CameraPanelTest
{
protected:
    static QString textAt(const OpticsControl &control, int position)
    {
        return control.texts.isEmpty() ? QString::number(position + 50) : control.texts.value(position);
    }
    static int positionOf(const OpticsControl &control, int position)
    {
        return control.texts.isEmpty() ? position + 50 : position;
    }

    // The optics attribute of camera 0 as the sensor holds it now.
    QString held(const char *attribute) const
    {
        const fybsim::Element config = server.config();
        const fybsim::Element *camera = config.child("cameras") ? config.child("cameras")->child("camera") : nullptr;
        const fybsim::Element *optics = camera ? camera->child("optics") : nullptr;
        const std::string *value = optics ? optics->attribute(attribute) : nullptr;
        return value ? QString::fromStdString(*value) : QString();
    }

    void pushValue(const OpticsControl &control, int position)
    {
        const QByteArray text = textAt(control, position).toUtf8();
        ASSERT_NO_FATAL_FAILURE(pushConfig(opticsChange("0", {{control.attribute, text.constData()}})));
    }

    // The sensor's own change of the attribute: it holds the value, then pushes it.
    void sensorChanges(const OpticsControl &control, int position)
    {
        Element optics = fullOptics();
        optics.set(control.attribute, textAt(control, position).toStdString());
        server.setConfig(config({configuredCamera("0", optics)}));
        ASSERT_NO_FATAL_FAILURE(pushValue(control, position));
    }

    void run(const OpticsControl &control, const Steps &steps, Push push)
    {
        WidgetSlider *target = slider(control.slider);
        ASSERT_NE(target, nullptr);
        ASSERT_NO_FATAL_FAILURE(pushValue(control, steps.from));
        ASSERT_EQ(operatorsteps::shown(target), positionOf(control, steps.from));
        const fybsim::FybSensor::Mark since = server.mark();

        if (push == Push::FirstStep)
            server.queueReply(fybsim::Reply::ok().pushHeldUntilReleased());
        Reloaded firstLoaded;
        operatorsteps::step(target, control.way, positionOf(control, steps.first));
        operatorsteps::settleNow(target);
        ASSERT_TRUE(waitUntil([&] { return sentOptics(since).size() == 1; }));
        ASSERT_TRUE(waitUntil([] { return MsgManager::runningRequests() == 0; }));
        if (push == Push::Stale) {
            ASSERT_TRUE(firstLoaded.wait());
        }

        operatorsteps::step(target, control.way, positionOf(control, steps.second));
        if (push == Push::FirstStep) {
            Reloaded pushed;
            server.releaseHeld();
            ASSERT_TRUE(pushed.wait());
        } else {
            ASSERT_NO_FATAL_FAILURE(pushValue(control, steps.from));
        }
        EXPECT_EQ(operatorsteps::shown(target), positionOf(control, steps.second)) << "the push took the value away";

        Reloaded secondLoaded;
        operatorsteps::settleNow(target);
        ASSERT_TRUE(waitUntil([&] { return sentOptics(since).size() == 2; })) << "the second change was not sent";
        ASSERT_TRUE(secondLoaded.wait());
        EXPECT_EQ(held(control.attribute), textAt(control, steps.second));
        EXPECT_EQ(operatorsteps::shown(target), positionOf(control, steps.second));
    }
};

TEST_F(CameraPendingChangeTest, SecondChangeReachesTheSensorWhateverThePushBetween)
{
    ASSERT_NO_FATAL_FAILURE(
        start(infos({fullCapabilities("0", "Lumacam A")}), config({configuredCamera("0", fullOptics())})));
    const OpticsControl controls[] = {
        {"sliderZoom", "zoom", Way::Arrow, {}},
        {"sliderFocus", "focusIRCutOff", Way::Key, {}},
        {"sliderBrightness", "brightness", Way::Typed, {}},
        {"sliderSaturation", "saturation", Way::Drag, {}},
        {"sliderISO", "ISO", Way::Choice, {"100", "200", "400"}},
        {"sliderShutter", "shutter", Way::Choice, {"1/50", "1/100", "1/250"}},
    };
    for (const OpticsControl &control : controls) {
        for (const Steps &steps : kSteps) {
            for (const Push push : {Push::FirstStep, Push::Stale}) {
                SCOPED_TRACE(std::string(control.slider) + ", " + operatorsteps::wayName(control.way) + ", " +
                             steps.name + (push == Push::Stale ? ", stale push" : ", push of the first step"));
                ASSERT_NO_FATAL_FAILURE(run(control, steps, push));
            }
        }
    }
}

// While one control's change is pending, a push still loads the others; once the change is
// answered, the control itself shows what the sensor pushes.
TEST_F(CameraPendingChangeTest, PushLoadsTheControlsTheOperatorHasNotTouched)
{
    ASSERT_NO_FATAL_FAILURE(
        start(infos({fullCapabilities("0", "Lumacam A")}), config({configuredCamera("0", fullOptics())})));
    WidgetSlider *zoom = slider("sliderZoom");
    operatorsteps::step(zoom, Way::Arrow, 45);
    ASSERT_NO_FATAL_FAILURE(pushConfig(opticsChange("0", {{"zoom", "30"}, {"brightness", "77"}, {"ISO", "400"}})));
    EXPECT_EQ(operatorsteps::shown(zoom), 45);
    EXPECT_EQ(operatorsteps::shown(slider("sliderBrightness")), 77);
    EXPECT_EQ(shownText(slider("sliderISO")), "400");

    const fybsim::FybSensor::Mark since = server.mark();
    Reloaded answered;
    operatorsteps::settleNow(zoom);
    ASSERT_TRUE(answered.wait());
    EXPECT_EQ(sentOptics(since), QStringList{"0:zoom=45"});
    ASSERT_NO_FATAL_FAILURE(pushConfig(opticsChange("0", {{"zoom", "12"}})));
    EXPECT_EQ(operatorsteps::shown(zoom), 12);
    keepPicture(*panel, "camera-pending-change-loaded");
}

// The operator picks another camera while a change is pending: it goes to the camera it was made
// on, and the controls show the other camera's values.
TEST_F(CameraPendingChangeTest, PendingChangeGoesToTheCameraItWasMadeOn)
{
    Element otherOptics = fullOptics();
    otherOptics.set("zoom", "20");
    ASSERT_NO_FATAL_FAILURE(start(infos({fullCapabilities("0", "Lumacam A"), fullCapabilities("1", "Lumacam B")}),
                                  config({configuredCamera("0", fullOptics()), configuredCamera("1", otherOptics)})));
    WidgetSlider *zoom = slider("sliderZoom");
    const fybsim::FybSensor::Mark since = server.mark();
    operatorsteps::step(zoom, Way::Arrow, 45);
    Reloaded answered;
    cameraCombo()->setCurrentIndex(1);
    ASSERT_TRUE(answered.wait());
    EXPECT_EQ(sentOptics(since), QStringList{"0:zoom=45"});
    EXPECT_EQ(operatorsteps::shown(zoom), 20);
}

// The sensor's push while the operator holds a handle: the release sends the operator's value
// unless the sensor holds it, and a grab without a move leaves the control showing the push.
TEST_F(CameraPendingChangeTest, PushWhileTheHandleIsHeldIsWhatTheReleaseIsJudgedAgainst)
{
    ASSERT_NO_FATAL_FAILURE(
        start(infos({fullCapabilities("0", "Lumacam A")}), config({configuredCamera("0", fullOptics())})));
    const OpticsControl controls[] = {
        {"sliderZoom", "zoom", Way::Drag, {}},
        {"sliderISO", "ISO", Way::Drag, {"100", "200", "400"}},
    };
    const struct {
        const char *name;
        std::vector<int> path;
        bool sent;
    } cases[] = {{"no move", {}, false}, {"move and back", {1, 0}, true}};
    for (const OpticsControl &control : controls) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(control.slider) + ", " + c.name);
            WidgetSlider *target = slider(control.slider);
            ASSERT_NE(target, nullptr);
            ASSERT_NO_FATAL_FAILURE(pushValue(control, 0));
            const fybsim::FybSensor::Mark since = server.mark();
            target->setSettleInterval(operatorsteps::kHeldSettleMs);
            operatorsteps::handle(target)->setSliderDown(true);
            ASSERT_NO_FATAL_FAILURE(sensorChanges(control, 2));
            EXPECT_EQ(operatorsteps::shown(target), positionOf(control, 0)) << "the push moved the held handle";
            for (const int position : c.path)
                operatorsteps::handle(target)->setValue(positionOf(control, position));

            Reloaded answered;
            operatorsteps::handle(target)->setSliderDown(false);
            const int expected = c.sent ? 0 : 2;
            EXPECT_EQ(sentOptics(since), c.sent
                                             ? QStringList{"0:" + QString(control.attribute) + '=' + textAt(control, 0)}
                                             : QStringList{});
            if (c.sent) {
                ASSERT_TRUE(answered.wait());
            }
            EXPECT_EQ(held(control.attribute), textAt(control, expected));
            EXPECT_EQ(operatorsteps::shown(target), positionOf(control, expected));
        }
    }
}

struct LegacyBench {
    kgvsim::KgvSensor sensor;
    kgvsim::KgvDevice device{sensor};
    kgvsim::KgvClock clock{sensor, 0x20000};
};

// The same on a KGV sensor, reached through the bridge: it keeps the words it writes, and the
// sensor pushes its camera packet on the stream.
class CameraPendingChangeLegacyTest : public CameraPanelTest
{
protected:
    void TearDown() override
    {
        sensor().setLocked(false);
        CameraPanelTest::TearDown();
        legacy.reset();
    }

    void startLegacy()
    {
        legacy = std::make_unique<LegacyBench>();
        legacy->sensor.setGreeting(kgvsim::Port::Stream, kgvsim::streamConfiguration(stream));
        const QString options = QStringLiteral("timePort=%1;commandPort=%2")
                                    .arg(legacy->sensor.port(kgvsim::Port::Time))
                                    .arg(legacy->sensor.port(kgvsim::Port::Command));
        ASSERT_TRUE(sensor().connect("127.0.0.1", legacy->sensor.port(kgvsim::Port::Stream), options, false, false,
                                     false, {}, {}));
        ASSERT_TRUE(waitUntil([] { return sensor().isConnected() && sensor().detectedProtocol() == "KGV"; }));
        ASSERT_NO_FATAL_FAILURE(subscribeToPushes());
        ASSERT_TRUE(waitUntil([&] { return modelZoom() == int(stream.camera[0]) && model()->infos() != nullptr; }));
        model()->parseInfos();
        // The sensor takes optics changes only while locked.
        ASSERT_TRUE(ConfigRequest("lock").send(nullptr, "Lock"));
        sensor().setLocked(true);
        panel = std::make_unique<WidgetCameraSettings>();
        QObject::connect(model(), &Model::signalConfigReceived, panel.get(), &WidgetCameraSettings::loadConfig);
        panel->setEditable(true);
        panel->fillCameras();
        panel->loadConfig();
    }

    static std::optional<int> modelZoom()
    {
        return ConfigNode::root(model()->config()).child("cameras").child("camera").child("optics").number("zoom");
    }

    // The camera packet the sensor pushes after a change, holding that zoom.
    void pushCamera(std::uint32_t zoom)
    {
        std::array<std::uint32_t, 12> words = stream.camera;
        words[0] = zoom;
        // The display word changes at each push, so that the bridge always passes it on, also
        // when it knows the zoom already.
        words[7] = ++pushes % 2;
        ASSERT_EQ(legacy->sensor.send(
                      kgvsim::Port::Stream,
                      kgvsim::packet(0xAAD7, kgvsim::cameraPacketBlock(words, stream.synchro, stream.flip,
                                                                       stream.aeSpeed, stream.anpr.cameraWord))),
                  1u);
    }

    ShortLegacyTiming legacyTiming;
    kgvsim::StreamSetup stream;
    std::uint32_t pushes = 0;
    std::unique_ptr<LegacyBench> legacy;
};

TEST_F(CameraPendingChangeLegacyTest, SecondZoomStepReachesTheSensorWhateverThePushBetween)
{
    ASSERT_NO_FATAL_FAILURE(startLegacy());
    BoxRecorder boxes;
    WidgetSlider *zoom = slider("sliderZoom");
    ASSERT_FALSE(zoom->isHidden());
    const int base = int(stream.camera[0]);
    for (const Steps &steps : kSteps) {
        for (const Push push : {Push::FirstStep, Push::Stale}) {
            SCOPED_TRACE(std::string(steps.name) + (push == Push::Stale ? ", stale push" : ", push of the first step"));
            const int from = base + steps.from;
            const int first = base + steps.first;
            const int second = base + steps.second;
            ASSERT_NO_FATAL_FAILURE(pushCamera(std::uint32_t(from)));
            ASSERT_TRUE(waitUntil([&] { return modelZoom() == from && operatorsteps::shown(zoom) == from; }));

            operatorsteps::step(zoom, Way::Arrow, first);
            operatorsteps::settleNow(zoom);
            ASSERT_TRUE(waitUntil([&] { return legacy->device.camera()[0] == std::uint32_t(first); }))
                << boxes.boxes.value(0).text.toStdString() << boxes.boxes.value(0).details.toStdString();
            ASSERT_TRUE(waitUntil([] { return MsgManager::runningRequests() == 0; }));
            if (push == Push::Stale) {
                ASSERT_NO_FATAL_FAILURE(pushCamera(std::uint32_t(first)));
                // The operator steps from what the control shows, once it shows the push.
                ASSERT_TRUE(waitUntil([&] { return modelZoom() == first && operatorsteps::shown(zoom) == first; }));
            }

            operatorsteps::step(zoom, Way::Arrow, second);
            Reloaded pushed;
            ASSERT_NO_FATAL_FAILURE(pushCamera(std::uint32_t(push == Push::Stale ? from : first)));
            ASSERT_TRUE(pushed.wait());
            EXPECT_EQ(operatorsteps::shown(zoom), second) << "the push took the value away";

            operatorsteps::settleNow(zoom);
            ASSERT_TRUE(waitUntil([&] { return legacy->device.camera()[0] == std::uint32_t(second); }))
                << "the second step was not sent";
            ASSERT_TRUE(waitUntil([] { return MsgManager::runningRequests() == 0; }));
            ASSERT_NO_FATAL_FAILURE(pushCamera(std::uint32_t(second)));
            ASSERT_TRUE(waitUntil([&] { return modelZoom() == second; }));
            EXPECT_EQ(operatorsteps::shown(zoom), second);
        }
    }
}

} // namespace
