// The clock of the time connection: the sample filter and the round-trip steps, the
// conversions across the wraps of both clocks, the time thread against the test sensor's
// clock, and the reboot through the time socket.
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

#include "KgvDevice.h"
#include "KgvSensor.h"
#include "LegacyTestSupport.h"
#include "SA_Internal.h"
#include "WaitQueueInternal.h"
#include "Lumatrek_Channel.h"
#include "Lumatrek_CommandSet.h"
#include "Lumatrek_Clock.h"

using namespace kgvsim;

namespace {

// One filter case: the five round trips, then the expected average and the index of the chosen
// sample.
struct FilterCase {
    const char *pcszName;
    uint32_t au32RoundTrips[LT_TIME_SAMPLES];
    uint32_t u32Average, u32Index;
};

// The expected average is the truncated mean of the three middle round trips, and the index is
// that of a sample nearest it. First case: sorted 3, 9, 10, 12, 40; the middle sum 31 / 3 gives
// 10, which is the sample at index 4. In the last case the middle sum 3 + 0x80000000 + 0xFFFFFFF0
// wraps to 0x7FFFFFF3, whose third is 0x2AAAAAA6.
const FilterCase kFilterCases[] = {
    {"lowest second, highest third", {12, 3, 40, 9, 10}, 10, 4},
    {"all equal", {7, 7, 7, 7, 7}, 7, 1},
    {"first nearest kept on ties", {5, 9, 5, 9, 5}, 6, 2},
    {"descending", {50, 40, 30, 20, 10}, 30, 2},
    {"highest first", {90, 10, 20, 30, 40}, 30, 3},
    {"lowest last", {20, 30, 40, 50, 1}, 30, 1},
    {"sum wraps as unsigned", {0xFFFFFFF0u, 0xFFFFFFF1u, 2, 0x80000000u, 3}, 0x2AAAAAA6u, 4},
};

class TimeTest : public LumatrekTest
{
protected:
    void TearDown() override
    {
        // The handle is destroyed before the clock and sensor it connects to are reset. The tick
        // offset goes back to 0 so later tests read the unshifted tick.
        LumatrekDestroy(&handle);
        clock.reset();
        sensor.reset();
        SA_SetTickOffsetForTest(0);
        LumatrekTest::TearDown();
    }
    // A handle with a stream (not started) and a time socket on the test sensor's clock.
    void start(uint32_t u32SensorStart, std::chrono::milliseconds delay = 0ms,
               std::vector<KgvClock::TimeAnswer> script = {})
    {
        // The clock serves the sensor's time port starting from u32SensorStart, answering after
        // the delay and following the script. The address text points the handle's time connection
        // at that port.
        sensor = std::make_unique<KgvSensor>();
        clock = std::make_unique<KgvClock>(*sensor, u32SensorStart);
        clock->setDelay(delay);
        clock->script(std::move(script));
        const std::string text = "127.0.0.1:0,0," + std::to_string(sensor->port(Port::Time));
        handle = create(text.c_str(), LT_CREATE_STREAM | LT_CREATE_TIME);
        ASSERT_NE(handle, nullptr);
    }
    bool clockValid()
    {
        return pollUntil([&] { return SA_AtomicLoad(&handle->bClockValid) == 1; });
    }
    uint32_t timeSocket()
    {
        LumatrekConnectionState sState{};
        LumatrekGetState(handle, &sState);
        return sState.u32TimeSocket;
    }
    void setReference(uint32_t u32Send, uint32_t u32Sensor, uint32_t u32RoundTrip)
    {
        // The three reference words are written under LT_MUTEX_TIME_SYNC so a conversion never
        // sees a half-updated reference.
        LT_lock(handle, LT_MUTEX_TIME_SYNC);
        handle->u32ReferenceSendTick = u32Send;
        handle->u32ReferenceSensorTime = u32Sensor;
        handle->u32ReferenceRoundTrip = u32RoundTrip;
        LT_unlock(handle, LT_MUTEX_TIME_SYNC);
    }
    uint32_t roundTrip()
    {
        LT_lock(handle, LT_MUTEX_TIME_SYNC);
        const uint32_t u32RoundTrip = handle->u32ReferenceRoundTrip;
        LT_unlock(handle, LT_MUTEX_TIME_SYNC);
        return u32RoundTrip;
    }
    // How far the mapped sensor clock is from the local tick now.
    int32_t mappingError()
    {
        const uint32_t u32Local = SA_GetTickMs();
        return SA_DiffTime(u32Local, SensorTimeToLocal(handle, clock->now()));
    }

