// Windows within their screen: the placement rule as a table, and a dialog run through the modal
// seam on the test screen (designed larger, kept where it fits, never below its minimum); under
// two screens, a dialog stays on the one it is on and where it was dropped or saved.
#include "ToolboxTestSupport.h"
#include "TwoScreens.h"
#include "ZyModalRunner.h"
#include "ZyScreenFit.h"
#include "ZyScrollArea.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <ostream>

namespace {

const QRect kLaptop(0, 0, 1366, 728); // 1366x768 less a 40-pixel panel
// This area does not start at the origin, so the rules are also checked with offsets.
const QRect kRightScreen(1920, 0, 1280, 690);

struct PlaceCase {
    const char *rule;
    QRect frame;
    QSize minimum;
    QRect available;
    QRect expected;
};

// Lets gtest name each parameterised case by its rule text instead of by its bytes.
void PrintTo(const PlaceCase &placeCase, std::ostream *out)
{
    *out << placeCase.rule;
}

// Traced examples: 1000 + 600 passes 1366, so x becomes 1366 − 600 = 766. 500 + 400 passes 728, so
// y becomes 328. A height of 794 is cut to 728 because the minimum of 569 still fits. A minimum of
// 1400 × 800 overrides the area and puts the corner at 0,0. On the right screen, width 1400 is cut
// to 1280 at x 1920, and y becomes 690 − 200 = 490.
const PlaceCase kPlaceCases[] = {
    {"a frame that fits stays as it is", {100, 50, 600, 400}, {200, 100}, kLaptop, {100, 50, 600, 400}},
    {"a frame past the right edge moves left", {1000, 50, 600, 400}, {200, 100}, kLaptop, {766, 50, 600, 400}},
    {"a frame past the bottom moves up", {100, 500, 600, 400}, {200, 100}, kLaptop, {100, 328, 600, 400}},
    {"a frame above or left of the area moves in", {-50, -20, 600, 400}, {200, 100}, kLaptop, {0, 0, 600, 400}},
    {"a frame taller than the area is cut to its height", {100, 0, 975, 794}, {431, 569}, kLaptop, {100, 0, 975, 728}},
    {"a frame larger both ways is cut to the area", {0, 0, 1600, 900}, {400, 300}, kLaptop, {0, 0, 1366, 728}},
    {"never below the minimum; the top-left corner stays in",
     {300, 200, 1600, 900},
     {1400, 800},
     kLaptop,
     {0, 0, 1400, 800}},
    {"an area that does not start at the origin",
     {1800, 600, 1400, 200},
     {500, 100},
     kRightScreen,
     {1920, 490, 1280, 200}},
    {"a frame exactly the area's size fits", {0, 0, 1366, 728}, {100, 100}, kLaptop, {0, 0, 1366, 728}},
};

class ScreenPlaceTest : public testing::TestWithParam<PlaceCase>
{};

TEST_P(ScreenPlaceTest, FramePlacedInTheArea)
{
    const PlaceCase &c = GetParam();
    EXPECT_EQ(ZyScreenFit::placed(c.frame, c.minimum, c.available), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, ScreenPlaceTest, testing::ValuesIn(kPlaceCases));

struct BesideCase {
    const char *rule;
    QRect frame;
    int panelWidth;
    QRect available;
    int expectedShift;
    int expectedX;
    // Unless a case says otherwise, the frame may be shifted to make room for the panel.
    ZyScreenFit::Frame frameMoves = ZyScreenFit::Frame::MayMove;
};

void PrintTo(const BesideCase &besideCase, std::ostream *out)
{
    *out << besideCase.rule;
}

// Traced examples: 100 + 600 + 300 ≤ 1366 puts the panel at 700. For the frame at 152, the right
// has 1280 − 1127 = 153 of 300 needed. The frame moves 147 left and the panel goes to 1127 − 147 =
// 980. When the frame stays, 153 > 152 still picks the right edge, overlapping the frame. At 160,
// 145 < 160 picks the left, at 0.
const BesideCase kBesideCases[] = {
    {"room on the right: the right", {100, 0, 600, 400}, 300, kLaptop, 0, 700},
    {"just room on the right: the right", {766, 0, 300, 400}, 300, kLaptop, 0, 1066},
    {"no room on the right: the left", {300, 0, 975, 700}, 300, kLaptop, 0, 0},
    {"room on neither side but for both: the frame moves left", {152, 0, 975, 690}, 300, {0, 0, 1280, 690}, -147, 980},
    {"neither side nor both, the right has more: in the area at the right", {50, 0, 1200, 700}, 300, kLaptop, 0, 1066},
    {"neither side nor both, the left has more: in the area at the left", {150, 0, 1200, 700}, 300, kLaptop, 0, 0},
    {"another screen's area", {2600, 0, 500, 400}, 300, kRightScreen, 0, 2300},
    {"room on neither side but for both, the frame staying: over its edge on the side with more room",
     {152, 0, 975, 690},
     300,
     {0, 0, 1280, 690},
     0,
     980,
     ZyScreenFit::Frame::Stays},
    {"the frame staying, more room on the left",
     {160, 0, 975, 690},
     300,
     {0, 0, 1280, 690},
     0,
     0,
     ZyScreenFit::Frame::Stays},
    {"the frame staying, room on the right: the right",
     {100, 0, 600, 400},
     300,
     kLaptop,
     0,
     700,
     ZyScreenFit::Frame::Stays},
};

class ScreenBesideTest : public testing::TestWithParam<BesideCase>
{};

TEST_P(ScreenBesideTest, PanelBesideTheFrame)
{
    const BesideCase &c = GetParam();
    // beside() returns how far the frame must shift and the panel's x in screen coordinates.
    const ZyScreenFit::Beside place = ZyScreenFit::beside(c.frame, c.panelWidth, c.available, c.frameMoves);
    EXPECT_EQ(place.shift, c.expectedShift);
    EXPECT_EQ(place.x, c.expectedX);
}

INSTANTIATE_TEST_SUITE_P(Rules, ScreenBesideTest, testing::ValuesIn(kBesideCases));

// A dialog of that designed size whose layout needs at least the minimum, with a button box.
struct SizedDialog {
    SizedDialog(const QSize &designed, const QSize &minimum)
    {
        // The body's minimum size becomes the layout's, and so the dialog's minimum. The designed
        // size set below may exceed both the screen and that minimum.
        auto *layout = new QVBoxLayout(&dialog);
        auto *body = new QWidget(&dialog);
        body->setMinimumSize(minimum);
        layout->addWidget(body);
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        layout->addWidget(buttons);
        dialog.resize(designed);
    }
    QDialog dialog;
    // Kept so tests can check that the button box still lies inside the dialog after fitting.
    QDialogButtonBox *buttons;
};

// What the modal seam's handler saw of the dialog's size and place.
QRect runSeen(QDialog &dialog)
{
    QRect seen;
    // The handler shows the dialog and processes events so its geometry is applied. It records the
    // frame geometry, hides the dialog and answers Rejected.
    ZyModalRunner::setHandler([&seen](QDialog *run) {
        run->show();
        QCoreApplication::processEvents();
        seen = run->frameGeometry();
        run->hide();
        return int(QDialog::Rejected);
    });
    ZyModalRunner::exec(&dialog);
    // Clearing the handler keeps later modal runs from calling a lambda that refers to this
    // function's local variable.
    ZyModalRunner::setHandler({});
    return seen;
}

TEST(ScreenFitTest, ADialogRunThroughTheSeamOpensWithinItsScreen)
{
    // The cases are derived from the real primary screen's available area, so they hold on
    // whichever screen the tests run on.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    struct Run {
        const char *what;
        QSize designed;
        QSize minimum;
    };
    const Run runs[] = {
        {"designed larger than the screen", available.size() + QSize(200, 150), {300, 200}},
        {"designed taller than the screen", {400, available.height() + 100}, {300, 200}},
        {"designed smaller than the screen", {400, 300}, {300, 200}},
    };
    for (const Run &run : runs) {
        SizedDialog sized(run.designed, run.minimum);
        const QRect seen = runSeen(sized.dialog);
        EXPECT_TRUE(available.contains(seen)) << run.what;
        EXPECT_TRUE(sized.dialog.rect().contains(sized.buttons->geometry())) << run.what;
        EXPECT_GE(sized.dialog.width(), run.minimum.width()) << run.what;
        // The designed size must be kept only when it is smaller than the area both ways.
        // Otherwise it only has to fit.
        if (run.designed.width() < available.width() && run.designed.height() < available.height()) {
            EXPECT_EQ(sized.dialog.size(), run.designed) << run.what << ": the designed size is kept";
        }
    }
}

TEST(ScreenFitTest, ADialogWhoseMinimumIsLargerKeepsItsMinimumAndItsCornerOnScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The minimum is 100 pixels larger than the area each way, so the dialog cannot fit. Its
    // top-left corner must still be at the area's.
    SizedDialog sized(available.size() + QSize(400, 400), available.size() + QSize(100, 100));
    const QRect seen = runSeen(sized.dialog);
    EXPECT_EQ(seen.topLeft(), available.topLeft());
    EXPECT_GE(sized.dialog.width(), available.width() + 100);
}

// A dialog whose body scrolls: content of that height, a button box below.
struct ScrollingDialog {
    explicit ScrollingDialog(int contentHeight)
    {
        auto *layout = new QVBoxLayout(&dialog);
        area = new ZyScrollArea(&dialog);
        auto *content = new QWidget;
        auto *body = new QWidget(content);
        // The content is 500 pixels wide and as tall as asked, inside the scroll area, with a
        // dialog resized far smaller.
        body->setMinimumSize(500, contentHeight);
        (new QVBoxLayout(content))->addWidget(body);
        area->setWidget(content);
        layout->addWidget(area);
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        layout->addWidget(buttons);
        dialog.resize(300, 200);
    }
    QDialog dialog;
    ZyScrollArea *area;
    QDialogButtonBox *buttons;
};

TEST(ScreenFitTest, ADialogThatScrollsShowsItsWholeBodyWhereTheScreenHasRoomAndScrollsElsewhere)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // One body is half the area's height and one twice it.
    for (const int height : {available.height() / 2, available.height() * 2}) {
        ScrollingDialog scrolling(height);
        const QRect seen = runSeen(scrolling.dialog);
        const bool whole = scrolling.area->viewport()->height() >= height;
        EXPECT_TRUE(available.contains(seen)) << height;
        EXPECT_TRUE(scrolling.dialog.rect().contains(scrolling.buttons->geometry())) << height;
        // With integer division, only the half-height body is below available/2 + 1. That body
        // must show whole; the double-height one must scroll.
        EXPECT_EQ(whole, height < available.height() / 2 + 1) << height;
        // The viewport must be at least as wide as the 500-pixel content, so there is never a
        // horizontal scroll bar.
        EXPECT_GE(scrolling.area->viewport()->width(), 500) << "it never scrolls sideways";
    }
}

