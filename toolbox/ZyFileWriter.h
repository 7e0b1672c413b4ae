// One writer for every file the program saves, the reader's counterpart: a path that names a
// pipe, a device or a folder is refused before anything is opened, and a failed save leaves the
// file that was there as it was.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class QByteArray;
class QFile;
class QIODevice;
class QWidget;

class ZyFileWriter
{
    Q_DECLARE_TR_FUNCTIONS(ZyFileWriter)

public:
    ZyFileWriter() = delete;

    // Makes a whole content (a page, a picture) into the device it is handed, which holds it in
    // memory until it is written; false when it could not.
    using Producer = std::function<bool(QIODevice &)>;

    // Who may read the file: passwords and keys are for its owner only.
    enum class Access { Usual, OwnerOnly };

    // Why the path may not be written, naming it; empty for a regular file (through links) or a
    // new name.
    static QString refusal(const QString &path);

    // The content whole or nothing: written to a temporary file beside the target, which takes
    // the target's place once every byte is written. The reason, naming the path, when not.
    static bool write(const QString &path, const QByteArray &bytes, QString *reason, Access access = Access::Usual);
    static bool write(const QString &path, const Producer &produce, QString *reason);

    // The same, and a critical box with the caller's title and text, the reason as details, when
    // it fails.
    struct Messages {
        QString title;
        QString text;
    };
    static bool write(QWidget *parent, const QString &path, const QByteArray &bytes, const Messages &messages,
                      Access access = Access::Usual);
    static bool write(QWidget *parent, const QString &path, const Producer &produce, const Messages &messages);

    // A file written as it goes (a recording, a log), opened without waiting and unbuffered:
    // emptied, or written at its end when appended to. The reason, naming the path, when it cannot be.
    static bool open(QFile &file, const QString &path, bool append, QString *reason);
};
