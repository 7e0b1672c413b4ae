// The software frame view: fitting the picture, the grid and the covering zone, the frames it
// takes or refuses, the area of interest's picking and dragging, the rubber band, the loupe
// hiding the overlays, the recognition boxes' texts, and live pictures at the view's size.
#include "VideoUiTestSupport.h"
#include "WidgetImage.h"

#include "TestClips.h"
#include "VideoPlayer.h"

#include <QPainter>
#include <QSignalSpy>

using namespace videouitest;
using fybsim::Element;

namespace {

// Flat colours are compared with == throughout. Grey differs from the blue grid, the yellow zone,
// the black bars and the green marks.
const QColor Green(0, 160, 0);
const QColor Grey(90, 90, 90);

// A shown software view of that size holding a plain picture of the default camera's size.
class FrameViewTest : public VideoUiTest
{
protected:
    // processEvents lets the resize and show events be handled before the first render. The render
    // is kept in shot for isColour.
    void show(QSize size = QSize(960, 540), QImage picture = filled(1920, 1080, Grey))
    {
        view.resize(size);
        view.setImage(QString(), picture);
        view.show();
        QCoreApplication::processEvents();
        shot = render(view);
    }

    // The shot is refreshed after a state change and also returned, so a whole image can be
    // compared directly.
    QImage redraw()
    {
        shot = render(view);
        return shot;
    }

    // This is an exact match with no tolerance, which relies on the flat colours above.
    bool isColour(int x, int y, const QColor &colour) const { return shot.pixelColor(x, y) == colour; }

    // A rectangle zone of the default camera: widget corners (100, 100) and (300, 200) at 960 x 540.
    void editableRectangle()
    {
        // Camera points 200..600 by 200..400 are halved onto the 960 x 540 widget. The last
        // argument marks the zone as a rectangle, so dragging a corner moves its neighbours too.
        view.setPolygon(true, false, {{200, 200}, {600, 200}, {600, 400}, {200, 400}}, true);
        view.setPolygonEditable(true);
    }

    WidgetImage view;
    QImage shot;
};

// Builds a child element with the given attributes, inside a root element dated BaseDate, and
// turns the result into a message.
MsgPtr recognition(const char *root, const char *child, std::vector<std::pair<const char *, const char *>> attrs)
{
    Element element(child);
    for (const auto &[name, value] : attrs)
        element.set(name, value);
    return toMsg(Element(root).set("date", std::to_string(BaseDate)).add(element));
}

} // namespace

