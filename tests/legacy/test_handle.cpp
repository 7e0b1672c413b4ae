// Legacy handles: connection texts, creation by kind, destruction with its threads and queued
// requests, and a thread that outlives its join limit.
#include <atomic>
#include <future>
#include <string>
#include <thread>

#include "LegacyTestSupport.h"
#include "LoopbackServer.h"
#include "WaitQueueInternal.h"

namespace {

// One parse expectation: the connection text and creation flags go in, and the host plus the
// command, stream, override and time port fields of the created handle must match the last five
// members.
struct AddressCase {
    const char *pcszText;
    uint32_t u32Flags;
    const char *pcszHost;
    uint32_t u32Command, u32StreamPort, u32Override, u32Time;
};

// Traced through the rows: a bare host gives command 11011, stream 10001, override 0 and time
// 10000. After a colon the values fill command, override and time in that order, so
// ":0,10005,10006" gives 0, 10005 and 10006 while the stream port stays 10001. A lone 12000 zeroes
// the time port; "x", an empty field and 99999 all read as 0. A fourth value lands in no field,
// leading blanks are dropped, and empty text still yields a handle.
const AddressCase kAddressCases[] = {
    {"10.0.0.5", LT_CREATE_STREAM, "10.0.0.5", 11011, 10001, 0, 10000},
    {"10.0.0.5:0,10005,10006", LT_CREATE_STREAM, "10.0.0.5", 0, 10001, 10005, 10006},
    {"10.0.0.5:11011,0,0", LT_CREATE_STREAM, "10.0.0.5", 11011, 10001, 0, 0},
    {"  \tsensor.local", LT_CREATE_STREAM, "sensor.local", 11011, 10001, 0, 10000},
    {"10.0.0.5:12000", LT_CREATE_STREAM, "10.0.0.5", 12000, 10001, 0, 0},
    {"10.0.0.5:x,,7", LT_CREATE_STREAM, "10.0.0.5", 0, 10001, 0, 7},
    {"10.0.0.5: 99999,65535,2,3", LT_CREATE_STREAM, "10.0.0.5", 0, 10001, 65535, 2},
    {"", LT_CREATE_STREAM, "", 11011, 10001, 0, 10000},
};

// Holds its handle's thread until released, then touches the handle once more.
struct StuckThread {
    // Polled every 5 ms by run; it is static so the test can let the thread go without holding a
    // pointer into it.
    static std::atomic<bool> release;
    // The command port that run reads after release; 4321 here shows the handle's memory was still
    // in place after LumatrekDestroy had returned.
    static std::atomic<uint32_t> seenPort;
    // Entry point handed to LT_startThread. It keeps the thread alive past the join limit, then
    // reads and writes the handle; the state change it makes must reach no callback.
    static void run(LumatrekHandle *psHandle)
    {
        while (!release.load())
            SA_Sleep(5);
        seenPort = psHandle->u32CommandPort;
        SetConnectionState(psHandle, LT_SOCKET_COMMAND, LT_SOCKET_CONNECTED);
    }
};
std::atomic<bool> StuckThread::release{false};
std::atomic<uint32_t> StuckThread::seenPort{0};

// Fulfilled by onQueued when a request enters a wait queue. It is null outside that window so
// stray hook calls do nothing.
std::promise<void> *g_psQueued = nullptr;
void onQueued(void *)
{
    if (g_psQueued)
        g_psQueued->set_value();
}

// True once the library reference count equals exactly i32Count, false if the limit passes first;
// used where a thread, not LumatrekDestroy, frees the handle.
bool waitReferences(int32_t i32Count, std::chrono::milliseconds limit)
{
    return pollUntil([&] { return LT_libraryReferences() == i32Count; }, limit);
}

} // namespace

TEST_F(LumatrekTest, ConnectionTextsGiveTheHostAndPorts)
{
    for (const AddressCase &sCase : kAddressCases) {
        LumatrekHandle *psHandle = create(sCase.pcszText, sCase.u32Flags);
        ASSERT_NE(psHandle, nullptr) << sCase.pcszText;
        EXPECT_STREQ(psHandle->pszHost, sCase.pcszHost) << sCase.pcszText;
        EXPECT_EQ(psHandle->u32CommandPort, sCase.u32Command) << sCase.pcszText;
        EXPECT_EQ(psHandle->u32StreamPort, sCase.u32StreamPort) << sCase.pcszText;
        EXPECT_EQ(psHandle->u32StreamPortOverride, sCase.u32Override) << sCase.pcszText;
        EXPECT_EQ(psHandle->u32TimePort, sCase.u32Time) << sCase.pcszText;
        LumatrekDestroy(&psHandle);
    }
    // The same host made as a command handle has stream port 0 instead of the 10001 a stream
    // handle gets.
    LumatrekHandle *psCommand = create("10.0.0.5", LT_CREATE_COMMAND);
    ASSERT_NE(psCommand, nullptr);
    EXPECT_EQ(psCommand->u32StreamPort, 0u) << "no stream port without a stream";
    LumatrekDestroy(&psCommand);
}