// Under two screens: a parent window on the primary screen, its dialogs run through the seam.
class TwoScreensFitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // otherScreen() returns null without a second screen, and then every test of this fixture
        // is skipped.
        if (otherScreen() == nullptr)
            GTEST_SKIP() << "runs under two screens' configuration";
        parent.resize(700, 500);
        // The parent is placed 60 by 40 pixels in from the primary area's corner, so its dialogs
        // open on the primary screen.
        parent.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(60, 40));
        parent.show();
        ASSERT_TRUE(settled(parent));
    }
    // The handler is also cleared here, so a test that fails midway leaves no handler referring to
    // its locals.
    void TearDown() override { ZyModalRunner::setHandler({}); }

    // Runs the dialog through the seam, where the operator may drop it; where it was last seen.
    static QRect run(QDialog &dialog, const std::function<QPoint(const QRect &shown)> &dropAt = {})
    {
        QRect seen;
        ZyModalRunner::setHandler([&](QDialog *shown) {
            shown->show();
            EXPECT_TRUE(settled(*shown));
            // When a drop point is given, the dialog is dropped there and the geometry returned by
            // dropped() is recorded. Otherwise the dialog's frame is recorded as shown.
            seen = dropAt ? dropped(*shown, dropAt(shown->frameGeometry())) : shown->frameGeometry();
            shown->hide();
            return int(QDialog::Rejected);
        });
        ZyModalRunner::exec(&dialog);
        ZyModalRunner::setHandler({});
        return seen;
    }

    // A dialog of the parent.
    std::unique_ptr<SizedDialog> child()
    {
        auto sized = std::make_unique<SizedDialog>(QSize(400, 300), QSize(300, 200));
        // With Qt::Dialog the child stays a top-level dialog window, kept over its parent.
        sized->dialog.setParent(&parent, Qt::Dialog);
        return sized;
    }

    QWidget parent;
};

