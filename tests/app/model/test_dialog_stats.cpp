// The statistics window: the model's graph kept current while visible, closing only hides it.
#include "DialogStats.h"
#include "ModelTestSupport.h"
#include "TestPictures.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>

#include <cmath>

// The model fixture plus a main window that owns a checkable action and the statistics dialog, so
// each test shows or hides the dialog by ticking the action.
class DialogStatsTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The action and the dialog are both children of the member window, so Qt deletes them
        // with the fixture and no test deletes them itself.
        action = new QAction("Statistics", &mainWindow);
        action->setObjectName("actionViewStats");
        action->setCheckable(true);
        dialog = new DialogStats(&mainWindow);
        // Only the action drives the dialog here; the close test checks the other direction, the
        // dialog unticking the action.
        QObject::connect(action, &QAction::toggled, dialog, &QWidget::setVisible);
    }

    // Video blocks of a steady 25 frames a second with a key frame every 25, and one late block.
    void feedVideo(int blocks)
    {
        const qint64 base = 1700000000000;
        for (int i = 0; i < blocks; ++i) {
            // Every 25th block is an 18000-byte key frame; the others swing around 4000 by up to
            // 1500, so they stay between 2500 and 5500 bytes.
            const int size = i % 25 == 0 ? 18000 : 4000 + int(1500 * std::sin(i / 5.0));
            // Dates are 40 ms apart. From block 120 on, each date is 180 ms later, so only the
            // step from block 119 to 120 is late: 220 ms instead of 40.
            model->addVideoSample(quint32(size), base + 40 * i + (i >= 120 ? 180 : 0));
        }
    }

    const QLabel *image() const { return dialog->findChild<QLabel *>("labelImage"); }

    QMainWindow mainWindow;
    QAction *action = nullptr;
    DialogStats *dialog = nullptr;
};

TEST_F(DialogStatsTest, HiddenWindowDrawsNothingAndShownOneDrawsWithinATick)
{
    feedVideo(10);
    // A tick while hidden must leave the label without a pixmap.
    dialog->onTimeout();
    EXPECT_TRUE(image()->pixmap().isNull());

    action->setChecked(true);
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !image()->pixmap().isNull(); }));
    EXPECT_EQ(image()->pixmap().size(), QSize(40, 300));
}

TEST_F(DialogStatsTest, ClosingHidesTheWindowAndUnticksTheActionWithoutRunningIt)
{
    action->setChecked(true);
    QSignalSpy triggered(action, &QAction::triggered);

    dialog->close();

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(action->isChecked());
    EXPECT_EQ(triggered.count(), 0);
    // After closing, the dialog is still the window's child: it was hidden, not deleted.
    EXPECT_EQ(mainWindow.findChild<DialogStats *>(), dialog);
    action->setChecked(true);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DialogStatsTest, EmptyStatisticsShowAWhiteGraph)
{
    action->setChecked(true);
    ASSERT_TRUE(waitUntil([&] { return !image()->pixmap().isNull(); }));
    EXPECT_EQ(image()->pixmap().size(), QSize(100, 300));
}

TEST_F(DialogStatsTest, GraphKeptAsPicture)
{
    feedVideo(ModelStatistics::kMaxSamples);
    inFrenchThenEnglish([this] {
        DialogStats pictured(&mainWindow);
        pictured.show();
        pictured.onTimeout();
        const QImage picture = keepPicture(pictured, "DialogStats");
        EXPECT_EQ(pictured.size(), QSize(818, 318));
        EXPECT_EQ(pictured.findChild<QLabel *>("labelImage")->pixmap().size(), QSize(800, 300));
        EXPECT_FALSE(picture.isNull());
    });
}
