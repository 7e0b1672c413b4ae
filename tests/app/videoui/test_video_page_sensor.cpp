// The video page against the test sensor through the application core: still pictures asked
// with the video switched off, their answers and failures, and a streamed clip with a passage
// shown live and in replay with its overlays.
#include "VideoUiTestSupport.h"
#include "WidgetImageBase.h"
#include "WidgetVideoPlayer.h"

#include "TestClips.h"

#include <QBuffer>
#include <QPushButton>

#include <chrono>

using namespace videouitest;
using namespace std::chrono_literals;
using fybsim::Element;
using fybsim::Reply;

namespace {

// The picture is encoded in memory at quality 95, so the fake sensor sends real JPEG bytes.
// Because JPEG is lossy, colours read back from it are compared within a tolerance.
QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// A panel wired as the main window wires it, the model's master sensor bound to the test sensor.
class SensorPageTest : public VideoUiTest
{
protected:
    // The master player's frames go to the panel before the sensor connects. The server mark is
    // taken before connecting, so waitForLink only counts a link opened after it. Both the
    // client's connected flag and the server's side are waited for.
    void SetUp() override
    {
        VideoUiTest::SetUp();
        panel = std::make_unique<WidgetVideoPlayer>();
        panel->resize(928, 451);
        QObject::connect(&Model::instance()->masterPlayer(), &VideoPlayer::displayFrame, panel.get(),
                         &WidgetVideoPlayer::displayFrame);
        Sensor &sensor = Model::instance()->masterSensor();
        const fybsim::FybSensor::Mark since = server.mark();
        ASSERT_TRUE(sensor.connect("127.0.0.1", server.port(), QString(), false, false, false, {}, {}));
        ASSERT_TRUE(waitUntil([&] { return sensor.isConnected(); }));
        ASSERT_TRUE(server.waitForLink(since, 5s));
    }
    // The panel is released before the base teardown.
    void TearDown() override
    {
        panel.reset();
        VideoUiTest::TearDown();
    }

    QPushButton *button(const char *name) const { return panel->findChild<QPushButton *>(name); }

    fybsim::FybSensor server;
    std::unique_ptr<WidgetVideoPlayer> panel;
};

} // namespace

TEST_F(SensorPageTest, StillPictureRequestShowsTheAnswerOrSaysWhyNot)
{
    const QImage sent = filled(64, 48, QColor(200, 40, 40));
    const std::string jpeg = jpegOf(sent).toStdString();
    // The cases cover five outcomes. A jpeg answer to btnImage is shown as camera "0". A
    // contextJpeg answer to btnContextImage is shown with an empty camera id. A contextJpeg answer
    // to btnImage is ignored silently. A failure yields one box carrying its reason. A closed
    // connection yields "No answer received".
    const struct {
        const char *button;
        Reply reply;
        bool shown;
        QString cameraId;
        QString details; // of the error box, none when empty
    } cases[] = {
        {"btnImage", fybsim::imageReply("jpeg", jpeg), true, "0", {}},
        {"btnContextImage", fybsim::imageReply("contextJpeg", jpeg), true, "", {}},
        {"btnImage", fybsim::imageReply("contextJpeg", jpeg), false, {}, {}},
        {"btnContextImage", Reply::failed("camera busy"), false, {}, "camera busy"},
        {"btnImage", Reply::close(), false, {}, "No answer received"},
    };
    // With video switched off the panel offers the two still-picture buttons, which the assertions
    // below confirm before any click.
    AppSettings().setDisplayVideo(false);
    receiveInfos("640x480", 2);
    panel->clear();
    ASSERT_FALSE(button("btnImage")->isHidden());
    ASSERT_FALSE(button("btnContextImage")->isHidden());
    {
        // Pictured first, before a case drops the connection; a box would be answered, not wait.
        BoxRecorder boxes;
        const QByteArray green = jpegOf(filled(640, 480, QColor(30, 110, 60)));
        server.setReply("getImage", fybsim::imageReply("jpeg", green.toStdString()));
        button("btnImage")->click();
        EXPECT_TRUE(boxes.boxes.empty());
        keepPicture(*panel, "video-panel-video-off-still-picture");
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.details.toStdString());
        // Each case starts from a null picture tagged "untouched". A case that shows nothing
        // therefore leaves size 0x0 and that camera id, both of which are checked below.
        panel->imageWidget()->reset();
        panel->imageWidget()->setImage("untouched", QImage());
        server.setReply("getImage", c.reply);
        BoxRecorder boxes;
        // Taking the mark just before the click means waitForRoot matches only this case's
        // getImage request.
        const fybsim::FybSensor::Mark mark = server.mark();
        button(c.button)->click();
        EXPECT_TRUE(server.waitForRoot(mark, "getImage", 5s).has_value());
        const WidgetImageBase *view = panel->imageWidget();
        EXPECT_EQ(view->image().size(), c.shown ? sent.size() : QSize(0, 0));
        EXPECT_EQ(view->cameraId(), c.shown ? c.cameraId : QString("untouched"));
        if (c.shown) {
            // Sample at the picture's centre (32, 24): the red channel must be within 12 of the
            // 200 that was sent, which allows for JPEG loss.
            EXPECT_LT(qAbs(view->image().pixelColor(32, 24).red() - 200), 12);
        }
        // ASSERT rather than EXPECT, so that reading the first box below is only reached when a
        // box exists.
        ASSERT_EQ(boxes.boxes.size(), c.details.isEmpty() ? 0 : 1);
        if (!c.details.isEmpty()) {
            EXPECT_EQ(boxes.boxes[0].text, QString("Unable to get image"));
            EXPECT_EQ(boxes.boxes[0].details, c.details);
        }
        // A Close reply drops the link. The next case needs the sensor connected again, so the
        // test waits for reconnection here.
        if (c.reply.action == Reply::Action::Close) {
            ASSERT_TRUE(waitUntil([&] { return Model::instance()->masterSensor().isConnected(); }));
        }
    }
}

