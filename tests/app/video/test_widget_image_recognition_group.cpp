// The recognition picture view: the cut-out around a turned plate, the fit into the view, the
// whole picture while the button is held, the context picture, the half-height fit and the empty view.
#include "CoreTestSupport.h"
#include "RecognitionViewSupport.h"
#include "TestPictures.h"
#include "WidgetImageRecognitionGroup.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>

using namespace recotest;
using Plate = WidgetImageRecognitionGroup::Plate;

namespace {

// Checks the recognition picture view in two ways. First, cutOut is run over a table of plates and
// picture sizes. Then a WidgetImageRecognitionGroup is given decision messages built by decision()
// and is read back through shownPicture, plateInShown and rendered pixel counts. click() sends
// presses and releases straight to the view, so the picture shown while the button is held can be
// checked between them.
struct CutOutCase {
    const char *what;
    QSize picture;
    Plate plate;
    QRect expected;
};

class CutOutTest : public ::testing::TestWithParam<CutOutCase>
{};

TEST_P(CutOutTest, CutOutHoldsTheTurnedPlateWithItsMarginInsideThePicture)
{
    const CutOutCase &c = GetParam();
    EXPECT_EQ(WidgetImageRecognitionGroup::cutOut(c.picture, c.plate), c.expected) << c.what;
}

// Angles are in radians, 30 and 90 degrees; the fixture's sinus values 0.5 and 1.7 are expected to
// give these same turns.
const float Degrees30 = 0.52359878f;
const float Degrees90 = 1.57079633f;

// The cut leaves 10 px around the turned plate, so 80x20 at (100,200) gives 90,190,100,40. Turned
// a quarter about its centre (140,210), the plate spans 20x80, hence 120,160,40,100. Near the
// top-left the cut is shifted to 0,0 with its size kept. At the right and bottom it is clipped
// instead, 80x40 shrinking to 60x30. Coordinates near the int limit give an empty rect at the
// picture's far corner.
INSTANTIATE_TEST_SUITE_P(
    Plates, CutOutTest,
    ::testing::Values(CutOutCase{"ten pixels each side", {800, 600}, {100, 200, 80, 20, 0}, {90, 190, 100, 40}},
                      CutOutCase{"left edge at 0, width kept", {800, 600}, {3, 4, 80, 20, 0}, {0, 0, 100, 40}},
                      CutOutCase{"turned by 30 degrees", {800, 600}, {100, 200, 80, 20, Degrees30}, {90, 171, 99, 77}},
                      CutOutCase{"upright plate", {800, 600}, {100, 200, 80, 20, Degrees90}, {120, 160, 40, 100}},
                      CutOutCase{"cut at right and bottom", {200, 100}, {150, 80, 60, 20, 0}, {140, 70, 60, 30}},
                      CutOutCase{"far outside", {200, 100}, {2000000000, 2000000000, 60, 20, 0}, {200, 100, 0, 0}}),
    [](const auto &info) {
        // "left edge at 0, width kept" is named LeftEdgeAt0WidthKept.
        std::string name;
        bool bWordStart = true;
        for (const char *p = info.param.what; *p; ++p) {
            // The cast keeps isalnum and toupper away from negative char values, which they do not
            // accept.
            const unsigned char c = static_cast<unsigned char>(*p);
            if (isalnum(c))
                name += bWordStart ? static_cast<char>(toupper(c)) : *p;
            // Any character that is not a letter or digit is dropped and makes the next kept one
            // start a word in upper case.
            bWordStart = !isalnum(c);
        }
        return name;
    });

class ImageViewTest : public ToolboxTest
{
protected:
    // A placed decision is 100x30 at (150,80). A 320x240 dark green context picture is added
    // whether or not the plate is placed.
    MsgPtr decision(const QByteArray &jpeg, bool placed, const char *sinus = "0.5")
    {
        Node element("decision");
        element.set("plate", "AB123CD");
        if (placed)
            element.set("x", "150").set("y", "80").set("width", "100").set("height", "30").set("sinus", sinus);
        element.add(Node("jpeg").bytes(jpeg)).add(Node("contextJpeg").bytes(jpegPicture(320, 240, Qt::darkGreen)));
        return build(Node("anpr").add(element));
    }

