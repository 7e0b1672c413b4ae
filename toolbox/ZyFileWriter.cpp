// Files saved through a temporary file renamed over the target, or opened through the runtime,
// which never waits on a pipe or a device.
#include "ZyFileWriter.h"

#include "SA_File.h"
#include "ZyDialogs.h"
#include "ZyFileReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {

bool failed(QString *reason, const QString &text)
{
    if (reason != nullptr)
        *reason = text;
    return false;
}

// A short write is retried, so that what stopped it (a full disk) is what the file reports.
bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + at, bytes.size() - at);
        if (written <= 0)
            return false;
        at += written;
    }
    return true;
}

bool boxed(QWidget *parent, const ZyFileWriter::Messages &messages, const QString &reason)
{
    ZyDialogs::critical(parent, messages.title, messages.text, reason);
    return false;
}

} // namespace

QString ZyFileWriter::refusal(const QString &path)
{
    if (path.isEmpty())
        return tr("No file was given.");
    return ZyFileReader::notAFile(SA_FileKindOf(QFile::encodeName(path).constData()), QDir::toNativeSeparators(path));
}

bool ZyFileWriter::write(const QString &path, const QByteArray &bytes, QString *reason, Access access)
{
    if (const QString refused = refusal(path); !refused.isEmpty())
        return failed(reason, refused);
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    // Unbuffered, every write meets its error at once: a buffered tail is written by the
    // commit's close, whose error the commit does not see, and the short file would take the
    // original's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        (access == Access::OwnerOnly && !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))) {
        const QString error = file.errorString();
        file.cancelWriting();
        return failed(reason, tr("%1 cannot be created: %2").arg(shown, error));
    }
    if (!writeAll(file, bytes)) {
        const QString error = file.errorString();
        file.cancelWriting();
        return failed(reason, tr("%1 could not be written: %2").arg(shown, error));
    }
    if (!file.commit())
        return failed(reason, tr("%1 could not be written: %2").arg(shown, file.errorString()));
    return true;
}

bool ZyFileWriter::write(const QString &path, const Producer &produce, QString *reason)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!produce(buffer))
        return failed(
            reason,
            tr("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), tr("the content could not be made")));
    return write(path, bytes, reason);
}

bool ZyFileWriter::write(QWidget *parent, const QString &path, const QByteArray &bytes, const Messages &messages,
                         Access access)
{
    QString reason;
    return write(path, bytes, &reason, access) || boxed(parent, messages, reason);
}

bool ZyFileWriter::write(QWidget *parent, const QString &path, const Producer &produce, const Messages &messages)
{
    QString reason;
    return write(path, produce, &reason) || boxed(parent, messages, reason);
}

bool ZyFileWriter::open(QFile &file, const QString &path, bool append, QString *reason)
{
    if (const QString refused = refusal(path); !refused.isEmpty())
        return failed(reason, refused);
    SA_FileKind kind = SA_FILE_MISSING;
    const int descriptor = SA_FileOpenRegularForWrite(QFile::encodeName(path).constData(), append ? 1 : 0, &kind);
    const QString shown = QDir::toNativeSeparators(path);
    if (descriptor < 0) {
        const QString notAFile = ZyFileReader::notAFile(kind, shown);
        return failed(reason,
                      !notAFile.isEmpty()
                          ? notAFile
                          : tr("%1 cannot be created: %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno))));
    }
    file.setFileName(path);
    // Unbuffered, as a whole save is: a write that fails says so itself, not a later flush.
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | QIODevice::Unbuffered | (append ? QIODevice::Append : QIODevice::OpenModeFlag(0));
    if (!file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        SA_FileClose(descriptor);
        return failed(reason, tr("%1 cannot be created: %2").arg(shown, file.errorString()));
    }
    return true;
}
