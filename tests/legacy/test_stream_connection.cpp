// A light stream handle on the test sensor's stream port: connection and subscription,
// configuration pushed on every connection, frames, stream commands, pause across
// reconnections, keep-alives, and the faults a sensor can make.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "KgvBlocks.h"
#include "KgvDevice.h"
#include "KgvSensor.h"
#include "LegacyTestSupport.h"
#include "Lumatrek_Channel.h"
#include "Lumatrek_Stream.h"

using kgvsim::Block;
using kgvsim::fourcc;
using kgvsim::packet;
using kgvsim::Port;

namespace {

// What the handle's threads delivered; every field is written and read under m.
struct Delivered {
    std::mutex m;
    std::vector<uint32_t> configTypes;
    std::vector<uint32_t> eventTypes;
    std::vector<uint32_t> frameConnections;
    std::vector<std::string> frames;
};

void onConfig(LumatrekHandle *, LumatrekConfigRecord *psRecord, void *pUser)
{
    auto *d = static_cast<Delivered *>(pUser);
    std::lock_guard lock(d->m);
    d->configTypes.push_back(psRecord->u32Type);
}
// Records the event type, then frees the event outside the lock, because the callback is handed
// the event to release itself.
void onEvent(LumatrekHandle *, LumatrekEvent *psEvent, void *pUser)
{
    auto *d = static_cast<Delivered *>(pUser);
    {
        std::lock_guard lock(d->m);
        d->eventTypes.push_back(psEvent->u32Type);
    }
    LumatrekReleaseEvent(&psEvent);
}
// Keeps the connection number, used to check numbering after a reconnection, and copies the frame
// bytes into the record.
void onFrame(LumatrekHandle *, uint32_t, uint32_t u32Connection, uint32_t, uint32_t, uint32_t, uint32_t u32Size,
             const uint8_t *pu8Frame, void *pUser)
{
    auto *d = static_cast<Delivered *>(pUser);
    std::lock_guard lock(d->m);
    d->frameConnections.push_back(u32Connection);
    d->frames.emplace_back(reinterpret_cast<const char *>(pu8Frame), u32Size);
}

// What the sensor pushes on every stream connection: its version, its configuration, the end mark.
std::string streamGreeting()
{
    // Version, video configuration, measures and an end mark; the config callback reports them in
    // order as types 3, 4, 8 and LUMATREK_CONFIG_END.
    return packet(274, kgvsim::versionBlock({})) + packet(43693, kgvsim::videoBlock({})) +
           packet(43747, kgvsim::measuresBlock({1, 2, 3, 4}, 20)) + packet(21862);
}

std::string frame(const std::string &bytes)
{
    // A JPEG packet with a 12-byte block holding 1234, 1 and 1 ahead of the bytes. The frame
    // callback receives only the bytes, so frame("first") arrives as "first".
    return packet(fourcc("JPEG"), std::string(Block(12).u32(0, 1234).u32(4, 1).u32(8, 1)) + bytes);
}

} // namespace

class StreamConnectionTest : public LumatrekTest
{
protected:
    // A 40 ms reconnect pause keeps reconnection tests short. A 10 s keep-alive keeps keep-alive
    // packets out of tests that do not lower it.
    void SetUp() override
    {
        LumatrekTest::SetUp();
        LT_Timing *psTiming = LT_timing();
        psTiming->u32ReconnectPauseMs = 40;
        psTiming->u32TransferTimeoutMs = 3000;
        psTiming->u32StreamKeepAliveMs = 10000;
        sensor = std::make_unique<kgvsim::KgvSensor>();
        sensor->setGreeting(Port::Stream, streamGreeting());
    }
    void TearDown() override
    {
        // The handle goes before the sensor; it may already be null after a test destroyed it.
        LumatrekDestroy(&handle);
        sensor.reset();
        LumatrekTest::TearDown();
    }
    // The callbacks are in place before the sensor accepts, so that they see its first bytes.
    void start(bool bListen = true)
    {
        // The sensor stops accepting until all three callbacks are added; start(false) leaves it
        // closed so the handle runs unconnected.
        ASSERT_TRUE(sensor->setListening(Port::Stream, false));
        handle = LumatrekCreateLightStream(sensor->connectionText().c_str(), 1, 0, &LumatrekTest::onState, this,
                                           &LumatrekTest::onError, this);
        ASSERT_NE(handle, nullptr);
        ASSERT_TRUE(LumatrekAddConfigCallback(handle, &onConfig, &delivered));
        ASSERT_TRUE(LumatrekAddEventCallback(handle, &onEvent, &delivered));
        ASSERT_TRUE(LumatrekAddXpegCallback(handle, &onFrame, &delivered));
        if (bListen) {
            ASSERT_TRUE(sensor->setListening(Port::Stream, true));
        }
    }
    bool streamState(uint32_t u32Value)
    {
        // True once the latest state report shows the stream socket at u32Value, within 5 s.
        return waitFor(5s, [&] { return !states.empty() && states.back().u32StreamSocket == u32Value; });
    }
    template <typename Pred>
    bool waitDelivered(Pred pred)
    {
        // Deliveries come from the handle's threads; poll their record.
        return pollUntil([&] {
            std::lock_guard lock(delivered.m);
            return pred();
        });
    }
    size_t countOf(const std::vector<uint32_t> &values, uint32_t u32Value)
    {
        return size_t(std::count(values.begin(), values.end(), u32Value));
    }

