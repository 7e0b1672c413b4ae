// The focus detection's wait on its own: its deadline, the configuration changes that end it, and
// the cancel, with short limits; the waits are on its signals.
#include "AutofocusWait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Outcome = AutofocusWait::Outcome;
const int kLongMs = 600000;
const int kEventTimeoutMs = 5000;

Outcome outcomeOf(const QSignalSpy &finished)
{
    return finished.at(0).at(0).value<Outcome>();
}

// Each report within the wait and none before the last.
void expectRisingWithin(const QSignalSpy &progressed, int lengthMs)
{
    int previous = 0;
    for (const QList<QVariant> &report : progressed) {
        EXPECT_GE(report.at(0).toInt(), previous);
        EXPECT_LT(report.at(0).toInt(), lengthMs);
        previous = report.at(0).toInt();
    }
}

// The progress is seen on a wait that cannot end meanwhile, however late the test runs; the end
// on a short one, whose reports, if the test ran soon enough to get any, stay within it.
TEST(AutofocusWait, FixedWaitReportsProgressUntilItsTimeIsOver)
{
    {
        AutofocusWait wait;
        wait.setStepInterval(1);
        QSignalSpy progressed(&wait, &AutofocusWait::progressed);
        QSignalSpy finished(&wait, &AutofocusWait::finished);
        wait.startFixed(kLongMs);
        while (progressed.count() < 2)
            ASSERT_TRUE(progressed.wait(kEventTimeoutMs));
        expectRisingWithin(progressed, kLongMs);
        EXPECT_TRUE(finished.isEmpty());
        EXPECT_TRUE(wait.isWaiting());
    }
    AutofocusWait wait;
    wait.setStepInterval(1);
    QSignalSpy progressed(&wait, &AutofocusWait::progressed);
    QSignalSpy finished(&wait, &AutofocusWait::finished);
    wait.startFixed(40);
    ASSERT_TRUE(finished.wait(kEventTimeoutMs));
    EXPECT_EQ(outcomeOf(finished), Outcome::Ended);
    expectRisingWithin(progressed, 40);
    EXPECT_FALSE(wait.isWaiting());
}

// The models waited a fixed time report nothing that ends it: a configuration change only shows
// the progress.
TEST(AutofocusWait, FixedWaitIgnoresTheConfiguration)
{
    AutofocusWait wait;
    QSignalSpy progressed(&wait, &AutofocusWait::progressed);
    QSignalSpy finished(&wait, &AutofocusWait::finished);
    wait.startFixed(kLongMs);
    for (int i = 0; i < 3; ++i)
        wait.configurationChanged();
    EXPECT_EQ(progressed.count(), 3);
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(wait.isWaiting());
}

// The states the configuration shows at each change, and after which change (1-based, 0: none)
// the wait is over; the state kept when the wait starts comes last.
struct ReportCase {
    const char *name;
    std::vector<std::optional<bool>> states;
    int endsAfter;
    Outcome outcome;
    std::optional<bool> atStart = std::nullopt;
    friend void PrintTo(const ReportCase &c, std::ostream *out) { *out << c.name; }
};

class AutofocusReportTest : public testing::TestWithParam<ReportCase>
{};

TEST_P(AutofocusReportTest, ReportedWaitEndsOnlyAfterTheDetectionWasSeenRunning)
{
    const ReportCase &c = GetParam();
    std::optional<bool> state = c.atStart;
    AutofocusWait wait;
    QSignalSpy finished(&wait, &AutofocusWait::finished);
    wait.startUntilReported(kLongMs, [&] { return state; });
    for (std::size_t i = 0; i < c.states.size(); ++i) {
        state = c.states[i];
        wait.configurationChanged();
        EXPECT_EQ(finished.count(), int(i) + 1 >= c.endsAfter && c.endsAfter > 0 ? 1 : 0) << "change " << i + 1;
    }
    if (c.endsAfter > 0) {
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(outcomeOf(finished), c.outcome);
    }
    EXPECT_EQ(wait.isWaiting(), c.endsAfter == 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, AutofocusReportTest,
    testing::Values(ReportCase{"OffBeforeTheStartDoesNotCount", {false, true, false}, 3, Outcome::Ended},
                    ReportCase{"RunningThenOff", {true, true, false, false}, 3, Outcome::Ended},
                    ReportCase{"NeverRunning", {false, false, false}, 0, Outcome::Ended},
                    ReportCase{"OffAtTheStart", {false, true, false}, 3, Outcome::Ended, false},
                    // The sensor's push of the started detection came while the start was sent.
                    ReportCase{"RunningAtTheStart", {false}, 1, Outcome::Ended, true},
                    ReportCase{"CameraGoneAtOnce", {std::nullopt}, 1, Outcome::CameraGone},
                    ReportCase{"CameraGoneWhileRunning", {true, std::nullopt}, 2, Outcome::CameraGone}),
    [](const testing::TestParamInfo<ReportCase> &info) { return std::string(info.param.name); });

TEST(AutofocusWait, ReportedWaitTimesOutAtItsLimit)
{
    AutofocusWait wait;
    wait.setStepInterval(1);
    QSignalSpy finished(&wait, &AutofocusWait::finished);
    wait.startUntilReported(30, [] { return std::optional<bool>(true); });
    wait.configurationChanged();
    ASSERT_TRUE(finished.wait(kEventTimeoutMs));
    EXPECT_EQ(outcomeOf(finished), Outcome::TimedOut);
}

TEST(AutofocusWait, CancelEndsEitherWaitAtOnceAndOnlyOnce)
{
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed" : "reported");
        AutofocusWait wait;
        QSignalSpy finished(&wait, &AutofocusWait::finished);
        if (fixed)
            wait.startFixed(kLongMs);
        else
            wait.startUntilReported(kLongMs, [] { return std::optional<bool>(true); });
        wait.cancel();
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(outcomeOf(finished), Outcome::Cancelled);
        wait.cancel();
        wait.configurationChanged();
        EXPECT_EQ(finished.count(), 1);
    }
}

// The caller starts the wait before it turns the events: an end reported from within the start
// would be lost.
TEST(AutofocusWait, ExpiredWaitEndsOnTheNextEventNotWithinItsStart)
{
    AutofocusWait wait;
    QSignalSpy finished(&wait, &AutofocusWait::finished);
    wait.startFixed(0);
    EXPECT_TRUE(finished.isEmpty());
    ASSERT_TRUE(finished.wait(kEventTimeoutMs));
    EXPECT_EQ(outcomeOf(finished), Outcome::Ended);
}

} // namespace
