// Small widgets: the folding group box, the zoomable picture, the row label and the busy cursor.
#include "SaveTargetWalk.h"
#include "ToolboxTestSupport.h"
#include "ZyAutoCursor.h"
#include "ZyHideableGroupBox.h"
#include "ZyLabel.h"
#include "ZyZoomImage.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// Grey that the zoom view paints wherever the picture does not cover; the tests compare sampled
// pixels against it exactly.
const QColor kBackground(208, 208, 208);

class GroupBoxTest : public ToolboxTest
{
protected:
    void SetUp() override
    {
        // The base fixture's set-up runs first; the box is then built checked and filled with four
        // line edits, so its open height is clearly larger than the folded one.
        ToolboxTest::SetUp();
        auto *outer = new QVBoxLayout(&window);
        box = new ZyHideableGroupBox(&window);
        box->setTitle("Options");
        box->setCheckable(true);
        box->setChecked(true);
        auto *inner = new QVBoxLayout(box);
        for (int i = 0; i < 4; ++i)
            inner->addWidget(new QLineEdit(box));
        outer->addWidget(box);
        outer->addStretch();
        window.resize(300, 400);
        window.show();
        QCoreApplication::processEvents();
        // Open height is read from the size hint after the window is shown and events have run, so
        // the layout has settled; the assertion keeps the later 20 and 15 pixel checks from
        // passing by accident.
        openHeight = box->sizeHint().height();
        ASSERT_GT(openHeight, 60);
    }

    void settle()
    {
        // Several rounds are spun because a layout change can post further layout requests that
        // only a later round handles.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    QWidget window;
    ZyHideableGroupBox *box = nullptr;
    int openHeight = 0;
};

TEST_F(GroupBoxTest, UncheckingFoldsToTheTitleBarAndCheckingUnfolds)
{
    const QSizePolicy::Policy original = box->sizePolicy().verticalPolicy();
    box->setChecked(false);
    // The fold takes effect at once, before any event runs, and the check after settle shows that
    // no deferred layout undoes it.
    EXPECT_EQ(box->height(), 20);
    settle();
    EXPECT_EQ(box->height(), 20);
    EXPECT_EQ(box->sizeHint().height(), 20);
    // Folding pins the vertical policy to Fixed; unfolding must hand back the policy captured
    // before, not a default.
    EXPECT_EQ(box->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(render(*box).height(), 20);

    box->setChecked(true);
    settle();
    EXPECT_EQ(box->height(), openHeight);
    EXPECT_TRUE(box->isExpanded());
    EXPECT_EQ(box->sizePolicy().verticalPolicy(), original);
}

TEST_F(GroupBoxTest, FlatBoxFoldsToFifteenPixels)
{
    box->setFlat(true);
    box->setChecked(false);
    settle();
    // A flat box folds to 15 pixels rather than the 20 of a framed one.
    EXPECT_EQ(box->height(), 15);
}

TEST_F(GroupBoxTest, CollapseFoldsACheckedBoxAndUnchecksIt)
{
    // collapse() both folds and unchecks, so the check state and the expanded state stay in step.
    box->collapse();
    settle();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isExpanded());
    EXPECT_EQ(box->height(), 20);
}

class ZoomImageTest : public ToolboxTest
{
protected:
    // Left half in one colour, right half in the other; for an odd width the right half takes the
    // extra column (width - width / 2).
    static QPixmap picture(int width, int height, const QColor &left, const QColor &right)
    {
        QPixmap pixmap(width, height);
        pixmap.fill(left);
        QPainter painter(&pixmap);
        painter.fillRect(width / 2, 0, width - width / 2, height, right);
        return pixmap;
    }

    ZyZoomImage view;
};

TEST_F(ZoomImageTest, PicturesAreFittedAndCentredWithGreyBands)
{
    view.resize(720, 576);
    view.setPixmap(picture(720, 288, Qt::red, Qt::red));
    QImage image = render(view);
    // The test expects this half-height picture to fill the whole view.
    EXPECT_EQ(view.targetRect(), QRect(0, 0, 720, 576));
    EXPECT_EQ(image.pixelColor(360, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(360, 573), QColor(Qt::red));

    view.setPixmap(picture(1920, 1080, Qt::red, Qt::red));
    image = render(view);
    // Fitted by width: 720 / 1920 = 0.375, so the height is 1080 * 0.375 = 405 and the top is (576
    // - 405) / 2 = 85, leaving grey bands above and below.
    EXPECT_EQ(view.targetRect(), QRect(0, 85, 720, 405));
    EXPECT_EQ(image.pixelColor(360, 40), kBackground);
    EXPECT_EQ(image.pixelColor(360, 300), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(360, 530), kBackground);

    view.resize(1000, 100);
    view.setPixmap(picture(200, 100, Qt::red, Qt::red));
    image = render(view);
    // Here the height limits: scale 1 gives 200 x 100, centred at (1000 - 200) / 2 = 400, so x =
    // 300 falls in the left band.
    EXPECT_EQ(view.targetRect(), QRect(400, 0, 200, 100));
    EXPECT_EQ(image.pixelColor(300, 50), kBackground);
}

TEST_F(ZoomImageTest, WithoutPictureOnlyTheBackgroundIsPainted)
{
    view.resize(50, 40);
    const QImage image = render(view);
    EXPECT_EQ(image.pixelColor(0, 0), kBackground);
    EXPECT_EQ(image.pixelColor(49, 39), kBackground);
}

TEST_F(ZoomImageTest, HoldingTheLeftButtonMagnifiesAroundThePressedPoint)
{
    view.resize(200, 100);
    view.setPixmap(picture(200, 100, Qt::red, Qt::blue));
    view.show();
    EXPECT_EQ(render(view).pixelColor(150, 50), QColor(Qt::blue));

    // Pressing near the left edge magnifies around that point, so the red left half now covers x =
    // 150, which showed blue unzoomed.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(view.isZooming());
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(render(view).pixelColor(150, 50), QColor(Qt::red));

    // The magnified area follows the pointer: at the bottom-right corner even the left edge of the
    // view shows the blue half.
    QTest::mouseMove(&view, QPoint(199, 99));
    EXPECT_EQ(render(view).pixelColor(10, 50), QColor(Qt::blue));

    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(199, 99));
    EXPECT_FALSE(view.isZooming());
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    // Releasing ends zooming and brings back the fitted picture and the arrow cursor.
    EXPECT_EQ(render(view).pixelColor(10, 50), QColor(Qt::red));
}

TEST_F(ZoomImageTest, SmallPictureInALargeViewIsShownUnscaledWhileZooming)
{
    view.resize(500, 500);
    view.setPixmap(picture(100, 100, Qt::red, Qt::red));
    view.show();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(250, 250));
    const QImage image = render(view);
    // While zooming, the small picture is drawn at its own size in the top-left 100 pixels rather
    // than stretched to 500.
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(150, 150), kBackground);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(250, 250));
}