    std::unique_ptr<kgvsim::KgvSensor> sensor;
    LumatrekHandle *handle = nullptr;
    Delivered delivered;
};

TEST_F(StreamConnectionTest, SubscribesAfterTheVersionAndDeliversThePushedConfiguration)
{
    start();
    // Both the subscription start and the mask reach the sensor, and the mask carries
    // LT_STREAM_MASK.
    const auto start = sensor->waitForPacket(Port::Stream, LT_STREAM_START, 5s);
    const auto mask = sensor->waitForPacket(Port::Stream, LT_STREAM_SET_MASK, 5s);
    ASSERT_TRUE(start && mask);
    EXPECT_EQ(kgvsim::readU32(mask->payload, 0), LT_STREAM_MASK);
    EXPECT_TRUE(waitDelivered([&] { return countOf(delivered.configTypes, LUMATREK_CONFIG_END) == 1; }));
    std::lock_guard lock(delivered.m);
    // One end mark has come, so the whole pushed configuration is in, and in order.
    EXPECT_EQ(delivered.configTypes, (std::vector<uint32_t>{3, 4, 8, LUMATREK_CONFIG_END}));
}

TEST_F(StreamConnectionTest, HeaderSplitAcrossPollsKeepsTheStreamInStep)
{
    start();
    ASSERT_TRUE(streamState(LT_SOCKET_CONNECTED));
    ASSERT_TRUE(sensor->waitForPacket(Port::Stream, LT_STREAM_SET_MASK, 5s));
    // The pause is longer than the header poll: the first three bytes wait alone.
    const std::string bytes = frame("first") + frame("second");
    // Both frames arrive whole and in order over the first connection even though their bytes come
    // in pieces.
    sensor->send(Port::Stream, bytes, {3, 10}, 200ms);
    EXPECT_TRUE(waitDelivered([&] { return delivered.frames.size() == 2; }));
    std::lock_guard lock(delivered.m);
    EXPECT_EQ(delivered.frames, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(sensor->connectionCount(Port::Stream), 1u) << "no reconnection";
}

TEST_F(StreamConnectionTest, PausedStreamStaysPausedAcrossReconnections)
{
    start();
    ASSERT_TRUE(sensor->waitForPacket(Port::Stream, LT_STREAM_SET_MASK, 5s));
    EXPECT_EQ(LumatrekSetStreamState(handle, 0), 0);
    const auto pause = sensor->waitForPacket(Port::Stream, LT_STREAM_RUN_STATE, 5s);
    ASSERT_TRUE(pause);
    EXPECT_EQ(kgvsim::readU32(pause->payload, 0), 0u);
    // The same state again sends nothing.
    EXPECT_EQ(LumatrekSetStreamState(handle, 0), 0);

    // After the drop, the second connection receives a run state of 0 with no new call, so the
    // handle holds the pause and pushes it again.
    sensor->dropConnections(Port::Stream);
    ASSERT_TRUE(sensor->waitForConnections(Port::Stream, 2, 5s));
    const auto again = sensor->waitForPacket(Port::Stream, LT_STREAM_RUN_STATE, 5s, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->connection, 2u);
    EXPECT_EQ(kgvsim::readU32(again->payload, 0), 0u);
    // Two run-state packets in all, one per connection, so the repeated pause sent nothing.
    size_t szRunStates = 0;
    for (const auto &p : sensor->packets(Port::Stream))
        szRunStates += p.code == LT_STREAM_RUN_STATE;
    EXPECT_EQ(szRunStates, 2u);
}

TEST_F(StreamConnectionTest, RunStateWhileNotConnectedIsAnEvent)
{
    start(false);
    // While unconnected, the call still returns 0 and yields one LUMATREK_EVENT_RUN_STATE event.
    EXPECT_EQ(LumatrekSetStreamState(handle, 0), 0);
    EXPECT_TRUE(waitDelivered([&] { return countOf(delivered.eventTypes, LUMATREK_EVENT_RUN_STATE) == 1; }));
    // Once connected, the paused state is held.
    ASSERT_TRUE(sensor->setListening(Port::Stream, true));
    const auto hold = sensor->waitForPacket(Port::Stream, LT_STREAM_RUN_STATE, 5s);
    ASSERT_TRUE(hold);
    EXPECT_EQ(kgvsim::readU32(hold->payload, 0), 0u);
}

TEST_F(StreamConnectionTest, PictureRequestsAndRawCommandsGoOnTheStream)
{
    start();
    ASSERT_TRUE(sensor->waitForPacket(Port::Stream, LT_STREAM_SET_MASK, 5s));
    // An image request becomes a 16-byte GEXI packet with 42 first and the zero time second.
    EXPECT_EQ(LumatrekGetImageV2(handle, 0, 42), 0);
    const auto gexi = sensor->waitForPacket(Port::Stream, fourcc("GEXI"), 5s);
    ASSERT_TRUE(gexi);
    ASSERT_EQ(gexi->payload.size(), 16u);
    EXPECT_EQ(kgvsim::readU32(gexi->payload, 0), 42u);
    EXPECT_EQ(kgvsim::readU32(gexi->payload, 4), 0u) << "a zero time stays zero";
    EXPECT_EQ(LumatrekGetCurrentLogInfoV2(handle, 12, 1), 0);
    const auto log = sensor->waitForPacket(Port::Stream, LT_STREAM_LOG_PUSHED, 5s);
    ASSERT_TRUE(log);
    EXPECT_EQ(kgvsim::readU32(log->payload, 0), 12u);
    // A raw command goes out with the given code and exactly the given payload.
    EXPECT_EQ(SendStreamCommandKGV(handle, 0x4321, "abc", 3), 0);
    const auto raw = sensor->waitForPacket(Port::Stream, 0x4321, 5s);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->payload, "abc");
}