TEST_F(SensorPageTest, StreamedClipAndPassageShowLiveAndInReplayWithTheirOverlays)
{
    const testclips::Clip clip = testclips::MakeClip({testclips::Codec::H264, 320, 240, 20, 10});
    std::vector<fybsim::Picture> pictures;
    for (const testclips::Packet &packet : clip.packets)
        pictures.push_back({std::string(packet.data.begin(), packet.data.end()), packet.key});
    // The passage spans from 5 to 12 picture gaps after the first stamp. The replay seek to gap 8
    // therefore falls inside it and still shows its plate, while the seek to gap 15 falls outside
    // and shows no decision.
    const qint64 first = QDateTime::currentMSecsSinceEpoch();
    fybsim::Passage passage;
    passage.startMs = first + 5 * fybsim::kPictureGapMs;
    passage.endMs = first + 12 * fybsim::kPictureGapMs;

    // A second connection on the same signal counts frames; the panel's own connection from SetUp
    // still draws them.
    int framesShown = 0;
    QObject::connect(&Model::instance()->masterPlayer(), &VideoPlayer::displayFrame, panel.get(),
                     [&](const VideoFrame &) { ++framesShown; });
    // The configuration handler is wired as the main window wires it, before the configuration is
    // pushed, so the slave setup and zone reach the panel.
    QObject::connect(Model::instance(), &Model::signalConfigReceived, panel.get(),
                     &WidgetVideoPlayer::onConfigReceived);
    panel->show();
    // push answers with a count, and the test expects 1 here.
    ASSERT_EQ(server.push(fybsim::configuration(
                  fybsim::SlaveSetup{"configured", "right", "200"},
                  fybsim::ZoneSetup{true, false, std::nullopt, {{60, 40}, {260, 40}, {160, 200}}})),
              1u);
    // The zone's three points arrive on the master view's area of interest exactly as they were
    // pushed.
    ASSERT_TRUE(waitUntil([&] { return panel->slavePresent(); }));
    EXPECT_EQ(panel->imageWidget()->areaOfInterest().polygon(), (QVector<QPoint>{{60, 40}, {260, 40}, {160, 200}}));
    // The passage must be in the recognitions model before streaming starts, so the frames can
    // carry its decision. This is why the test waits for lastDecision.
    ASSERT_EQ(fybsim::pushPassage(server, passage), 4u);
    ASSERT_TRUE(waitUntil([&] { return Model::instance()->masterRecognitions().lastDecision() != nullptr; }));
    ASSERT_EQ(fybsim::streamPictures(server, pictures, "h264", first), pictures.size());
    ASSERT_TRUE(waitUntil([&] { return framesShown >= int(pictures.size()); }));
    WidgetImageBase *view = panel->imageWidget();
    EXPECT_EQ(view->image().size(), QSize(320, 240));
    EXPECT_EQ(view->cameraId(), QString("0"));
    EXPECT_EQ(view->time(), QDateTime::fromMSecsSinceEpoch(first + 19 * fybsim::kPictureGapMs));
    EXPECT_EQ(view->overlayTexts().first, QString("AB123CD (FR)"));
    EXPECT_EQ(view->overlayTexts().second, QString("85% - 120x30 - 52 km/h"));
    keepPicture(*panel, "video-panel-live-stream");

    // Pausing switches the panel to replay; the seek then picks a stored picture by its timestamp,
    // and the frame time is shown.
    button("btnPause")->click();
    panel->seekToTimestamp(QDateTime::fromMSecsSinceEpoch(first + 8 * fybsim::kPictureGapMs));
    EXPECT_EQ(view->time(), QDateTime::fromMSecsSinceEpoch(first + 8 * fybsim::kPictureGapMs));
    EXPECT_TRUE(view->showFrameTime());
    EXPECT_EQ(view->overlayTexts().first, QString("AB123CD (FR)")) << "the passage covers the replayed picture";
    keepPicture(*panel, "video-panel-replay-stream");

    panel->seekToTimestamp(QDateTime::fromMSecsSinceEpoch(first + 15 * fybsim::kPictureGapMs));
    EXPECT_EQ(view->decision(), nullptr) << "no passage covers this picture";
}
