// Recording everything the master sensor sends: the file's first records, the window's look
// while recording, a start while one runs, every kind of file chosen, the stop, and a disk that
// fills while recording.
#include "FileActionsTest.h"

#include "AppLog.h"
#include "AppSettings.h"
#include "HostileFiles.h"
#include "Model.h"
#include "RecordingReader.h"
#include "SaveTargets.h"
#include "ZyLogsUnit.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <optional>

namespace {

quint32 u32At(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// The record types of a recording file in order, read from its bytes.
QList<quint32> recordTypes(const QByteArray &bytes)
{
    QList<quint32> types;
    for (qsizetype at = 0; at + 24 <= bytes.size(); at += 24 + u32At(bytes, at + 12))
        types << u32At(bytes, at + 16);
    return types;
}

constexpr quint32 kIndex = 9;
// A step that waits on the file never returns; one that records a thousand pushes takes seconds
// alone and several times that in a sanitized run beside seven others, so its limit only has to
// stay under the suite's time-out.
constexpr std::chrono::seconds kRecordingLimit(120);
constexpr quint32 kMessage = 0x2D525850;

class RecordingTest : public FileActionsTest
{
protected:
    void SetUp() override
    {
        FileActionsTest::SetUp();
        // The connected window shows its recording actions; hidden actions are disabled.
        for (const char *name : {"actionVideoStartRecording", "actionVideoStopRecording"})
            window->findChild<QAction *>(name)->setVisible(true);
    }
    bool recordingLook() const
    {
        return !window->findChild<QAction *>("actionVideoStartRecording")->isEnabled() &&
               window->findChild<QAction *>("actionVideoStopRecording")->isEnabled() &&
               !window->findChild<QWidget *>("widgetVideoRecordingProgress")->isHidden();
    }
    bool idleLook() const
    {
        return !window->findChild<QAction *>("actionVideoStopRecording")->isEnabled() &&
               window->findChild<QWidget *>("widgetVideoRecordingProgress")->isHidden();
    }
    static bool recording() { return Model::instance()->recorder().isRecording(); }

    // The sensor pushes this many messages, in batches the receive queue holds, each handed to
    // the recorder before the next: past the writer's window of 1024 records, the oldest are
    // written to the file.
    void push(int count)
    {
        QSignalSpy received(&Model::instance()->masterSensor(), &Sensor::signalMsgReceived);
        for (int sent = 0; sent < count;) {
            std::string wire;
            for (const int end = qMin(count, sent + 50); sent < end; ++sent)
                wire += fybsim::wireOf(fybsim::Element("ioState").set("input", std::to_string(sent % 2)));
            server.push(wire);
            ASSERT_TRUE(waitLong([&] { return received.count() >= sent; }));
        }
    }

    // After the recording met the full disk: the box naming the file and why, the same reason in
    // the log, the look of a window that does not record, and a file that reads back whole up to
    // its last record.
    void expectStoppedByTheFullDisk(const QString &file, qsizetype boxesBefore, const QSignalSpy &logged)
    {
        ASSERT_TRUE(waitLong([&] { return boxes().size() > boxesBefore; }));
        ASSERT_EQ(boxes().size(), boxesBefore + 1);
        const Asked box = boxes().back();
        EXPECT_EQ(box.text, QStringLiteral("The recording to file %1 has stopped").arg(file));
        EXPECT_TRUE(box.details.startsWith(file)) << box.details.toStdString();
        EXPECT_FALSE(box.details.contains(QStringLiteral("Unknown error"))) << box.details.toStdString();
        bool reasonLogged = false;
        for (const QList<QVariant> &line : logged)
            reasonLogged = reasonLogged || line.at(1).toString().contains(box.details);
        EXPECT_TRUE(reasonLogged);
        EXPECT_TRUE(idleLook());
        EXPECT_TRUE(window->findChild<QAction *>("actionVideoStartRecording")->isEnabled());
        const QByteArray bytes = readAll(file);
        const std::vector<recordingreader::Rec> records = recordingreader::readChecked(bytes);
        ASSERT_GT(records.size(), 1u);
        EXPECT_EQ(records.back().offset + 24 + records.back().size, bytes.size());
    }
};

TEST_F(RecordingTest, RecordingStartsWithConfigurationAndInformationThenHoldsPushes)
{
    const QString file = path(QStringLiteral("gate.rec"));
    choose(file);
    trigger("actionVideoStartRecording");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, "Record a video");
    EXPECT_EQ(asked[0].text, "Brondmere Rec Files (*.rec)");
    ASSERT_TRUE(Model::instance()->recorder().isRecording());
    EXPECT_TRUE(recordingLook());
    EXPECT_EQ(window->findChild<QLabel *>("labelRecordingToFile")->text(),
              QStringLiteral("Recording video stream to file %1").arg(file));
    EXPECT_EQ(window->findChild<QLabel *>("labelRecordingDuration")->text(), "00:00");
    EXPECT_EQ(AppSettings().lastVideoFileDir(), folder.path());

    // A second start while recording asks nothing.
    trigger("actionVideoStartRecording");
    window->openDialog(QStringLiteral("recording_start"));
    EXPECT_EQ(asked.size(), 1);

    QSignalSpy received(&Model::instance()->masterSensor(), &Sensor::signalMsgReceived);
    server.push(fybsim::Element("ioState").set("input", "1"));
    ASSERT_TRUE(waitLong([&] { return received.count() > 0; }));
    QCoreApplication::processEvents();

    window->findChild<QPushButton *>("btnStopRecording")->click();
    EXPECT_FALSE(Model::instance()->recorder().isRecording());
    EXPECT_TRUE(idleLook());
    const QList<quint32> types = recordTypes(readAll(file));
    ASSERT_GE(types.size(), 4);
    EXPECT_EQ(types[0], kIndex);
    EXPECT_EQ(types.mid(1, 3), QList<quint32>({kMessage, kMessage, kMessage}));
}

TEST_F(RecordingTest, AFileThatCannotBeOpenedIsReportedAndNothingRecords)
{
    choose(path(QStringLiteral("missing/gate.rec")));
    trigger("actionVideoStartRecording");
    EXPECT_FALSE(Model::instance()->recorder().isRecording());
    EXPECT_TRUE(idleLook());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].text.contains(path(QStringLiteral("missing/gate.rec"))));
    // Cancelled: nothing changes either.
    asked.clear();
    trigger("actionVideoStartRecording");
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(idleLook());
}

