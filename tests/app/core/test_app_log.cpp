// The log entry points: lines before, during and after the life of a window that hands its units
// to the log, from several threads; the log object without a window.
#include "AppLog.h"
#include "CoreTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Each test builds its own FakeMainWindow, or bare units, and reads back what reached the files in
// its own temporary folder, so no test sees another's lines.
class AppLogTest : public CoreTest
{
protected:
    // Sends each unit of the window to its own file in the scratch folder.
    void logToFiles(FakeMainWindow &window, const QString &tag)
    {
        // The tag prefixes the three file names so that several windows in one test write to
        // separate files, for example "life3app", "life3sensor" and "life3library".
        window.app.initFile(true, scratch.path(), tag + "app", 0);
        window.sensor.initFile(true, scratch.path(), tag + "sensor", 0);
        window.library.initFile(true, scratch.path(), tag + "library", 0);
    }

    // A name can span several daily files, as the midnight test shows, so the file is read through
    // dailyLogFiles and not opened directly.
    QByteArray fileOf(const QString &name) const { return dailyLogFiles(scratch.path(), name); }

    QTemporaryDir scratch;
};

TEST_F(AppLogTest, LinesReachTheirUnitOnlyWhileAWindowHasHandedThem)
{
    AppLog::logApp(5, "before the window");
    EXPECT_EQ(AppLog::appUnit(), nullptr);
    {
        // Building the window is enough to register its three units, as the checks below show;
        // FakeMainWindow(false) in a later test does not.
        FakeMainWindow window;
        EXPECT_EQ(AppLog::appUnit(), &window.app);
        EXPECT_EQ(AppLog::sensorUnit(), &window.sensor);
        EXPECT_EQ(AppLog::libraryUnit(), &window.library);
        // Files are set on the units after they were handed to the log, so the log must reach the
        // unit objects themselves and not a copy taken at registration.
        logToFiles(window, "");
        AppLog::logApp(3, "application line");
        AppLog::logSensor(6, "SensorTrace: sensor line");
        AppLog::logLibrary(7, "[PXR] library line");
    }
    // The window's scope has closed, so its units are gone; these calls must do nothing and the
    // getters must read null.
    AppLog::logApp(5, "after the window");
    AppLog::logSensor(5, "after the window");
    EXPECT_EQ(AppLog::sensorUnit(), nullptr);

    const QByteArray app = fileOf("app");
    // Lines are checked with contains because each starts with a time of day, as "23:59:59.000 [5]
    // before midnight" shows; only the "[level] text\r\n" part is fixed.
    EXPECT_TRUE(app.contains("[3] application line\r\n"));
    EXPECT_FALSE(app.contains("sensor line"));
    EXPECT_FALSE(app.contains("window"));
    EXPECT_TRUE(fileOf("sensor").endsWith("[6] SensorTrace: sensor line\r\n"));
    EXPECT_TRUE(fileOf("library").endsWith("[7] [PXR] library line\r\n"));
}

// Midnight passes between two lines: each goes to the file of its date, and a reading of the log
// finds both, in order.
TEST_F(AppLogTest, LinesOnEitherSideOfMidnightAreAllKept)
{
    FakeMainWindow window;
    logToFiles(window, "");
    // Only the sensor unit gets the fixed clock, so only logSensor lines take its time.
    QDateTime now(QDate::currentDate(), QTime(23, 59, 59));
    window.sensor.setClock([&now] { return now; });
    AppLog::logSensor(5, "before midnight");
    // Two seconds after 23:59:59 is 00:00:01 of the next day, so the second line goes to a second
    // file; reading by name joins both files in date order.
    now = now.addSecs(2);
    AppLog::logSensor(5, "after midnight");
    EXPECT_EQ(fileOf("sensor"), QByteArray("23:59:59.000 [5] before midnight\r\n00:00:01.000 [5] after midnight\r\n"));
    EXPECT_EQ(QDir(scratch.path()).entryList({"*_sensor.log"}).size(), 2);
}