    std::unique_ptr<KgvSensor> sensor;
    std::unique_ptr<KgvClock> clock;
    LumatrekHandle *handle = nullptr;
};

} // namespace

TEST(TimeFilter, ChoosesTheSampleNearestTheAverageOfTheMiddleRoundTrips)
{
    for (const FilterCase &sCase : kFilterCases) {
        LT_TimeSample asSamples[LT_TIME_SAMPLES];
        for (uint32_t i = 0; i < LT_TIME_SAMPLES; i++)
            asSamples[i] = {1000 + i, 5000 + i, sCase.au32RoundTrips[i]};
        uint32_t u32Average = 0, u32Index = 99;
        SelectTimeSample(asSamples, &u32Average, &u32Index);
        EXPECT_EQ(u32Average, sCase.u32Average) << sCase.pcszName;
        EXPECT_EQ(u32Index, sCase.u32Index) << sCase.pcszName;
    }
}

TEST(TimeFilter, TheStoredRoundTripMovesOneStepTowardsItsTarget)
{
    const struct {
        uint32_t u32Stored, u32Target, u32Next;
    } kSteps[] = {{30, 12, 20}, {30, 25, 29}, {30, 30, 30}, {5, 30, 15}, {5, 8, 6}, {11, 0, 1}, {10, 0, 9}};
    for (const auto &sStep : kSteps)
        EXPECT_EQ(LT_stepRoundTrip(sStep.u32Stored, sStep.u32Target), sStep.u32Next)
            << sStep.u32Stored << " towards " << sStep.u32Target;
}

TEST_F(TimeTest, ConversionsHoldAcrossTheWrapOfEitherClock)
{
    handle = create("127.0.0.1:0,0,0", LT_CREATE_STREAM);
    ASSERT_NE(handle, nullptr);
    // Before any reference is set, both conversions return the value itself.
    EXPECT_EQ(SensorTimeToLocal(handle, 1234), 1234u) << "no reference yet: the value itself";
    EXPECT_EQ(LocalTimeToSensor(handle, 1234), 1234u);
    // The local time is the reference send tick, plus the sensor time's distance from the
    // reference sensor time, plus the round trip: 0xFFFFFF00 + (0x180 − 0x100) + 10 = 0xFFFFFF8A.
    // The reverse adds the round trip again: 0x100 + 0x8A + 10 = 0x194, which is 0x180 + 20.
    const struct {
        uint32_t u32Send, u32Sensor, u32RoundTrip, u32SensorTime, u32Local;
    } kCases[] = {
        {0xFFFFFF00u, 0x00000100u, 10, 0x00000180u, 0xFFFFFF8Au}, // local clock wraps later
        {0xFFFFFF00u, 0x00000100u, 10, 0x00000300u, 0x0000010Au}, // past the local wrap
        {0x00000100u, 0xFFFFFF00u, 4, 0x00000010u, 0x00000214u},  // past the sensor wrap
        {0x80000000u, 0x7FFFFFFFu, 0, 0x80000000u, 0x80000001u},
    };
    for (const auto &sCase : kCases) {
        setReference(sCase.u32Send, sCase.u32Sensor, sCase.u32RoundTrip);
        EXPECT_EQ(SensorTimeToLocal(handle, sCase.u32SensorTime), sCase.u32Local);
        EXPECT_EQ(LocalTimeToSensor(handle, sCase.u32Local), sCase.u32SensorTime + 2 * sCase.u32RoundTrip)
            << "both ways add the round trip";
    }
}

TEST_F(TimeTest, TheMonotonicConversionNeverGoesBackEvenAcrossTheWrap)
{
    handle = create("127.0.0.1:0,0,0", LT_CREATE_STREAM);
    ASSERT_NE(handle, nullptr);
    // With send tick 0xFFFFFF00 and no round trip, 0xF0 maps to 0xFFFFFFF0. 0x80 maps earlier, so
    // the previous result is returned. 0x110 maps past the wrap to 0x10, which counts as later.
    setReference(0xFFFFFF00u, 0, 0);
    EXPECT_EQ(SensorTimeToLocalMonotonic(handle, 0xF0), 0xFFFFFFF0u);
    EXPECT_EQ(SensorTimeToLocalMonotonic(handle, 0x80), 0xFFFFFFF0u) << "earlier: the previous result";
    EXPECT_EQ(SensorTimeToLocalMonotonic(handle, 0x110), 0x10u) << "later, past the wrap";
    EXPECT_EQ(SensorTimeToLocalMonotonic(handle, 0x100), 0x10u);
}

