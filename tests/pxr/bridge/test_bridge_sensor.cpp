// A PXR handle bound to the test KGV sensor's stream port, end to end through the legacy
// library's own threads and waits: protocol "KGV", connection, trees and their changes,
// recognitions, speed, video and inputs from the receive queue, lock, unlock and getXSD, a
// dropped stream and its return, and an unbind that does not wait on a silent sensor.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "KgvDevice.h"
#include "KgvSensor.h"
#include "KgvStreamPackets.h"
#include "Lumatrek_Internal.h"
#include "PXRLT_Internal.h"
#include "PXR_Internal.h"

using namespace std::chrono_literals;
using kgvsim::Port;

namespace {

// Runs a real PXR handle against the simulated KGV sensor end to end, through the library's own
// threads, with waits that are reset to the library's values before each test. The fixture starts
// the library, then the simulated sensor, a device and a clock built on it, then the handle, whose
// connection-state callback records each change under the fixture mutex. bind gives the stream
// port a configuration greeting, then binds the handle to the stream port, passing the time and
// command ports as options. stateMark with waitState waits only for state changes after a mark,
// waitMessage takes messages by root name and keeps the others for later calls, and request sends
// a synchronous request and reduces the answer to its root name and status. TearDown prints the
// collected traces only when the test failed.
class BridgeOnKgvSensor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library's own waits, as in the program.
        LT_resetTiming();
        ASSERT_EQ(PXR_initLibrary(), 1);
        PXRSetTraceFunction(&BridgeOnKgvSensor::onTrace, this);
        sensor = std::make_unique<kgvsim::KgvSensor>();
        device = std::make_unique<kgvsim::KgvDevice>(*sensor);
        clock = std::make_unique<kgvsim::KgvClock>(*sensor, 0x20000);
        pxr = PXRCreate();
        ASSERT_NE(pxr, nullptr);
        PXRSetConnectionStateCallback2(pxr, &BridgeOnKgvSensor::onState, this);
    }
    void TearDown() override
    {
        // Messages still in the backlog belong to the fixture and are destroyed before the handle.
        for (PXRMsg *psMsg : backlog)
            PXRMsgDestroy(psMsg);
        PXRDestroy(pxr);
        // The trace hook is cleared before the traces are printed, so no library thread appends to
        // the vector while it is read.
        PXRSetTraceFunction(nullptr, nullptr);
        if (HasFailure()) {
            std::lock_guard lock(mutex);
            for (const std::string &line : traces)
                printf("  trace: %s\n", line.c_str());
        }
        // The clock and the device are built on *sensor, so they are released before it, and all
        // three only after PXRDestroy, while the handle's threads can still reach them.
        clock.reset();
        device.reset();
        sensor.reset();
        PXR_releaseLibrary();
    }

    void bind(const kgvsim::StreamSetup &setup)
    {
        sensor->setGreeting(Port::Stream, kgvsim::streamConfiguration(setup));
        // The handle dials only the stream port; the time and command ports reach it through the
        // options string, e.g. "timePort=1234;commandPort=1235".
        const std::string options = "timePort=" + std::to_string(sensor->port(Port::Time)) +
                                    ";commandPort=" + std::to_string(sensor->port(Port::Command));
        ASSERT_EQ(PXRBind(pxr, "127.0.0.1", sensor->port(Port::Stream), options.c_str()), 1);
    }
    size_t stateMark()
    {
        std::lock_guard lock(mutex);
        return states.size();
    }
    // Until the handle reports that state after the mark.
    bool waitState(size_t szMark, int bConnected, std::chrono::milliseconds timeout = 10s)
    {
        // The predicate scans every state recorded after the mark, so a change that happened
        // before the wait started still counts, and one recorded before the mark never does. It
        // returns false when the timeout passes first.
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] {
            for (size_t i = szMark; i < states.size(); ++i)
                if (states[i] == bConnected)
                    return true;
            return false;
        });
    }
    static int onTrace(PXR *, int, const char *pcszText, void *pUser)
    {
        auto *psTest = static_cast<BridgeOnKgvSensor *>(pUser);
        std::lock_guard lock(psTest->mutex);
        psTest->traces.emplace_back(pcszText);
        return 1;
    }
    static void onState(PXR *, int bConnected, uint32_t, void *pUser)
    {
        auto *psTest = static_cast<BridgeOnKgvSensor *>(pUser);
        std::lock_guard lock(psTest->mutex);
        psTest->states.push_back(bConnected);
        psTest->changed.notify_all();
    }
    // The next message of that root from the receive queue; the others on the way are kept
    // for later calls (frames come on the network thread, ahead of the records before them).
    PXRMsg *waitMessage(const char *pcszRoot, std::chrono::milliseconds timeout = 10s)
    {
        // Drains the queue into the backlog, takes the first message whose root matches, and
        // otherwise waits up to 200ms for a new message until the deadline passes. It returns null
        // on timeout, and the caller then owns the message it got.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            while (PXRMsg *psMsg = PXRPopMessage(pxr))
                backlog.push_back(psMsg);
            for (auto it = backlog.begin(); it != backlog.end(); ++it)
                if (PXRMsgStringEqual(PXRMsgElementName(PXRMsgChild(*it)), pcszRoot)) {
                    PXRMsg *psMsg = *it;
                    backlog.erase(it);
                    return psMsg;
                }
            if (std::chrono::steady_clock::now() >= deadline)
                return nullptr;
            PXRWaitForNewMessage(pxr, 200);
        }
    }
    std::string attribute(PXRMsg *psMsg, const char *pcszChild, const char *pcszName)
    {
        PXRMsgElement *psElement = PXRMsgChild(psMsg);
        if (pcszChild)
            psElement = PXRMsgElementFirstChild(psElement, pcszChild);
        const char *pcszValue = PXRMsgElementAttributeValue(psElement, pcszName);
        return pcszValue ? pcszValue : "<none>";
    }
    // The answer's root name and status.
    std::string request(const char *pcszRoot)
    {
        PXRMsg *psRequest = PXRMsgCreate();
        PXRLT_newRoot(psRequest, pcszRoot);
        PXRMsg *psAnswer = PXRSendRequest(pxr, psRequest, 5000);
        PXRMsgDestroy(psRequest);
        // A refused request gives "null " followed by the handle's last error, as "null Not
        // connected" in DroppedStreamDisconnectsAndComesBack.
        if (!psAnswer)
            return std::string("null ") + PXRGetLastError(pxr);
        const char *pcszStatus = PXRMsgElementAttributeValue(PXRMsgChild(psAnswer), "status");
        std::string text = std::string(PXRMsgElementName(PXRMsgChild(psAnswer))) + (pcszStatus ? " " : "") +
                           (pcszStatus ? pcszStatus : "");
        PXRMsgDestroy(psAnswer);
        return text;
    }
    // Asks asynchronously for info and configuration changes and camera 0's stream. The infos and
    // config messages waited for in ServesTheSensorThroughThePxrHandle follow from this.
    void subscribe()
    {
        PXRMsg *psMsg = PXRMsgCreate();
        PXRMsgElement *psRoot = PXRLT_newRoot(psMsg, "setEnableStreams");
        PXRMsgElementSetAttribute(psRoot, "infoChanges", "1");
        PXRMsgElementSetAttribute(psRoot, "configChanges", "1");
        PXRMsgElement *psCamera = PXRLT_addChild(PXRLT_addChild(psRoot, "cameras"), "camera");
        PXRMsgElementSetAttribute(psCamera, "id", "0");
        PXRMsgElementSetAttribute(psCamera, "enabled", "1");
        EXPECT_EQ(PXRSendAsynchronousMessage(pxr, psMsg), 1);
        PXRMsgDestroy(psMsg);
    }

    std::unique_ptr<kgvsim::KgvSensor> sensor;
    std::unique_ptr<kgvsim::KgvDevice> device;
    std::unique_ptr<kgvsim::KgvClock> clock;
    PXR *pxr = nullptr;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> states;
    std::vector<PXRMsg *> backlog;
    std::vector<std::string> traces;
};

