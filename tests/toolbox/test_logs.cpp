// Log units and the log facade: lines, daily files, rotation and purge by date, coloured views.
#include "HostileFiles.h"
#include "SaveTargets.h"
#include "ToolboxTestSupport.h"
#include "ZyAppData.h"
#include "ZyLogs.h"
#include "ZyLogsUnit.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace {

QStringList viewLines(const QPlainTextEdit &view)
{
    // An empty document gives no lines, where splitting its empty text would give one empty line.
    if (view.document()->isEmpty())
        return {};
    return view.toPlainText().split('\n');
}

// Fixture with a temporary log folder and a unit whose clock reads a settable time, so timestamps
// are predictable: 10:11:12.345 on 19 December 2023 unless a test moves it.
class LogsTest : public ToolboxTest
{
protected:
    void SetUp() override
    {
        ToolboxTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        setNow(QDateTime(QDate(2023, 12, 19), QTime(10, 11, 12, 345)));
        // The clock reads now on every call, so setNow between log calls moves time for the unit.
        unit.setClock([this] { return now; });
    }

    void setNow(const QDateTime &when) { now = when; }

    QString path(const QString &fileName) const { return dir.filePath(fileName); }

    void touch(const QString &fileName) const
    {
        QFile file(path(fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QByteArray contents(const QString &fileName) const
    {
        QFile file(path(fileName));
        // A missing file reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QDateTime now;
    ZyLogsUnit unit;
};

// Level 7 is written although the maximum is 4, so the file takes every level. "é" becomes the
// Latin-1 byte 0xE9, "€" has no Latin-1 form and becomes '?', every line ends in CR LF, and "%1
// %2" stays literal.
TEST_F(LogsTest, FileTakesEveryLevelAsLatin1LinesWithCrLf)
{
    unit.setLevel(4);
    unit.initFile(true, dir.path(), "BZK7", 8);
    unit.log(7, QString::fromUtf8("d\u00e9tail \u20ac"));
    unit.log(3, "error %1 %2");
    EXPECT_EQ(contents("20231219_BZK7.log"),
              QByteArray("10:11:12.345 [7] d\xe9tail ?\r\n10:11:12.345 [3] error %1 %2\r\n"));
}

// Level 7 exceeds the maximum of 4, so it must reach neither the console nor the view; console
// lines end with "\n" only.
TEST_F(LogsTest, LevelAboveMaximumReachesNeitherViewNorConsole)
{
    QPlainTextEdit view;
    unit.setLevel(4);
    unit.setConsole(true);
    unit.setTextBrowser(&view);
    testing::internal::CaptureStdout();
    unit.log(7, "hidden");
    unit.log(4, "shown");
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(console, "10:11:12.345 [4] shown\n");
    // The view is filled through the event loop, so the test waits for it; processing the
    // remaining events lets an extra line show before the exact comparison.
    ASSERT_TRUE(waitUntil([&] { return !viewLines(view).isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(viewLines(view), QStringList{"10:11:12.345 [4] shown"});
}

// Files are named by date. At set-up a file exactly 8 days old is kept, but the first line of each
// date removes the file dated 8 days before it: 10 December on the 18th, then 11 December on the
// 19th, when the 18th's line has gone to its own file.
TEST_F(LogsTest, FirstLineOfANewDateSwitchesFileAndDropsTheOneDaysToKeepOlder)
{
    touch("20231211_BZK7.log");
    touch("20231210_BZK7.log");
    setNow(QDateTime(QDate(2023, 12, 18), QTime(23, 59, 59)));
    unit.initFile(true, dir.path(), "BZK7", 8);
    EXPECT_TRUE(QFile::exists(path("20231210_BZK7.log"))) << "set-up keeps a file exactly 8 days old";
    unit.log(5, "before midnight");
    EXPECT_FALSE(QFile::exists(path("20231210_BZK7.log")));
    EXPECT_TRUE(QFile::exists(path("20231211_BZK7.log")));

    setNow(QDateTime(QDate(2023, 12, 19), QTime(0, 0, 1)));
    unit.log(5, "after midnight");
    EXPECT_FALSE(QFile::exists(path("20231211_BZK7.log")));
    EXPECT_EQ(contents("20231218_BZK7.log"), QByteArray("23:59:59.000 [5] before midnight\r\n"));
    EXPECT_EQ(contents("20231219_BZK7.log"), QByteArray("00:00:01.000 [5] after midnight\r\n"));
}

TEST_F(LogsTest, SetUpPurgeRemovesOnlyOwnDailyFilesOlderThanDaysToKeep)
{
    // Only names of the exact form eight-digit date, underscore, the given name and ".log" count:
    // another name, a seven-digit date, ".txt", a leading x and ".log.old" all stay, as does the
    // future date 30 December.
    const QStringList kept = {"20231211_BZK7.log", "20231201_Other.log", "2023121_BZK7.log",     "20231201_BZK7.txt",
                              "20231230_BZK7.log", "x20231201_BZK7.log", "20231201_BZK7.log.old"};
    // On 19 December with 8 days to keep, 10 December, nine days old, is removed and 11 December,
    // eight days old, is kept.
    const QStringList removed = {"20231210_BZK7.log", "20230101_BZK7.log"};
    for (const QString &name : kept + removed)
        touch(name);
    unit.initFile(true, dir.path(), "BZK7", 8);
    for (const QString &name : kept)
        EXPECT_TRUE(QFile::exists(path(name))) << name.toStdString();
    for (const QString &name : removed)
        EXPECT_FALSE(QFile::exists(path(name))) << name.toStdString();
}

// Zero days to keep turns the purge off, both at set-up and at the first line of the day.
TEST_F(LogsTest, ZeroDaysToKeepRemovesNothing)
{
    touch("20200101_BZK7.log");
    touch("20231211_BZK7.log");
    unit.initFile(true, dir.path(), "BZK7", 0);
    unit.log(5, "line");
    EXPECT_TRUE(QFile::exists(path("20200101_BZK7.log")));
    EXPECT_TRUE(QFile::exists(path("20231211_BZK7.log")));
}

// Read as a regular expression, "BZK(7)+" would match "BZK77"; that file stays, so the name is
// compared as plain text.
TEST_F(LogsTest, PurgeTakesTheNameLiterallyNotAsAPattern)
{
    touch("20230101_BZK(7)+.log");
    touch("20230101_BZK77.log");
    touch("20230101_BZKx7.log");
    unit.initFile(true, dir.path(), "BZK(7)+", 8);
    EXPECT_FALSE(QFile::exists(path("20230101_BZK(7)+.log")));
    EXPECT_TRUE(QFile::exists(path("20230101_BZK77.log")));
    EXPECT_TRUE(QFile::exists(path("20230101_BZKx7.log")));
}

TEST_F(LogsTest, InitFileCreatesAMissingFolderWithItsParents)
{
    const QString folder = dir.filePath("a/b/c");
    // Three missing levels of folder are created before the first file is opened.
    unit.initFile(true, folder, "BZK7", 8);
    unit.log(5, "line");
    EXPECT_TRUE(QFile::exists(folder + "/20231219_BZK7.log"));
}

TEST_F(LogsTest, UnopenableFileStillFeedsTheViewAndIsRetriedAfterReinit)
{
    touch("blocker");
    QPlainTextEdit view;
    unit.setTextBrowser(&view);
    // "blocker" is a regular file, so used as the folder it cannot hold the day's file.
    unit.initFile(true, path("blocker"), "BZK7", 8);
    unit.log(4, "first");
    unit.log(4, "again");
    ASSERT_TRUE(waitUntil([&] { return viewLines(view).size() == 3; }));
    // Two calls give three view lines, the error being the second, so the failure is reported once
    // and not on every line.
    EXPECT_TRUE(viewLines(view).at(1).startsWith("10:11:12.345 [3] The log file cannot be opened: " + path("blocker")))
        << viewLines(view).at(1).toStdString();
    unit.initFile(true, dir.path(), "BZK7", 8);
    unit.log(4, "second");
    // After initFile with a usable folder the file holds only the new line: lines logged while it
    // could not be opened are not kept back for it.
    EXPECT_EQ(contents("20231219_BZK7.log"), QByteArray("10:11:12.345 [4] second\r\n"));
}

TEST_F(LogsTest, DayFileStopsAtItsBoundWithOneLineSayingSoAndTheNextDayWritesAgain)
{
    const qint64 bound = 300;
    unit.setDailyFileBytes(bound);
    unit.initFile(true, dir.path(), "BZK7", 8);
    for (int n = 0; n < 40; ++n)
        unit.log(5, QString("line %1").arg(n));
    const QList<QByteArray> lines = contents("20231219_BZK7.log").split('\n');
    // At least one kept line, the notice, and the empty piece after the final "\n".
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.last().isEmpty());
    // Whole lines in order while they fit, then the one that says the rest is dropped.
    qint64 kept = 0;
    for (int n = 0; n < lines.size() - 2; ++n) {
        EXPECT_EQ(lines.at(n), "10:11:12.345 [5] line " + QByteArray::number(n) + "\r");
        kept += lines.at(n).size() + 1;
    }
    EXPECT_LE(kept, bound);
    EXPECT_GT(kept + QByteArray("10:11:12.345 [5] line " + QByteArray::number(lines.size() - 2) + "\r\n").size(),
              bound);
    // The level 3 notice is written even though it carries the file past its bound.
    EXPECT_EQ(lines.at(lines.size() - 2), "10:11:12.345 [3] The log file has reached 300 bytes today: further lines "
                                          "are dropped until the next day.\r");

    setNow(QDateTime(QDate(2023, 12, 20), QTime(0, 0, 1)));
    unit.log(5, "next day");
    // A new date opens a new file with a fresh byte count.
    EXPECT_EQ(contents("20231220_BZK7.log"), QByteArray("00:00:01.000 [5] next day\r\n"));
}

// The view attached, lines logged while the day's file is a pipe nobody reads or the disk is full.
class LogFileTroubleTest : public LogsTest
{
protected:
    // With the view attached, every logged line and each notice can be counted there.
    static constexpr int kLines = 60;

    // Logs many lines, more than a full disk takes, each call under a watchdog.
    void logMany(const char *step)
    {
        for (int n = 0; n < kLines; ++n) {
            // Each call gets its own 20-second watchdog named after the step, so the guard covers
            // a single call and not the whole loop.
            hostilefiles::Watchdog watchdog(std::chrono::seconds(20), step);
            unit.log(4, QString("line %1 ").arg(n) + QString(100, 'x'));
        }
    }

    // The lines the view shows that say the file stopped.
    QStringList notes()
    {
        // The view must hold every logged line plus exactly one notice: the trouble is reported
        // once, not on each line.
        EXPECT_TRUE(waitUntil([&] { return viewLines(view).size() >= kLines + 1; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(viewLines(view).size(), kLines + 1);
        return viewLines(view).filter("The log file ");
    }

    QPlainTextEdit view;
};

TEST_F(LogFileTroubleTest, PipeInPlaceOfTheDayFileNeverHoldsTheProgram)
{
    // A named pipe with no reader stands where the day's file goes; opening such a pipe for
    // writing would wait for a reader, so the unit must see it is a pipe and leave it alone.
    ASSERT_EQ(mkfifo(path("20231219_BZK7.log").toLocal8Bit().constData(), 0600), 0);
    unit.setTextBrowser(&view);
    unit.initFile(true, dir.path(), "BZK7", 8);
    logMany("logging to a pipe");
    const QStringList said = notes();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().contains(path("20231219_BZK7.log") + " is a named pipe")) << said.first().toStdString();
    // The pipe is left in place, not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(path("20231219_BZK7.log").toStdString()));
}

TEST_F(LogFileTroubleTest, FullDiskStopsTheDayFileOnceUntilTheNextDay)
{
    unit.setTextBrowser(&view);
    unit.initFile(true, dir.path(), "BZK7", 8);
    {
        savetargets::FullDisk full;
        logMany("logging to a full disk");
    }
    const QStringList said = notes();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().contains(path("20231219_BZK7.log") + " could not be written"))
        << said.first().toStdString();
    const QByteArray written = contents("20231219_BZK7.log");
    // The file holds exactly what the full disk took before writes failed.
    EXPECT_EQ(written.size(), qsizetype(savetargets::FullDisk::kBytes));
    unit.log(5, "room again, same day");
    // The disk has room again, but the file stays stopped for the rest of the day.
    EXPECT_EQ(contents("20231219_BZK7.log"), written);

    setNow(QDateTime(QDate(2023, 12, 20), QTime(0, 0, 1)));
    unit.log(5, "next day");
    EXPECT_EQ(contents("20231220_BZK7.log"), QByteArray("00:00:01.000 [5] next day\r\n"));
}

TEST(LogsExpansion, VariablesExpandWhateverTheirCaseAndOnlyOnce)
{
    // A variable whose value names itself shows whether expansion runs more than once.
    qputenv("BZK_TEST_DIR", "/x");
    qputenv("BZK_TEST_LOOP", "%BZK_TEST_LOOP%");
    qunsetenv("BZK_TEST_ABSENT");
    const struct {
        const char *text;
        const char *expanded;
    } cases[] = {
        {"%BZK_TEST_DIR%/a", "/x/a"},
        {"%bzk_test_dir%/a", "/x/a"},
        {"%Bzk_Test_Dir%/a/%BZK_TEST_DIR%", "/x/a//x"},
        {"%BZK_TEST_ABSENT%/a", "/a"},
        {"%BZK_TEST_LOOP%/a", "%BZK_TEST_LOOP%/a"},
        {"50%/a", "50%/a"},
        {"plain", "plain"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZyLogsUnit::expandVariables(c.text), QString(c.expanded)) << c.text;
}

TEST(LogsExpansion, AppDataIsTheEnvironmentValueElseTheUserDataFolder)
{
    const QByteArray saved = qgetenv("APPDATA");
    qputenv("APPDATA", "/roaming");
    EXPECT_EQ(ZyLogsUnit::expandVariables("%AppData%/BZK"), QString("/roaming/BZK"));
    qunsetenv("APPDATA");
    EXPECT_EQ(ZyLogsUnit::expandVariables("%AppData%/BZK"),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/BZK");
    EXPECT_EQ(ZyAppData::folder(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // APPDATA is restored only if it held a value, so a variable that was unset stays unset.
    if (!saved.isEmpty())
        qputenv("APPDATA", saved);
}

TEST_F(LogsTest, ViewShowsMarkupAsTypedInTheLevelsColour)
{
    QPlainTextEdit view;
    unit.setLevel(7);
    unit.setTextBrowser(&view);
    // Colour per level: 2 and 3 maroon, 4 orange, 5 black, 6 and 7 grey.
    const QList<std::pair<quint8, QString>> expected = {{2, "#800000"}, {3, "#800000"}, {4, "#ffa500"},
                                                        {5, "#000000"}, {6, "#808080"}, {7, "#808080"}};
    for (const auto &[level, colour] : expected)
        unit.log(level, "<b>&amp; \"x\"</b>");
    ASSERT_TRUE(waitUntil([&] { return viewLines(view).size() == expected.size(); }));
    QTextBlock block = view.document()->firstBlock();
    for (const auto &[level, colour] : expected) {
        // The markup and the entity are shown as typed, not rendered as bold text or "&".
        EXPECT_EQ(block.text(), QString("10:11:12.345 [%1] <b>&amp; \"x\"</b>").arg(level));
        // The colour is read from the first fragment of each block, which holds the start of the
        // line.
        EXPECT_EQ(block.begin().fragment().charFormat().foreground().color().name(), colour) << int(level);
        block = block.next();
    }
}

TEST_F(LogsTest, ViewKeepsTheNewest300Lines)
{
    QPlainTextEdit view;
    unit.setTextBrowser(&view);
    for (int i = 0; i < 310; ++i)
        unit.log(3, QString::number(i));
    // The wait is on the last line the view should hold, since it fills later than the calls.
    ASSERT_TRUE(waitUntil([&] { return viewLines(view).value(299).endsWith("] 309"); }));
    const QStringList lines = viewLines(view);
    EXPECT_EQ(lines.size(), 300);
    EXPECT_TRUE(lines.first().endsWith("] 10"));
}

TEST_F(LogsTest, ViewScrolledUpStaysWhileAViewAtTheEndFollows)
{
    QPlainTextEdit view;
    view.resize(200, 100);
    view.show();
    unit.setTextBrowser(&view);
    for (int i = 0; i < 50; ++i)
        unit.log(3, QString::number(i));
    ASSERT_TRUE(waitUntil([&] { return viewLines(view).size() == 50; }));
    QScrollBar *bar = view.verticalScrollBar();
    // Fifty lines in a 100-pixel view must overflow, or there would be nothing to scroll.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    bar->setValue(0);
    unit.log(3, "more");
    ASSERT_TRUE(waitUntil([&] { return viewLines(view).size() == 51; }));
    // Scrolled to the top, the view stays there when a line is added.
    EXPECT_EQ(bar->value(), 0);

    bar->setValue(bar->maximum());
    unit.log(3, "again");
    ASSERT_TRUE(waitUntil([&] { return viewLines(view).size() == 52; }));
    // At the end, the view follows the new line down.
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Four threads log 60 lines each at once; the file must hold all 240 lines, each whole and
// unmixed, and the view must get every one.
TEST_F(LogsTest, LinesFromOtherThreadsReachTheViewAndTheFileWhole)
{
    QPlainTextEdit view;
    unit.setLevel(7);
    unit.setTextBrowser(&view);
    unit.initFile(true, dir.path(), "BZK7", 8);
    const int threads = 4;
    const int perThread = 60;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([this, t] {
            for (int i = 0; i < perThread; ++i)
                unit.log(5, QString("t%1-%2 %3").arg(t).arg(i).arg(QString(40, 'x')));
        });
    for (std::thread &worker : workers)
        worker.join();
    ASSERT_TRUE(waitUntil([&] { return viewLines(view).size() == threads * perThread; }));

    const QList<QByteArray> lines = contents("20231219_BZK7.log").split('\n');
    ASSERT_EQ(lines.size(), threads * perThread + 1);
    EXPECT_TRUE(lines.last().isEmpty());
    // The anchored pattern fails on any line cut short or mixed with another thread's text.
    const QRegularExpression whole(QRegularExpression::anchoredPattern("10:11:12\\.345 \\[5\\] t\\d-\\d+ x{40}\r"));
    for (int i = 0; i < threads * perThread; ++i)
        EXPECT_TRUE(whole.match(QString::fromLatin1(lines.at(i))).hasMatch()) << lines.at(i).toStdString();
}

// After the view is deleted, signalLogToTextBrowser is no longer emitted, while the file still
// gets every line.
TEST_F(LogsTest, DestroyedViewIsNoLongerFed)
{
    unit.initFile(true, dir.path(), "BZK7", 8);
    auto *view = new QPlainTextEdit;
    unit.setTextBrowser(view);
    QSignalSpy fed(&unit, &ZyLogsUnit::signalLogToTextBrowser);
    unit.log(3, "one");
    EXPECT_EQ(fed.size(), 1);
    delete view;
    unit.log(3, "two");
    QCoreApplication::processEvents();
    // Only the view lost its lines: the file goes on.
    EXPECT_EQ(fed.size(), 1);
    EXPECT_EQ(contents("20231219_BZK7.log"), QByteArray("10:11:12.345 [3] one\r\n10:11:12.345 [3] two\r\n"));
}

class LogsFacadeTest : public LogsTest
{
protected:
    void TearDown() override
    {
        // A test that deletes the owner itself sets it to null, and deleting null does nothing.
        delete owner;
        LogsTest::TearDown();
    }

    QObject *owner = new QObject;
};

// Calls made before init, and after the owner is gone, must do nothing. The global unit is a child
// of the owner, so deleting the owner deletes it and globalUnit() returns null again.
TEST_F(LogsFacadeTest, FacadeDropsLinesBeforeInitAndAfterItsOwnerIsGone)
{
    ZyLogs::log(3, "before init");
    ZyLogs::setLevel(7);
    EXPECT_EQ(ZyLogs::globalUnit(), nullptr);

    ZyLogs::init(owner);
    ASSERT_NE(ZyLogs::globalUnit(), nullptr);
    EXPECT_EQ(ZyLogs::globalUnit()->parent(), owner);

    delete owner;
    owner = nullptr;
    EXPECT_EQ(ZyLogs::globalUnit(), nullptr);
    ZyLogs::log(3, "after owner is gone");
    ZyLogs::setConsole(true);
}

TEST_F(LogsFacadeTest, SecondInitReplacesTheGlobalUnit)
{
    ZyLogs::init(owner);
    // The QPointer turns null once the first unit is destroyed, showing that a second init deletes
    // the unit it replaces.
    QPointer<ZyLogsUnit> first = ZyLogs::globalUnit();
    ZyLogs::init(owner);
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(ZyLogs::globalUnit(), nullptr);
}

// The unit here has no file of its own; with forwarding on, its level 7 line reaches the global
// unit's day file. The global unit gets the fixture's clock so the timestamp is predictable.
TEST_F(LogsFacadeTest, ForwardingUnitsFeedTheGlobalFile)
{
    ZyLogs::init(owner);
    ZyLogs::globalUnit()->setClock([this] { return now; });
    ZyLogs::initFile(true, dir.path(), "BZK7", 8);
    unit.setLevel(7);
    unit.setForward(true);
    unit.log(7, "sensor trace");
    EXPECT_EQ(contents("20231219_BZK7.log"), QByteArray("10:11:12.345 [7] sensor trace\r\n"));
}

} // namespace

namespace {

// Lines logged in order, whether flush is called after them, and the exact file expected.
struct RepeatCase {
    const char *name;
    std::vector<std::pair<quint8, QString>> lines;
    bool flush;
    QByteArray file;
};

class LogRepeats : public LogsTest, public testing::WithParamInterface<RepeatCase>
{};

} // namespace

// In a run of identical lines, the first is written at once and the rest are held back; they come
// out as one line with their count when a different line arrives or on flush.
TEST_P(LogRepeats, RunOfTheSameLineIsWrittenOnceWithItsCount)
{
    unit.initFile(true, dir.path(), "BZK7", 8);
    for (const auto &[level, text] : GetParam().lines)
        unit.log(level, text);
    if (GetParam().flush)
        unit.flush();
    EXPECT_EQ(contents("20231219_BZK7.log"), GetParam().file);
}

// Example: three "lost" then "back" give "lost", then "lost (repeated 2 more times)" once "back"
// ends the run, then "back". Without a flush, a run still open leaves only its first line in the
// file. A different level breaks a run, and "a", "b", "a" are three runs of one.
INSTANTIATE_TEST_SUITE_P(
    Logs, LogRepeats,
    testing::Values(RepeatCase{"EndedByAnotherLine",
                               {{5, "lost"}, {5, "lost"}, {5, "lost"}, {5, "back"}},
                               false,
                               "10:11:12.345 [5] lost\r\n10:11:12.345 [5] lost (repeated 2 more times)\r\n"
                               "10:11:12.345 [5] back\r\n"},
                    RepeatCase{"EndedByAFlush",
                               {{5, "lost"}, {5, "lost"}},
                               true,
                               "10:11:12.345 [5] lost\r\n10:11:12.345 [5] lost (repeated 1 more times)\r\n"},
                    RepeatCase{
                        "PendingUntilTheRunEnds", {{5, "lost"}, {5, "lost"}}, false, "10:11:12.345 [5] lost\r\n"},
                    RepeatCase{"OtherLevelIsAnotherLine",
                               {{5, "lost"}, {3, "lost"}},
                               false,
                               "10:11:12.345 [5] lost\r\n10:11:12.345 [3] lost\r\n"},
                    RepeatCase{"AlternatingLinesAreAllWritten",
                               {{5, "a"}, {5, "b"}, {5, "a"}},
                               true,
                               "10:11:12.345 [5] a\r\n10:11:12.345 [5] b\r\n10:11:12.345 [5] a\r\n"}),
    [](const testing::TestParamInfo<RepeatCase> &info) { return std::string(info.param.name); });

namespace {

struct PieceCase {
    const char *name;
    qint64 dailyBytes;
    std::vector<QStringList> pieces;
};

// Prints the case name when a case is shown, instead of the struct's bytes.
void PrintTo(const PieceCase &piece, std::ostream *out)
{
    *out << piece.name;
}

class LogPieces : public LogsTest, public testing::WithParamInterface<PieceCase>
{
protected:
    // The day's file and the view once the pieces are logged, each in one piece or a line at a time.
    std::pair<QByteArray, QStringList> logged(bool inPieces)
    {
        // Each call has its own folder, unit and view, so the piecewise and the line-by-line runs
        // share no state.
        QTemporaryDir folder;
        ZyLogsUnit target;
        QPlainTextEdit view;
        target.setClock([this] { return now; });
        target.setLevel(7);
        target.setDailyFileBytes(GetParam().dailyBytes);
        target.initFile(true, folder.path(), "BZK7", 8);
        target.setTextBrowser(&view);
        for (const QStringList &piece : GetParam().pieces) {
            if (inPieces)
                target.logLines(5, piece);
            else
                for (const QString &line : piece)
                    target.log(5, line);
        }
        // The flush writes any held repeat count, and the posted events carry the queued lines
        // into the view before it is read.
        target.flush();
        QCoreApplication::sendPostedEvents();
        QFile file(folder.filePath("20231219_BZK7.log"));
        return {file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), viewLines(view)};
    }
};

} // namespace

// Logging a piece with logLines must leave the same file bytes and view lines as logging its lines
// one by one; both results must be non-empty so that two empty results cannot pass.
TEST_P(LogPieces, APieceGivesTheFileAndTheViewWhatItsLinesGiveOneByOne)
{
    const auto whole = logged(true);
    EXPECT_EQ(whole, logged(false));
    EXPECT_FALSE(whole.first.isEmpty());
    EXPECT_FALSE(whole.second.isEmpty());
}

// A bound of 150 is six "line n" entries of 25 bytes, so the seventh line of the first piece
// crosses it; repeat runs span pieces in the second case.
INSTANTIATE_TEST_SUITE_P(
    Logs, LogPieces,
    testing::Values(
        PieceCase{"DistinctLines", ZyLogsUnit::kDailyFileBytes, {{"a", "b", "c"}, {"d"}}},
        PieceCase{
            "RunsInsideAndAcrossPieces", ZyLogsUnit::kDailyFileBytes, {{"a", "a", "b", "b"}, {"b", "c"}, {"c"}, {"d"}}},
        PieceCase{"DayBoundReachedInsideAPiece",
                  150,
                  {{"line 0", "line 1", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7"}, {"line 8"}}}),
    [](const testing::TestParamInfo<PieceCase> &info) { return std::string(info.param.name); });

TEST_F(LogFileTroubleTest, FullDiskInThePiecesOfAWideDumpStopsTheDayFileOnce)
{
    unit.setTextBrowser(&view);
    unit.initFile(true, dir.path(), "BZK7", 8);
    {
        savetargets::FullDisk full;
        // Six pieces of ten lines each, every piece under its own watchdog.
        for (int piece = 0; piece < kLines / 10; ++piece) {
            hostilefiles::Watchdog watchdog(std::chrono::seconds(20), "logging pieces to a full disk");
            QStringList lines;
            for (int n = 0; n < 10; ++n)
                lines << QString("line %1 ").arg(10 * piece + n) + QString(100, 'x');
            unit.logLines(4, lines);
        }
    }
    const QStringList said = notes();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().contains(path("20231219_BZK7.log") + " could not be written"))
        << said.first().toStdString();
    const QByteArray written = contents("20231219_BZK7.log");
    // Only an upper bound is checked here: the file never holds more than the full disk took.
    EXPECT_LE(written.size(), qsizetype(savetargets::FullDisk::kBytes));
    unit.logLines(5, {"room again", "same day"});
    // With room again the same day, a new piece is still not written.
    EXPECT_EQ(contents("20231219_BZK7.log"), written);
}