TEST_F(TimeTest, TheSensorClockStaysMappedWhileBothClocksWrap)
{
    // The offset is cleared first so SA_GetTickMs reads the unshifted tick, then set so the local
    // tick starts 400 ms before its wrap. The sensor clock starts 512 ms before its own wrap, at
    // 0xFFFFFE00.
    SA_SetTickOffsetForTest(0);
    SA_SetTickOffsetForTest(0u - 400u - SA_GetTickMs());
    start(0xFFFFFE00u);
    ASSERT_TRUE(clockValid());
    EXPECT_EQ(timeSocket(), uint32_t(LT_SOCKET_CONNECTED));
    EXPECT_LE(std::abs(mappingError()), 1000);
    // Each clock is back in the lower half once it has wrapped; the mapping is checked again after
    // two more samples.
    ASSERT_TRUE(pollUntil([&] { return SA_GetTickMs() < 0x80000000u && clock->now() < 0x80000000u; }))
        << "both clocks wrapped";
    const size_t szRequests = clock->requests();
    ASSERT_TRUE(pollUntil([&] { return clock->requests() >= szRequests + 2; })) << "samples go on after the wraps";
    EXPECT_LE(std::abs(mappingError()), 1000) << "a wrap would put it 2^32 ms away";
    EXPECT_EQ(sensor->connectionCount(Port::Time), 1u);
}

TEST_F(TimeTest, TheRoundTripFollowsTheSensorsDelayInSteps)
{
    // With the sensor delaying 100 ms, the first round trip is at least 100. Once the delay drops
    // to 20 ms, the gap exceeds 10, so the stored value moves by one 10 ms step.
    start(1000, 100ms);
    ASSERT_TRUE(clockValid());
    const uint32_t u32First = roundTrip();
    EXPECT_GE(u32First, 100u) << "the first sample is the reference as it came";
    clock->setDelay(20ms);
    ASSERT_TRUE(pollUntil([&] { return roundTrip() < u32First; }, 10s)) << "moved after five samples";
    const uint32_t u32Stepped = roundTrip();
    EXPECT_EQ(u32First - u32Stepped, 10u) << "far from the target: a step of 10 ms";
}

TEST_F(TimeTest, AReplyCutAcrossReadSlicesKeepsItsFraming)
{
    start(5000);
    ASSERT_TRUE(clockValid());
    // Each reply stops after three header bytes for longer than a read slice.
    clock->script(
        {{KgvClock::Kind::Split, 120ms, 3}, {KgvClock::Kind::Split, 120ms, 5}, {KgvClock::Kind::Split, 120ms, 9}});
    // Five further requests, all on the single connection, show that each interrupted reply was
    // framed correctly.
    const size_t szRequests = clock->requests();
    ASSERT_TRUE(pollUntil([&] { return clock->requests() >= szRequests + 5; }));
    EXPECT_EQ(sensor->connectionCount(Port::Time), 1u) << "no reply was misread";
    EXPECT_LE(std::abs(mappingError()), 1000);
}

TEST_F(TimeTest, ABadOrMissingReplyMakesANewConnection)
{
    // Three reply slices shorten the wait, so silence and drops are noticed sooner. Each kind must
    // bring one more connection than the one that took the scripted answer.
    LT_timing()->u32TimeReplySlices = 3;
    const KgvClock::Kind kKinds[] = {KgvClock::Kind::WrongCode, KgvClock::Kind::WrongLength, KgvClock::Kind::Silence,
                                     KgvClock::Kind::Drop};
    start(5000);
    ASSERT_TRUE(clockValid());
    for (KgvClock::Kind eKind : kKinds) {
        // Counted from the connection that took the answer: on a loaded machine a reply can
        // outlast the short wait, and the request left on the old connection takes it.
        const size_t szMark = clock->scriptedConnections().size();
        clock->script({{eKind, 0ms, 3}});
        size_t szOn = 0;
        ASSERT_TRUE(pollUntil([&] {
            const std::vector<size_t> taken = clock->scriptedConnections();
            szOn = taken.size() > szMark ? taken.back() : 0;
            return szOn != 0;
        })) << int(eKind);
        EXPECT_TRUE(sensor->waitForConnections(Port::Time, szOn + 1, 5s)) << int(eKind) << " on connection " << szOn;
        ASSERT_TRUE(clockValid());
    }
}