TEST_F(LumatrekTest, EachKindStartsItsThreadsAndDestructionEndsThemAndFreesTheHandle)
{
    // Per creation kind: only the command kind has a command thread and is command-only, and only
    // the time flag brings a time thread and bHasTime.
    const struct {
        uint32_t u32Flags;
        bool bCommandThread, bTimeThread, bCommandOnly;
    } kKinds[] = {
        {LT_CREATE_COMMAND, true, false, true},
        {LT_CREATE_STREAM, false, false, false},
        {LT_CREATE_STREAM | LT_CREATE_TIME, false, true, false},
    };
    const int32_t i32References = LT_libraryReferences();
    for (const auto &sKind : kKinds) {
        const size_t szMark = stateCount();
        LumatrekHandle *psHandle = create("127.0.0.1", sKind.u32Flags);
        ASSERT_NE(psHandle, nullptr);
        EXPECT_EQ(LT_libraryReferences(), i32References + 1);
        EXPECT_EQ(psHandle->sCommandThread.psThread != nullptr, sKind.bCommandThread) << sKind.u32Flags;
        EXPECT_EQ(psHandle->sTimeThread.psThread != nullptr, sKind.bTimeThread) << sKind.u32Flags;
        EXPECT_EQ(psHandle->bCommandOnly != 0, sKind.bCommandOnly);
        EXPECT_EQ(psHandle->bHasTime != 0, sKind.bTimeThread);
        // A mark taken before creation limits the count to this creation's callbacks, which must
        // be exactly one.
        EXPECT_EQ(statesSince(szMark).size(), 1u) << "creation reports the reset state once";

        const size_t szBeforeDestroy = stateCount();
        // Destruction nulls the caller's pointer and drops the reference at once because every
        // thread was joined. It reports a final global state of 0 and raises no error.
        LumatrekDestroy(&psHandle);
        EXPECT_EQ(psHandle, nullptr);
        EXPECT_EQ(LT_libraryReferences(), i32References) << "freed at once when its threads ended";
        auto after = statesSince(szBeforeDestroy);
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back().u32Global, 0u);
        EXPECT_TRUE(reported().empty());
    }
    // Both a null pointer-to-pointer and a pointer to a null handle must be accepted with no
    // effect.
    LumatrekDestroy(nullptr);
    LumatrekHandle *psNone = nullptr;
    LumatrekDestroy(&psNone);
}

TEST_F(LumatrekTest, LightStreamAndCommandCreationsNameThemselvesInTheirFailures)
{
    const int32_t i32References = LT_libraryReferences();
    // A null connection text fails each creator. Each report carries no handle and the same code
    // and text, so only the function name tells the two apart.
    EXPECT_EQ(LumatrekCreateCommand(nullptr, &LumatrekTest::onState, this, &LumatrekTest::onError, this), nullptr);
    EXPECT_EQ(LumatrekCreateLightStream(nullptr, 1, 1, &LumatrekTest::onState, this, &LumatrekTest::onError, this),
              nullptr);
    auto reports = reported();
    ASSERT_EQ(reports.size(), 2u);
    const char *apcszFunctions[] = {"LumatrekCreateCommand", "LumatrekCreateLightStream"};
    for (size_t i = 0; i < 2; i++) {
        EXPECT_EQ(reports[i].psHandle, nullptr);
        EXPECT_EQ(reports[i].i32Code, -20);
        EXPECT_EQ(reports[i].text, "Invalid argument");
        EXPECT_EQ(reports[i].i32Critical, 1);
        EXPECT_EQ(reports[i].i32Type, 1);
        EXPECT_EQ(reports[i].function, apcszFunctions[i]);
    }
    EXPECT_EQ(LT_libraryReferences(), i32References) << "a failed creation leaves nothing behind";

    LumatrekHandle *psHandle =
        LumatrekCreateLightStream("127.0.0.1:0,0,0", 1, 1, &LumatrekTest::onState, this, &LumatrekTest::onError, this);
    ASSERT_NE(psHandle, nullptr);
    EXPECT_EQ(psHandle->u32StreamOption, 1u);
    EXPECT_EQ(psHandle->u32RunState, 1u);
    EXPECT_EQ(psHandle->u32StreamMask, 0x1FFFFFFFu);
    LumatrekDestroy(&psHandle);
}

