// The replay-buffer save dialog: what the saved file holds, refusal while live, and every kind of
// target chosen in its file dialog, written whole or left as it was.
#include "VideoTestSupport.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <optional>

#include "DialogSaveVideoBuffer.h"
#include "HostileFiles.h"
#include "RecordingReader.h"
#include "SaveWalk.h"
#include "TestPictures.h"

using namespace videotest;

namespace {

// Reads four bytes at `at` as a little-endian unsigned value, so the byte at `at` + 3 is the most
// significant; bytes 01 00 00 00 give 1.
quint32 u32(const QByteArray &b, qsizetype at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}

// Record types and relative times in file order, read straight from the bytes.
std::vector<std::pair<quint32, quint32>> recordsOf(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray b = file.readAll();
    std::vector<std::pair<quint32, quint32>> out;
    for (qsizetype at = 0; at + 24 <= b.size(); at += 24 + u32(b, at + 12))
        out.emplace_back(u32(b, at + 16), u32(b, at + 4));
    return out;
}

// Builds a writable message whose anpr root carries `date` as an integer attribute, with one child
// naming its kind.
MsgPtr anprMessage(const char *kind, qint64 date)
{
    MsgPtr msg(PXRMsgCreate());
    PXRMsgElement *root = PXRMsgElementCreate("anpr");
    PXRMsgElementSetAttributeInt64(root, "date", date);
    PXRMsgElementAddChild(root, PXRMsgElementCreate(kind));
    PXRMsgSetChild(msg.get(), root);
    return msg;
}

MsgPtr plainMessage(const char *name)
{
    MsgPtr msg(PXRMsgCreate());
    PXRMsgSetChild(msg.get(), PXRMsgElementCreate(name));
    return msg;
}

// Record types expected at header offset 16 for picture records and for message records.
constexpr quint32 Jpeg = 0x4745504A, Message = 0x2D525850;

class SaveBufferTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        // 250 MJPEG pictures fed through the player make up the replay buffer.
        stream = clipMessages(clip(testclips::Codec::Mjpeg, 250));
        feed(stream);
        // One new inside the range, one between two packets outside it.
        recognitions.push_back(anprMessage("new", BaseDate + 100 * PictureGapMs + 10));
        recognitions.push_back(anprMessage("new", BaseDate + 10 * PictureGapMs + 10));
        sources.player = player.get();
        // Hands the dialog the recognitions dated within [from, to): from included, to excluded.
        sources.recognitions = [this](const QDateTime &from, const QDateTime &to) {
            QList<PXRMsg *> out;
            for (const MsgPtr &m : recognitions) {
                const qint64 date = QByteArray(PXRMsgElementAttributeValue(PXRMsgChild(m.get()), "date")).toLongLong();
                if (date >= from.toMSecsSinceEpoch() && date < to.toMSecsSinceEpoch())
                    out.append(m.get());
            }
            return out;
        };
        sources.configuration = configuration.get();
        sources.information = information.get();
        sources.address = QStringLiteral("127.0.0.1");
        sources.port = 8040;
    }

    // Runs the dialog; the action plays the operator's part inside it. Boxes are answered and kept;
    // the file dialog chooses `chosen`.
    int run(const std::function<void(DialogSaveVideoBuffer &)> &action)
    {
        DialogSaveVideoBuffer dialog(sources);
        // Every modal dialog passes through this handler: boxes are recorded with their detailed
        // text and answered Ok, file dialogs select `chosen`, and anything else is taken to be the
        // save dialog itself, where the action runs and the dialog's result is returned.
        ZyModalRunner::setHandler([&](QDialog *shown) {
            if (auto *box = qobject_cast<QMessageBox *>(shown)) {
                boxes.append(box->text());
                details.append(box->detailedText());
                return int(QMessageBox::Ok);
            }
            if (auto *files = qobject_cast<QFileDialog *>(shown)) {
                files->selectFile(chosen);
                return int(QDialog::Accepted);
            }
            action(dialog);
            return dialog.result();
        });
        // Returns 0 without showing the dialog when it refuses to open, as the live test expects.
        return ZyModalRunner::exec(&dialog);
    }

    std::vector<MsgPtr> stream, recognitions;
    MsgPtr configuration = plainMessage("config"), information = plainMessage("information");
    DialogSaveVideoBuffer::Sources sources;
    QStringList boxes, details;
    QString chosen;
    QTemporaryDir dir;
};

} // namespace

TEST_F(SaveBufferTest, RefusedWhileLive)
{
    // The player has not been paused, so it is live and the dialog refuses before showing.
    EXPECT_EQ(run([](DialogSaveVideoBuffer &) { ADD_FAILURE() << "the dialog was shown"; }), 0);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Unable to save video buffer while in real time")});
}

