// The program's end, which waits for the handles it dropped: after an optics change, a legacy
// sensor that answers has the optics stored, each command in its own time; one that fell silent
// with its connections open (a pulled cable), or lost, holds the end only for a bounded time.
#include "SensorTestSupport.h"

#include "DroppedHandles.h"
#include "KgvDevice.h"
#include "KgvSensor.h"
#include "KgvStoreCases.h"

#include <algorithm>
#include <future>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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

// A legacy sensor connected, locked and its zoom changed, so that the end stores the optics; the
// legacy traces are kept.
class LegacyEndTest : public SensorTest
{
protected:
    void SetUp() override
    {
        SensorTest::SetUp();
        PXRSetTraceFunction(&LegacyEndTest::onTrace, this);
        server.setGreeting(Port::Stream, device.streamConfiguration());
        const QString options =
            QStringLiteral("timePort=%1;commandPort=%2").arg(server.port(Port::Time)).arg(server.port(Port::Command));
        ASSERT_TRUE(sensor->connect("127.0.0.1", server.port(Port::Stream), options, false, false, false, {}, {}));
        ASSERT_TRUE(waitUntil([&] { return sensor->isConnected(); }));
        ASSERT_EQ(statusOf(sensor->handle(), requestOf("lock")), "ok");
        ASSERT_EQ(statusOf(sensor->handle(), zoomRequest(std::to_string(setup.camera[0] + 1))), "ok");
    }
    void TearDown() override
    {
        DroppedHandles::waitForAll();
        PXRSetTraceFunction(nullptr, nullptr);
        SensorTest::TearDown();
    }

    // Disconnects and waits at most the limit for the dropped handle; one still going then is
    // ended by the sensor back and its connections closed, so that a failure does not wait out the
    // library's time-outs.
    void endWithin(std::chrono::milliseconds limit)
    {
        commandMark = server.packets(Port::Command).size();
        const auto mark = std::chrono::steady_clock::now();
        sensor->disconnect();
        disconnecting = std::chrono::steady_clock::now() - mark;
        std::future<void> ended = std::async(std::launch::async, [] { DroppedHandles::waitForAll(); });
        inTime = ended.wait_for(limit) == std::future_status::ready;
        elapsed = std::chrono::steady_clock::now() - mark;
        if (!inTime) {
            server.setSilent(false);
            device.clearScripts();
            for (Port port : {Port::Stream, Port::Command, Port::Time})
                server.dropConnections(port);
        }
        ended.get();
    }
    // The command codes the sensor received since the end began, keep-alives left out.
    std::vector<uint32_t> sentSinceTheEnd() const
    {
        std::vector<uint32_t> codes;
        const std::vector<kgvsim::Packet> packets = server.packets(Port::Command);
        for (size_t i = commandMark; i < packets.size(); ++i)
            if (packets[i].code != kgvsim::kKeepAlive)
                codes.push_back(packets[i].code);
        return codes;
    }
    bool traced(const std::string &text)
    {
        const std::lock_guard<std::mutex> lock(traceMutex);
        return std::any_of(traces.begin(), traces.end(),
                           [&](const std::string &line) { return line.find(text) != std::string::npos; });
    }

    static int onTrace(PXR *, int, const char *text, void *user)
    {
        auto *test = static_cast<LegacyEndTest *>(user);
        const std::lock_guard<std::mutex> lock(test->traceMutex);
        test->traces.emplace_back(text ? text : "");
        return 1;
    }

    const kgvsim::DeviceSetup setup = irCutSensor();
    kgvsim::KgvSensor server;
    kgvsim::KgvDevice device{server, setup};
    kgvsim::KgvClock clock{server, 0x20000};
    size_t commandMark = 0;
    bool inTime = false;
    std::chrono::steady_clock::duration disconnecting{}, elapsed{};
    std::mutex traceMutex;
    std::vector<std::string> traces;
};

TEST_F(LegacyEndTest, ALegacySensorFallenSilentAfterAnOpticsChangeHoldsTheEndForABoundedTime)
{
    server.setSilent(true);
    endWithin(6s);
    ASSERT_TRUE(inTime) << "the dropped handle outlasted the bound";
    EXPECT_LT(elapsed, 5s);
    EXPECT_TRUE(traced("Storing camera optics FAILED"));
}

class LegacyEndStoreTest : public LegacyEndTest, public ::testing::WithParamInterface<kgvsim::StoreCase>
{};

// A sensor that answers gets its optics stored before the end, each command within its own
// allowance, and the disconnection does not wait for it; silence ends the store within the bound
// the end allows, and a lost sensor is not waited for.
TEST_P(LegacyEndStoreTest, TheEndStoresTheOpticsOfASensorThatAnswersAndWaitsForNoSilentOne)
{
    const kgvsim::StoreCase &c = GetParam();
    c.script(device);
    if (c.closed) {
        for (Port port : {Port::Stream, Port::Command, Port::Time}) {
            server.setRefuseConnections(port, true);
            server.dropConnections(port);
        }
        ASSERT_TRUE(waitUntil([&] { return !sensor->isConnected(); })) << "the loss of the sensor was not reported";
    }
    const std::chrono::milliseconds bound = c.bound();
    endWithin(bound + 2s);
    EXPECT_LT(disconnecting, 500ms) << "the disconnection waited for the store";
    ASSERT_TRUE(inTime) << "the dropped handle outlasted its bound";
    EXPECT_LT(elapsed, bound);
    EXPECT_EQ(sentSinceTheEnd(), c.codesSent());
    if (c.answeredAfter) {
        EXPECT_GE(elapsed, 3 * *c.answeredAfter) << "every answer was waited for";
        EXPECT_FALSE(traced("FAILED"));
    } else {
        EXPECT_TRUE(traced("Storing camera optics FAILED"));
    }
}

INSTANTIATE_TEST_SUITE_P(Sensors, LegacyEndStoreTest, ::testing::ValuesIn(kgvsim::kStoreCases),
                         [](const ::testing::TestParamInfo<kgvsim::StoreCase> &info) { return info.param.name; });

} // namespace