TEST_F(StreamConnectionTest, PictureRequestNeedsTheEventCallback)
{
    start();
    LumatrekCancelEventCallback(handle);
    const size_t szMark = reported().size();
    // Without an event callback the request returns -1 and adds a report with the text below.
    EXPECT_EQ(LumatrekGetImage(handle, 5), -1);
    const auto errs = reported();
    ASSERT_GT(errs.size(), szMark);
    EXPECT_EQ(errs.back().text, "Event callback must be installed first");
}

TEST_F(StreamConnectionTest, SilentSensorGetsKeepAlives)
{
    LT_timing()->u32StreamKeepAliveMs = 100;
    start();
    // Index 2 waits for the third keep-alive; the connection count of 1 shows the silence caused
    // no reconnection.
    ASSERT_TRUE(sensor->waitForPacket(Port::Stream, LT_CODE_KEEP_ALIVE, 5s, 2));
    EXPECT_EQ(sensor->connectionCount(Port::Stream), 1u);
}

TEST_F(StreamConnectionTest, OversizedPacketDropsTheConnectionAndItIsMadeAgain)
{
    start();
    ASSERT_TRUE(sensor->waitForPacket(Port::Stream, LT_STREAM_SET_MASK, 5s));
    const size_t szMark = reported().size();
    // A header announcing LT_MAX_PACKET + 1 bytes makes the handle drop the connection, report
    // -300 and connect again.
    sensor->send(Port::Stream, kgvsim::header(LT_MAX_PACKET + 1, fourcc("JPEG")) + std::string(16, 'x'));
    ASSERT_TRUE(sensor->waitForConnections(Port::Stream, 2, 5s));
    EXPECT_TRUE(waitFor(5s, [&] {
        for (size_t i = szMark; i < errors.size(); i++) {
            if (errors[i].i32Code == -300)
                return true;
        }
        return false;
    }));
    // The new connection works: its frames arrive, numbered with the connection.
    ASSERT_TRUE(sensor->waitForPacket(Port::Stream, LT_STREAM_SET_MASK, 5s, 1));
    sensor->send(Port::Stream, frame("after"));
    EXPECT_TRUE(waitDelivered([&] { return !delivered.frames.empty(); }));
    std::lock_guard lock(delivered.m);
    EXPECT_EQ(delivered.frameConnections.back(), 2u);
}

TEST_F(StreamConnectionTest, ReplayAfterReconnectionHoldsOnlyWhatCameAgain)
{
    start();
    ASSERT_TRUE(waitDelivered([&] { return countOf(delivered.configTypes, LUMATREK_CONFIG_END) == 1; }));
    // The next greeting holds only the version and the end mark.
    sensor->setGreeting(Port::Stream, packet(274, kgvsim::versionBlock({})) + packet(21862));
    sensor->dropConnections(Port::Stream);
    ASSERT_TRUE(waitDelivered([&] { return countOf(delivered.configTypes, LUMATREK_CONFIG_END) == 2; }));
    {
        std::lock_guard lock(delivered.m);
        delivered.configTypes.clear();
    }
    // Adding the callback again replays what the latest connection pushed, without the end mark:
    // only type 3.
    ASSERT_TRUE(LumatrekAddConfigCallback(handle, &onConfig, &delivered));
    std::lock_guard lock(delivered.m);
    EXPECT_EQ(delivered.configTypes, std::vector<uint32_t>{3});
}