TEST_F(TimeTest, ARebootFallsBackToTheTimeSocket)
{
    start(5000);
    ASSERT_TRUE(clockValid());
    ASSERT_EQ(timeSocket(), uint32_t(LT_SOCKET_CONNECTED));
    // The reboot goes out on the time socket, where the clock counts one reboot and receives
    // kRebooting with no payload.
    EXPECT_EQ(LumatrekReboot(handle), 0);
    EXPECT_EQ(clock->reboots(), 1u);
    auto reboot = sensor->waitForPacket(Port::Time, kRebooting, 1s);
    ASSERT_TRUE(reboot);
    EXPECT_TRUE(reboot->payload.empty());
    EXPECT_TRUE(reported().empty()) << "the failure on the command connection is not reported";

    LumatrekErrorInfo sError;
    LT_initError(&sError, "test", 1);
    const uint8_t u8Data = 1;
    // The reboot command takes no data, so one byte is refused as an invalid argument; command 7
    // is not supported.
    EXPECT_EQ(SendTimeCommand(handle, &sError, LT_TIME_CMD_REBOOT, 1, &u8Data, 0, nullptr), LT_STATUS_INVALIDARGUMENT);
    EXPECT_EQ(SendTimeCommand(handle, &sError, 7, 0, nullptr, 0, nullptr), LT_STATUS_NOTSUPPORTED);
}

TEST_F(TimeTest, ATimeCommandWhileTheTimeSocketIsDownIsAnsweredAtOnce)
{
    sensor = std::make_unique<KgvSensor>();
    // With the time port not listening, the reboot returns LT_STATUS_DISCONNECTED without waiting
    // and reports -219 from LumatrekReboot.
    sensor->setListening(Port::Time, false);
    const std::string text = "127.0.0.1:0,0," + std::to_string(sensor->port(Port::Time));
    handle = create(text.c_str(), LT_CREATE_STREAM | LT_CREATE_TIME);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(LumatrekReboot(handle), LT_STATUS_DISCONNECTED);
    EXPECT_EQ(reported().back().i32Code, -219);
    EXPECT_EQ(reported().back().text, "Time socket disconnected");
    EXPECT_EQ(reported().back().function, "LumatrekReboot");
}

TEST_F(TimeTest, RequestsStillQueuedAtDestructionAreAnsweredAsClosing)
{
    // Silence keeps the time thread waiting for its reply, so a reboot request submitted now stays
    // in the queue.
    start(5000, 0ms, {{KgvClock::Kind::Silence, 0ms, 3}});
    ASSERT_TRUE(sensor->waitForPacket(Port::Time, kTimeCode, 5s)) << "the thread waits for its reply";
    LumatrekErrorInfo sError;
    LT_initError(&sError, "test", 1);
    LumatrekCommandRequest sRequest;
    InitCommandRequest(&sRequest, &sError, LT_TIME_CMD_REBOOT, 0, nullptr, 0, nullptr, 0);
    // The hook is a captureless lambda, so it reaches the promise through a static pointer; it
    // fires once the request is queued.
    static std::promise<void> *s_psQueued;
    std::promise<void> queued;
    s_psQueued = &queued;
    SA_SetWaitQueueSentHookForTest([](void *) { s_psQueued->set_value(); });
    auto sent = std::async(std::launch::async, [&] {
        return LT_submitRequest(handle, handle->psTimeCommandQueue, &sRequest, SA_INFINITE);
    });
    ASSERT_EQ(queued.get_future().wait_for(5s), std::future_status::ready);
    SA_SetWaitQueueSentHookForTest(nullptr);
    // Destroying the handle ends the blocked submit with SA_OK and leaves the request's status at
    // LT_STATUS_CLOSING.
    LumatrekDestroy(&handle);
    ASSERT_EQ(sent.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(sent.get(), SA_OK);
    EXPECT_EQ(sRequest.i32Status, LT_STATUS_CLOSING);
}