TEST_F(RecordingTest, ADisconnectionStopsTheRecording)
{
    choose(path(QStringLiteral("gate.rec")));
    trigger("actionVideoStartRecording");
    ASSERT_TRUE(Model::instance()->recorder().isRecording());
    window->disconnect();
    EXPECT_FALSE(Model::instance()->recorder().isRecording());
    EXPECT_TRUE(idleLook());
}

TEST_F(RecordingTest, EveryChosenFileIsRecordedIntoOrRefusedWithoutWaiting)
{
    ASSERT_NE(AppLog::appUnit(), nullptr);
    savetargets::Folder targets;
    for (const savetargets::Target &target : targets.all()) {
        SCOPED_TRACE(target.name);
        const QString file = QString::fromStdString(target.path);
        const qsizetype boxesBefore = boxes().size();
        QSignalSpy logged(AppLog::appUnit(), &ZyLogsUnit::signalLogToTextBrowser);
        std::optional<savetargets::FullDisk> full;
        if (target.diskFull)
            full.emplace();
        choose(file);
        {
            hostilefiles::Watchdog watchdog(std::chrono::seconds(30), std::string(target.name) + ": start");
            trigger("actionVideoStartRecording");
        }
        if (target.diskFull) {
            // Written as it goes, the recording starts on the emptied file and stops when it fills.
            ASSERT_TRUE(recording());
            {
                hostilefiles::Watchdog watchdog(kRecordingLimit, std::string(target.name) + ": record");
                push(1200);
                ASSERT_TRUE(waitLong([] { return !recording(); }));
            }
            full.reset();
            expectStoppedByTheFullDisk(file, boxesBefore, logged);
            continue;
        }
        const bool started = recording();
        EXPECT_EQ(started, target.outcome == savetargets::Outcome::Written);
        EXPECT_TRUE(started ? recordingLook() : idleLook());
        {
            hostilefiles::Watchdog watchdog(std::chrono::seconds(30), std::string(target.name) + ": stop");
            trigger("actionVideoStopRecording");
        }
        EXPECT_EQ(targets.verdict(target, started), "");
        if (started) {
            EXPECT_EQ(boxes().size(), boxesBefore);
            EXPECT_GE(recordingreader::readChecked(readAll(file)).size(), 3u);
            continue;
        }
        ASSERT_EQ(boxes().size(), boxesBefore + 1);
        EXPECT_EQ(boxes().back().text, QStringLiteral("Unable to record the video stream to file %1").arg(file));
        EXPECT_TRUE(boxes().back().details.startsWith(file)) << boxes().back().details.toStdString();
    }
}

TEST_F(RecordingTest, ARecordingThatMeetsAFullDiskStopsAndKeepsItsWholeRecords)
{
    const QString file = path(QStringLiteral("gate.rec"));
    choose(file);
    trigger("actionVideoStartRecording");
    ASSERT_TRUE(recording());
    push(1100);
    ASSERT_TRUE(waitLong([&] { return QFileInfo(file).size() > 0; }));
    const qsizetype boxesBefore = boxes().size();
    QSignalSpy logged(AppLog::appUnit(), &ZyLogsUnit::signalLogToTextBrowser);
    {
        savetargets::FullDisk full;
        hostilefiles::Watchdog watchdog(kRecordingLimit, "recording on a full disk");
        push(200);
        ASSERT_TRUE(waitLong([] { return !recording(); }));
    }
    expectStoppedByTheFullDisk(file, boxesBefore, logged);
}

} // namespace
