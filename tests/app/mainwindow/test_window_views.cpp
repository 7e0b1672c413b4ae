// The window's views and remaining menu actions against the test sensor: the settings and traces
// docks with their close buttons and stored choices, the documentation pane on a tab change,
// the recording bar of a connected window, the proposed recording name, the
// video buffer, the plate-key dialog through the dialog table, and Exit.
#include "CommandTestSupport.h"

#include "AppSettings.h"
#include "DialogFactories.h"
#include "DialogSaveVideoBuffer.h"
#include "VideoPlayer.h"

#include <QDockWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The action and dock helpers look children up by object name; findChild gives null when none
// matches.
class WindowViewsTest : public CommandTest
{
protected:
    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
    QDockWidget *dock(const char *name) const { return window->findChild<QDockWidget *>(name); }

    // A file dialog answer: notes the proposed name and folder, then chooses the path.
    Answer chooseFile(const QString &path)
    {
        // The proposal is noted before deciding, so an empty path still records what the dialog
        // offered and then cancels.
        return [this, path](QDialog *dialog) {
            auto *files = static_cast<QFileDialog *>(dialog);
            // The name the dialog proposes is read from its file-name field before any file is
            // selected.
            proposedName = files->findChild<QLineEdit *>("fileNameEdit")->text();
            proposedFolder = files->directory().absolutePath();
            if (path.isEmpty())
                return int(QDialog::Rejected);
            files->selectFile(path);
            return int(QDialog::Accepted);
        };
    }