TEST(FrameViewFit, PictureKeepsItsProportionsCentredAndAFieldIsShownAtDoubleHeight)
{
    // Worked cases: 720x288 counts as a field and is drawn at 720x576. In a 1000 wide widget that
    // is centred at x = (1000 - 720) / 2 = 140. 1920x1080 halves to 960x540 in a 960x600 widget,
    // at y = 30. 720x576 is not doubled; it halves to 360x288 at x = 180. A zero widget or a zero
    // picture gives an empty rectangle.
    const struct {
        QSize picture, widget;
        QRect expected;
    } cases[] = {
        {{720, 288}, {720, 576}, {0, 0, 720, 576}},
        {{720, 288}, {1000, 576}, {140, 0, 720, 576}},
        {{1920, 1080}, {960, 600}, {0, 30, 960, 540}},
        {{720, 576}, {720, 288}, {180, 0, 360, 288}},
        {{1920, 1080}, {0, 0}, {}},
        {{0, 0}, {960, 540}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WidgetImageBase::fitPicture(c.picture, c.widget), c.expected)
            << c.picture.width() << "x" << c.picture.height();
}

TEST_F(FrameViewTest, DrawnPictureFillsItsRectangleWithBlackBarsBeside)
{
    // The bars fall at columns 139 and 860. The picture spans columns 140 through 859, which is
    // 140 + 720 - 1.
    show(QSize(1000, 576), filled(720, 288, Green));
    EXPECT_EQ(view.pictureRect(), QRect(140, 0, 720, 576));
    EXPECT_TRUE(isColour(139, 300, Qt::black));
    EXPECT_TRUE(isColour(140, 300, Green));
    EXPECT_TRUE(isColour(859, 575, Green));
    EXPECT_TRUE(isColour(860, 300, Qt::black));
}

TEST(FrameViewGrid, LinesEveryEighthShiftedByTheDragOffset)
{
    // The spacing is an eighth of the length, 960 / 8 = 120, and the edges are excluded, giving
    // seven lines. An offset of 30 shifts them and uncovers one more line at 30. An offset of -30
    // starts at 90. A span of 3 gives no lines.
    const struct {
        int start, length, offset;
        QList<int> expected;
    } cases[] = {
        {0, 960, 0, {120, 240, 360, 480, 600, 720, 840}},
        {0, 960, 30, {30, 150, 270, 390, 510, 630, 750, 870}},
        {0, 960, -30, {90, 210, 330, 450, 570, 690, 810, 930}},
        {30, 540, 135, {97, 165, 233, 301, 369, 437, 505}},
        {10, 3, 0, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WidgetImageBase::gridLines(c.start, c.length, c.offset), c.expected) << c.offset;
}

TEST_F(FrameViewTest, GridDrawsSevenBlueLinesEachWayAndFollowsARightDrag)
{
    view.setDisplayGrid(true);
    show();
    const auto blueColumns = [this](int y) {
        QList<int> columns;
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == QColor(Qt::blue))
                columns.append(x);
        return columns;
    };
    EXPECT_EQ(blueColumns(10), (QList<int>{120, 240, 360, 480, 600, 720, 840}));
    EXPECT_TRUE(isColour(10, 272, Qt::blue));

    // A right drag from (500, 300) to (530, 290) sets the grid offset to (30, -10). The columns
    // then match the gridLines case with offset 30.
    mouse(view, QEvent::MouseButtonPress, Qt::RightButton, {500, 300});
    mouse(view, QEvent::MouseMove, Qt::RightButton, {530, 290});
    mouse(view, QEvent::MouseButtonRelease, Qt::RightButton, {530, 290});
    EXPECT_EQ(view.gridOffset(), QPoint(30, -10));
    redraw();
    EXPECT_EQ(blueColumns(10), (QList<int>{30, 150, 270, 390, 510, 630, 750, 870}));
}

TEST_F(FrameViewTest, CoveringZoneIsOutlinedAtItsSideInWidgetPixels)
{
    view.setDisplayCoveringZone(true);
    // 300 camera pixels at half scale make 150 widget pixels. On the right side the zone begins at
    // column 809; on the left side its edge line falls on column 150.
    view.setCoveringZone(300, true);
    show();
    EXPECT_EQ(view.coveringZoneRect(), QRect(809, 0, 150, 540));
    EXPECT_TRUE(isColour(809, 270, Qt::yellow));
    EXPECT_TRUE(isColour(808, 270, Grey));

    view.setCoveringZone(300, false);
    redraw();
    EXPECT_EQ(view.coveringZoneRect(), QRect(0, 0, 150, 540));
    EXPECT_TRUE(isColour(150, 270, Qt::yellow));
    EXPECT_TRUE(isColour(151, 270, Grey));
}

TEST_F(FrameViewTest, FrameWithTooFewBytesKeepsThePictureButTakesItsTimeCameraAndMessages)
{
    show();
    view.setFrame(frameOf(filled(4, 4, Green), "0", BaseDate), nullptr, nullptr);
    ASSERT_EQ(view.image().size(), QSize(4, 4));

    const MsgPtr decision = recognition("anpr", "decision", {{"plate", "AB123CD"}});
    VideoFrame shortFrame = frameOf(filled(8, 8, Grey), "1", BaseDate + 40);
    // The byte count is one short of 8 x 8 pixels at 4 bytes each. The pixels are refused, yet the
    // frame's camera, time and decision are still taken.
    shortFrame.pixels.truncate(8 * 8 * 4 - 1);
    view.setFrame(shortFrame, decision.get(), nullptr);
    EXPECT_EQ(view.image().size(), QSize(4, 4)) << "the short frame was read as a picture";
    EXPECT_EQ(view.image().pixelColor(0, 0), Green);
    EXPECT_EQ(view.cameraId(), QString("1"));
    EXPECT_EQ(view.time(), QDateTime::fromMSecsSinceEpoch(BaseDate + 40));
    EXPECT_EQ(view.decision(), decision.get());

    // releaseMessages drops the decision pointer the view was holding.
    view.releaseMessages();
    EXPECT_EQ(view.decision(), nullptr);
}

TEST_F(FrameViewTest, MouseDoesNothingHarmfulBeforeThePictureIsDrawnOrInAnEmptyWidget)
{
    // QSize() leaves the widget never shown; QSize(0, 0) shows it with no area. Each pass makes
    // two full clicks, one while the zone is editable and one while it is not. The zone's first
    // point stays put, and each release emits an empty rectangle.
    for (const QSize size : {QSize(), QSize(0, 0)}) {
        WidgetImage fresh;
        QSignalSpy released(&fresh, &WidgetImage::signalRectangleUpdated);
        if (size.isValid()) {
            fresh.resize(size);
            fresh.show();
            QCoreApplication::processEvents();
        }
        fresh.setImage(QString(), filled(1920, 1080, Grey));
        fresh.setPolygon(true, false, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, true);
        fresh.setPolygonEditable(true);
        mouse(fresh, QEvent::MouseButtonPress, Qt::LeftButton, {0, 0});
        mouse(fresh, QEvent::MouseMove, Qt::LeftButton, {5, 5});
        mouse(fresh, QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
        fresh.setPolygonEditable(false);
        mouse(fresh, QEvent::MouseButtonPress, Qt::LeftButton, {0, 0});
        mouse(fresh, QEvent::MouseMove, Qt::LeftButton, {5, 5});
        mouse(fresh, QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
        EXPECT_EQ(fresh.areaOfInterest().polygon().first(), QPoint(10, 10));
        ASSERT_EQ(released.size(), 2);
        EXPECT_EQ(released.last().first().toRect(), QRect());
    }
}

TEST_F(FrameViewTest, UnplacedZoneGoesToTheCentreOfTheCameraNotOfThePicture)
{
    view.setImage(QString(), filled(1280, 720, Grey));
    // Four zero points are placed at the centre of the default 1920x1080 camera, (960, 540), not
    // at the centre of the 1280x720 picture, (640, 360).
    view.setPolygon(true, false, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, false);
    EXPECT_EQ(view.areaOfInterest().polygon(), (QVector<QPoint>(4, QPoint(960, 540))));

    view.setPolygon(true, false, {{0, 0}, {5, 0}}, false);
    EXPECT_EQ(view.areaOfInterest().polygon(), (QVector<QPoint>{{0, 0}, {5, 0}})) << "a placed zone is left as it is";
}

TEST_F(FrameViewTest, CameraGivenWithoutASizeCountsAsTheDefaultCamera)
{
    // A "0x0" size falls back to the default camera; a later size of "1280x720" replaces it.
    receiveInfos("0x0");
    view.setFrame(frameOf(filled(16, 9, Grey), "0"), nullptr, nullptr);
    EXPECT_EQ(view.cameraSize(), QSize(1920, 1080)) << "every conversion divides by it";
    receiveInfos("1280x720");
    EXPECT_EQ(view.cameraSize(), QSize(1280, 720));
}

TEST_F(FrameViewTest, OrderedPolygonStartsAtTheFirstHighestPoint)
{
    // The highest point is the one with the smallest y. Both (20, 5) and (30, 5) have it, and the
    // earlier one wins. The list is rotated without reordering, and the result is stored back into
    // the area of interest.
    view.setPolygon(true, false, {{10, 50}, {20, 5}, {30, 5}, {40, 60}}, false);
    const QVector<QPoint> expected{{20, 5}, {30, 5}, {40, 60}, {10, 50}};
    EXPECT_EQ(view.orderedPolygon(), expected);
    EXPECT_EQ(view.areaOfInterest().polygon(), expected);
}

TEST_F(FrameViewTest, LeftPressPicksTheNearestPointCloserThanThirtyPixels)
{
    const struct {
        QPoint at;
        int picked;
    } cases[] = {
        {{129, 100}, 0}, {{130, 100}, -1}, {{115, 114}, 0}, {{115, 115}, -1}, {{290, 200}, 2}, {{200, 150}, -1},
    };
    show();
    for (const auto &c : cases) {
        editableRectangle();
        mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, c.at);
        EXPECT_EQ(view.areaOfInterest().draggedPoint(), c.picked) << c.at.x() << "," << c.at.y();
        // A press that lands on a point starts a drag instead of a rubber band; the release clears
        // the dragged point back to -1.
        EXPECT_FALSE(view.rubberBandActive());
        mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, c.at);
        EXPECT_EQ(view.areaOfInterest().draggedPoint(), -1);
    }
}

TEST_F(FrameViewTest, DraggedCornerKeepsTheRectangleAndStaysInsideTheCamera)
{
    show();
    editableRectangle();
    view.setDisplayAreaOfInterest(true);
    mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, {100, 100});
    // Widget (-50, 150) maps to camera (-100, 300), and x is clamped to 0. The neighbours follow:
    // corner 1 takes y 300 and corner 3 takes x 0.
    mouse(view, QEvent::MouseMove, Qt::LeftButton, {-50, 150});
    EXPECT_EQ(view.areaOfInterest().polygon(), (QVector<QPoint>{{0, 300}, {600, 300}, {600, 400}, {0, 400}}));
    // Widget (2000, 2000) maps to camera (4000, 4000), clamped to the last pixel (1919, 1079).
    mouse(view, QEvent::MouseMove, Qt::LeftButton, {2000, 2000});
    EXPECT_EQ(view.areaOfInterest().polygon(), (QVector<QPoint>{{1919, 1079}, {600, 1079}, {600, 400}, {1919, 400}}));
    mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, {2000, 2000});

    // The final false makes this a plain polygon. The press at (300, 100) is camera (600, 200),
    // which is point 1. The move to (310, 120) puts only that point at (620, 240).
    view.setPolygon(true, false, {{200, 200}, {600, 200}, {400, 400}}, false);
    mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, {300, 100});
    mouse(view, QEvent::MouseMove, Qt::LeftButton, {310, 120});
    EXPECT_EQ(view.areaOfInterest().polygon(), (QVector<QPoint>{{200, 200}, {620, 240}, {400, 400}}))
        << "a polygon moves one point";
}

