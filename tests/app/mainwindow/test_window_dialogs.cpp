// The window's own dialogs and views: the about box, the options, password and restore dialogs,
// and the statistics window from the View menu.
#include "CommandTestSupport.h"

#include "DialogStats.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to CommandTest: each test connects, queues answers for the dialogs it expects and
// reads back the ones seen.
class WindowDialogsTest : public CommandTest
{};

TEST_F(WindowDialogsTest, AboutBoxNamesVersionBuildAndItsDate)
{
    connectPlain();
    inFrenchThenEnglish([this] {
        // The answer shows the box so keepPicture has something drawn, then returns Ok as if the
        // button were clicked.
        answers = {[](QDialog *dialog) {
            dialog->show();
            keepPicture(*dialog, QStringLiteral("about_box"));
            return int(QMessageBox::Ok);
        }};
        run("actionAbout");
    });
    ASSERT_EQ(kinds(), QStringList({"QMessageBox"}));
    EXPECT_EQ(seen[0].title, "About BZK");
    EXPECT_TRUE(seen[0].text.startsWith(QStringLiteral("BZK v7.7.0.2\r\n\r\nBuild 632\r\nBuild date : ")));
    // The checked prefix already holds three line breaks, so five in all leaves exactly two after
    // the build date.
    EXPECT_EQ(seen[0].text.count(QStringLiteral("\r\n")), 5);
}

TEST_F(WindowDialogsTest, OptionsPasswordAndRestoreDialogsAreRunWithTheWindowAsParent)
{
    connectPlain();
    // Member-function pointers call each slot directly on the window rather than through a menu
    // action.
    const std::pair<void (OBK::*)(), const char *> cases[] = {
        {&OBK::on_actionOptions_triggered, "DialogOptions"},
        {&OBK::on_actionChangePassword_triggered, "DialogChangePassword"},
        {&OBK::on_actionSensorRestoreConfiguration_triggered, "DialogRestoreSettings"},
    };
    for (const auto &[slot, kind] : cases) {
        SCOPED_TRACE(kind);
        // Cleared for each slot so kinds() names only the dialog this slot opened.
        seen.clear();
        QWidget *parent = nullptr;
        answers = {[&parent](QDialog *dialog) {
            parent = dialog->parentWidget();
            return int(QDialog::Rejected);
        }};
        (window.get()->*slot)();
        EXPECT_EQ(kinds(), QStringList({kind}));
        EXPECT_EQ(parent, window.get());
    }
}

TEST_F(WindowDialogsTest, StatisticsWindowFollowsItsMenuAction)
{
    connectPlain();
    auto *stats = window->findChild<DialogStats *>();
    ASSERT_NE(stats, nullptr);
    QAction *action = window->findChild<QAction *>("actionViewStats");
    // Unchecked first so the first trigger, which toggles a checkable action, always shows the
    // statistics whatever state was stored.
    action->setChecked(false);
    action->trigger(); // checks it
    EXPECT_TRUE(stats->isVisible());
    action->trigger();
    EXPECT_FALSE(stats->isVisible());
}

} // namespace