TEST_F(AppLogTest, TheLogObjectAloneSendsEachEntryToItsUnitUntilCleared)
{
    ZyLogsUnit app;
    ZyLogsUnit sensor;
    ZyLogsUnit library;
    // Pairing each entry point with its unit and file name lets one loop test all three the same
    // way.
    const struct {
        void (*entry)(int, const QString &);
        ZyLogsUnit *unit;
        const char *name;
    } cases[] = {{&AppLog::logApp, &app, "app"},
                 {&AppLog::logSensor, &sensor, "sensor"},
                 {&AppLog::logLibrary, &library, "library"}};
    for (const auto &c : cases)
        c.unit->initFile(true, scratch.path(), c.name, 0);
    AppLog::setUnits(&app, &sensor, &library);
    EXPECT_EQ(AppLog::sensorUnit(), &sensor);
    for (const auto &c : cases)
        c.entry(4, QString("kept %1 line").arg(c.name));
    AppLog::clearUnits();
    EXPECT_EQ(AppLog::appUnit(), nullptr);
    for (const auto &c : cases)
        c.entry(4, QString("dropped %1 line").arg(c.name));
    for (const auto &c : cases) {
        const QByteArray file = fileOf(c.name);
        EXPECT_TRUE(file.endsWith(QString("[4] kept %1 line\r\n").arg(c.name).toUtf8())) << c.name;
        // A single newline proves that none of the "dropped" lines written after clearUnits
        // reached the file.
        EXPECT_EQ(file.count('\n'), 1) << c.name;
    }
}

TEST_F(AppLogTest, LinesAreDroppedWhileTheWindowHasNoUnitsYet)
{
    // This window does not hand its units to the log, so although its files are set up, lines must
    // be dropped and nothing written.
    FakeMainWindow window(false);
    logToFiles(window, "");
    EXPECT_EQ(AppLog::appUnit(), nullptr);
    AppLog::logApp(5, "too early");
    AppLog::logSensor(5, "too early");
    EXPECT_TRUE(fileOf("app").isEmpty());
    EXPECT_TRUE(fileOf("sensor").isEmpty());
}

TEST_F(AppLogTest, LineFromAnotherThreadReachesTheWindowsUnit)
{
    FakeMainWindow window;
    logToFiles(window, "");
    // The thread is joined before the file is read, so its line is fully written by the time of
    // the check.
    std::thread([] { AppLog::logApp(5, "from a library thread"); }).join();
    EXPECT_TRUE(fileOf("app").contains("[5] from a library thread\r\n"));
}

TEST_F(AppLogTest, LinesFromSeveralThreadsAcrossWindowLivesNeverCrash)
{
    // Four threads log without pause while twenty windows are created and destroyed, so lines
    // arrive while units are being handed over and taken back.
    std::atomic_bool stop = false;
    std::vector<std::thread> loggers;
    for (int i = 0; i < 4; ++i) {
        loggers.emplace_back([&stop, i] {
            while (!stop.load()) {
                AppLog::logApp(5, QString("app line of thread %1").arg(i));
                AppLog::logSensor(6, QString("sensor line of thread %1").arg(i));
                AppLog::logLibrary(7, QString("library line of thread %1").arg(i));
            }
        });
    }
    for (int life = 0; life < 20; ++life) {
        auto window = std::make_unique<FakeMainWindow>();
        const QString tag = QString("life%1").arg(life);
        logToFiles(*window, tag);
        // The window stays until the threads have written into it.
        EXPECT_TRUE(waitUntil([&] { return fileOf(tag + "sensor").count('\n') >= 10; })) << life;
        // Destroying the window while the threads keep logging is the case under test: it must
        // neither crash nor tear a line.
        window.reset();
    }
    // The threads are stopped and joined after the last life, so nothing is still writing when the
    // file is read.
    stop = true;
    for (std::thread &logger : loggers)
        logger.join();
    // Every line of a window's life is whole.
    for (const QByteArray &line : fileOf("life0app").split('\n')) {
        if (!line.isEmpty()) {
            EXPECT_TRUE(line.endsWith('\r') && line.contains(" [5] app line of thread ")) << line.constData();
        }
    }
}

} // namespace