TEST_F(StreamConnectionTest, DestroyEndsEveryStreamThread)
{
    start();
    ASSERT_TRUE(streamState(LT_SOCKET_CONNECTED));
    // With the stream connected, the destroy joins every thread within the limit, and the sensor
    // is then left with no open stream connection.
    LumatrekDestroy(&handle);
    for (const auto &e : reported())
        EXPECT_NE(e.i32Code, LUMATREK_ERROR_THREAD_LATE) << e.text;
    EXPECT_TRUE(sensor->waitForOpenCount(Port::Stream, 0, 5s));
}

namespace {

// A video consumer that holds the network thread until the test lets it go.
struct Gate {
    // m guards the other fields; cv signals both entry and release.
    std::mutex m;
    std::condition_variable cv;
    bool bEntered = false;
    bool bOpen = false;
    int iCalls = 0;
};

// Counts the call, signals entry, then blocks the network thread inside the callback until bOpen
// is set.
void onFrameHeld(LumatrekHandle *, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, const uint8_t *,
                 void *pUser)
{
    auto *g = static_cast<Gate *>(pUser);
    std::unique_lock lock(g->m);
    g->iCalls++;
    g->bEntered = true;
    g->cv.notify_all();
    g->cv.wait(lock, [&] { return g->bOpen; });
}

} // namespace

TEST_F(StreamConnectionTest, LateNetworkThreadKeepsTheStreamAreaUntilItEnds)
{
    const int32_t i32Libraries = LT_libraryReferences();
    start();
    Gate gate;
    ASSERT_TRUE(LumatrekAddXpegCallback(handle, &onFrameHeld, &gate));
    ASSERT_TRUE(sensor->waitForPacket(Port::Stream, LT_STREAM_SET_MASK, 5s));
    // Frames behind the held one keep the thread reading into the pool once it goes on.
    sensor->send(Port::Stream, frame("held") + frame("next") + frame("last"));
    {
        std::unique_lock lock(gate.m);
        // Waits until the network thread is blocked in the held frame.
        ASSERT_TRUE(gate.cv.wait_for(lock, 5s, [&] { return gate.bEntered; }));
    }
    LT_timing()->u32LongJoinMs = 100;
    const size_t szMark = reported().size();
    // With the 100 ms join limit the destroy gives up on the blocked thread and reports it as
    // late, by name.
    LumatrekDestroy(&handle);
    bool bLate = false;
    for (const auto &e : reported())
        bLate |= e.i32Code == LUMATREK_ERROR_THREAD_LATE && e.text == "Net thread did not terminate";
    EXPECT_TRUE(bLate);
    EXPECT_GT(reported().size(), szMark);
    {
        std::lock_guard lock(gate.m);
        gate.bOpen = true;
    }
    gate.cv.notify_all();
    // The handle goes when its late thread lets go (the sanitizer run checks nothing was used after).
    bool bFreed = false;
    // Up to 500 waits of at most 10 ms each on the fixture's change signal, until the reference
    // count falls back to the baseline.
    for (int i = 0; i < 500 && !bFreed; i++) {
        bFreed = LT_libraryReferences() <= i32Libraries;
        if (!bFreed) {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, 10ms);
        }
    }
    EXPECT_TRUE(bFreed);
    std::lock_guard lock(gate.m);
    // The two frames queued behind the held one never reach a callback after the destroy.
    EXPECT_EQ(gate.iCalls, 1) << "no callback after destroy";
}

TEST_F(StreamConnectionTest, AddressChangeSaysGoodbyeAndConnectsAgain)
{
    start();
    ASSERT_TRUE(sensor->waitForPacket(Port::Stream, LT_STREAM_SET_MASK, 5s));
    // Setting the flag makes the handle send a goodbye on connection 1, subscribe on a new
    // connection and clear the flag.
    SA_AtomicStore(&handle->bAddressChanged, 1);
    const auto bye = sensor->waitForPacket(Port::Stream, LT_STREAM_GOODBYE, 5s);
    ASSERT_TRUE(bye);
    EXPECT_EQ(bye->connection, 1u);
    ASSERT_TRUE(sensor->waitForPacket(Port::Stream, LT_STREAM_SET_MASK, 5s, 1));
    EXPECT_EQ(SA_AtomicLoad(&handle->bAddressChanged), 0) << "the new address was taken";
}
