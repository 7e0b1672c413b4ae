// Message boxes, questions and file choosers, each run through the modal seam so that tests
// answer them; the save chooser remembers its folder per purpose.
#include "ZyDialogs.h"

#include "ZyModalRunner.h"

#include <QFileDialog>
#include <QSettings>

namespace {
// Keeps one remembered folder per purpose: the key "export" is stored as
// "SaveFileDialogs/export_dir".
QString folderKey(const QString &key)
{
    return "SaveFileDialogs/" + key + "_dir";
}
} // namespace

// A proposed file takes precedence over the remembered folder, which is then not applied at all.
QString ZyDialogs::getSaveFileName(QWidget *parent, const QString &key, const QString &caption, const QString &filter,
                                   const QString &proposedFile)
{
    QFileDialog dialog(parent, caption);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QSettings settings;
    if (!proposedFile.isEmpty())
        dialog.selectFile(proposedFile);
    else
        dialog.setDirectory(settings.value(folderKey(key)).toString());
    // On cancel the remembered folder is left as it was; it is written only for an accepted
    // choice.
    if (ZyModalRunner::exec(&dialog) != QDialog::Accepted)
        return QString();
    // The folder is taken from where the dialog ended up, so the next save under the same key
    // starts there even if the operator browsed elsewhere.
    settings.setValue(folderKey(key), dialog.directory().absolutePath());
    // value(0) gives an empty text instead of failing when nothing was selected.
    return dialog.selectedFiles().value(0);
}

QString ZyDialogs::getOpenFileName(QWidget *parent, const QString &caption, const QString &startPath,
                                   const QString &filter)
{
    // Unlike the save chooser, nothing is remembered here: the caller's start path is used each
    // time.
    QFileDialog dialog(parent, caption, startPath, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (ZyModalRunner::exec(&dialog) != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QMessageBox::StandardButton ZyDialogs::critical(QWidget *parent, const QString &title, const QString &text,
                                                const QString &detailedText)
{
    // The four-argument form forces plain text, so only callers that name a format get rich text.
    return critical(parent, title, text, detailedText, Qt::PlainText);
}

QMessageBox::StandardButton ZyDialogs::critical(QWidget *parent, const QString &title, const QString &text,
                                                const QString &detailedText, Qt::TextFormat format)
{
    return showBox(QMessageBox::Critical, parent, title, text, detailedText, format);
}

QMessageBox::StandardButton ZyDialogs::warning(QWidget *parent, const QString &title, const QString &text,
                                               const QString &detailedText)
{
    return showBox(QMessageBox::Warning, parent, title, text, detailedText);
}

QMessageBox::StandardButton ZyDialogs::information(QWidget *parent, const QString &title, const QString &text)
{
    return showBox(QMessageBox::Information, parent, title, text, QString());
}

// These forms drop the pressed button, since a box with only OK has nothing to tell.
void ZyDialogs::warning(QWidget *parent, const QString &text)
{
    showBox(QMessageBox::Warning, parent, windowTitleOf(parent), text, QString());
}

void ZyDialogs::information(QWidget *parent, const QString &text)
{
    showBox(QMessageBox::Information, parent, windowTitleOf(parent), text, QString());
}

int ZyDialogs::question(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    return question(parent, icon, text, Qt::PlainText);
}

// The result is passed on unchanged from the modal runner, so callers compare it with
// QMessageBox::Yes or QMessageBox::No.
int ZyDialogs::question(QWidget *parent, QMessageBox::Icon icon, const QString &text, Qt::TextFormat format)
{
    QMessageBox box(icon, windowTitleOf(parent), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(format);
    // With no default button, neither answer is preselected.
    box.setDefaultButton(QMessageBox::NoButton);
    return ZyModalRunner::exec(&box);
}

QMessageBox::StandardButton ZyDialogs::showBox(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                               const QString &text, const QString &detailedText, Qt::TextFormat format)
{
    // Every box built here has the single OK button, whatever the icon.
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(format);
    box.setDetailedText(detailedText);
    // The runner's integer result is cast back to a standard button for callers.
    return QMessageBox::StandardButton(ZyModalRunner::exec(&box));
}

QString ZyDialogs::windowTitleOf(QWidget *parent)
{
    // A null parent gives an empty title rather than a dereference.
    return parent != nullptr ? parent->windowTitle() : QString();
}
