// Files read whole through the runtime's reader, which never waits on a pipe or a device.
#include "ZyFileReader.h"

#include "SA_File.h"
#include "ZyDialogs.h"

#include <QDir>
#include <QFile>

#include <limits>

// Missing and regular files both fall through to an empty text; kindReason gives a missing file
// its own message.
QString ZyFileReader::notAFile(SA_FileKind kind, const QString &shown)
{
    switch (kind) {
    case SA_FILE_FOLDER: return ZyFileReader::tr("%1 is a folder, not a file.").arg(shown);
    case SA_FILE_PIPE: return ZyFileReader::tr("%1 is a named pipe, not a file.").arg(shown);
    case SA_FILE_SOCKET: return ZyFileReader::tr("%1 is a socket, not a file.").arg(shown);
    case SA_FILE_DEVICE: return ZyFileReader::tr("%1 is a device, not a file.").arg(shown);
    case SA_FILE_OTHER: return ZyFileReader::tr("%1 is not a regular file.").arg(shown);
    case SA_FILE_MISSING:
    case SA_FILE_REGULAR: break;
    }
    return QString();
}

namespace {

// A failed read maps to one of three kinds of message: missing, a known non-file kind, or a
// generic "cannot be read" for a regular file that still failed.
QString kindReason(SA_FileKind kind, const QString &shown)
{
    if (kind == SA_FILE_MISSING)
        return ZyFileReader::tr("%1 does not exist.").arg(shown);
    const QString reason = ZyFileReader::notAFile(kind, shown);
    return !reason.isEmpty() ? reason : ZyFileReader::tr("%1 cannot be read.").arg(shown);
}

} // namespace

ZyFileReader::Result ZyFileReader::read(const QString &path, qint64 cap)
{
    if (path.isEmpty())
        return {Status::Unreadable, {}, tr("No file was given.")};
    const QString shown = QDir::toNativeSeparators(path);
    // The runtime reads into one buffer: caps stay below what a single read can hold.
    const qint64 size = qBound(qint64(0), cap, qint64(std::numeric_limits<int>::max() - 1)) + 1;
    QByteArray bytes(size, Qt::Uninitialized);
    uint32_t read = 0;
    SA_FileKind kind = SA_FILE_REGULAR;
    // A nonzero return is a failure, with the kind filled in to say why.
    if (SA_FileReadRegular(QFile::encodeName(path).constData(), bytes.data(), uint32_t(size), &read, &kind) != 0)
        return {Status::Unreadable, {}, kindReason(kind, shown)};
    if (qint64(read) > cap)
        return {Status::TooBig, {}, tr("%1 is larger than %2 bytes.").arg(shown).arg(cap)};
    // The buffer was sized for the cap; truncating and squeezing keeps only the bytes read.
    bytes.truncate(read);
    bytes.squeeze();
    return {Status::Read, bytes, QString()};
}

std::optional<QByteArray> ZyFileReader::read(QWidget *parent, const QString &path, qint64 cap, const Messages &messages)
{
    Result result = read(path, cap);
    if (result.status == Status::Read)
        return std::move(result.bytes);
    // The caller's own text is chosen by status, while the path-naming reason goes into the box's
    // details.
    const QString &text = result.status == Status::TooBig ? messages.tooBig : messages.unreadable;
    ZyDialogs::critical(parent, messages.title, text, result.reason);
    return std::nullopt;
}