TEST_F(SaveBufferTest, SavesTheRangeAroundThePositionWithItsRecognitions)
{
    // Pausing leaves real time; the saved range is centred on picture 100.
    player->pause();
    player->seekToIndex(100);
    inFrenchThenEnglish([this] {
        run([](DialogSaveVideoBuffer &d) {
            keepPicture(d, QStringLiteral("dialog_save_video_buffer"));
            d.reject();
        });
    });
    const QString path = dir.filePath(QStringLiteral("saved.rec"));
    const int result = run([&](DialogSaveVideoBuffer &d) {
        EXPECT_EQ(d.findChild<QSpinBox *>("spinBefore")->maximum(), 4);
        EXPECT_EQ(d.findChild<QSpinBox *>("spinAfter")->maximum(), 5);
        EXPECT_EQ(d.findChild<QRadioButton *>("radioFull")->text(), QStringLiteral("Save all video buffer (9 s)"));
        EXPECT_TRUE(d.findChild<QLineEdit *>("edtFile")->text().endsWith(QStringLiteral("_127.0.0.1_8040.rec")));
        // One second before and after the position.
        d.findChild<QSpinBox *>("spinBefore")->setValue(1);
        d.findChild<QSpinBox *>("spinAfter")->setValue(1);
        d.findChild<QLineEdit *>("edtFile")->setText(path);
        d.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_TRUE(boxes.isEmpty());
    const auto records = recordsOf(path);
    ASSERT_GE(records.size(), 4u);
    // The file opens with a record of type 9, followed by the configuration and information
    // messages.
    EXPECT_EQ(records[0].first, 9u);
    EXPECT_EQ(records[1].first, Message); // configuration
    EXPECT_EQ(records[2].first, Message); // information
    size_t frames = 0, news = 0;
    for (const auto &[type, time] : records) {
        frames += type == Jpeg;
        // Type 12 records are the recognitions written into the file.
        news += type == 12;
    }
    EXPECT_EQ(frames, 51u); // 25 pictures either side of the position and the position's own
    // Only the new at picture 100 falls inside the range; the one at picture 10 lies outside it.
    EXPECT_EQ(news, 1u);
}

TEST_F(SaveBufferTest, StaysOpenOnAPathItCannotOpen)
{
    player->pause();
    const int result = run([&](DialogSaveVideoBuffer &d) {
        // The folder does not exist, so OK leaves the dialog open with result 0 and a single box.
        d.findChild<QLineEdit *>("edtFile")->setText(dir.filePath(QStringLiteral("missing/saved.rec")));
        d.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Unable to save file")});
    });
    EXPECT_NE(result, int(QDialog::Accepted));
}

TEST_F(SaveBufferTest, StaysOpenWhenTheMediumIsFull)
{
    player->pause();
    const int result = run([&](DialogSaveVideoBuffer &d) {
        // The whole buffer, so the file is large enough to fill the device.
        d.findChild<QRadioButton *>("radioFull")->setChecked(true);
        d.findChild<QLineEdit *>("edtFile")->setText(QStringLiteral("/dev/full"));
        d.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_NE(result, int(QDialog::Accepted));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Unable to save file")});
}

TEST_F(SaveBufferTest, EveryTargetIsSavedWholeOrLeftAsItWas)
{
    player->pause();
    savetargets::Walk walk;
    // Each target is chosen through the file dialog behind btnFile and saved with OK; a dialog
    // left open after a failure is rejected so exec returns, and only an accepted dialog counts as
    // saved.
    walk.save = [this](const QString &path) {
        chosen = path;
        boxes.clear();
        details.clear();
        const int result = run([&](DialogSaveVideoBuffer &d) {
            d.findChild<QRadioButton *>("radioFull")->setChecked(true);
            d.findChild<QPushButton *>("btnFile")->click();
            EXPECT_EQ(d.findChild<QLineEdit *>("edtFile")->text(), chosen);
            d.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            if (d.result() != int(QDialog::Accepted))
                d.reject();
        });
        return result == int(QDialog::Accepted);
    };
    walk.boxes = [this] {
        QList<savetargets::Box> shown;
        for (qsizetype i = 0; i < boxes.size(); ++i)
            shown.append({boxes[i], details.value(i)});
        return shown;
    };
    walk.text = QStringLiteral("Unable to save file");
    // The written file must parse as a complete recording with more records than the 250 pictures
    // fed.
    walk.written = [](const QString &path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::vector<recordingreader::Rec> records = recordingreader::readChecked(file.readAll());
        EXPECT_GT(records.size(), 250u);
    };
    savetargets::walkEveryTarget(walk);
}
