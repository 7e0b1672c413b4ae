// One reader for every file the operator picks or the program reads back: a regular file read
// whole up to its caller's cap, anything else refused before it can hold the window.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include "SA_File.h"

#include <optional>

class QWidget;

class ZyFileReader
{
    Q_DECLARE_TR_FUNCTIONS(ZyFileReader)

public:
    ZyFileReader() = delete;

    enum class Status { Read, Unreadable, TooBig };

    struct Result {
        Status status = Status::Unreadable;
        QByteArray bytes; // the whole file when read
        QString reason;   // why it was not, naming the path
    };

    // The file's bytes when it is a regular file of at most cap bytes. A pipe, socket, device or
    // folder is refused without being waited on; at most one byte past the cap is read.
    static Result read(const QString &path, qint64 cap);

    // What the caller tells the operator: the box's title, and its texts for a file that cannot
    // be read and for one over the cap.
    struct Messages {
        QString title;
        QString unreadable;
        QString tooBig;
    };
    // The bytes; nothing after a critical box with the caller's text and the reason as details.
    static std::optional<QByteArray> read(QWidget *parent, const QString &path, qint64 cap, const Messages &messages);

    // What a path that is no file names, as told to the operator ("… is a named pipe, not a
    // file."); empty for a regular file or nothing.
    static QString notAFile(SA_FileKind kind, const QString &shown);
};