TEST_F(FrameViewTest, RubberBandMeasuresInCameraPixelsAndReportsThePictureRectangle)
{
    show();
    QSignalSpy released(&view, &WidgetImage::signalRectangleUpdated);
    mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, {100, 100});
    // A 200 x 150 widget drag doubles to 400 x 300 camera pixels, starting at camera (200, 200).
    mouse(view, QEvent::MouseMove, Qt::LeftButton, {300, 250});
    EXPECT_EQ(view.rubberBandText(), QString("400x300"));
    EXPECT_EQ(view.selectionRect(), QRect(200, 200, 400, 300));
    keepPicture(view, "frame-view-rubber-band");
    EXPECT_TRUE(pixelAt(render(view), 100, 175) == QColor(Qt::red));

    // The band is clamped to the widget: width 959 - 100 = 859 and height 0 - 100 = -100. On
    // release these magnitudes are doubled to 1718 by 200 camera pixels.
    mouse(view, QEvent::MouseMove, Qt::LeftButton, {2000, -5});
    EXPECT_EQ(view.rubberBand().width, 859);
    EXPECT_EQ(view.rubberBand().height, -100);
    const qsizetype mark = released.size();
    mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, {2000, -5});
    EXPECT_FALSE(view.rubberBandActive());
    ASSERT_EQ(released.size(), mark + 1);
    EXPECT_EQ(released.last().first().toRect(), QRect(200, 200, 1718, 200));
}