TEST_F(BridgeOnKgvSensor, ServesTheSensorThroughThePxrHandle)
{
    const size_t szBound = stateMark();
    bind({});
    ASSERT_TRUE(waitState(szBound, 1)) << "never reported connected";
    EXPECT_STREQ(PXRGetDetectedProtocol(pxr), "KGV");

    subscribe();
    PXRMsg *psInfos = waitMessage("infos");
    ASSERT_NE(psInfos, nullptr);
    EXPECT_EQ(attribute(psInfos, "sensor", "firmwareVersion"), "6.2.0");
    PXRMsgDestroy(psInfos);
    PXRMsg *psConfig = waitMessage("config");
    ASSERT_NE(psConfig, nullptr);
    EXPECT_NE(PXRMsgElementFirstChild(PXRMsgChild(psConfig), "network"), nullptr);
    PXRMsgDestroy(psConfig);

    kgvsim::StreamSetup changed;
    changed.anpr.context = "NL";
    sensor->send(Port::Stream, kgvsim::configurationForm(changed));
    // Only the changed value is sent, so the config pushed here carries the new anpr context under
    // cameras/camera.
    PXRMsg *psDelta = waitMessage("config");
    ASSERT_NE(psDelta, nullptr);
    PXRMsgElement *psAnpr = PXRMsgElementFirstChild(
        PXRMsgElementFirstChild(PXRMsgElementFirstChild(PXRMsgChild(psDelta), "cameras"), "camera"), "anpr");
    EXPECT_STREQ(PXRMsgElementAttributeValue(psAnpr, "context"), "NL");
    PXRMsgDestroy(psDelta);

    // The four packets go in one write. Frames come on the network thread ahead of the records
    // before them, so waitMessage picks each kind by root name rather than relying on the order.
    sensor->send(Port::Stream, kgvsim::recognitionPacket({}) + kgvsim::speedPacket(72, 77, 0, 2, 0) +
                                   kgvsim::framePacket(kgvsim::fourcc("JPEG"), 0x20000, 1, 1, "frame") +
                                   kgvsim::inputPacket(0x20000, 1));
    PXRMsg *psDecision = waitMessage("anpr");
    ASSERT_NE(psDecision, nullptr);
    EXPECT_EQ(attribute(psDecision, "decision", "plate"), "AB123CD");
    PXRMsgDestroy(psDecision);
    PXRMsg *psSpeed = waitMessage("anpr");
    ASSERT_NE(psSpeed, nullptr);
    EXPECT_EQ(attribute(psSpeed, "speed", "instantSpeed_km_h"), "72");
    PXRMsgDestroy(psSpeed);
    PXRMsg *psVideo = waitMessage("video");
    ASSERT_NE(psVideo, nullptr);
    EXPECT_EQ(attribute(psVideo, nullptr, "codec"), "jpeg");
    PXRMsgDestroy(psVideo);
    PXRMsg *psInput = waitMessage("ioState");
    ASSERT_NE(psInput, nullptr);
    EXPECT_EQ(attribute(psInput, nullptr, "state"), "true");
    PXRMsgDestroy(psInput);

    EXPECT_EQ(request("getXSD"), "xsd");
    EXPECT_EQ(request("getInfos"), "infos");
    // reboot without the lock is refused with status failed.
    EXPECT_EQ(request("reboot"), "answer failed");
    EXPECT_EQ(request("lock"), "answer ok");
    // A second lock while locked still answers ok, yet the sensor must have accepted only one
    // command connection.
    EXPECT_EQ(request("lock"), "answer ok");
    EXPECT_EQ(sensor->acceptedCount(Port::Command), 1u) << "locked once";
    EXPECT_EQ(request("unlock"), "answer ok");
    // unlock closes the command connection; the sensor's open count on that port must fall to 0
    // within 5s.
    EXPECT_TRUE(sensor->waitForOpenCount(Port::Command, 0, 5s));
}