    QString proposedName;
    QString proposedFolder;
    // A fresh folder per test, removed when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(WindowViewsTest, SettingsDockFollowsItsCloseButtonAndMenuAndShowsOnlyWhenConnected)
{
    connectPlain();
    QDockWidget *settings = dock("dockSettings");
    ASSERT_TRUE(settings->isVisible());

    // Closing must both uncheck the menu action and store false as the remembered choice.
    settings->close(); // as its title-bar button does
    EXPECT_FALSE(action("actionViewSettings")->isChecked());
    EXPECT_FALSE(AppSettings().showSettingsDock());
    EXPECT_FALSE(settings->isVisible());

    action("actionViewSettings")->trigger();
    EXPECT_TRUE(AppSettings().showSettingsDock());
    EXPECT_TRUE(settings->isVisible());

    // Disconnected: the choice is stored, the dock waits for the next connection.
    window->disconnect();
    // While disconnected, triggering still checks the action and stores true, but the dock stays
    // hidden until the next connection shows it.
    settings->close();
    EXPECT_FALSE(AppSettings().showSettingsDock());
    action("actionViewSettings")->trigger();
    EXPECT_TRUE(action("actionViewSettings")->isChecked());
    EXPECT_TRUE(AppSettings().showSettingsDock());
    EXPECT_FALSE(settings->isVisible());

    window->connectToSensor("127.0.0.1", sensor->port(), QString(), false, false, false, {}, {});
    ASSERT_TRUE(window->isConnectedLook());
    EXPECT_TRUE(settings->isVisible());
}

TEST_F(WindowViewsTest, TracesDockFollowsItsCloseButtonAndMenuWhetherConnectedOrNot)
{
    // With no program arguments the window starts disconnected, so the first loop pass runs
    // without a sensor.
    setProgramArguments({});
    startWindow();
    QCoreApplication::processEvents(); // the remembered choice is applied once the loop runs
    for (const bool connected : {false, true}) {
        SCOPED_TRACE(connected ? "connected" : "disconnected");
        if (connected)
            connectPlain();
        // Looked up on each pass because connectPlain builds a new window; a pointer kept from the
        // first pass would point into the old one.
        QDockWidget *traces = dock("dockTraces"); // the connected window is a new one
        // Checked first so the next trigger always unchecks, whatever choice was remembered from
        // earlier runs.
        action("actionViewTraces")->setChecked(true);
        action("actionViewTraces")->trigger(); // unchecks
        EXPECT_FALSE(AppSettings().showTracesDock());
        EXPECT_FALSE(traces->isVisible());
        action("actionViewTraces")->trigger();
        EXPECT_TRUE(AppSettings().showTracesDock());
        EXPECT_TRUE(traces->isVisible());
        traces->close();
        EXPECT_FALSE(action("actionViewTraces")->isChecked());
        EXPECT_FALSE(AppSettings().showTracesDock());
        EXPECT_FALSE(traces->isVisible());
    }
}

TEST_F(WindowViewsTest, ATabChangeEmptiesAndHidesTheDocumentationPane)
{
    connectPlain();
    auto *pane = window->findChild<QWidget *>("widgetDoc");
    window->showDocumentation({QStringLiteral("config")}, QString());
    ASSERT_FALSE(pane->isHidden());

    auto *tabs = window->findChild<QTabWidget *>("tabWidget");
    // Any current index other than 0 moves to 0, and 0 moves to 1, so the tab always changes.
    tabs->setCurrentIndex(tabs->currentIndex() == 0 ? 1 : 0);
    EXPECT_TRUE(pane->isHidden());
    EXPECT_TRUE(window->findChild<QLabel *>("labelDoc")->text().isEmpty());
}

TEST_F(WindowViewsTest, RecordingBarOfTheConnectedWindowStartsAtZero)
{
    connectPlain();
    // A remembered folder is set so the file dialog is expected to open in it.
    AppSettings().setLastVideoFileDir(folder.path());
    answers = {chooseFile(folder.filePath("gate.rec"))};
    run("actionVideoStartRecording");
    ASSERT_TRUE(Model::instance()->recorder().isRecording());
    EXPECT_EQ(proposedFolder, folder.path());
    // The periodic tasks refresh the duration label; just after the start it must read 00:00.
    window->doPeriodicTasks();
    EXPECT_EQ(window->findChild<QLabel *>("labelRecordingDuration")->text(), "00:00");
    // Pausing and going back to live does not offer a second recording.
    Model::instance()->masterPlayer().pause();
    Model::instance()->masterPlayer().goLive();
    EXPECT_FALSE(action("actionVideoStartRecording")->isEnabled());
    keepPicture(*window, QStringLiteral("OBK-recording"));
    run("actionVideoStopRecording");
}

TEST_F(WindowViewsTest, WithoutARememberedFolderTheProposalIsTheBareName)
{
    connectPlain();
    AppSettings().setLastVideoFileDir(QString());
    // An empty path makes the answer cancel after noting the proposed name.
    answers = {chooseFile(QString())};
    run("actionVideoStartRecording");
    // Eight digits, underscore, six digits, then the host and the sensor's port, with no folder in
    // front.
    const QRegularExpression bare(QStringLiteral("^\\d{8}_\\d{6}_127\\.0\\.0\\.1_%1$").arg(sensor->port()));
    EXPECT_TRUE(bare.match(proposedName).hasMatch()) << proposedName.toStdString();
    EXPECT_FALSE(Model::instance()->recorder().isRecording());
    // A cancelled dialog leaves the remembered folder empty.
    EXPECT_TRUE(AppSettings().lastVideoFileDir().isEmpty()) << "cancelled: nothing remembered";
}

TEST_F(WindowViewsTest, SavingTheVideoBufferAsksForTheWindowsSensorOrRefusesWhileLive)
{
    connectPlain();
    VideoPlayer &player = Model::instance()->masterPlayer();
    player.goLive();
    // The action is disabled while live, yet calling its slot directly must still show the refusal
    // box.
    EXPECT_FALSE(action("actionSaveVideoBuffer")->isEnabled());
    window->on_actionSaveVideoBuffer_triggered(); // as the record button's key does
    ASSERT_EQ(kinds(), QStringList({"QMessageBox"}));
    EXPECT_EQ(seen[0].text, "Unable to save video buffer while in real time");

    player.pause();
    ASSERT_TRUE(action("actionSaveVideoBuffer")->isEnabled());
    QString file;
    QWidget *parent = nullptr;
    // The answer notes the dialog's parent and its proposed file, then cancels so nothing is
    // saved.
    answers = {[&](QDialog *dialog) {
        parent = dialog->parentWidget();
        file = dialog->findChild<QLineEdit *>("edtFile")->text();
        return int(QDialog::Rejected);
    }};
    run("actionSaveVideoBuffer");
    ASSERT_EQ(kinds(), QStringList({"DialogSaveVideoBuffer"}));
    EXPECT_EQ(parent, window.get());
    // The proposed file ends with the host, the port and the .rec suffix.
    EXPECT_TRUE(file.endsWith(QStringLiteral("_127.0.0.1_%1.rec").arg(sensor->port()))) << file.toStdString();
    player.goLive();
}

TEST_F(WindowViewsTest, PlateKeyDialogComesFromTheDialogTable)
{
    connectPlain();
    const QString name = QStringLiteral("DialogRSAPrivateKey");
    // With no factory for the name, running the command shows no dialog and logs exactly one line
    // naming it.
    DialogFactories::remove(name);
    {
        // The mark counts only log lines written after it, within this block.
        const LogMark log;
        run("actionChangeRSAPrivate");
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(log.linesWith(name).size(), 1);
    }
    QWidget *parent = nullptr;
    DialogFactories::add(name, [&parent](QWidget *owner, const DialogArgs &) {
        parent = owner;
        auto dialog = std::make_unique<QDialog>(owner);
        dialog->setObjectName(QStringLiteral("plateKey"));
        return dialog;
    });
    run("actionChangeRSAPrivate");
    // Removed right away because the factory captures the local parent by reference, which would
    // dangle once the test ends.
    DialogFactories::remove(name);
    ASSERT_EQ(kinds(), QStringList({"QDialog"}));
    EXPECT_EQ(parent, window.get());
    EXPECT_EQ(window->findChild<QDialog *>("plateKey"), nullptr) << "destroyed after its run";
}

TEST_F(WindowViewsTest, ExitClosesTheWindowThroughItsCloseHandling)
{
    connectPlain();
    // Exit must go through the close handling, logging its final line once and leaving the master
    // sensor without a handle.
    const LogMark log;
    run("actionExit");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(log.linesWith(QStringLiteral("Application done")).size(), 1);
    EXPECT_EQ(master().handle(), nullptr);
}

} // namespace