TEST_F(FrameViewTest, LoupeShowsTwiceTheSizeAndHidesEveryOverlay)
{
    // A green block ending where the loupe's region ends, at the picture's centre.
    QImage picture = filled(1920, 1080, Grey);
    // The block spans picture 800..960 by 400..540.
    QPainter(&picture).fillRect(800, 400, 160, 140, Green);
    const MsgPtr decision = recognition("anpr", "decision", {{"plate", "AB123CD"}, {"reliability", "85"}});
    view.setFrame(frameOf(picture), decision.get(), nullptr);
    view.setDisplayGrid(true);
    view.setDisplayCoveringZone(true);
    view.setCoveringZone(300, true);
    view.setPolygon(true, true, {{100, 100}, {1800, 100}, {1800, 1000}}, false);
    show(QSize(960, 540), picture);
    ASSERT_TRUE(isColour(120, 270, Qt::blue));
    ASSERT_TRUE(isColour(900, 10, Qt::black)) << "the recognition box";

    // A middle press at the widget centre takes the picture region 480..960 by 270..540. That
    // region is drawn doubled over the whole widget, so the block's corner (800, 400) lands at
    // widget ((800 - 480) * 2, (400 - 270) * 2) = (640, 260).
    mouse(view, QEvent::MouseButtonPress, Qt::MiddleButton, {480, 270});
    EXPECT_EQ(view.loupeSource(), QRect(480, 270, 480, 270));
    keepPicture(view, "frame-view-loupe");
    redraw();
    EXPECT_TRUE(isColour(120, 270, Grey)) << "grid drawn under the loupe";
    EXPECT_TRUE(isColour(900, 10, Grey)) << "recognition box drawn under the loupe";
    EXPECT_TRUE(isColour(809, 200, Grey)) << "covering zone drawn under the loupe";
    EXPECT_TRUE(isColour(958, 538, Green)) << "the cursor's point sits at the region's far corner";
    EXPECT_TRUE(isColour(640, 260, Green));
    EXPECT_TRUE(isColour(639, 260, Grey));

    mouse(view, QEvent::MouseButtonRelease, Qt::MiddleButton, {480, 270});
    redraw();
    EXPECT_TRUE(isColour(120, 270, Qt::blue));
}