struct DropCase {
    const char *where;
    std::function<QPoint(const QRect &area, const QSize &frame)> at;
};

void PrintTo(const DropCase &dropCase, std::ostream *out)
{
    *out << dropCase.where;
}

const DropCase kDrops[] = {
    {"inside", [](const QRect &area, const QSize &) { return area.topLeft() + QPoint(282, 456); }},
    {"at the area's top-left corner", [](const QRect &area, const QSize &) { return area.topLeft(); }},
    {"at the area's bottom-right corner",
     [](const QRect &area, const QSize &frame) {
         // bottomRight() is inclusive (right = left + width − 1), so 1 is added back. For example,
         // an area ending at 3199 with a 400-pixel frame gives x = 2800, and the frame ends
         // exactly at the area's edge.
         return area.bottomRight() - QPoint(frame.width(), frame.height()) + QPoint(1, 1);
     }},
    {"across both screens, within them",
     [](const QRect &area, const QSize &) { return QPoint(area.right() - 199, 100); }},
};

class TwoScreensDropTest : public TwoScreensFitTest, public testing::WithParamInterface<DropCase>
{};

TEST_P(TwoScreensDropTest, ADialogDroppedOnTheOtherScreenOpensThereAgainAndSoDoesItsSavedGeometry)
{
    const QRect area = otherScreen()->availableGeometry();
    auto first = child();
    const QRect opened = run(first->dialog);
    // The first run opens over the parent. The second drops the dialog. The third must open
    // exactly where it was dropped.
    ASSERT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(opened)) << "over its parent";
    const QRect drop = run(first->dialog, [&](const QRect &shown) { return GetParam().at(area, shown.size()); });
    EXPECT_EQ(run(first->dialog), drop) << "opened again";

    auto next = child();
    // The geometry saved from the first dialog is restored into a new one, which must also open at
    // the drop.
    ZyScreenFit::restoreGeometry(&next->dialog, first->dialog.saveGeometry());
    EXPECT_EQ(run(next->dialog), drop) << "restored";
}