TEST_F(ZoomImageTest, ForbiddenZoomOnlyChangesTheCursor)
{
    view.resize(200, 100);
    view.setPixmap(picture(200, 100, Qt::red, Qt::blue));
    // With zoom disabled a press still swaps the cursor, but the picture stays as fitted.
    view.setZoomEnabled(false);
    view.show();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(view.isZooming());
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(render(view).pixelColor(150, 50), QColor(Qt::blue));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ZoomImageTest, SavingWritesThePictureAndRemembersItsFolder)
{
    QTemporaryDir dir;
    view.setPixmap(picture(64, 32, Qt::red, Qt::blue));
    QString target = dir.filePath("shot.jpg");
    QString boxText;
    // Answers each modal dialog instead of showing it: file dialogs are pointed at the target and
    // accepted, and any other dialog is taken as a message box whose text is kept.
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
            files->setDirectory(dir.path());
            files->selectFile(target);
            return int(QDialog::Accepted);
        }
        boxText = static_cast<QMessageBox *>(dialog)->text();
        return int(QMessageBox::Ok);
    });
    view.onSaveImage();
    EXPECT_EQ(QImage(target).size(), QSize(64, 32));
    // A successful save stores the target's folder under this settings key and shows no message.
    EXPECT_EQ(QSettings().value("Image_LastSaved").toString(), dir.path());
    EXPECT_TRUE(boxText.isEmpty());

    // The handler reads target by reference, so changing it sends the next save into a folder that
    // does not exist.
    target = dir.filePath("missing/shot.jpg");
    view.onSaveImage();
    EXPECT_EQ(boxText, QString("Unable to open file for writing"));
}

TEST_F(ZoomImageTest, SavedPictureIsWrittenWholeOrLeavesTheTargetAsItWas)
{
    // Noise, so that the picture takes more than a full disk does.
    QImage noise(96, 96, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, seed = seed * 1664525u + 1013904223u);
    const QPixmap shown = QPixmap::fromImage(noise);
    view.setPixmap(shown);
    // The targets' extension names no picture format: the save writes what the dialog offers.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // The expected file bytes are the shown pixmap encoded as JPEG in memory, and they must exceed
    // the full-disk size so that a full-disk target really fails part way.
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && shown.save(&buffer, "JPG"));
    ASSERT_GT(jpeg.size(), qsizetype(savetargets::FullDisk::kBytes));
    expectEveryTargetSavedWholeOrLeftAsItWas({[this] { view.onSaveImage(); }, jpeg.toStdString(), {}});
}

TEST_F(ZoomImageTest, PictureIsSavedInTheFormatItsExtensionNamesElseAsJpeg)
{
    QTemporaryDir dir;
    view.setPixmap(picture(64, 32, Qt::red, Qt::blue));
    for (const auto &[name, format] : {std::pair{"shot.png", "png"}, {"shot.JPG", "jpeg"}, {"shot", "jpeg"}}) {
        // The structured binding is copied in through an init-capture, as a structured binding
        // cannot be captured directly before C++20.
        ZyModalRunner::setHandler([&, name = name](QDialog *dialog) {
            qobject_cast<QFileDialog *>(dialog)->selectFile(dir.filePath(name));
            return int(QDialog::Accepted);
        });
        view.onSaveImage();
        // The format is read back from the file's content, not its name, so "shot.JPG" and a bare
        // "shot" are both checked to hold JPEG data.
        EXPECT_EQ(QImageReader::imageFormat(dir.filePath(name)), QByteArray(format)) << name;
    }
}

TEST(SmallWidgets, LabelRemembersItsRow)
{
    QTreeWidgetItem row;
    ZyLabel label(nullptr, &row);
    EXPECT_EQ(label.item(), &row);
}

TEST(SmallWidgets, BusyCursorLastsForItsScope)
{
    QWidget window;
    QWidget widget(&window);
    {
        // The busy cursor sets the widget's own cursor while it lives.
        ZyAutoCursor busy(&widget, Qt::WaitCursor);
        EXPECT_TRUE(widget.testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(widget.cursor().shape(), Qt::WaitCursor);
    }
    // After the scope the widget's cursor is unset again, not merely set back to an arrow, so it
    // falls back to its parent's.
    EXPECT_FALSE(widget.testAttribute(Qt::WA_SetCursor));
}

} // namespace
