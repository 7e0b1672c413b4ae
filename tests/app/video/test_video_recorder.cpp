// Video recorder: files it writes, a file it cannot open, and a disk that fills up, which leaves
// the file ending at its last whole record.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "HostileFiles.h"
#include "PXR.h"
#include "RecordingReader.h"
#include "SaveTargets.h"
#include "VideoRecorder.h"

namespace {

PXRMsg *frame(qint64 date, int size)
{
    // A video message with a jpeg codec, the given date, and a data child of size filler bytes;
    // the caller owns it and destroys it.
    PXRMsg *msg = PXRMsgCreate();
    PXRMsgElement *root = PXRMsgElementCreate("video");
    PXRMsgSetChild(msg, root);
    PXRMsgElementSetAttribute(root, "codec", "jpeg");
    PXRMsgElementSetAttribute(root, "date", QByteArray::number(date).constData());
    PXRMsgElement *data = PXRMsgElementCreate("data");
    const QByteArray bytes(size, 'j');
    PXRMsgElementSetContentBinary(data, bytes.constData(), quint32(bytes.size()));
    PXRMsgElementAddChild(root, data);
    return msg;
}

void feed(VideoRecorder &recorder, int count, int size)
{
    // The loop stops as soon as the recorder stops, so once the disk fills no further frames are
    // sent.
    for (int i = 0; i < count && recorder.isRecording(); ++i) {
        PXRMsg *msg = frame(1700000000000 + 40 * i, size);
        recorder.onMessage(msg);
        PXRMsgDestroy(msg);
    }
}

} // namespace

TEST(VideoRecorderTest, RecordsIntoTheFileAndASecondStartLeavesItAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.rec"));
    VideoRecorder recorder;
    recorder.start(path);
    ASSERT_TRUE(recorder.isRecording());
    feed(recorder, 3, 1000);
    // The second start leaves the first file in use: nothing is created at the new path, and the
    // next frames go to a.rec.
    recorder.start(dir.filePath(QStringLiteral("b.rec")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.rec"))));
    feed(recorder, 3, 1000);
    recorder.stop();
    EXPECT_FALSE(recorder.isRecording());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 24);
    EXPECT_EQ(quint8(bytes.at(16)), 9); // the index block opens the file
    // More than three frames' worth of payload shows the frames sent after the second start also
    // reached a.rec.
    EXPECT_GT(bytes.size(), 3000);
}

TEST(VideoRecorderTest, FileInMissingFolderLeavesItIdle)
{
    QTemporaryDir dir;
    VideoRecorder recorder;
    // The folder does not exist, so the file cannot be opened and the recorder does not start.
    recorder.start(dir.filePath(QStringLiteral("missing/a.rec")));
    EXPECT_FALSE(recorder.isRecording());
}

TEST(VideoRecorderTest, AFullDiskStopsTheRecordingAtItsLastWholeRecordAndSaysWhy)
{
    // The window keeps 1024 records: 600 frames make 1200, so some are written before the disk fills.
    const struct {
        const char *when;
        int framesBefore;
    } cases[] = {{"full from the start", 0}, {"full after some records", 600}};
    for (const auto &one : cases) {
        SCOPED_TRACE(one.when);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("full.rec"));
        VideoRecorder recorder;
        QSignalSpy failed(&recorder, &VideoRecorder::recordingFailed);
        ASSERT_TRUE(recorder.start(path));
        feed(recorder, one.framesBefore, 1000);
        // With no frames before the disk fills, nothing has reached the file yet; with 600 frames,
        // some records already have.
        EXPECT_EQ(QFileInfo(path).size() > 0, one.framesBefore > 0);
        {
            // Both objects last only for this block. The disk is full while the 2000 frames are
            // sent, and the watchdog gives the block 30 seconds, labelled with the case.
            savetargets::FullDisk full;
            hostilefiles::Watchdog watchdog(std::chrono::seconds(30), one.when);
            feed(recorder, 2000, 1000);
        }
        EXPECT_FALSE(recorder.isRecording());
        ASSERT_EQ(failed.count(), 1);
        const QString reason = failed.at(0).at(0).toString();
        // The reason names the file first and gives a real error text.
        EXPECT_TRUE(reason.startsWith(path)) << reason.toStdString();
        EXPECT_FALSE(reason.contains(QStringLiteral("Unknown error"))) << reason.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::vector<recordingreader::Rec> records = recordingreader::readChecked(file.readAll());
        ASSERT_GT(records.size(), 2u);
        // Each record takes 24 bytes plus its size from its offset, so a file that ends exactly at
        // the last record's end has no partial record.
        EXPECT_EQ(records.back().offset + 24 + records.back().size, file.size());
    }
}