TEST_F(FrameViewTest, RecognitionBoxesTellWhatWasRead)
{
    const MsgPtr speed = recognition("anpr", "speed", {{"instantSpeed_km_h", "52"}});
    const struct {
        MsgPtr decision;
        PXRMsg *speed;
        // The first line is the plate, followed by the context in parentheses. The second line is
        // reliability, size and speed, with speed added only for an anpr decision given a speed
        // message. An uppercase "ANPR" root with an empty plate reads "Decision". A classification
        // decision shows class and type. A signature root, or a child other than decision, gives
        // empty texts.
        QString first, second;
    } cases[] = {
        {recognition(
             "anpr", "decision",
             {{"plate", "AB123CD"}, {"context", "FR"}, {"width", "120"}, {"height", "30"}, {"reliability", "85"}}),
         speed.get(), "AB123CD (FR)", "85% - 120x30 - 52 km/h"},
        {recognition("anpr", "decision",
                     {{"plate", "ÉT-42"}, {"width", "80"}, {"height", "20"}, {"reliability", "70"}}),
         nullptr, "ÉT-42", "70% - 80x20"},
        {recognition("ANPR", "decision", {{"plate", ""}}), speed.get(), "", "Decision"},
        {recognition("dgpr", "decision",
                     {{"plate", "33/1203"}, {"width", "60"}, {"height", "40"}, {"reliability", "90"}}),
         speed.get(), "33/1203", "90% - 60x40"},
        {recognition("classification", "decision",
                     {{"classNumber", "3"}, {"vehicleType", "truck"}, {"reliability", "77"}}),
         nullptr, "class 3 (truck)", "77%"},
        {recognition("signature", "decision", {{"plate", "AB123CD"}}), nullptr, "", ""},
        {recognition("anpr", "new", {{"plate", "AB123CD"}}), nullptr, "", ""},
    };
    for (const auto &c : cases) {
        view.setFrame(frameOf(filled(16, 16, Grey)), c.decision.get(), c.speed);
        const WidgetImageBase::OverlayTexts texts = view.overlayTexts();
        // Comparing as std::string makes a failure print readable text, accented plate included.
        EXPECT_EQ(texts.first.toStdString(), c.first.toStdString());
        EXPECT_EQ(texts.second.toStdString(), c.second.toStdString()) << c.first.toStdString();
    }
}

