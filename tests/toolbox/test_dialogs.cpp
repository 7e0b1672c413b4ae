// Save-file dialogs that remember their folder per purpose, the open-file chooser, message boxes
// with details or titled like their window, and the yes-or-no question.
#include "ToolboxTestSupport.h"
#include "ZyDialogs.h"

#include <QFileDialog>
#include <QFile>
#include <QTemporaryDir>

namespace {

class DialogsTest : public ToolboxTest
{
protected:
    // Reads the folder stored for one purpose under "SaveFileDialogs/<key>_dir". For example, key
    // "report" reads "SaveFileDialogs/report_dir". If nothing is stored it gives an empty string,
    // because an invalid QVariant converts to an empty string.
    QString remembered(const QString &key) const
    {
        return QSettings().value("SaveFileDialogs/" + key + "_dir").toString();
    }

    // Two fresh temporary folders let each test tell the folder a dialog started in from the
    // folder the user ended in, and both paths exist.
    QTemporaryDir first;
    QTemporaryDir second;
};

TEST_F(DialogsTest, SaveDialogOpensInTheRememberedFolderAndRemembersTheAcceptedOne)
{
    // Seeds the remembered folder for "report", so the start folder of the dialog can be checked
    // against it.
    QSettings().setValue("SaveFileDialogs/report_dir", first.path());
    // The handler takes the user's place: it is given the dialog about to be run, and its return
    // value is used as the dialog's result.
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        EXPECT_NE(files, nullptr);
        EXPECT_EQ(files->directory().absolutePath(), first.path());
        EXPECT_EQ(files->windowTitle(), QString("Export"));
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(files->nameFilters(), QStringList{"*.csv"});
        // The handler moves to the second folder before accepting. The folder remembered
        // afterwards must then be the second one, not the first.
        files->setDirectory(second.path());
        files->selectFile("new.csv");
        return int(QDialog::Accepted);
    });
    // The empty last argument means no file is proposed. The result is the selected file in the
    // folder the user ended in.
    EXPECT_EQ(ZyDialogs::getSaveFileName(nullptr, "report", "Export", "*.csv", QString()), second.filePath("new.csv"));
    EXPECT_EQ(remembered("report"), second.path());
    // Folders are remembered per purpose, so accepting the "report" dialog writes nothing under
    // "other".
    EXPECT_TRUE(remembered("other").isEmpty());
}

TEST_F(DialogsTest, ProposedFileWinsOverTheRememberedFolderWhichIsStillUpdated)
{
    // The remembered folder is the first, but the proposed file lies in the second. The dialog
    // must open in the folder of the proposed file.
    QSettings().setValue("SaveFileDialogs/image_dir", first.path());
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        EXPECT_EQ(files->directory().absolutePath(), second.path());
        return int(QDialog::Accepted);
    });
    // Accepting without changing the selection gives back the proposed file unchanged.
    EXPECT_EQ(ZyDialogs::getSaveFileName(nullptr, "image", "Save", "*.jpg", second.filePath("shot.jpg")),
              second.filePath("shot.jpg"));
    // The remembered folder moves to the folder of the accepted file, even though the dialog never
    // used the remembered one.
    EXPECT_EQ(remembered("image"), second.path());
}

TEST_F(DialogsTest, CancelledSaveDialogGivesNothingAndRemembersNothing)
{
    ZyModalRunner::setHandler([](QDialog *) { return int(QDialog::Rejected); });
    EXPECT_TRUE(ZyDialogs::getSaveFileName(nullptr, "report", "Export", "*.csv", QString()).isEmpty());
    // The check uses contains rather than an empty value: a rejected dialog must not write the key
    // at all, not even as an empty string.
    EXPECT_FALSE(QSettings().contains("SaveFileDialogs/report_dir"));
}