TEST_F(BridgeOnKgvSensor, DroppedStreamDisconnectsAndComesBack)
{
    // A refused connect is tried again soon.
    LT_timing()->u32ReconnectPauseMs = 100;
    const size_t szBound = stateMark();
    bind({});
    ASSERT_TRUE(waitState(szBound, 1));
    const size_t szDropped = stateMark();
    // The stream is made again at once: not listening, so that it cannot come back before the
    // request is refused.
    ASSERT_TRUE(sensor->setListening(Port::Stream, false));
    sensor->dropConnections(Port::Stream);
    ASSERT_TRUE(waitState(szDropped, 0)) << "the drop was not reported";
    // While disconnected, requests fail at once with "Not connected" instead of waiting.
    EXPECT_EQ(request("getInfos"), "null Not connected");
    ASSERT_TRUE(sensor->setListening(Port::Stream, true));
    ASSERT_TRUE(waitState(szDropped, 1)) << "did not come back";
    // Reported again only with the new connection's whole configuration.
    EXPECT_EQ(request("getConfig"), "config");
    PXRMsg *psRequest = PXRMsgCreate();
    PXRLT_newRoot(psRequest, "getConfig");
    PXRMsg *psConfig = PXRSendRequest(pxr, psRequest, 5000);
    PXRMsgDestroy(psRequest);
    ASSERT_NE(psConfig, nullptr);
    EXPECT_NE(PXRMsgElementFirstChild(PXRMsgChild(psConfig), "network"), nullptr);
    PXRMsgDestroy(psConfig);
}

TEST_F(BridgeOnKgvSensor, TooColdStatusOnTheSameStreamReportsConnectedAgain)
{
    const size_t szBound = stateMark();
    bind({});
    ASSERT_TRUE(waitState(szBound, 1));
    const size_t szCold = stateMark();
    // On the same stream, status 0x2001 makes the handle report disconnected and a later status
    // 0x1 makes it report connected again, with no new connection in between.
    sensor->send(Port::Stream, kgvsim::statusPacket(0x2001));
    ASSERT_TRUE(waitState(szCold, 0));
    const size_t szWarm = stateMark();
    sensor->send(Port::Stream, kgvsim::statusPacket(0x1));
    ASSERT_TRUE(waitState(szWarm, 1)) << "stayed disconnected after the status came back";
    EXPECT_EQ(request("getInfos"), "infos");
}

