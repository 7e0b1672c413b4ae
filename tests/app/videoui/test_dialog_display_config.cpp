// The display options dialog: boxes checked from the stored options, each click applied to the
// panel and stored at once (the video switch stored before the panel reads it), the slave-video
// box hidden, and closing keeping what was changed.
#include "DialogDisplayConfig.h"
#include "VideoUiTestSupport.h"
#include "WidgetImageBase.h"
#include "WidgetVideoPlayer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>

using namespace videouitest;

namespace {

// Each test gets a fresh WidgetVideoPlayer, built after the base setup. The panel is released
// before the base teardown runs, which is the reverse of the order they were set up in.
class DisplayDialogTest : public VideoUiTest
{
protected:
    void SetUp() override
    {
        VideoUiTest::SetUp();
        panel = std::make_unique<WidgetVideoPlayer>();
    }
    void TearDown() override
    {
        panel.reset();
        VideoUiTest::TearDown();
    }

    // findChild gives null for a name it does not know, and every caller dereferences the result
    // directly.
    QCheckBox *box(DialogDisplayConfig &dialog, const char *name) { return dialog.findChild<QCheckBox *>(name); }
    // This reads the widget's own hidden flag rather than isVisible, so the answer holds even
    // though the panel is never shown.
    bool shown(const char *name) { return !panel->findChild<QWidget *>(name)->isHidden(); }

    std::unique_ptr<WidgetVideoPlayer> panel;
};

} // namespace

TEST_F(DisplayDialogTest, BoxesStartFromTheStoredOptionsWithTheSlaveVideoHidden)
{
    // With nothing stored, the expectations inside the callback are: video on, grid off, covering
    // zone off.
    inFrenchThenEnglish([this] {
        DialogDisplayConfig dialog(panel.get());
        EXPECT_TRUE(box(dialog, "checkDisplayVideo")->isChecked());
        EXPECT_FALSE(box(dialog, "checkDisplayGrid")->isChecked());
        EXPECT_FALSE(box(dialog, "checkDisplayCoveringZone")->isChecked());
        EXPECT_TRUE(box(dialog, "checkDisplaySlaveVideo")->isHidden());
        const QDialogButtonBox *buttons = dialog.findChild<QDialogButtonBox *>("buttonBox");
        // Only a Close button is offered, because every click is applied straight away and there
        // is nothing to confirm or cancel.
        EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Close);
        keepPicture(dialog, "dialog-display-config");
    });
    // Options stored before the dialog is built are the ones its boxes read when it is
    // constructed.
    AppSettings settings;
    settings.setDisplayVideo(false);
    settings.setDisplayGrid(true);
    settings.setDisplayCoveringZone(true);
    DialogDisplayConfig dialog(panel.get());
    EXPECT_FALSE(box(dialog, "checkDisplayVideo")->isChecked());
    EXPECT_TRUE(box(dialog, "checkDisplayGrid")->isChecked());
    EXPECT_TRUE(box(dialog, "checkDisplayCoveringZone")->isChecked());
}

TEST_F(DisplayDialogTest, EveryClickReachesThePanelAndIsStoredAtOnce)
{
    DialogDisplayConfig dialog(panel.get());
    // Switching video off both stores the option and updates the panel. The still-picture button
    // appearing shows that the panel read the option after it was stored.
    box(dialog, "checkDisplayVideo")->click();
    EXPECT_FALSE(AppSettings().displayVideo());
    EXPECT_TRUE(shown("btnImage")) << "the panel read the switch before it was stored";
    for (const char *name :
         {"btnPause", "btnPlay", "btnPreviousImage", "btnNextImage", "btnStartRecording", "sliderPlayback"})
        EXPECT_FALSE(shown(name)) << name;

    box(dialog, "checkDisplayGrid")->click();
    box(dialog, "checkDisplayCoveringZone")->click();
    // Both the master view and the slave view take the grid and covering-zone switches.
    for (WidgetImageBase *view : {panel->imageWidget(), panel->slaveImageWidget()}) {
        EXPECT_TRUE(view->displayGrid());
        EXPECT_TRUE(view->displayCoveringZone());
    }
    // click() works on a hidden box. Afterwards the stored slave-video option reads false.
    box(dialog, "checkDisplaySlaveVideo")->click();
    dialog.close();

    const AppSettings settings;
    EXPECT_FALSE(settings.displayVideo());
    EXPECT_TRUE(settings.displayGrid());
    EXPECT_TRUE(settings.displayCoveringZone());
    EXPECT_FALSE(settings.displaySlaveVideo());

    // The dialog object outlives close(), and a click after closing is still stored and applied.
    // The panel goes back to its playback controls and hides the still-picture button.
    box(dialog, "checkDisplayVideo")->click();
    EXPECT_TRUE(AppSettings().displayVideo());
    EXPECT_TRUE(shown("btnPause"));
    EXPECT_FALSE(shown("btnImage"));
}

TEST_F(DisplayDialogTest, OptionsButtonRunsTheDialogOverThePanel)
{
    QWidget *parentSeen = nullptr;
    // The handler stands in for the modal run. It records the dialog's parent, presses Close, and
    // returns the dialog's result, so the test never blocks.
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        parentSeen = dialog->parentWidget();
        dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Close)->click();
        return dialog->result();
    });
    panel->findChild<QPushButton *>("btnDisplayOptions")->click();
    EXPECT_EQ(parentSeen, panel.get());
}
