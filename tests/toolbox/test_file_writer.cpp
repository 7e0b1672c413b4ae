// The writer of saved files: every target written whole, or refused or failed without waiting,
// the old file as it was and nothing left beside it, with a reason naming the path.
#include "HostileFiles.h"
#include "SaveTargets.h"
#include "ToolboxTestSupport.h"
#include "ZyFileWriter.h"

#include <QDialog>
#include <QFile>
#include <QMessageBox>

#include <optional>

namespace {

// Past what a full disk takes: by default four times that, in many lines.
QByteArray content(qsizetype size = 4 * savetargets::FullDisk::kBytes)
{
    QByteArray bytes;
    // Appends numbered lines until the size is reached, so the result may pass the size by up to
    // one line. A size of 0 gives an empty array.
    for (int n = 0; bytes.size() < size; ++n)
        bytes += QByteArray::number(n) + " some saved line\n";
    return bytes;
}

class FileWriterTest : public ToolboxTest
{
protected:
    // A folder holding one target of each kind, shared by the tests that need no fresh copy.
    savetargets::Folder targets;
};

TEST_F(FileWriterTest, EveryTargetIsWrittenWholeOrLeftAsItWas)
{
    // A content that a file device keeps in its buffer until closed, one written straight
    // through, and one made in pieces as a page or a picture is.
    const struct {
        const char *way;
        qsizetype size;
        bool inPieces;
    } ways[] = {{"small", qsizetype(savetargets::FullDisk::kBytes) + 2000, false},
                {"large", 8 * qsizetype(savetargets::FullDisk::kBytes), false},
                {"in pieces", 4 * qsizetype(savetargets::FullDisk::kBytes), true}};
    for (const auto &way : ways) {
        const QByteArray bytes = content(way.size);
        const std::string expected = bytes.toStdString();
        // Writes 1000-byte slices and reports failure at the first slice the device refuses.
        const ZyFileWriter::Producer inPieces = [&bytes](QIODevice &file) {
            for (qsizetype at = 0; at < bytes.size(); at += 1000)
                if (file.write(bytes.mid(at, 1000)) < 0)
                    return false;
            return true;
        };
        // Each way gets a fresh folder, so every target starts as it was created and not as an
        // earlier way left it.
        savetargets::Folder fresh;
        for (const savetargets::Target &target : fresh.all()) {
            SCOPED_TRACE(std::string(target.name) + ", " + way.way);
            const QString path = QString::fromStdString(target.path);
            QString reason;
            bool saved = false;
            {
                // The full disk is set up only for targets that need it. It is scoped so that it
                // ends with the write, before the verdict is taken.
                std::optional<savetargets::FullDisk> full;
                if (target.diskFull)
                    full.emplace();
                hostilefiles::Watchdog watchdog(std::chrono::seconds(20), target.name);
                saved = way.inPieces ? ZyFileWriter::write(path, inPieces, &reason)
                                     : ZyFileWriter::write(path, bytes, &reason);
            }
            // An empty verdict means the target ended as expected: written whole, or left as it
            // was with nothing beside it.
            EXPECT_EQ(fresh.verdict(target, saved, &expected), "");
            // A reason is given exactly when the save failed, and it starts with the path.
            EXPECT_EQ(reason.isEmpty(), saved);
            EXPECT_TRUE(saved || reason.startsWith(path)) << reason.toStdString();
        }
    }
}

TEST_F(FileWriterTest, ReasonsTellWhatThePathIs)
{
    const struct {
        const char *target;
        const char *reason; // after the path
    } cases[] = {
        {"named pipe nobody reads", " is a named pipe, not a file."},
        {"device", " is a device, not a file."},
        {"folder", " is a folder, not a file."},
        {"new file, disk full", " could not be written: File too large"},
    };
    for (const auto &wanted : cases) {
        for (const savetargets::Target &target : targets.all()) {
            if (QLatin1String(target.name) != QLatin1String(wanted.target))
                continue;
            // Set up again for each matching target, and it ends with that loop pass.
            std::optional<savetargets::FullDisk> full;
            if (target.diskFull)
                full.emplace();
            QString reason;
            EXPECT_FALSE(ZyFileWriter::write(QString::fromStdString(target.path), content(), &reason));
            EXPECT_EQ(reason.toStdString(), target.path + wanted.reason);
        }
    }
    QString reason;
    // An empty path is refused with a reason of its own rather than a path-based one.
    EXPECT_FALSE(ZyFileWriter::write(QString(), content(), &reason));
    EXPECT_EQ(reason, QString("No file was given."));
}

TEST_F(FileWriterTest, AContentThatCannotBeMadeLeavesTheOriginal)
{
    for (const savetargets::Target &target : targets.all()) {
        if (target.outcome != savetargets::Outcome::Written)
            continue;
        SCOPED_TRACE(target.name);
        QString reason;
        // The producer writes four bytes and then always reports failure, so the target must keep
        // its original content.
        const bool saved = ZyFileWriter::write(
            QString::fromStdString(target.path), [](QIODevice &file) { return file.write("half") == 4 && false; },
            &reason);
        // A copy of the target expecting failure, so the verdict checks that the original was left
        // untouched.
        const savetargets::Target failing{target.name, target.path, savetargets::Outcome::Fails, false};
        EXPECT_EQ(targets.verdict(failing, saved), "");
        EXPECT_EQ(reason, QString::fromStdString(target.path) + " could not be written: the content could not be made");
    }
}

TEST_F(FileWriterTest, AFileWrittenAsItGoesIsOpenedOnlyWhereItCanBeWithoutWaiting)
{
    for (const savetargets::Target &target : targets.all()) {
        // Skipped because no full disk is set up here.
        if (target.diskFull)
            continue;
        SCOPED_TRACE(target.name);
        // Both runs use the same target. The first run writes fresh and the second appends to what
        // the first left.
        for (const bool append : {false, true}) {
            QFile file;
            QString reason;
            bool opened = false;
            {
                hostilefiles::Watchdog watchdog(std::chrono::seconds(20), target.name);
                opened = ZyFileWriter::open(file, QString::fromStdString(target.path), append, &reason);
            }
            // Opening succeeds exactly for the targets that can be written, and each refusal names
            // the path.
            EXPECT_EQ(opened, target.outcome == savetargets::Outcome::Written);
            EXPECT_TRUE(opened || reason.startsWith(QString::fromStdString(target.path))) << reason.toStdString();
            if (!opened)
                continue;
            ASSERT_EQ(file.write("line\n"), 5);
            file.close();
            QFile written(QString::fromStdString(target.path));
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            // The first run empties an existing file; the second appends to what the first left.
            EXPECT_EQ(written.readAll(), append ? QByteArray("line\nline\n") : QByteArray("line\n"));
        }
    }
}

TEST_F(FileWriterTest, PasswordsAndKeysAreForTheirOwnerOnly)
{
    for (const savetargets::Target &target : targets.all()) {
        if (target.outcome != savetargets::Outcome::Written)
            continue;
        SCOPED_TRACE(target.name);
        const QString path = QString::fromStdString(target.path);
        // Permissions are loosened first, so the write must tighten them to pass.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
        ASSERT_TRUE(ZyFileWriter::write(path, content(), nullptr, ZyFileWriter::Access::OwnerOnly));
        // User bits are masked out. What remains must be owner read and write only, with group and
        // other read cleared.
        EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(FileWriterTest, BoxCarriesTheCallersTextsAndTheReason)
{
    QStringList boxes;
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        boxes << (box ? box->windowTitle() + "|" + box->text() + "|" + box->detailedText() : QString("?"));
        return int(QMessageBox::Ok);
    });
    const ZyFileWriter::Messages messages{"Title", "Cannot save"};
    for (const savetargets::Target &target : targets.all()) {
        // The folder is refused and shows one box, while the new file is saved and shows none.
        if (QLatin1String(target.name) == QLatin1String("folder")) {
            EXPECT_FALSE(ZyFileWriter::write(nullptr, QString::fromStdString(target.path), content(), messages));
        }
        if (QLatin1String(target.name) == QLatin1String("new file")) {
            EXPECT_TRUE(ZyFileWriter::write(nullptr, QString::fromStdString(target.path), content(), messages));
        }
    }
    // Takes the folder's path from the third target in the shared folder's list.
    EXPECT_EQ(boxes, QStringList({"Title|Cannot save|" + QString::fromStdString(targets.all()[2].path) +
                                  " is a folder, not a file."}));
}

} // namespace
