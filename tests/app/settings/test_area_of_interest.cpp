// The area of interest dialog: the zone read in both forms, moved with the mouse and sent back
// from its topmost point, locked when a point's name repeats, the switch and the mode handed to
// the view, the refusal to open without a picture of the scene and a live one shown scaled down
// taken whole; with the stream and still picture dialogs, the operator's switch kept through a
// refusal.
#include "PushedMeanwhile.h"
#include "SettingsTestSupport.h"
#include "UntouchedOk.h"
#include "VideoUiTestSupport.h"

#include "TestClips.h"
#include "VideoPlayer.h"
#include "WidgetImage.h"
#include "WidgetVideoPlayer.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace settingstest;
using fybsim::Element;
using fybsim::Reply;

Element rectangle(Attributes changes = {}, std::initializer_list<const char *> removed = {})
{
    Element made = element(
        "areaOfInterest",
        {{"enabled", "1"}, {"excludingZone", "1"}, {"x", "100"}, {"y", "50"}, {"width", "200"}, {"height", "100"}});
    for (const auto &[key, value] : changes)
        made.set(key, value);
    for (const char *name : removed)
        std::erase_if(made.attributes, [name](const auto &attribute) { return attribute.first == name; });
    return made;
}

// The zone as points under any names; the third is the topmost.
Element pointZone(Attributes attributes, const std::vector<std::pair<int, int>> &points)
{
    Element made = element("areaOfInterest", attributes);
    int n = 0;
    for (const auto &[x, y] : points)
        made.add(Element("p" + std::to_string(++n)).set("x", std::to_string(x)).set("y", std::to_string(y)));
    return made;
}

// The points as the sensor is sent them: point1, point2, ...
Element sentPoints(Attributes attributes, const std::vector<std::pair<int, int>> &points)
{
    Element made = element("areaOfInterest", attributes);
    int n = 0;
    for (const auto &[x, y] : points)
        made.add(Element("point" + std::to_string(++n)).set("x", std::to_string(x)).set("y", std::to_string(y)));
    return made;
}

struct NamedPoint {
    const char *name;
    int x;
    int y;
};

// The zone with its points under the names given, repeated ones included.
Element namedZone(Attributes attributes, std::initializer_list<NamedPoint> points)
{
    Element made = element("areaOfInterest", attributes);
    for (const NamedPoint &point : points)
        made.add(Element(point.name).set("x", std::to_string(point.x)).set("y", std::to_string(point.y)));
    return made;
}

const std::vector<std::pair<int, int>> kFive = {{400, 300}, {900, 200}, {700, 100}, {1200, 500}, {300, 800}};

Element requestOf(const Element &feature)
{
    return Element("setConfig").add(Element("config").add(Element("cameras").add(camera("0", {feature}))));
}

// The video page of the window, its master view holding a picture of camera 0 (1920 x 1080) at
// half size, so that a view of the picture's size maps one widget pixel to two camera pixels.
class AreaOfInterestTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        panel = std::make_unique<WidgetVideoPlayer>();
        dispatcher.setVideoPlayer(panel.get());
        panel->imageWidget()->setImage("0", videouitest::filled(960, 540, QColor(60, 90, 120)));
    }
    void TearDown() override
    {
        dispatcher.setVideoPlayer(nullptr);
        panel.reset();
        SettingsTest::TearDown();
    }

    static WidgetImage *view(QDialog &dialog) { return child<WidgetImage>(dialog, "widgetImage"); }

    // Shown with the view at the picture's size, drawn once so that the mouse maps onto it.
    static WidgetImage *shownView(QDialog &dialog)
    {
        WidgetImage *image = view(dialog);
        image->setFixedSize(960, 540);
        dialog.show();
        QCoreApplication::processEvents();
        image->QWidget::repaint();
        return image;
    }

    // Drags with the left button from one camera pixel to another.
    static void drag(WidgetImage &image, QPoint from, QPoint to)
    {
        const QPoint offset = image.pictureRect().topLeft();
        videouitest::mouse(image, QEvent::MouseButtonPress, Qt::LeftButton, offset + from / 2);
        videouitest::mouse(image, QEvent::MouseMove, Qt::LeftButton, offset + (from + to) / 4);
        videouitest::mouse(image, QEvent::MouseMove, Qt::LeftButton, offset + to / 2);
        videouitest::mouse(image, QEvent::MouseButtonRelease, Qt::LeftButton, offset + to / 2);
    }

    std::unique_ptr<WidgetVideoPlayer> panel;
};