    void click(QEvent::Type type)
    {
        // A press reports the left button as held and a release reports none; sendEvent runs the
        // view's handler before returning.
        QMouseEvent event(type, QPointF(10, 10), view.mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }

    WidgetImageRecognitionGroup view;
};

TEST_F(ImageViewTest, DecisionShowsItsPlateCutOutWithTheTurnedRectangle)
{
    view.resize(400, 300);
    const MsgPtr msg = decision(jpegPicture(400, 200), true);
    view.setRecognition(msg.get());
    // The expected cut comes from the same static function, so this checks that the view uses it
    // and shifts the plate by the cut's top-left corner.
    const QRect area = WidgetImageRecognitionGroup::cutOut({400, 200}, {150, 80, 100, 30, Degrees30});
    EXPECT_EQ(view.shownPicture().size(), area.size());
    EXPECT_EQ(view.plateInShown(), QPoint(150 - area.left(), 80 - area.top()));
    const QImage cut = keepPicture(view, "recognition_image_cutout");
    EXPECT_GT(countPixels(cut, isRed), 200);

    // With the outline switched off no red pixel is left, so the red pixels come only from the
    // drawn plate rectangle.
    view.setDrawPlateRect(false);
    EXPECT_EQ(countPixels(render(view), isRed), 0);
    view.setDrawPlateRect(true);

    // While the button is held the whole picture is shown, still outlined; the release brings back
    // exactly the cut render.
    click(QEvent::MouseButtonPress);
    const QImage whole = keepPicture(view, "recognition_image_whole");
    EXPECT_NE(whole, cut);
    EXPECT_GT(countPixels(whole, isRed), 50);
    click(QEvent::MouseButtonRelease);
    EXPECT_EQ(render(view), cut);
}

TEST_F(ImageViewTest, SinusOutsideItsRangeIsHeldToAQuarterTurn)
{
    view.resize(400, 300);
    // A sinus of 1.7 lies outside -1..1 and must give the same cut as a plate turned by 90
    // degrees.
    const MsgPtr msg = decision(jpegPicture(400, 200), true, "1.7");
    view.setRecognition(msg.get());
    EXPECT_EQ(view.shownPicture().size(),
              WidgetImageRecognitionGroup::cutOut({400, 200}, {150, 80, 100, 30, Degrees90}).size());
}

TEST_F(ImageViewTest, UnplacedDecisionShowsTheWholePicture)
{
    const MsgPtr msg = decision(jpegPicture(400, 200), false);
    view.setRecognition(msg.get());
    EXPECT_EQ(view.shownPicture().size(), QSize(400, 200));
    EXPECT_EQ(view.plateInShown(), QPoint());
}

TEST_F(ImageViewTest, ContextPictureIgnoresTheHeldButtonAndNothingLeavesTheViewBlack)
{
    view.resize(320, 240);
    const MsgPtr msg = decision(jpegPicture(400, 200), true);
    // setContext succeeds when the decision carries a contextJpeg and shows that picture at its
    // own 320x240 size.
    EXPECT_TRUE(view.setContext(msg.get()));
    EXPECT_EQ(view.shownPicture().size(), QSize(320, 240));
    const QImage context = render(view);
    click(QEvent::MouseButtonPress);
    EXPECT_EQ(render(view), context);
    click(QEvent::MouseButtonRelease);

    const MsgPtr bare = build(Node("anpr").add(Node("decision").set("plate", "X")));
    EXPECT_FALSE(view.setContext(bare.get()));
    EXPECT_FALSE(view.setContext(nullptr));
    // With a null recognition there is nothing to draw, and every rendered pixel is black.
    view.setRecognition(nullptr);
    const QImage black = render(view);
    EXPECT_EQ(countPixels(black, [](QColor c) { return c != Qt::black; }), 0);

    const MsgPtr broken = build(Node("anpr").add(Node("decision").add(Node("jpeg").bytes("not a picture"))));
    view.setRecognition(broken.get());
    EXPECT_TRUE(view.shownPicture().isNull());
}

TEST_F(ImageViewTest, HalfHeightFrameFillsAFourByThreeView)
{
    view.resize(720, 576);
    // The 720x288 frame is half the height of the 720x576 view; no black pixel means it is
    // stretched over the whole view.
    const MsgPtr msg = build(Node("anpr").add(Node("decision").add(Node("contextJpeg").bytes(jpegPicture(720, 288)))));
    ASSERT_TRUE(view.setContext(msg.get()));
    EXPECT_EQ(countPixels(render(view), [](QColor c) { return c == Qt::black; }), 0);
}

} // namespace
