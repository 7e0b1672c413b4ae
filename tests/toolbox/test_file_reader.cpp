// The reader of picked files: every kind of path refused or read without waiting, with the
// caller's texts and a reason naming what the path is.
#include "HostileFiles.h"
#include "ToolboxTestSupport.h"
#include "ZyFileReader.h"

#include <QDialog>
#include <QMessageBox>

namespace {

using hostilefiles::Outcome;

class FileReaderTest : public ToolboxTest
{
protected:
    // The cap also appears in the reason text, as "larger than 8192 bytes".
    static constexpr qint64 kCap = 8192;
    // The folder builds one entry of each kind of path, sized against the same cap.
    hostilefiles::Folder files{kCap};
};

TEST_F(FileReaderTest, EveryKindOfFileIsRefusedOrReadWithoutWaiting)
{
    const struct {
        const char *name;
        const char *reason; // the end of the reason, after the path
    } reasons[] = {
        {"pipe without writer", " is a named pipe, not a file."},
        {"pipe whose writer never closes", " is a named pipe, not a file."},
        {"device that never ends", " is a device, not a file."},
        {"socket", " is a socket, not a file."},
        {"folder", " is a folder, not a file."},
        {"file without read permission", " cannot be read."},
        {"file one byte over the cap", " is larger than 8192 bytes."},
    };
    for (const hostilefiles::Entry &entry : files.all()) {
        SCOPED_TRACE(entry.name);
        const QString path = QString::fromStdString(entry.path);
        ZyFileReader::Result result;
        {
            // The watchdog covers only the read. Its scope ends right after the read, so a read
            // that blocks is reported under the entry's name.
            hostilefiles::Watchdog watchdog(std::chrono::seconds(20), entry.name);
            result = ZyFileReader::read(path, kCap);
        }
        // Indexed by the entry's outcome, so the order here follows the outcome values:
        // unreadable, too big, read.
        const ZyFileReader::Status expected[] = {ZyFileReader::Status::Unreadable, ZyFileReader::Status::TooBig,
                                                 ZyFileReader::Status::Read};
        EXPECT_EQ(result.status, expected[int(entry.outcome)]);
        EXPECT_EQ(result.bytes.size(), qsizetype(entry.size));
        if (entry.outcome == Outcome::Read) {
            EXPECT_TRUE(result.reason.isEmpty());
        }
        // The reason is compared only for entries named in the table. Each expected reason is the
        // path followed by that ending.
        for (const auto &reason : reasons) {
            if (QLatin1String(reason.name) == QLatin1String(entry.name)) {
                EXPECT_EQ(result.reason, path + reason.reason);
            }
        }
    }
}

TEST_F(FileReaderTest, NothingToReadIsToldAsSuch)
{
    EXPECT_EQ(ZyFileReader::read(QString(), kCap).reason, QString("No file was given."));
    EXPECT_EQ(ZyFileReader::read("/nonexistent/file", kCap).reason, QString("/nonexistent/file does not exist."));
}

TEST_F(FileReaderTest, BoxCarriesTheCallersTextsAndTheReason)
{
    QStringList boxes;
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        // Each box is recorded as title|text|details, with "?" standing for a dialog that is not a
        // message box.
        boxes << (box ? box->windowTitle() + "|" + box->text() + "|" + box->detailedText() : QString("?"));
        return int(QMessageBox::Ok);
    });
    const ZyFileReader::Messages messages{"Title", "Cannot read", "Too big"};
    const QString pipe = QString::fromStdString(files.path("no-writer.fifo"));
    const QString over = QString::fromStdString(files.path("over-cap"));
    // The two refused reads each give no value and one box. The read of the at-cap file gives its
    // bytes and shows no box, so exactly two boxes are expected.
    EXPECT_FALSE(ZyFileReader::read(nullptr, pipe, kCap, messages).has_value());
    EXPECT_FALSE(ZyFileReader::read(nullptr, over, kCap, messages).has_value());
    const std::optional<QByteArray> read =
        ZyFileReader::read(nullptr, QString::fromStdString(files.path("at-cap")), kCap, messages);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), kCap);
    // The caller's text depends on the status: "Cannot read" for the pipe and "Too big" for the
    // file over the cap. The reason goes in the detailed text.
    EXPECT_EQ(boxes, QStringList({"Title|Cannot read|" + pipe + " is a named pipe, not a file.",
                                  "Title|Too big|" + over + " is larger than 8192 bytes."}));
}

} // namespace