struct ZoneCase {
    const char *name;
    Element configured;
    std::function<void(QDialog &)> edit;
    Element sent;
};

TEST_F(AreaOfInterestTest, TheZoneIsSentInItsFormFromItsTopmostPoint)
{
    const ZoneCase cases[] = {
        {"rectangle untouched", rectangle(),
         [](QDialog &d) {
             EXPECT_EQ(view(d)->areaOfInterest().polygon(),
                       (QVector<QPoint>{{100, 50}, {300, 50}, {300, 150}, {100, 150}}));
             EXPECT_TRUE(view(d)->areaOfInterest().rectangle());
             EXPECT_TRUE(view(d)->areaOfInterest().excluding());
             EXPECT_TRUE(view(d)->polygonEditable());
         },
         rectangle()},
        // The corners are found by |x| + |y|: a corner dragged past the other side still gives
        // a positive size.
        {"top-right corner dragged past the left edge", rectangle(),
         [](QDialog &d) {
             drag(*shownView(d), {300, 50}, {40, 80});
         },
         rectangle({{"x", "40"}, {"y", "80"}, {"width", "60"}, {"height", "70"}})},
        // Untouched, the zone goes back as read, not renumbered.
        {"points, third topmost, untouched", pointZone({{"enabled", "1"}, {"excludingZone", "0"}}, kFive),
         [](QDialog &d) { EXPECT_FALSE(view(d)->areaOfInterest().rectangle()); },
         pointZone({{"enabled", "1"}, {"excludingZone", "0"}}, kFive)},
        {"points switched off and on again", pointZone({{"enabled", "1"}, {"excludingZone", "0"}}, kFive),
         [](QDialog &d) {
             child<QCheckBox>(d, "checkEnable")->click();
             child<QCheckBox>(d, "checkEnable")->click();
         },
         pointZone({{"enabled", "1"}, {"excludingZone", "0"}}, kFive)},
        {"a point dragged above the others", pointZone({{"enabled", "1"}, {"excludingZone", "0"}}, kFive),
         [](QDialog &d) {
             drag(*shownView(d), {300, 800}, {300, 20});
         },
         sentPoints({{"enabled", "1"}, {"excludingZone", "0"}},
                    {{300, 20}, {400, 300}, {900, 200}, {700, 100}, {1200, 500}})},
        {"a point without y skipped",
         pointZone({{"enabled", "1"}}, {{10, 10}, {20, 20}}).add(Element("p3").set("x", "5")), nullptr,
         pointZone({{"enabled", "1"}}, {{10, 10}, {20, 20}})},
        {"switched off, exclusion to inclusion", rectangle(),
         [](QDialog &d) {
             child<QCheckBox>(d, "checkEnable")->click();
             child<QRadioButton>(d, "radioInclude")->click();
         },
         rectangle({{"enabled", "0"}, {"excludingZone", "0"}})},
        {"no mode: both choices off, none sent", rectangle({}, {"excludingZone"}),
         [](QDialog &d) {
             EXPECT_FALSE(child<QRadioButton>(d, "radioInclude")->isEnabled());
             EXPECT_FALSE(child<QRadioButton>(d, "radioExclude")->isEnabled());
         },
         rectangle({}, {"excludingZone"})},
        // A switch the sensor lacks shows off and goes only once the operator turns it on.
        {"no switch", rectangle({}, {"enabled"}),
         [](QDialog &d) {
             EXPECT_FALSE(child<QCheckBox>(d, "checkEnable")->isChecked());
             EXPECT_TRUE(child<QCheckBox>(d, "checkEnable")->isEnabled());
             EXPECT_FALSE(view(d)->areaOfInterest().enabled());
         },
         rectangle({}, {"enabled"})},
        {"no switch, turned on", rectangle({}, {"enabled"}),
         [](QDialog &d) { child<QCheckBox>(d, "checkEnable")->click(); }, rectangle()},
    };
    for (const ZoneCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {c.configured})})));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("0:areaOfInterest2", [&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Area of interest");
            if (c.edit)
                c.edit(dialog);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, requestOf(c.sent));
    }
}

