/* Runtime start and release counting, clocks and the tick wrap, assertions, zeroed allocation. */
#include <gtest/gtest.h>

#include <cstdlib>

#include "SA_Internal.h"
#include "test_core_helpers.h"

// The second SA_Init only raises the count, and its arena size and tracking are ignored. After one
// release the runtime still runs with the first start's settings, so a 100000-byte block succeeds
// even though it would not fit a 12345-byte arena.
TEST(RuntimeStart, OnlyTheMatchingReleaseStopsTheRuntime)
{
    ASSERT_EQ(SA_OK, SA_Init(0, 0, -1));
    EXPECT_EQ(SA_OK, SA_Init(12345, 1, 77)) << "later starts only count";
    EXPECT_EQ(2, SA_GetInitCount());
    SA_Release();
    EXPECT_EQ(1, SA_GetInitCount());
    void *p = SA_Malloc(100000);
    EXPECT_NE(nullptr, p) << "the second start's arena size was not applied";
    SA_Free(&p);
    SA_Release();
    EXPECT_EQ(0, SA_GetInitCount());
}

// A release at count zero leaves the count at zero instead of going negative.
TEST(RuntimeStart, ReleaseOnAStoppedRuntimeDoesNothing)
{
    SA_Release();
    EXPECT_EQ(0, SA_GetInitCount());
    ASSERT_EQ(SA_OK, SA_Init(0, 0, -1));
    EXPECT_EQ(1, SA_GetInitCount());
    SA_Release();
}

// Each full start and release cycle must return the count to zero, so the next start runs the
// first-start steps again.
TEST(RuntimeStart, StartReleaseStartRunsTheStepsAgain)
{
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(SA_OK, SA_Init(0, 0, -1));
        SA_Release();
        ASSERT_EQ(0, SA_GetInitCount());
    }
}

// An arena size of 10 makes the first start fail without counting it, so the next call is a first
// start again; the recorder takes the assertion raised during the failed start.
TEST(RuntimeStart, FailedFirstStartLeavesTheRuntimeStopped)
{
    AssertRecorder sRecorder;
    EXPECT_EQ(SA_ERROR, SA_Init(10, 0, -1)) << "an arena smaller than one block header cannot be made";
    EXPECT_EQ(0, SA_GetInitCount());
    ASSERT_EQ(SA_OK, SA_Init(0, 0, -1));
    SA_Release();
}

TEST(Clock, ElapsedAndDiffTimeSurviveTheWrap)
{
    struct Case {
        uint32_t u32Start, u32End;
        uint32_t u32Elapsed;
        int32_t i32Diff;
    };
    // Elapsed is end minus start modulo 2^32, and diff is that same difference read as signed. For
    // example, 0x10 - 0xFFFFFFF0 wraps to 32, and 5 - 10 gives 0xFFFFFFFB, which is -5.
    const Case aCases[] = {
        {0xFFFFFFF0u, 0x10u, 32u, 32},
        {5u, 5u, 0u, 0},
        {10u, 5u, 0xFFFFFFFBu, -5},
        {0u, 0xFFFFFFFFu, 0xFFFFFFFFu, -1},
    };
    for (const Case &sCase : aCases) {
        EXPECT_EQ(sCase.u32Elapsed, SA_ElapsedTime(sCase.u32Start, sCase.u32End)) << sCase.u32Start;
        EXPECT_EQ(sCase.i32Diff, SA_DiffTime(sCase.u32Start, sCase.u32End)) << sCase.u32Start;
    }
}

/* Puts the tick at the given value and measures a 60 ms wait from there. */
static void ExpectWaitMeasuredAcross(uint32_t u32TickAtStart)
{
    // The offset is cleared first so that SA_GetTickMs returns the unshifted tick; the new offset,
    // target minus that tick, then puts the tick at the target through unsigned wrap-around.
    SA_SetTickOffsetForTest(0);
    SA_SetTickOffsetForTest(u32TickAtStart - SA_GetTickMs());
    SA_Event hEvent = nullptr;
    ASSERT_EQ(SA_OK, SA_CreateEvent(&hEvent));
    uint32_t u32Start = SA_GetTickMs();
    EXPECT_EQ(SA_TIMEOUT, SA_WaitEventTimeout(hEvent, 60));
    uint32_t u32Elapsed = SA_ElapsedTime(u32Start, SA_GetTickMs());
    // At least 59 ms allows for millisecond rounding, and the upper bound catches a wrap that is
    // miscomputed as a huge span.
    EXPECT_GE(u32Elapsed, 59u);
    EXPECT_LT(u32Elapsed, 60000u);
    SA_DestroyEvent(&hEvent);
    // The offset is cleared so that later tests see the unshifted tick.
    SA_SetTickOffsetForTest(0);
}

TEST(Clock, TickJustBeforeTheWrapMeasuresElapsedTime)
{
    // Starting 20 ms before the wrap, the 60 ms wait spans it.
    ExpectWaitMeasuredAcross(0u - 20u);
}

TEST(Clock, TickStartingNearZeroMeasuresElapsedTime)
{
    ExpectWaitMeasuredAcross(3u);
}