TEST_F(FrameViewTest, PicturesOfTheOverlaysAsAnOperatorSeesThem)
{
    const MsgPtr decision = recognition(
        "anpr", "decision",
        {{"plate", "AB123CD"}, {"context", "FR"}, {"width", "120"}, {"height", "30"}, {"reliability", "85"}});
    const MsgPtr speed = recognition("anpr", "speed", {{"instantSpeed_km_h", "52"}});
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(QColor(60, 90, 120));
    view.resize(960, 540);
    view.setFrame(frameOf(picture, QString(), BaseDate, true), decision.get(), speed.get());
    const QImage live = keepPicture(view, "frame-view-live-plate");
    // Column 712 is black while 708 is not, which places the left edge of the top-right boxes
    // between them.
    EXPECT_EQ(pixelAt(live, 712, 2), QColor(Qt::black)) << "the boxes sit at the top-right corner";
    EXPECT_NE(pixelAt(live, 708, 2), QColor(Qt::black));

    view.setFrame(frameOf(picture, QString(), BaseDate + 1234, false, 0.5f), nullptr, nullptr);
    view.setShowFrameTime(true);
    view.setDisplayGrid(true);
    view.setDisplayCoveringZone(true);
    view.setCoveringZone(400, false);
    view.setPolygon(true, false, {{600, 200}, {1400, 250}, {1500, 900}, {500, 850}}, false);
    const QImage inclusion = keepPicture(view, "frame-view-replay-inclusion-zone");
    EXPECT_EQ(pixelAt(inclusion, 958, 515), QColor(Qt::black)) << "the frame time box";
    EXPECT_NE(pixelAt(inclusion, 30, 30), pixelAt(inclusion, 470, 260)) << "outside the zone is shaded";

    view.setPolygon(true, true, {{600, 200}, {1400, 250}, {1500, 900}, {500, 850}}, false);
    const QImage exclusion = keepPicture(view, "frame-view-replay-exclusion-zone");
    EXPECT_NE(pixelAt(exclusion, 30, 30), pixelAt(exclusion, 470, 260)) << "inside the zone is shaded";
    // A point left unshaded inside the inclusion zone matches a point left unshaded outside the
    // exclusion zone.
    EXPECT_EQ(pixelAt(exclusion, 30, 30), pixelAt(inclusion, 470, 260));
}

TEST_F(FrameViewTest, DoubleClickTogglesFullScreenOnlyWhenAllowed)
{
    show();
    for (const bool allowed : {false, true}) {
        view.setFullScreenOnDoubleClick(allowed);
        // The request callback counts toggles on the fixture's window, and the mark isolates each
        // pass.
        view.setFullScreenRequest([this] { ++window->fullScreenToggles; });
        const int mark = window->fullScreenToggles;
        mouse(view, QEvent::MouseButtonDblClick, Qt::LeftButton, {10, 10});
        EXPECT_EQ(window->fullScreenToggles - mark, allowed ? 1 : 0);
    }
}