// The switch and the mode change only what the view draws until OK; the points stay where they
// were left.
TEST_F(AreaOfInterestTest, SwitchAndModeGoToTheViewAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(
        start(configWithCameras({camera("0", {pointZone({{"enabled", "1"}, {"excludingZone", "1"}}, kFive)})})));
    const fybsim::FybSensor::Mark mark = server.mark();
    open("0:areaOfInterest2", [&](QDialog &dialog) {
        WidgetImage *image = shownView(dialog);
        drag(*image, {300, 800}, {320, 760});
        const QVector<QPoint> moved = image->areaOfInterest().polygon();
        child<QCheckBox>(dialog, "checkEnable")->click();
        EXPECT_FALSE(image->areaOfInterest().enabled());
        child<QCheckBox>(dialog, "checkEnable")->click();
        EXPECT_TRUE(image->areaOfInterest().enabled());
        // Turned to start at the topmost point, the same points in the same cycle.
        QVector<QPoint> twice = moved + moved;
        const QVector<QPoint> now = image->areaOfInterest().polygon();
        EXPECT_TRUE(std::search(twice.begin(), twice.end(), now.begin(), now.end()) != twice.end() &&
                    now.size() == moved.size());
        EXPECT_TRUE(moved.contains(QPoint(320, 760)));
        child<QRadioButton>(dialog, "radioInclude")->click();
        EXPECT_FALSE(image->areaOfInterest().excluding());
        child<QRadioButton>(dialog, "radioExclude")->click();
        EXPECT_TRUE(image->areaOfInterest().excluding());
        dialog.reject();
    });
    EXPECT_TRUE(requestsSince(mark).empty());
}

// A zone with the sensor's corners moved meanwhile: the corners the sensor moved, and the zone
// after the operator drags one corner, which goes whole as the dialog shows it.
struct MovedMeanwhileCase {
    const char *name;
    Element read;
    Element pushed;
    QPoint from, to;
    Element stored;
};

class AreaPushedTest : public PushedMeanwhile<AreaOfInterestTest>
{};

TEST_F(AreaPushedTest, ACornerMovedGoesWithTheOtherCornersAsShownNotAsPushed)
{
    const Attributes on = {{"enabled", "1"}, {"excludingZone", "0"}};
    const MovedMeanwhileCase cases[] = {
        {"points",
         sentPoints(on, {{400, 100}, {900, 300}, {800, 700}, {300, 600}}),
         sentPoints(on, {{420, 120}, {950, 320}, {800, 700}, {280, 620}}),
         {800, 700},
         {850, 750},
         sentPoints(on, {{400, 100}, {900, 300}, {850, 750}, {300, 600}})},
        {"rectangle, its far corner dragged",
         rectangle(),
         rectangle({{"x", "500"}, {"y", "500"}}),
         {300, 150},
         {400, 250},
         rectangle({{"width", "300"}, {"height", "200"}})},
    };
    for (const MovedMeanwhileCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {c.read})})));
        ASSERT_NO_FATAL_FAILURE(okWithPush("0:areaOfInterest2", configWithCameras({camera("0", {c.pushed})}),
                                           [&](QDialog &dialog) { drag(*shownView(dialog), c.from, c.to); }));
        Element config = server.config();
        const Element *stored = untouched::placeIn(config, {"cameras", "camera=0", "areaOfInterest"});
        ASSERT_NE(stored, nullptr);
        EXPECT_TRUE(*stored == c.stored) << fybsim::xmlPartOf(*stored);
    }
}

