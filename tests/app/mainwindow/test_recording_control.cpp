// The recording control without the window: the proposed file name, the look after a start that
// records, is cancelled or cannot open its file, the stop, and the duration shown.
#include "MainWindowTestSupport.h"

#include "RecordingControl.h"
#include "VideoRecorder.h"
#include "ZyModalRunner.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Members are built in the order they are declared, so the parent and the five widgets exist
// before the control that takes them. They are destroyed in reverse: the control goes first, and
// each child leaves its parent before the parent is deleted.
class RecordingControlTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Any dialog that is not a file dialog, and a file dialog met while chosen is empty, is
        // rejected. An empty chosen therefore stands for a cancelled file dialog.
        ZyModalRunner::setHandler([this](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (files == nullptr || chosen.isEmpty())
                return int(QDialog::Rejected);
            files->selectFile(chosen);
            return int(QDialog::Accepted);
        });
        // Stopping once before any case leaves the controls as a stop leaves them, which is what
        // idleLook checks.
        control.stop();
    }
    void TearDown() override
    {
        // This ends any recording a failed assertion left running, before the handler is cleared
        // and the base fixture tears down.
        control.stop();
        ZyModalRunner::setHandler({});
        MainWindowTest::TearDown();
    }

    bool recordingLook() const { return !start.isEnabled() && stop.isEnabled() && !progress.isHidden(); }
    // Unlike the window test's idle look, this one also requires the start action to be enabled
    // again.
    bool idleLook() const { return start.isEnabled() && !stop.isEnabled() && progress.isHidden(); }

    QTemporaryDir folder;
    QString chosen;
    QWidget parent;
    QAction start{&parent};
    QAction stop{&parent};
    QWidget progress{&parent};
    QLabel file{&parent};
    QLabel duration{&parent};
    // The control is given the model, the parent and then the start action, the stop action, the
    // progress widget, the file label and the duration label, in that order.
    RecordingControl control{Model::instance(), &parent, {&start, &stop, &progress, &file, &duration}};
};

TEST_F(RecordingControlTest, TheProposedNameIsTheTimeAndTheSensorInTheLastFolder)
{
    const Sensor &sensor = Model::instance()->masterSensor();
    // Fixed at 2026-03-04 05:06:07, the time gives the name 20260304_050607 followed by the
    // sensor's address and port.
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
    const QString name = QStringLiteral("20260304_050607_%1_%2").arg(sensor.address()).arg(sensor.port());
    const struct {
        QString lastFolder;
        QString proposed;
    } cases[] = {{QString(), name}, {QStringLiteral("/data/rec"), QStringLiteral("/data/rec/") + name}};
    for (const auto &one : cases) {
        AppSettings().setLastVideoFileDir(one.lastFolder);
        EXPECT_EQ(control.proposedFile(now), one.proposed) << one.lastFolder.toStdString();
    }
}

TEST_F(RecordingControlTest, AStartRecordsOnlyIntoAFileThatOpens)
{
    const struct {
        const char *name; // null: the file dialog is cancelled
        bool records;
        int failures;
    } cases[] = {{"gate.rec", true, 0}, {nullptr, false, 0}, {"missing/gate.rec", false, 1}};
    for (const auto &one : cases) {
        SCOPED_TRACE(one.name != nullptr ? one.name : "cancelled");
        chosen = one.name != nullptr ? folder.filePath(QString::fromLatin1(one.name)) : QString();
        QSignalSpy failed(&control, &RecordingControl::failed);
        control.start();
        EXPECT_EQ(control.isRecording(), one.records);
        EXPECT_EQ(recordingLook(), one.records);
        EXPECT_EQ(idleLook(), !one.records);
        EXPECT_EQ(failed.size(), one.failures);
        if (one.failures > 0) {
            EXPECT_EQ(failed[0][0].toString(),
                      QStringLiteral("Unable to record the video stream to file %1").arg(chosen));
        }
        if (one.records) {
            EXPECT_EQ(file.text(), QStringLiteral("Recording video stream to file %1").arg(chosen));
            EXPECT_EQ(duration.text(), "00:00");
            // Only a start that records stores the chosen file's folder as the last one.
            EXPECT_EQ(AppSettings().lastVideoFileDir(), folder.path());
        }
        control.stop();
        EXPECT_FALSE(control.isRecording());
        EXPECT_TRUE(idleLook());
    }
}

TEST_F(RecordingControlTest, TheDurationCountsFromTheStartAndMinutesGoPastAnHour)
{
    chosen = folder.filePath(QStringLiteral("gate.rec"));
    control.start();
    const QDateTime started = QDateTime::currentDateTime();
    ASSERT_TRUE(control.isRecording());
    // 65 seconds after the start reads 1 minute 5 seconds.
    control.showDuration(started.addSecs(65));
    EXPECT_EQ(duration.text(), "01:05");
    control.stop();
    // After the stop, a later time no longer changes the label, so it keeps 01:05.
    control.showDuration(started.addSecs(120));
    EXPECT_EQ(duration.text(), "01:05");

    const std::pair<qint64, const char *> durations[] = {
        {0, "00:00"}, {59, "00:59"}, {3725, "62:05"}, {7627, "127:07"}, {-5, "00:00"}};
    for (const auto &[seconds, text] : durations)
        EXPECT_EQ(RecordingControl::durationText(seconds), text) << seconds;
}

} // namespace