TEST_F(BridgeOnKgvSensor, UnbindDoesNotWaitOnASilentSensor)
{
    const size_t szBound = stateMark();
    bind({});
    ASSERT_TRUE(waitState(szBound, 1));
    // The 60s delay keeps the sensor silent, and PXRUnbind must still return well within the 10s
    // limit.
    clock->setDelay(60s);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PXRUnbind(pxr), 1);
    const auto took = std::chrono::steady_clock::now() - start;
    // About a second (the library's poll slice); far below its joins' limits, with room for a
    // loaded machine.
    EXPECT_LT(took, 10s);
}

} // namespace

namespace {

class BridgeLockOnKgvSensor : public BridgeOnKgvSensor
{
protected:
    // A sensor whose camera word is the same on both connections.
    void bindWithCamera(uint32_t u32CameraWord)
    {
        kgvsim::DeviceSetup deviceSetup;
        deviceSetup.anpr.cameraWord = u32CameraWord;
        device.reset();
        device = std::make_unique<kgvsim::KgvDevice>(*sensor, deviceSetup);
        kgvsim::StreamSetup setup;
        setup.anpr.cameraWord = u32CameraWord;
        const size_t szBound = stateMark();
        bind(setup);
        ASSERT_TRUE(waitState(szBound, 1));
    }
    std::vector<uint32_t> commandCodesSince(size_t szMark)
    {
        // Keeps only codes 0xFFF8 and 0xAAC1 from the command packets sent after the mark, in the
        // order they were sent.
        std::vector<uint32_t> codes;
        const auto all = sensor->packets(Port::Command);
        for (size_t i = szMark; i < all.size(); ++i)
            if (all[i].code == 0xFFF8 || all[i].code == 0xAAC1)
                codes.push_back(all[i].code);
        return codes;
    }
};

struct OpticsCase {
    uint32_t u32CameraWord;
    bool bOpticsChanged;
    std::vector<uint32_t> codes; // save focus, store
};

class BridgeOptics : public BridgeLockOnKgvSensor, public ::testing::WithParamInterface<OpticsCase>
{};

// Sets bOpticsChanged directly after lock, then checks that unlock sends the case's codes before
// the command connection closes and clears the flag in every case. With camera word 0x00200435
// both codes are sent, with 0x0020042F only 0xAAC1, and with the flag false neither.
TEST_P(BridgeOptics, ChangedOpticsAreStoredBeforeTheCommandConnectionCloses)
{
    bindWithCamera(GetParam().u32CameraWord);
    ASSERT_EQ(request("lock"), "answer ok");
    pxr->psBridge->bOpticsChanged = GetParam().bOpticsChanged;
    const size_t szMark = sensor->packets(Port::Command).size();
    EXPECT_EQ(request("unlock"), "answer ok");
    EXPECT_EQ(commandCodesSince(szMark), GetParam().codes);
    EXPECT_EQ(pxr->psBridge->bOpticsChanged, 0);
}

INSTANTIATE_TEST_SUITE_P(Cameras, BridgeOptics,
                         ::testing::Values(OpticsCase{0x00200435, true, {0xFFF8, 0xAAC1}},
                                           OpticsCase{0x0020042F, true, {0xAAC1}}, OpticsCase{0x00200435, false, {}}),
                         [](const auto &info) {
                             // The longest name, "Camera" + 8 hex digits + "Unchanged" + '\0', is
                             // 24 bytes, which fits in 32.
                             char name[32];
                             snprintf(name, sizeof name, "Camera%08X%s", unsigned(info.param.u32CameraWord),
                                      info.param.bOpticsChanged ? "Changed" : "Unchanged");
                             return std::string(name);
                         });

TEST_F(BridgeLockOnKgvSensor, LostCommandConnectionWhileLockedReportsDownThenBack)
{
    // An idle command connection notices its loss at its next keep-alive.
    LT_timing()->u32CommandKeepAliveMs = 300;
    bindWithCamera(0x0520042F);
    ASSERT_EQ(request("lock"), "answer ok");
    const size_t szDropped = stateMark();
    sensor->dropConnections(Port::Command);
    ASSERT_TRUE(waitState(szDropped, 0, 20s)) << "the lost command connection was not reported";
    // Both waits start from the same mark, so the drop and the return must each be reported once,
    // in that order, within 20s.
    ASSERT_TRUE(waitState(szDropped, 1, 20s)) << "not reported back once the command connection returned";
    // The lock survives the loss, so lock answers ok without opening a second command connection.
    EXPECT_EQ(request("lock"), "answer ok") << "still locked: no second connection";
    EXPECT_EQ(request("unlock"), "answer ok");
}

} // namespace