// Points of one name without ids, which the sensor cannot tell apart: the zone is shown but
// locked with a word why, and none of it is sent; the switch and the mode still are.
TEST_F(AreaOfInterestTest, AZoneRepeatingAPointNameIsLockedAndNotSent)
{
    const Attributes on = {{"enabled", "1"}, {"excludingZone", "0"}};
    const struct {
        const char *name;
        Element configured;
        std::function<void(QDialog &)> edit;
        Attributes sent;
    } cases[] = {
        {"point2 repeated, untouched",
         namedZone(on, {{"point1", 300, 400}, {"point2", 100, 100}, {"point2", 500, 120}, {"point4", 520, 380}}),
         nullptr, on},
        {"point1 repeated, untouched",
         namedZone(on, {{"point1", 300, 400}, {"point2", 100, 100}, {"point1", 500, 120}, {"point4", 520, 380}}),
         nullptr, on},
        {"names apart only by case", namedZone(on, {{"point1", 300, 400}, {"point2", 100, 100}, {"POINT2", 500, 120}}),
         nullptr, on},
        {"a drag on the locked view moves nothing",
         namedZone(on, {{"point1", 300, 400}, {"point2", 100, 100}, {"point2", 500, 120}, {"point4", 520, 380}}),
         [](QDialog &d) {
             WidgetImage *image = shownView(d);
             const QVector<QPoint> before = image->areaOfInterest().polygon();
             drag(*image, {300, 400}, {600, 600});
             EXPECT_EQ(image->areaOfInterest().polygon(), before);
         },
         on},
        {"switched off and to exclusion",
         namedZone(on, {{"point1", 300, 400}, {"point2", 100, 100}, {"point2", 500, 120}}),
         [](QDialog &d) {
             child<QCheckBox>(d, "checkEnable")->click();
             child<QRadioButton>(d, "radioExclude")->click();
         },
         {{"enabled", "0"}, {"excludingZone", "1"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {c.configured})})));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("0:areaOfInterest2", [&](QDialog &dialog) {
            auto *note = dialog.findChild<QLabel *>("labelSharedId");
            EXPECT_TRUE(note != nullptr && shown(note));
            EXPECT_FALSE(view(dialog)->isEnabled());
            EXPECT_TRUE(child<QCheckBox>(dialog, "checkEnable")->isEnabled());
            EXPECT_TRUE(okButton(dialog)->isEnabled());
            if (c.edit)
                c.edit(dialog);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, requestOf(element("areaOfInterest", c.sent)));
    }
}

TEST_F(AreaOfInterestTest, ACameraWithoutTheZoneLeavesNothingToSend)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {})})));
    const fybsim::FybSensor::Mark mark = server.mark();
    const int result = openAndOk("0:areaOfInterest2", [](QDialog &dialog) {
        EXPECT_TRUE(shown(child<QLabel>(dialog, "labelMissingSettings")));
        EXPECT_FALSE(okButton(dialog)->isEnabled());
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(requestsSince(mark).empty());
}

QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// With nothing shown, one still picture is asked of the sensor; without one the dialog ends
// unshown with its box after the video page's own.
TEST_F(AreaOfInterestTest, WithoutAPictureOneIsAskedAndItsFailureEndsTheDialog)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {rectangle()})})));
    panel->imageWidget()->reset();
    panel->imageWidget()->setImage("0", QImage());

    server.setReply("getImage", Reply::failed("camera busy"));
    fybsim::FybSensor::Mark mark = server.mark();
    seen.clear();
    dispatcher.dispatch("0:areaOfInterest2");
    EXPECT_TRUE(server.waitForRoot(mark, "getImage", 15s).has_value());
    QStringList boxes;
    for (const SeenDialog &box : seen)
        boxes << box.kind << box.title << box.text;
    ASSERT_EQ(boxes.size(), 6);
    EXPECT_EQ(boxes.mid(3), QStringList({"QMessageBox", "Error", "No image could be acquired."}));
    EXPECT_EQ(boxes[2], "Unable to get image");
    EXPECT_TRUE(requestsSince(mark).empty());

    server.setReply("getImage",
                    fybsim::imageReply("jpeg", jpegOf(videouitest::filled(640, 360, Qt::darkGreen)).toStdString()));
    mark = server.mark();
    EXPECT_EQ(open("0:areaOfInterest2",
                   [](QDialog &dialog) {
                       EXPECT_EQ(view(dialog)->image().size(), QSize(640, 360));
                       dialog.reject();
                   }),
              QDialog::Rejected);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(server.waitForRoot(mark, "getImage", 15s).has_value());
}