TEST_F(LumatrekTest, RequestsStillQueuedAtDestructionAreAnsweredAsClosing)
{
    // The time queue's case waits on a silent clock, with the time connection's tests.
    const struct {
        uint32_t u32Flags;
        // A pointer-to-member, so the loop picks the queue on each new handle; both kinds use the
        // command queue.
        SA_WaitQueueData LumatrekHandle::*pQueue;
    } kQueues[] = {
        {LT_CREATE_COMMAND, &LumatrekHandle::psCommandQueue},
        {LT_CREATE_STREAM, &LumatrekHandle::psCommandQueue},
    };
    for (const auto &sQueue : kQueues) {
        // Zero ports keep the handle unconnected, so with command mode on the queued request stays
        // unanswered until the destroy.
        LumatrekHandle *psHandle = create("127.0.0.1:0,0,0", sQueue.u32Flags);
        ASSERT_NE(psHandle, nullptr);
        // Failed connections answer waiting requests unless the command mode is on.
        LumatrekSetCommandMode(psHandle, SA_INFINITE);
        // The sent hook fulfils this promise once the request is in the queue. Without it the
        // destroy could run before the submit and the request would never be queued.
        std::promise<void> queued;
        g_psQueued = &queued;
        SA_SetWaitQueueSentHookForTest(&onQueued);
        LumatrekErrorInfo sError;
        LumatrekCommandRequest sRequest;
        InitCommandRequest(&sRequest, &sError, 1, 0, nullptr, 0, nullptr, 0);
        EXPECT_EQ(sRequest.i32Status, LT_STATUS_FULL);
        // Submitted on its own thread with no time limit, because the call blocks until the
        // request is answered.
        auto sent = std::async(std::launch::async, [&] {
            return LT_submitRequest(psHandle, psHandle->*sQueue.pQueue, &sRequest, SA_INFINITE);
        });
        ASSERT_EQ(queued.get_future().wait_for(5s), std::future_status::ready);
        // Hook and pointer are cleared before the destroy, so no later queue send reaches this
        // loop-local promise.
        SA_SetWaitQueueSentHookForTest(nullptr);
        g_psQueued = nullptr;
        LumatrekDestroy(&psHandle);
        // The blocked submit returns SA_OK with status LT_STATUS_CLOSING, which LT_statusName
        // names UNKNOWN.
        ASSERT_EQ(sent.wait_for(5s), std::future_status::ready);
        EXPECT_EQ(sent.get(), SA_OK);
        EXPECT_EQ(sRequest.i32Status, LT_STATUS_CLOSING);
        EXPECT_STREQ(LT_statusName(sRequest.i32Status), "UNKNOWN");
    }
}

TEST_F(LumatrekTest, AThreadPastItsJoinLimitIsReportedAndTheHandleOutlivesIt)
{
    // A 100 ms join limit makes the destroy give up quickly on the stuck thread.
    LT_timing()->u32LongJoinMs = 100;
    const int32_t i32References = LT_libraryReferences();
    LumatrekHandle *psHandle = create("127.0.0.1:4321,0,0", LT_CREATE_STREAM);
    ASSERT_NE(psHandle, nullptr);
    StuckThread::release = false;
    // Returns 1 on success. A stream handle has no command thread of its own, so the stuck thread
    // takes that empty slot.
    ASSERT_EQ(LT_startThread(psHandle, &psHandle->sCommandThread, &StuckThread::run, 0, "StuckThread"), 1);

    // The destroy returns after the limit with the pointer nulled and one critical -95 report. The
    // reference stays because the thread still runs.
    LumatrekDestroy(&psHandle);
    EXPECT_EQ(psHandle, nullptr);
    auto reports = reported();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].i32Code, -95);
    EXPECT_EQ(reports[0].text, "Command thread did not terminate");
    EXPECT_EQ(reports[0].i32Critical, 1);
    EXPECT_EQ(reports[0].function, "LumatrekDestroy");
    EXPECT_EQ(LT_libraryReferences(), i32References + 1) << "kept while its thread runs";

    // After release the thread's own exit frees the handle: references return to the baseline, the
    // port read is 4321, and no state callback or new report follows.
    const size_t szStates = stateCount();
    StuckThread::release = true;
    EXPECT_TRUE(waitReferences(i32References, 5s)) << "freed by its last thread";
    EXPECT_EQ(StuckThread::seenPort.load(), 4321u);
    EXPECT_EQ(stateCount(), szStates) << "a destroyed handle calls back no more";
    EXPECT_EQ(reported().size(), 1u);
}

