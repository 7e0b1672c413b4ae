// Capped reading and remembered picking of the security dialogs' files.
#include "SecurityFile.h"

#include "ZyDialogs.h"
#include "ZyFileReader.h"

#include <QCoreApplication>
#include <QLineEdit>

// Hands ZyFileReader the kLimit cap and three texts: translated title and too-big message, with
// the caller's own text as the message when the file cannot be read.
std::optional<QByteArray> SecurityFile::read(QWidget *parent, const QString &path, const QString &error)
{
    return ZyFileReader::read(parent, path, kLimit,
                              {QCoreApplication::translate("SecurityFile", "Error"), error,
                               QCoreApplication::translate("SecurityFile", "File is too big")});
}

bool SecurityFile::pick(QWidget *parent, QLineEdit *field, AppSettings::SecurityPath key, const QString &start,
                        const QString &filter)
{
    // An empty name means the chooser was left without a choice: the field and the stored path
    // stay as they were, and false comes back.
    const QString chosen =
        ZyDialogs::getOpenFileName(parent, QCoreApplication::translate("SecurityFile", "Select file"), start, filter);
    if (chosen.isEmpty())
        return false;
    field->setText(chosen);
    // Stored only after the field shows the choice, so the setting never names a file the field
    // does not show.
    AppSettings().setSecurityPath(key, chosen);
    return true;
}

QString SecurityFile::anyFileFilter()
{
    return QCoreApplication::translate("SecurityFile", "All files (*)");
}

QString SecurityFile::pfxFilter()
{
    return QCoreApplication::translate("SecurityFile", "PFX file (*.pfx);;All files (*)");
}