// A live picture reaches the small view scaled down; the dialog still gets it whole.
TEST_F(AreaOfInterestTest, TheDialogTakesTheLivePictureAtItsOwnSize)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {rectangle()})})));
    const testclips::Clip clip = testclips::MakeClip({testclips::Codec::Mjpeg, 640, 480, 1, 1});
    const fybsim::Picture picture{std::string(clip.packets[0].data.begin(), clip.packets[0].data.end()), true};
    VideoPlayer player;
    player.setCameraId(0);
    player.setDisplayBox(QSize(160, 120));
    QObject::connect(&player, &VideoPlayer::displayFrame, panel.get(),
                     [&](const VideoFrame &frame) { panel->imageWidget()->setFrame(frame, nullptr, nullptr); });
    player.onVideoMessage(videouitest::toMsg(fybsim::videoMessage(picture, "jpeg", videouitest::BaseDate)).get());
    ASSERT_EQ(panel->imageWidget()->shownImage().size(), QSize(160, 120));
    const std::vector<uint8_t> source = testclips::SourcePicture(640, 480, 0);
    EXPECT_EQ(open("0:areaOfInterest2",
                   [&](QDialog &dialog) {
                       const QImage scene = view(dialog)->image().convertToFormat(QImage::Format_RGB32);
                       ASSERT_EQ(scene.size(), QSize(640, 480));
                       EXPECT_LT(testclips::MeanDifference(scene.constBits(), source.data(), 640, 480),
                                 testclips::MATCH_TOLERANCE);
                       dialog.reject();
                   }),
              QDialog::Rejected);
}

// A refusal keeps the camera dialogs of the picture open with what the operator set, not what
// the sensor still holds.
TEST_F(AreaOfInterestTest, ARefusalKeepsTheOperatorsSwitch)
{
    const Element stream = element("stream", {{"enabled", "1"}});
    const Element still = element("stillPicture", {{"enabled", "1"}});
    for (const char *tag : {"0:stream", "0:stillPicture", "0:areaOfInterest2"}) {
        SCOPED_TRACE(tag);
        ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {stream, still, rectangle()})})));
        server.setReply("setConfig", Reply::failed("refused"));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = open(QString::fromLatin1(tag), [](QDialog &dialog) {
            const QList<QGroupBox *> switches = dialog.findChildren<QGroupBox *>();
            if (!switches.isEmpty())
                switches.front()->setChecked(false);
            else
                child<QCheckBox>(dialog, "checkEnable")->setChecked(false);
            okButton(dialog)->click();
            EXPECT_TRUE(switches.isEmpty() ? !child<QCheckBox>(dialog, "checkEnable")->isChecked()
                                           : !switches.front()->isChecked());
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(requestsSince(mark).size(), 1u);
    }
}

TEST_F(AreaOfInterestTest, AreaOfInterestPictures)
{
    const struct {
        Element zone;
        const char *picture;
    } cases[] = {
        {rectangle({{"x", "400"}, {"y", "300"}, {"width", "900"}, {"height", "450"}}),
         "settings-area-of-interest-rectangle-exclusion"},
        {pointZone({{"enabled", "1"}, {"excludingZone", "0"}}, kFive), "settings-area-of-interest-points-inclusion"},
        {namedZone({{"enabled", "1"}, {"excludingZone", "0"}},
                   {{"point1", 300, 400}, {"point2", 100, 100}, {"point2", 500, 120}, {"point4", 520, 380}}),
         "settings-area-of-interest-repeated-point"},
    };
    for (const auto &c : cases) {
        ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {c.zone})})));
        picture("0:areaOfInterest2", c.picture);
    }
}

} // namespace