TEST(Clock, TickWrapsToSmallValues)
{
    SA_SetTickOffsetForTest(0);
    // This puts the tick at 0xFFFFFFFF, the last value before the wrap; the 5 ms wait carries it
    // past zero. The lower bound on u32Before leaves room for the milliseconds between setting and
    // reading.
    SA_SetTickOffsetForTest(0u - 1u - SA_GetTickMs());
    uint32_t u32Before = SA_GetTickMs();
    SA_Event hEvent = nullptr;
    ASSERT_EQ(SA_OK, SA_CreateEvent(&hEvent));
    SA_WaitEventTimeout(hEvent, 5);
    uint32_t u32After = SA_GetTickMs();
    SA_DestroyEvent(&hEvent);
    SA_SetTickOffsetForTest(0);
    EXPECT_GE(u32Before, 0xFFFFFF00u);
    EXPECT_LT(u32After, 1000u);
}

TEST(Clock, WallClockMillisecondsAgreeWithSeconds)
{
    uint64_t u64Ms = SA_GetTimeMs();
    int64_t i64Seconds = SA_GetTimeSeconds();
    EXPECT_GT(u64Ms, 1600000000000ull);
    // Milliseconds and seconds are read one after the other and may straddle a second boundary, so
    // they can differ by one.
    EXPECT_LE(std::llabs((int64_t)(u64Ms / 1000u) - i64Seconds), 1);
}

TEST(Clock, TimerPeriodIsOneMillisecondAndAccepted)
{
    uint32_t u32Min = 0, u32Max = 0;
    // Both ends of the range are 1, and null output pointers are accepted.
    EXPECT_EQ(SA_OK, SA_GetTimerPeriodRange(&u32Min, &u32Max));
    EXPECT_EQ(1u, u32Min);
    EXPECT_EQ(1u, u32Max);
    EXPECT_EQ(SA_OK, SA_GetTimerPeriodRange(nullptr, nullptr));
    EXPECT_EQ(SA_OK, SA_BeginTimerPeriod(1));
    EXPECT_EQ(SA_OK, SA_EndTimerPeriod(1));
}

TEST(Assertions, OnlyAFalseConditionReachesTheHandlerWithTaskUnknown)
{
    AssertRecorder sRecorder;
    // A true condition never reaches the handler.
    SA_Assert(1, "fine", "file.cpp", "func", 1, nullptr);
    EXPECT_TRUE(AssertRecorder::Calls().empty());
    SA_Assert(0, "broken", "file.cpp", "func", 42, "details");
    ASSERT_EQ(1u, AssertRecorder::Calls().size());
    const AssertCall &sCall = AssertRecorder::Calls()[0];
    EXPECT_EQ("broken", sCall.sExpression);
    EXPECT_EQ("func", sCall.sFunction);
    EXPECT_EQ(42u, sCall.u32Line);
    // With no task known, the handler receives this fixed task text.
    EXPECT_EQ("unkwown", sCall.sTask);
    EXPECT_EQ("details", sCall.sInfo);
}

TEST(Assertions, MacroPassesTheExpressionTextAndPosition)
{
    AssertRecorder sRecorder;
    int iValue = 3;
    // The macro passes the condition as text and the enclosing function, which inside a gtest body
    // is TestBody.
    SA_ASSERT(iValue == 4);
    ASSERT_EQ(1u, AssertRecorder::Calls().size());
    EXPECT_EQ("iValue == 4", AssertRecorder::Calls()[0].sExpression);
    EXPECT_EQ("TestBody", AssertRecorder::Calls()[0].sFunction);
}

static void OtherHandler(const char *, const char *, const char *, uint32_t, const char *, const char *)
{}

TEST(Assertions, SettingAHandlerReturnsThePreviousOneAndNullSwitchesReportingOff)
{
    SA_AssertHandler rBefore = SA_SetAssertHandler(&OtherHandler);
    // Each set returns the handler it replaces, so this returns OtherHandler and installs null,
    // and the failing assertion that follows reaches no handler.
    EXPECT_EQ(&OtherHandler, SA_SetAssertHandler(nullptr));
    SA_Assert(0, "ignored", "f", "g", 1, nullptr);
    EXPECT_EQ(nullptr, SA_SetAssertHandler(rBefore));
}

TEST(ZeroedAllocation, ZeroCountOrSizeAndOverflowGiveNull)
{
    // A zero count or size gives null; 0x10000 * 0x10000, 0xFFFFFFFF * 2 and 3 * 0x80000000 all
    // overflow 32 bits and have to give null instead of a wrapped small block.
    const uint32_t aCases[][2] = {{0, 16}, {16, 0}, {0x10000u, 0x10000u}, {0xFFFFFFFFu, 2}, {3, 0x80000000u}};
    for (const auto &aCase : aCases)
        EXPECT_EQ(nullptr, SA_Calloc(aCase[0], aCase[1])) << aCase[0];
}

TEST(ZeroedAllocation, BlockIsZeroed)
{
    for (int i = 0; i < 2; i++) {
        StartedRuntime sRuntime(0, i);
        uint8_t *pu8 = (uint8_t *)SA_Calloc(7, 13);
        ASSERT_NE(nullptr, pu8);
        // 7 * 13 = 91 bytes, every one of which must be zero.
        for (int j = 0; j < 91; j++)
            EXPECT_EQ(0, pu8[j]);
        SA_Free(&pu8);
    }
}