namespace {

// A thread of the handle inside a connect that no SYN answers, the time-out far off.
struct ConnectCase {
    // Thread name for the trace, whether to make a light stream handle, and whether that handle
    // carries time.
    const char *pcszThread;
    bool bStream, bWithTime;
    // The connection text, %u the unanswered port, %r a refusing one.
    const char *pcszFormat;
};

// The unanswered port goes to the command, stream override or time field in turn. In the time case
// the override gets the refusing port, so the hanging connect is the time thread's.
const ConnectCase kConnectCases[] = {
    {"command", false, false, "127.0.0.1:%u,0,0"},
    {"net", true, false, "127.0.0.1:0,%u,0"},
    {"time", true, true, "127.0.0.1:0,%r,%u"},
};

std::string connectionText(const char *pcszFormat, uint16_t u16Unanswered, uint16_t u16Refusing)
{
    std::string text(pcszFormat);
    text.replace(text.find("%u"), 2, std::to_string(u16Unanswered));
    if (const size_t szAt = text.find("%r"); szAt != std::string::npos)
        text.replace(szAt, 2, std::to_string(u16Refusing));
    return text;
}

} // namespace

// The release sets a deadline and stops the handle: a connect under way ends then, not at its
// time-out, and the destruction leaves no thread behind.
TEST_F(LumatrekTest, AConnectThatNoSynAnswersEndsAtTheStopOrTheDeadline)
{
    // Connect time-out and reconnect pause far exceed u32ReleaseMs, so a destroy that returns
    // within 4 s shows the stop ended the connect.
    LT_timing()->u32ConnectTimeoutMs = 60000;
    LT_timing()->u32ReconnectPauseMs = 60000;
    const uint32_t u32ReleaseMs = 4000;
    const int32_t i32References = LT_libraryReferences();
    testnet::RefusingPort refusing;
    for (const ConnectCase &sCase : kConnectCases) {
        for (const bool bDeadlineFirst : {false, true}) {
            SCOPED_TRACE(std::string(sCase.pcszThread) + (bDeadlineFirst ? ", deadline passed" : ", released"));
            testnet::UnansweredPort unanswered;
            ASSERT_TRUE(unanswered.ready());
            const std::string text = connectionText(sCase.pcszFormat, unanswered.port(), refusing.port());
            LumatrekHandle *psHandle =
                sCase.bStream ? LumatrekCreateLightStream(text.c_str(), 1, sCase.bWithTime, &LumatrekTest::onState,
                                                          this, &LumatrekTest::onError, this)
                              : create(text.c_str(), LT_CREATE_COMMAND);
            ASSERT_NE(psHandle, nullptr);
            // Waits until the handle's thread sits inside the unanswered connect.
            ASSERT_TRUE(pollUntil([&] { return unanswered.connectPending(); }));
            if (bDeadlineFirst) {
                // Not stopped: past its deadline the connect ends, and the pause after it ends the thread.
                LT_setDeadline(psHandle, SA_GetTickMs());
                EXPECT_TRUE(pollUntil([&] { return !unanswered.connectPending(); }));
                EXPECT_TRUE(LT_isRunning(psHandle));
            }
            const auto start = std::chrono::steady_clock::now();
            // A deadline 4 s ahead; the destroy must return before it arrives.
            LT_setDeadline(psHandle, SA_GetTickMs() + u32ReleaseMs);
            LumatrekDestroy(&psHandle);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(u32ReleaseMs));
            // The reference is back at the baseline right after the destroy and nothing was
            // reported; the first report's text is printed if one came.
            EXPECT_EQ(LT_libraryReferences(), i32References) << "freed at once: its threads ended";
            EXPECT_TRUE(reported().empty()) << (reported().empty() ? "" : reported().front().text);
            EXPECT_TRUE(waitReferences(i32References, 5s));
        }
    }
}