INSTANTIATE_TEST_SUITE_P(Places, TwoScreensDropTest, testing::ValuesIn(kDrops));

TEST_F(TwoScreensFitTest, ADialogOffTheScreensComesBackOnTheScreenHoldingMostOfItElseOnItsParents)
{
    const QRect other = otherScreen()->availableGeometry();
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char *where;
        QPoint at;
        QRect expectedArea;
    } places[] = {
        {"hanging over the other screen's outer edge", other.topLeft() - QPoint(150, 0) + QPoint(0, 300), other},
        {"below the other screen, its top on it", QPoint(other.left() + 100, other.bottom() - 50), other},
        {"on no screen", QPoint(9000, 9000), primary},
    };
    for (const auto &place : places) {
        auto sized = child();
        run(sized->dialog, [&](const QRect &) { return place.at; });
        const QRect seen = run(sized->dialog);
        EXPECT_TRUE(place.expectedArea.contains(seen)) << place.where << ": " << seen.x() << "," << seen.y();
    }
}

TEST_F(TwoScreensFitTest, AShownDialogWhoseScreenGoesAwayMovesOntoARemainingOne)
{
    auto sized = child();
    run(sized->dialog, [](const QRect &) { return otherScreen()->availableGeometry().topLeft() + QPoint(100, 100); });
    ZyModalRunner::show(&sized->dialog);
    ASSERT_TRUE(settled(sized->dialog));
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    // Told as the platform tells it, the screen still listed.
    emit qGuiApp->screenRemoved(otherScreen());
    EXPECT_TRUE(waitUntil([&] { return primary.contains(sized->dialog.frameGeometry()); }));
    EXPECT_TRUE(settled(sized->dialog));
}

} // namespace
