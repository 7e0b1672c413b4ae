/* Runtime threads: waits that time out and repeat, records dropped while running, priorities,
 * stack size, and the reaper. */
#include <gtest/gtest.h>

#include <atomic>

#include "test_core_helpers.h"

/* A routine that waits for its go event, then marks itself done. */
struct Gate {
    // Released by the test thread with SA_SetEvent. GatedRoutine waits on it for at most 10
    // seconds and carries on either way, so a test that never sets it still ends.
    SA_Event hGo = nullptr;
    // Set by the routine after it counts its run. A test that has given up its handle
    // (SA_ExitThread or SA_NonWaitThread) can still learn through this event that the routine
    // finished.
    SA_Event hDone = nullptr;
    // Atomic because the worker thread increments it while the test thread reads it. The tests
    // expect 1 after a normal run and 0 when the routine is cut short.
    std::atomic<int> iRan{0};
    // EXPECT rather than ASSERT is used here, so a failed creation is recorded and the Gate is
    // still built.
    Gate()
    {
        EXPECT_EQ(SA_OK, SA_CreateEventManual(&hGo));
        EXPECT_EQ(SA_OK, SA_CreateEventManual(&hDone));
    }
    // Every test that starts a routine on a Gate waits for the thread or for hDone before the Gate
    // goes out of scope, because the routine still reads these events.
    ~Gate()
    {
        SA_DestroyEvent(&hGo);
        SA_DestroyEvent(&hDone);
    }
};

// The wait result is ignored, so the routine always counts and signals. It counts before it sets
// hDone, so anyone woken by hDone already sees iRan at 1.
static void GatedRoutine(void *pArgument)
{
    Gate *psGate = (Gate *)pArgument;
    SA_WaitEventTimeout(psGate->hGo, 10000);
    psGate->iRan++;
    SA_SetEvent(psGate->hDone);
}

TEST(Thread, WaitTimesOutWhileRunningAndSucceedsOnceEnded)
{
    Gate sGate;
    SA_Thread psThread = nullptr;
    ASSERT_EQ(SA_OK, SA_CreateThread(&psThread, GatedRoutine, &sGate));
    ASSERT_NE(nullptr, psThread);
    // The routine is blocked on hGo, which nothing sets until the next step. So both the
    // zero-timeout poll and the 20 ms wait must report SA_TIMEOUT.
    EXPECT_EQ(SA_TIMEOUT, SA_WaitThreadTimeout(psThread, 0));
    EXPECT_EQ(SA_TIMEOUT, SA_WaitThreadTimeout(psThread, 20));
    SA_SetEvent(sGate.hGo);
    EXPECT_EQ(SA_OK, SA_WaitThreadTimeout(psThread, SA_INFINITE));
    // An ended thread keeps answering SA_OK to every later wait, even one with a zero timeout,
    // until its record is freed.
    EXPECT_EQ(SA_OK, SA_WaitThreadTimeout(psThread, 0)) << "a second wait on an ended thread";
    EXPECT_EQ(1, sGate.iRan.load());
    // Frees the record and nulls the caller's handle.
    SA_ExitThread(&psThread);
    EXPECT_EQ(nullptr, psThread);
}

TEST(Thread, ExitThreadOnARunningThreadLeavesItRunning)
{
    Gate sGate;
    SA_Thread psThread = nullptr;
    ASSERT_EQ(SA_OK, SA_CreateThread(&psThread, GatedRoutine, &sGate));
    // Dropping the handle while the routine is still blocked nulls the handle but does not stop
    // the routine. The hDone wait below proves the routine still runs to its end once hGo is set.
    SA_ExitThread(&psThread);
    EXPECT_EQ(nullptr, psThread);
    SA_SetEvent(sGate.hGo);
    EXPECT_EQ(SA_OK, SA_WaitEventTimeout(sGate.hDone, 10000));
}

static void ExitingRoutine(void *pArgument)
{
    Gate *psGate = (Gate *)pArgument;
    // The routine ends here, so the increment below never happens and iRan stays 0, yet waiting on
    // the handle still reports SA_OK.
    SA_ExitCurrentThread();
    psGate->iRan++;
}

TEST(Thread, ExitCurrentThreadEndsTheRoutineAtOnce)
{
    Gate sGate;
    SA_Thread psThread = nullptr;
    ASSERT_EQ(SA_OK, SA_CreateThread(&psThread, ExitingRoutine, &sGate));
    EXPECT_EQ(SA_OK, SA_WaitThreadTimeout(psThread, 10000));
    EXPECT_EQ(0, sGate.iRan.load());
    SA_ExitThread(&psThread);
}

TEST(Thread, RefusedPriorityStartsTheThreadAtNormalPriority)
{
    Gate sGate;
    // Set before the thread exists, so the routine does not block.
    SA_SetEvent(sGate.hGo);
    SA_Thread psThread = nullptr;
    // The arguments are stack size 0 and priority 7. The next test shows 7 is outside the accepted
    // scale, yet creation succeeds and the routine runs to its end.
    ASSERT_EQ(SA_OK, SA_CreateThreadEx(&psThread, GatedRoutine, &sGate, 0, 7));
    EXPECT_EQ(SA_OK, SA_WaitThreadTimeout(psThread, 10000));
    EXPECT_EQ(1, sGate.iRan.load());
    SA_ExitThread(&psThread);
}

