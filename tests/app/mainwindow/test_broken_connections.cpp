// The window against a sensor that breaks every connection soon after it is made: the window
// keeps answering, its memory stays flat, the log small and the connection attempts few.
#include "AnswerSampler.h"
#include "MainWindowTestSupport.h"
#include "OBK.h"

#include "DialogWait.h"
#include "FybSensor.h"
#include "ZyModalRunner.h"

#include <QMessageBox>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;
using fybsim::Element;
using fybsim::FybSensor;
using fybsim::Reply;

constexpr int kWarmUpMs = 5000;
constexpr int kRunMs = 55000;
constexpr int kSamplePeriodMs = 250;
constexpr qint64 kAnswerMs = 100;

struct BreakCase {
    const char *name;
    FybSensor::Break when;
};

class BrokenConnections : public LiveWindowTest, public testing::WithParamInterface<BreakCase>
{};

} // namespace

TEST_P(BrokenConnections, WindowKeepsAnsweringWithFlatMemorySmallLogAndFewAttempts)
{
    FybSensor sensor;
    QFile schema(QStringLiteral(BZK_SIM_DATA_DIR "/menu-requests.xsd"));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    sensor.setReply("getXSD", Reply::message(Element("xsd").withContent(schema.readAll().toStdString())));
    sensor.setBreakConnections(GetParam().when);

    // Everything is measured from timers, which also run while the window sits in a dialog;
    // once the run is over the sensor behaves again, so that the window's start can end.
    AnswerSampler sampler(kSamplePeriodMs);
    qint64 rssAfterWarmUp = 0, rssAtEnd = 0, logged = 0;
    std::optional<LogMark> logAfterWarmUp;
    std::size_t acceptedAfterWarmUp = 0, acceptedAtEnd = 0;
    QTimer::singleShot(kWarmUpMs, [&] {
        rssAfterWarmUp = residentBytes();
        logAfterWarmUp.emplace();
        acceptedAfterWarmUp = sensor.acceptedCount();
    });
    bool over = false;
    QTimer::singleShot(kWarmUpMs + kRunMs, [&] {
        rssAtEnd = residentBytes();
        logged = logAfterWarmUp->bytes().size();
        acceptedAtEnd = sensor.acceptedCount();
        sampler.stop();
        sensor.setBreakConnections(FybSensor::Break::Never);
        over = true;
    });

    setProgramArguments({QStringLiteral("127.0.0.1:%1").arg(sensor.port())});
    window = std::make_unique<OBK>();
    window->show();
    ASSERT_TRUE(waitUntil([&] { return over; }, std::chrono::milliseconds(kWarmUpMs + kRunMs + 60000)));

    std::vector<qint64> delays = sampler.delays();
    ASSERT_GE(delays.size(), std::size_t(kRunMs / kSamplePeriodMs / 2));
    std::sort(delays.begin(), delays.end());
    // A loaded machine may hold the thread back now and then; a swamped window never catches up.
    EXPECT_LE(delays[delays.size() * 95 / 100], kAnswerMs) << "slowest: " << delays.back() << " ms";
    EXPECT_LE(delays.back(), 20 * kAnswerMs);
#ifndef BZK_ADDRESS_SANITIZER
    // AddressSanitizer holds freed memory back in its quarantine, so there the figure says nothing.
    EXPECT_LE(rssAtEnd - rssAfterWarmUp, qint64(24) << 20)
        << "from " << (rssAfterWarmUp >> 20) << " MB to " << (rssAtEnd >> 20) << " MB";
#endif
    EXPECT_LE(logged, qint64(256) << 10);
    EXPECT_LE(acceptedAtEnd - acceptedAfterWarmUp, 36u);
    EXPECT_GE(acceptedAtEnd - acceptedAfterWarmUp, 4u) << "the sensor kept being tried";
}

INSTANTIATE_TEST_SUITE_P(Storm, BrokenConnections,
                         testing::Values(BreakCase{"AfterHello", FybSensor::Break::AfterHello},
                                         BreakCase{"AfterFirstPush", FybSensor::Break::AfterFirstPush}),
                         [](const testing::TestParamInfo<BreakCase> &info) { return std::string(info.param.name); });