TEST_F(DialogsTest, MessageBoxesCarryIconTitleTextAndDetails)
{
    // Both functions take (parent, title, text, details), so a table of function pointers lets one
    // loop check each of them with its own icon.
    const struct {
        QMessageBox::Icon icon;
        QMessageBox::StandardButton (*show)(QWidget *, const QString &, const QString &, const QString &);
    } boxes[] = {{QMessageBox::Critical, &ZyDialogs::critical}, {QMessageBox::Warning, &ZyDialogs::warning}};
    for (const auto &box : boxes) {
        // The handler is set again on each pass because it captures the current table entry by
        // reference.
        ZyModalRunner::setHandler([&](QDialog *dialog) {
            auto *message = qobject_cast<QMessageBox *>(dialog);
            EXPECT_NE(message, nullptr);
            EXPECT_EQ(message->icon(), box.icon);
            EXPECT_EQ(message->windowTitle(), QString("Error"));
            EXPECT_EQ(message->text(), QString("No answer received"));
            EXPECT_EQ(message->detailedText(), QString("details"));
            EXPECT_EQ(message->standardButtons(), QMessageBox::Ok);
            return int(QMessageBox::Ok);
        });
        EXPECT_EQ(box.show(nullptr, "Error", "No answer received", "details"), QMessageBox::Ok);
    }
}

TEST_F(DialogsTest, OpenChooserStartsWhereAskedAndGivesTheExistingFileChosen)
{
    // Creates an empty file on disk, because the dialog's ExistingFile mode can only select a file
    // that exists.
    QFile existing(first.filePath("config.pxrmsg"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Both passes select the same file. The accepted pass must return its path, and the rejected
    // pass must return an empty string.
    for (const bool accept : {true, false}) {
        ZyModalRunner::setHandler([&](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            EXPECT_NE(files, nullptr);
            EXPECT_EQ(files->windowTitle(), QString("Restore"));
            EXPECT_EQ(files->directory().absolutePath(), first.path());
            EXPECT_EQ(files->nameFilters(), QStringList{"*.pxrmsg"});
            EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFile);
            EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptOpen);
            files->selectFile(existing.fileName());
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
        EXPECT_EQ(ZyDialogs::getOpenFileName(nullptr, "Restore", first.path(), "*.pxrmsg"),
                  accept ? existing.fileName() : QString());
    }
}

TEST_F(DialogsTest, BoxesAndQuestionsCarryTheirTitleIconAndButtons)
{
    // The window title "Gate 4" is the title expected from the overloads that take no title, and
    // from the question.
    QWidget window;
    window.setWindowTitle("Gate 4");
    // The table's show callbacks return an int so that the question's answer can be compared.
    // Callbacks whose result is not checked return 0.
    const struct {
        const char *name;
        std::function<int()> show;
        QMessageBox::Icon icon;
        const char *title;
        QMessageBox::StandardButtons buttons;
    } cases[] = {
        {"titled information", [&] { return int(ZyDialogs::information(&window, "Note", "text")); },
         QMessageBox::Information, "Note", QMessageBox::Ok},
        {"window's information",
         [&] {
             ZyDialogs::information(&window, "text");
             return 0;
         },
         QMessageBox::Information, "Gate 4", QMessageBox::Ok},
        {"window's warning",
         [&] {
             ZyDialogs::warning(&window, "text");
             return 0;
         },
         QMessageBox::Warning, "Gate 4", QMessageBox::Ok},
        {"question", [&] { return ZyDialogs::question(&window, QMessageBox::Warning, "text"); }, QMessageBox::Warning,
         "Gate 4", QMessageBox::Yes | QMessageBox::No},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Counts the handler calls, so each case proves that exactly one box was run.
        int shown = 0;
        ZyModalRunner::setHandler([&](QDialog *dialog) {
            ++shown;
            auto *box = qobject_cast<QMessageBox *>(dialog);
            EXPECT_NE(box, nullptr);
            EXPECT_EQ(box->parentWidget(), &window);
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->windowTitle(), QString(c.title));
            EXPECT_EQ(box->text(), QString("text"));
            EXPECT_TRUE(box->detailedText().isEmpty());
            EXPECT_EQ(box->standardButtons(), c.buttons);
            EXPECT_EQ(box->defaultButton(), nullptr);
            // Every box is answered No. The answer is checked only when the expected buttons
            // include No, which here is only the question.
            return int(QMessageBox::No);
        });
        const int answer = c.show();
        EXPECT_EQ(shown, 1);
        if (c.buttons.testFlag(QMessageBox::No)) {
            EXPECT_EQ(answer, int(QMessageBox::No));
        }
    }
}

} // namespace