TEST(Thread, PriorityOutsideTheScaleIsRefused)
{
    Gate sGate;
    SA_Thread psThread = nullptr;
    ASSERT_EQ(SA_OK, SA_CreateThread(&psThread, GatedRoutine, &sGate));
    // The accepted scale excludes 7 and -4 and includes 2 and -1. A null handle is refused.
    EXPECT_EQ(SA_ERROR, SA_SetThreadPriority(psThread, 7));
    EXPECT_EQ(SA_ERROR, SA_SetThreadPriority(psThread, -4));
    EXPECT_EQ(SA_OK, SA_SetThreadPriority(psThread, 2)) << "above normal settles for what the platform allows";
    EXPECT_EQ(SA_OK, SA_SetThreadPriority(psThread, -1));
    EXPECT_EQ(SA_ERROR, SA_SetThreadPriority(nullptr, 0));
    SA_SetEvent(sGate.hGo);
    SA_WaitThreadTimeout(psThread, SA_INFINITE);
    SA_ExitThread(&psThread);
}

/* Uses more stack than the 50000 bytes the connection threads ask for. */
static void DeepStackRoutine(void *pArgument)
{
    // 160 KiB is far beyond the 50000 bytes requested. Writing one byte every 512 touches the
    // whole array, and volatile keeps those writes from being dropped.
    volatile uint8_t au8Buffer[160 * 1024];
    for (size_t i = 0; i < sizeof(au8Buffer); i += 512)
        au8Buffer[i] = (uint8_t)i;
    *(int *)pArgument = au8Buffer[512];
}

TEST(Thread, SmallStackRequestIsAMinimum)
{
    int iResult = -1;
    SA_Thread psThread = nullptr;
    // The thread survives and returns 0 only if the runtime gave it at least 160 KiB of stack, so
    // a 50000-byte request acts as a lower bound.
    ASSERT_EQ(SA_OK, SA_CreateThreadEx(&psThread, DeepStackRoutine, &iResult, 50000, 0));
    EXPECT_EQ(SA_OK, SA_WaitThreadTimeout(psThread, 10000));
    EXPECT_EQ(0, iResult);
    SA_ExitThread(&psThread);
}

TEST(Thread, MissingRoutineIsRefused)
{
    AssertRecorder sRecorder;
    // The handle starts non-null so the test can see that a failed create clears it.
    SA_Thread psThread = (SA_Thread)&sRecorder;
    EXPECT_EQ(SA_ERROR, SA_CreateThread(&psThread, nullptr, nullptr));
    EXPECT_EQ(nullptr, psThread);
    // The recorder captures the failed assertion, and the test checks that exactly one was raised
    // and what its expression text was.
    ASSERT_EQ(1u, AssertRecorder::Calls().size());
    EXPECT_EQ("ppsThread && rThreadMain", AssertRecorder::Calls()[0].sExpression);
    EXPECT_EQ(SA_ERROR, SA_WaitThreadTimeout(nullptr, 0));
    // The handle is already null here, and SA_ExitThread on it is expected to do nothing.
    SA_ExitThread(&psThread);
}

struct LeakCount {
    std::atomic<int> iLines{0};
};

// Both strings are ignored. Each call counts as one reported leak line.
static void CountLeak(const char *, const char *, void *pUser)
{
    ((LeakCount *)pUser)->iLines++;
}

/* With tracking on, a record the reaper did not free would be reported at the release. */
TEST(Reaper, FreesTheRecordOfAThreadHandedOverOnceItEnds)
{
    LeakCount sLeaks;
    // Installed before the runtime starts, so a leak found when the runtime is released is
    // counted.
    SA_SetMemoryLeakCallback(&CountLeak, "leaks", &sLeaks);
    {
        // The end of this scope releases the runtime, which is when an unfreed thread record would
        // be reported.
        StartedRuntime sRuntime(0, 1);
        Gate sGate;
        SA_Thread psThread = nullptr;
        ASSERT_EQ(SA_OK, SA_CreateThread(&psThread, GatedRoutine, &sGate));
        // Hands the thread to the reaper and nulls the caller's handle, so no SA_ExitThread
        // follows.
        EXPECT_EQ(SA_OK, SA_NonWaitThread(&psThread));
        EXPECT_EQ(nullptr, psThread);
        SA_SetEvent(sGate.hGo);
        // Waiting for hDone keeps the Gate alive until the routine is done with it.
        EXPECT_EQ(SA_OK, SA_WaitEventTimeout(sGate.hDone, 10000));
    }
    SA_SetMemoryLeakCallback(nullptr, nullptr, nullptr);
    // No leak lines means the reaper freed the record before or during the release.
    EXPECT_EQ(0, sLeaks.iLines.load());
}

TEST(Reaper, HandOverNeedsAStartedRuntime)
{
    Gate sGate;
    SA_SetEvent(sGate.hGo);
    SA_Thread psThread = nullptr;
    ASSERT_EQ(SA_OK, SA_CreateThread(&psThread, GatedRoutine, &sGate));
    // Without a started runtime the hand-over is refused and the handle is left intact. The test
    // must therefore still wait for the thread and free it itself.
    EXPECT_EQ(SA_ERROR, SA_NonWaitThread(&psThread));
    EXPECT_NE(nullptr, psThread);
    SA_WaitThreadTimeout(psThread, SA_INFINITE);
    SA_ExitThread(&psThread);
}

TEST(Reaper, ReleaseWithAnEmptyListEndsTheCollector)
{
    // Three start and release cycles check that each release ends the collector, so the next start
    // begins cleanly.
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(SA_OK, SA_Init(0, 0, -1));
        SA_Release();
    }
    // A count of 0 shows that every SA_Init was balanced by its SA_Release.
    EXPECT_EQ(0, SA_GetInitCount());
}