TEST_F(FrameViewTest, ResetShowsBlackAndTakesTheDisplaySettings)
{
    show();
    // The grid is stored on before reset, which shows that reset reads the stored settings. The
    // frame time and covering zone set beforehand are cleared, and the empty view paints black.
    AppSettings().setDisplayGrid(true);
    view.setShowFrameTime(true);
    view.setCoveringZone(300, true);
    view.reset();
    EXPECT_TRUE(view.noPicture());
    EXPECT_TRUE(view.displayGrid());
    EXPECT_FALSE(view.displayCoveringZone());
    EXPECT_FALSE(view.showFrameTime());
    EXPECT_EQ(view.coveringZoneWidth(), 0);
    redraw();
    EXPECT_TRUE(isColour(480, 270, Qt::black));
}

// A live player feeding the view as the video page does: the view's box goes back to the player.
TEST_F(FrameViewTest, LivePictureComesAtTheViewsSizeAndWholeWhereTheWholeIsNeeded)
{
    const testclips::Clip clip = testclips::MakeClip({testclips::Codec::Mjpeg, 640, 480, 2, 1});
    VideoPlayer player;
    player.setCameraId(0);
    QObject::connect(&player, &VideoPlayer::displayFrame, &view, [&](const VideoFrame &frame) {
        view.setFrame(frame, nullptr, nullptr);
        // Handing the view's display box back to the player after each frame makes the next
        // picture decode at the view's size.
        player.setDisplayBox(view.displayBox());
    });
    const auto send = [&](size_t index) {
        const fybsim::Picture picture{std::string(clip.packets[index].data.begin(), clip.packets[index].data.end()),
                                      true};
        player.onVideoMessage(toMsg(fybsim::videoMessage(picture, "jpeg", BaseDate)).get());
    };
    const std::vector<uint8_t> source = testclips::SourcePicture(640, 480, 1);
    const struct {
        QSize view;
        QSize shown;
        QRect picture; // where it is drawn
    } cases[] = {
        {QSize(544, 412), QSize(544, 408), QRect(0, 2, 544, 408)},
        {QSize(272, 206), QSize(272, 204), QRect(0, 1, 272, 204)},
        {QSize(900, 500), QSize(640, 480), QRect(117, 0, 666, 500)}, // never enlarged
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("view %1x%2").arg(c.view.width()).arg(c.view.height()).toStdString());
        show(c.view);
        send(0); // the view's new size reaches the player with this picture
        send(1);
        EXPECT_EQ(view.shownImage().size(), c.shown);
        const QImage whole = view.image();
        ASSERT_EQ(whole.size(), QSize(640, 480));
        // Whatever size is shown, image() still holds the full 640x480 decode, and it matches the
        // source within tolerance.
        EXPECT_LT(testclips::MeanDifference(whole.constBits(), source.data(), 640, 480), testclips::MATCH_TOLERANCE);
        redraw();
        EXPECT_EQ(view.pictureRect(), c.picture);
        if (c.shown == c.picture.size()) {
            EXPECT_EQ(shot.copy(c.picture), view.shownImage().convertToFormat(shot.format())) << "drawn unscaled";
        }
        EXPECT_TRUE(isColour(0, 0, Qt::black) == (c.picture.topLeft() != QPoint(0, 0))) << "bars are black";

        // Dragging from the drawn picture's corner to its centre covers half of it, that is 320 x
        // 240 pixels of the whole picture, allowing 3 for rounding.
        mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, c.picture.topLeft());
        mouse(view, QEvent::MouseMove, Qt::LeftButton, c.picture.center());
        EXPECT_NEAR(view.selectionRect().width(), 320, 3) << "in pixels of the whole picture";
        EXPECT_NEAR(view.selectionRect().height(), 240, 3);
        mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, c.picture.center());

        mouse(view, QEvent::MouseButtonPress, Qt::MiddleButton, c.picture.center());
        // The expected loupe is drawn from the whole picture, not from the reduced shown picture,
        // over black bars.
        QImage zoomed(c.view, shot.format());
        zoomed.fill(Qt::black);
        QPainter(&zoomed).drawImage(c.picture, whole, view.loupeSource());
        EXPECT_EQ(redraw(), zoomed) << "the loupe enlarges the whole picture";
        mouse(view, QEvent::MouseButtonRelease, Qt::MiddleButton, c.picture.center());
    }
}
