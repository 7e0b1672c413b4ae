// The program's end, which waits for the handles it dropped: a legacy sensor that fell silent with
// its connections open (a pulled cable) after an optics change holds it only for a bounded time.
#include "SensorTestSupport.h"

#include "DroppedHandles.h"
#include "KgvDevice.h"
#include "KgvSensor.h"

#include <future>
#include <string>

namespace {

using kgvsim::Port;

// An ANPR sensor whose camera has an IR-cut filter, so that its focus is stored with the optics.
kgvsim::DeviceSetup irCutSensor()
{
    kgvsim::DeviceSetup setup;
    setup.form = kgvsim::Form::Anpr;
    setup.version.sensorCode = 0x2222;
    setup.version.protocol = {4, 11, 0};
    setup.version.firmware = {6, 2, 0};
    setup.board.kept = {0, 1};
    setup.board.sensorByte = 221;
    setup.anpr.cameraWord = 0x05200435;
    setup.focusValues = {21000, setup.camera[1]};
    return setup;
}

PXRMsgElement *child(PXRMsgElement *parent, const char *name)
{
    PXRMsgElement *element = PXRMsgElementCreate(name);
    PXRMsgElementAddChild(parent, element);
    return element;
}

// A request of that root alone.
PXRMsg *requestOf(const char *root)
{
    PXRMsg *request = PXRMsgCreate();
    PXRMsgSetChild(request, PXRMsgElementCreate(root));
    return request;
}

// A setConfig of the first camera's zoom.
PXRMsg *zoomRequest(const std::string &zoom)
{
    PXRMsg *request = requestOf("setConfig");
    PXRMsgElement *camera = child(child(child(PXRMsgChild(request), "config"), "cameras"), "camera");
    PXRMsgElementSetAttribute(camera, "id", "0");
    PXRMsgElementSetAttribute(child(camera, "optics"), "zoom", zoom.c_str());
    return request;
}

// "ok" when the sensor granted the request.
std::string statusOf(PXR *handle, PXRMsg *request)
{
    PXRMsg *answer = PXRSendRequest(handle, request, 10000);
    PXRMsgDestroy(request);
    const char *status = answer ? PXRMsgElementAttributeValue(PXRMsgChild(answer), "status") : nullptr;
    const std::string text = status ? status : "no answer";
    PXRMsgDestroy(answer);
    return text;
}

TEST_F(SensorTest, ALegacySensorFallenSilentAfterAnOpticsChangeHoldsTheEndForABoundedTime)
{
    const kgvsim::DeviceSetup setup = irCutSensor();
    kgvsim::KgvSensor server;
    kgvsim::KgvDevice device(server, setup);
    kgvsim::KgvClock clock(server, 0x20000);
    server.setGreeting(Port::Stream, device.streamConfiguration());
    const QString options =
        QStringLiteral("timePort=%1;commandPort=%2").arg(server.port(Port::Time)).arg(server.port(Port::Command));
    ASSERT_TRUE(sensor->connect("127.0.0.1", server.port(Port::Stream), options, false, false, false, {}, {}));
    ASSERT_TRUE(waitUntil([&] { return sensor->isConnected(); }));
    ASSERT_EQ(statusOf(sensor->handle(), requestOf("lock")), "ok");
    ASSERT_EQ(statusOf(sensor->handle(), zoomRequest(std::to_string(setup.camera[0] + 1))), "ok");
    server.setSilent(true);

    const auto mark = std::chrono::steady_clock::now();
    sensor->disconnect();
    std::future<void> ended = std::async(std::launch::async, [] { DroppedHandles::waitForAll(); });
    const bool inTime = ended.wait_for(6s) == std::future_status::ready;
    const auto elapsed = std::chrono::steady_clock::now() - mark;
    if (!inTime) {
        // The sensor back, so that a failure does not wait out the library's time-outs.
        server.setSilent(false);
        for (Port port : {Port::Stream, Port::Command, Port::Time})
            server.dropConnections(port);
    }
    ended.get();
    ASSERT_TRUE(inTime) << "the dropped handle outlasted the bound";
    EXPECT_LT(elapsed, 5s);
}

} // namespace
