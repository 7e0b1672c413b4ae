// The video panel against the real model: its controls in each player state and with the video
// switched off, the slave view and covering zones from the configuration, the master camera's
// zone, the slider, the recognition messages chosen for a frame, and the fall back from OpenGL.
#include "VideoUiTestSupport.h"
#include "WidgetGLImage.h"
#include "WidgetImage.h"
#include "WidgetVideoPlayer.h"

#include "TestClips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

#include <cmath>

using namespace videouitest;
using fybsim::Element;

namespace {

// The clip's pictures as the sensor sends them, camera 0 dated 40 ms apart from BaseDate.
std::vector<fybsim::Picture> clipPictures(int count)
{
    // Cached per picture count for the whole run, so each clip length is encoded only once however
    // many tests ask for it.
    static std::map<int, testclips::Clip> clips;
    auto found = clips.find(count);
    if (found == clips.end())
        found = clips.emplace(count, testclips::MakeClip({testclips::Codec::Mjpeg, 160, 120, count, 1})).first;
    std::vector<fybsim::Picture> pictures;
    for (const testclips::Packet &packet : found->second.packets)
        pictures.push_back({std::string(packet.data.begin(), packet.data.end()), packet.key});
    return pictures;
}

// A fresh panel for each test, wired to the model's master and slave players and to the test
// window's buttons.
class PanelTest : public VideoUiTest
{
protected:
    void SetUp() override
    {
        VideoUiTest::SetUp();
        panel = std::make_unique<WidgetVideoPlayer>();
        // A fixed size, so that layout positions and kept pictures come out the same on each run.
        panel->resize(928, 451);
        // As the main window wires them.
        QObject::connect(panel.get(), &WidgetVideoPlayer::recordingActionsChanged, panel.get(),
                         [this](bool start, bool save) {
                             // These are the only writes to the window's record and save buttons,
                             // so the first test can read the panel's wish from them.
                             window->record.setEnabled(start);
                             window->save.setEnabled(save);
                         });
        Model *model = Model::instance();
        // Frames reach the panel only through these connections; a test that builds its own panel
        // calls displayFrame itself.
        QObject::connect(&model->masterPlayer(), &VideoPlayer::displayFrame, panel.get(),
                         &WidgetVideoPlayer::displayFrame);
        QObject::connect(&model->slavePlayer(), &VideoPlayer::displayFrame, panel.get(),
                         &WidgetVideoPlayer::displaySlaveFrame);
    }
    void TearDown() override
    {
        // The panel goes before the base teardown, while the window that its lambda writes to
        // still exists.
        panel.reset();
        VideoUiTest::TearDown();
    }

    template <typename T = QWidget>
    T *find(const char *name) const
    {
        // findChild gives null for an unknown name, and shown() dereferences it, so every name
        // passed must exist in the panel.
        return panel->findChild<T *>(name);
    }
    bool shown(const char *name) const { return !find(name)->isHidden(); }

    // The master player holds that many pictures of camera 0.
    void streamToMaster(int count)
    {
        const std::vector<fybsim::Picture> pictures = clipPictures(count);
        for (size_t i = 0; i < pictures.size(); ++i) {
            // Picture i is dated BaseDate + 40·i ms; with five pictures, the last one is at
            // BaseDate + 160.
            const MsgPtr msg = toMsg(fybsim::videoMessage(pictures[i], "jpeg", BaseDate + qint64(i) * 40));
            Model::instance()->masterPlayer().onVideoMessage(msg.get());
        }
    }

    void receiveConfig(const std::optional<fybsim::SlaveSetup> &slave, const std::optional<fybsim::ZoneSetup> &zone)
    {
        receive(fybsim::configuration(slave, zone));
        // The panel reads the configuration only when told to, so every configuration step goes
        // through this pair.
        panel->onConfigReceived();
    }

    std::unique_ptr<WidgetVideoPlayer> panel;
};

} // namespace

TEST_F(PanelTest, ControlsFollowThePlayerStateAndTheVideoSwitch)
{
    // One row per check: the player state and video switch it sets up, then what each control must
    // show.
    const struct {
        VideoPlayer::State state;
        bool video;
        int cameras;
        bool realtime, play, pause, playback, image, contextImage, frameTime;
        const char *recordText;
    } cases[] = {
        // Cameras are only ever added to the kept information: one camera comes first.
        {VideoPlayer::Live, false, 1, false, false, false, false, true, false, false, "Record real time"},
        {VideoPlayer::Live, true, 2, false, false, true, true, false, false, false, "Record real time"},
        {VideoPlayer::Paused, true, 2, true, true, false, true, false, false, true, "Save video buffer"},
        {VideoPlayer::Playing, true, 2, true, false, true, true, false, false, true, "Save video buffer"},
        {VideoPlayer::Paused, false, 2, false, false, false, false, true, true, false, "Save video buffer"},
    };
    // Five stored pictures give the replay states a picture to seek to.
    streamToMaster(5);
    for (const auto &c : cases) {
        receiveInfos("640x480", c.cameras);
        AppSettings().setDisplayVideo(c.video);
        VideoPlayer &player = Model::instance()->masterPlayer();
        // Going live first starts every row from the same state, whatever the previous row left.
        player.goLive();
        if (c.state != VideoPlayer::Live) {
            player.pause();
            // Seeking to the first picture leaves room for Playing to run forward.
            player.seekToIndex(0);
        }
        if (c.state == VideoPlayer::Playing)
            player.play();
        // Called as a click on the checkbox would call it, after the state is set, so the update
        // sees both.
        panel->on_checkDisplayVideo_clicked(c.video);
        ASSERT_EQ(player.state(), c.state);
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", video " << c.video);
        EXPECT_EQ(shown("btnRealtime"), c.realtime);
        // The label takes the real-time button's place only when video is shown: Live with video
        // shows the label, Paused with video shows the button instead.
        EXPECT_EQ(shown("labelRealtimeEquilibre"), c.video && !c.realtime);
        EXPECT_EQ(shown("btnPlay"), c.play);
        EXPECT_EQ(shown("btnPause"), c.pause);
        for (const char *name : {"btnStartRecording", "btnPreviousImage", "btnNextImage", "sliderPlayback"})
            EXPECT_EQ(shown(name), c.playback) << name;
        EXPECT_EQ(shown("btnImage"), c.image);
        EXPECT_EQ(shown("btnContextImage"), c.contextImage);
        EXPECT_EQ(find<QPushButton>("btnStartRecording")->text(), QString(c.recordText));
        // Record is enabled only live and save only out of live, through the lambda that SetUp
        // connects.
        EXPECT_EQ(window->record.isEnabled(), c.state == VideoPlayer::Live);
        EXPECT_EQ(window->save.isEnabled(), c.state != VideoPlayer::Live);
        EXPECT_EQ(panel->imageWidget()->showFrameTime(), c.frameTime);
        EXPECT_EQ(panel->slaveImageWidget()->showFrameTime(), c.frameTime);
    }
}

TEST_F(PanelTest, ReplayEndingByItselfTurnsPauseIntoPlayAtOnce)
{
    streamToMaster(3);
    find<QPushButton>("btnPause")->click();
    Model::instance()->masterPlayer().seekToIndex(0);
    find<QPushButton>("btnPlay")->click();
    ASSERT_TRUE(shown("btnPause"));
    VideoPlayer &player = Model::instance()->masterPlayer();
    // Three pictures need at most three timeouts; the loop stops as soon as the player leaves
    // Playing by itself.
    for (int i = 0; i < 3 && player.state() == VideoPlayer::Playing; ++i)
        player.onTimerPlaybackTimeout();
    ASSERT_EQ(player.state(), VideoPlayer::Paused);
    EXPECT_TRUE(shown("btnPlay"));
    EXPECT_FALSE(shown("btnPause"));
}

TEST_F(PanelTest, RecordButtonAsksForRecordingOrSavingAndStaysHiddenWhileRecording)
{
    QStringList asked;
    // Collects the key of each dialog the panel asks for.
    QObject::connect(panel.get(), &WidgetVideoPlayer::openDialog, [&](const QString &key) { asked.append(key); });
    streamToMaster(3);
    // Live, the button asks to record; once paused, the same button asks to save the buffer.
    find<QPushButton>("btnStartRecording")->click();
    find<QPushButton>("btnPause")->click();
    find<QPushButton>("btnStartRecording")->click();
    EXPECT_EQ(asked, (QStringList{"recording_start", "save_video_buffer"}));

    panel->setRecordButtonVisible(false);
    // Stepping to the next picture runs a control update, which must not show the button again.
    find<QPushButton>("btnNextImage")->click();
    EXPECT_FALSE(shown("btnStartRecording")) << "a control update brought it back during a recording";
    panel->setRecordButtonVisible(true);
    EXPECT_TRUE(shown("btnStartRecording"));
}

TEST_F(PanelTest, SlaveViewTakesItsConfiguredSideWithTheCoveringZones)
{
    // The mode is matched regardless of case; no position puts the slave on the right; mode "none"
    // gives no slave view.
    const struct {
        const char *mode;
        std::optional<std::string> position;
        bool present, masterFirst;
    } cases[] = {
        {"configured", "left", true, false},
        {"CONFIGURED", "right", true, true},
        {"configured", std::nullopt, true, true},
        {"none", "left", false, true},
    };
    auto *layout = panel->findChild<QHBoxLayout *>("layoutImages");
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(shown("widgetSlaveImage")) << "before any configuration";
    for (const auto &c : cases) {
        // The width comes as the text "300" and must reach both views as the number 300.
        receiveConfig(fybsim::SlaveSetup{c.mode, c.position, "300"}, std::nullopt);
        SCOPED_TRACE(c.position.value_or("no position"));
        EXPECT_EQ(panel->slavePresent(), c.present);
        EXPECT_EQ(shown("widgetSlaveImage"), c.present);
        if (!c.present)
            continue;
        EXPECT_EQ(layout->indexOf(find("widgetImage")), c.masterFirst ? 0 : 1);
        EXPECT_EQ(layout->indexOf(find("widgetSlaveImage")), c.masterFirst ? 1 : 0);
        EXPECT_EQ(panel->imageWidget()->coveringZoneWidth(), 300);
        // Each covering zone lies on the side facing the other view: the master's is on its right
        // when it comes first.
        EXPECT_EQ(panel->imageWidget()->coveringZoneRight(), c.masterFirst);
        EXPECT_EQ(panel->slaveImageWidget()->coveringZoneWidth(), 300);
        EXPECT_EQ(panel->slaveImageWidget()->coveringZoneRight(), !c.masterFirst);
    }
}

TEST_F(PanelTest, SlaveViewPictureOnItsSide)
{
    AppSettings().setDisplayCoveringZone(true);
    panel->clear();
    receiveConfig(fybsim::SlaveSetup{"configured", "left", "300"}, std::nullopt);
    // Two different colours, so a pixel tells which view it came from.
    panel->displayFrame(frameOf(filled(1920, 1080, QColor(40, 90, 140))));
    panel->displaySlaveFrame(frameOf(filled(1920, 1080, QColor(140, 90, 40))));
    const QImage shot = keepPicture(*panel, "video-panel-slave-left");
    const QWidget *slave = find("widgetSlaveImage");
    const QWidget *master = find("widgetImage");
    // The left position puts the slave view before the master in the layout.
    ASSERT_LT(slave->x(), master->x());
    const QPoint slaveCentre = slave->geometry().center();
    EXPECT_EQ(pixelAt(shot, slaveCentre.x(), slaveCentre.y()), QColor(140, 90, 40));
}

TEST_F(PanelTest, MasterCameraGetsItsSizeAndItsAreaOfInterest)
{
    receiveInfos("1280x720");
    // The rectangle reads as x, y, width, height: 100, 50, 400, 300 gives corners 100 to 500
    // across and 50 to 350 down.
    receiveConfig(std::nullopt, fybsim::ZoneSetup{true, true, std::vector<int>{100, 50, 400, 300}, {}});
    WidgetImageBase *master = panel->imageWidget();
    EXPECT_EQ(master->image().size(), QSize(1280, 720)) << "a blank picture of the camera's size";
    EXPECT_EQ(master->cameraId(), QString("0"));
    EXPECT_TRUE(master->areaOfInterest().enabled());
    EXPECT_TRUE(master->areaOfInterest().excluding());
    EXPECT_TRUE(master->areaOfInterest().rectangle());
    EXPECT_EQ(master->areaOfInterest().polygon(), (QVector<QPoint>{{100, 50}, {500, 50}, {500, 350}, {100, 350}}));

    // A second configuration with flags off and a polygon instead of a rectangle.
    receiveConfig(std::nullopt, fybsim::ZoneSetup{false, false, std::nullopt, {{10, 20}, {30, 40}, {50, 5}}});
    EXPECT_FALSE(master->areaOfInterest().enabled()) << "the pushed zone is merged, its flags replaced";

    // A camera size that large must not yield a blank picture, so the 1280×720 one stays.
    receiveInfos("100000x100000");
    receiveConfig(std::nullopt, std::nullopt);
    EXPECT_EQ(master->image().size(), QSize(1280, 720)) << "no blank picture of a size no camera has";

    // After the master switches to camera 1, a zone sent for the master camera setup no longer
    // applies to it.
    Model::instance()->masterPlayer().setCameraId(1);
    receiveConfig(std::nullopt, fybsim::ZoneSetup{true, false, std::vector<int>{1, 2, 3, 4}, {}});
    EXPECT_FALSE(master->areaOfInterest().enabled()) << "the zone of another camera";
}

TEST_F(PanelTest, SliderMovedByTheOperatorSeeksAndMovedByAFrameDoesNot)
{
    // Eleven pictures, indices 0 to 10, sit 100 slider steps apart: index 6 is at 600.
    streamToMaster(11);
    VideoPlayer &master = Model::instance()->masterPlayer();
    auto *slider = find<QSlider>("sliderPlayback");
    // Operator move: the value 500 seeks, pausing both players, and the shown picture 6 puts the
    // slider at 600.
    slider->setValue(500);
    EXPECT_EQ(master.state(), VideoPlayer::Paused);
    EXPECT_EQ(master.currentTime(), QDateTime::fromMSecsSinceEpoch(BaseDate + 6 * 40));
    EXPECT_EQ(Model::instance()->slavePlayer().state(), VideoPlayer::Paused);
    EXPECT_EQ(slider->value(), 600) << "the shown picture moved the slider to its place";

    // A seek from the player moves the slider to 200 without seeking again.
    master.seekToIndex(2);
    EXPECT_EQ(slider->value(), 200);
    EXPECT_EQ(master.currentTime(), QDateTime::fromMSecsSinceEpoch(BaseDate + 2 * 40)) << "the move seeked";

    // A frame with a NaN or infinite position leaves the slider where it was.
    for (const float position : {std::nanf(""), INFINITY}) {
        panel->displayFrame(frameOf(filled(8, 8, Qt::gray), "0", BaseDate, false, position));
        EXPECT_EQ(slider->value(), 200);
    }
}

TEST_F(PanelTest, FrameShowsTheLastDecisionLiveAndTheCoveringOneInReplay)
{
    RecognitionManager &recognitions = Model::instance()->masterRecognitions();
    fybsim::Passage passage;
    passage.startMs = BaseDate;
    // A passage covering BaseDate to BaseDate + 400 ms, fed to the master's recognitions as the
    // sensor would send it.
    passage.endMs = BaseDate + 400;
    for (const Element &message : fybsim::passageMessages(passage))
        recognitions.onMessage(toMsg(message).get(), QDateTime::currentDateTime());
    PXRMsg *speed = nullptr;
    PXRMsg *decision = recognitions.lastDecision(&speed);
    ASSERT_NE(decision, nullptr);

    const struct {
        qint64 date;
        bool live;
        bool drawn;
    } cases[] = {{BaseDate + 5000, true, true}, {BaseDate + 200, false, true}, {BaseDate + 1000, false, false}};
    for (const auto &c : cases) {
        panel->displayFrame(frameOf(filled(8, 8, Qt::gray), "0", c.date, c.live, 0.5f));
        EXPECT_EQ(panel->imageWidget()->decision(), c.drawn ? decision : nullptr) << c.date - BaseDate;
        EXPECT_EQ(panel->imageWidget()->speed(), c.drawn ? speed : nullptr);
    }
    // A slave frame at a covered date still gets nothing, since the slave's own recognition
    // manager has received no messages.
    panel->displaySlaveFrame(frameOf(filled(8, 8, Qt::gray), "0", BaseDate + 200, false, 0.5f));
    EXPECT_EQ(panel->slaveImageWidget()->decision(), nullptr) << "the slave's own recognitions are empty";
}

TEST_F(PanelTest, OpenGLViewThatCannotPaintIsReplacedBySoftwareViewsOnce)
{
    // The probe answers yes, so the panel is built with OpenGL views.
    OpenGLProbe::assume(true);
    WidgetVideoPlayer glPanel;
    ASSERT_TRUE(glPanel.hardwareRendering());
    auto *master = dynamic_cast<WidgetGLImage *>(glPanel.imageWidget());
    auto *slave = dynamic_cast<WidgetGLImage *>(glPanel.slaveImageWidget());
    ASSERT_TRUE(master && slave);
    // Lets the test see when the deleted master view has actually gone.
    const QPointer<QWidget> gone = master;
    // The log keeps lines from earlier tests, so counts are taken relative to these.
    const int failedBefore = logLines("WidgetGLImage Unable to paint!");
    const int disabledBefore = logLines("Disable hardware rendering");
    QSignalSpy failures(master, &WidgetGLImage::signalDisableHardwareRendering);

    // The panel is never shown: offscreen, a shown OpenGL view would bring the window down.
    QPaintEvent paint(QRect(0, 0, 10, 10));
    // The slave view fails to paint and logs it, but only the master's failure swaps the views.
    QCoreApplication::sendEvent(slave, &paint);
    EXPECT_EQ(glPanel.slaveImageWidget(), slave) << "only the master view reports";
    QCoreApplication::sendEvent(master, &paint);
    // A second failed paint on the master raises no second signal.
    QCoreApplication::sendEvent(master, &paint);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(master->paintFailed());
    EXPECT_EQ(logLines("WidgetGLImage Unable to paint!") - failedBefore, 2) << "one line for each view";
    EXPECT_EQ(logLines("Disable hardware rendering") - disabledBefore, 1);
    EXPECT_FALSE(glPanel.hardwareRendering());
    EXPECT_NE(dynamic_cast<WidgetImage *>(glPanel.imageWidget()), nullptr);
    EXPECT_NE(dynamic_cast<WidgetImage *>(glPanel.slaveImageWidget()), nullptr);
    // The software view that replaces the master keeps the double-click to full screen.
    EXPECT_TRUE(glPanel.imageWidget()->fullScreenOnDoubleClick());
    QSignalSpy fullScreen(&glPanel, &WidgetVideoPlayer::fullScreenRequested);
    mouse(*glPanel.imageWidget()->widget(), QEvent::MouseButtonDblClick, Qt::LeftButton, {10, 10});
    EXPECT_EQ(fullScreen.size(), 1) << "the new master view asks the page for full screen";

    // The OpenGL views are deleted through deferred deletion, so those events must be run before
    // checking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gone.isNull()) << "the OpenGL views are deleted";
    glPanel.displayFrame(frameOf(filled(320, 240, QColor(0, 120, 200))));
    const QImage shot = keepPicture(glPanel, "video-panel-after-fallback");
    EXPECT_EQ(pixelAt(shot, 464, 190), QColor(0, 120, 200));
}

// The probe loads OpenGL's driver: the page starts with software views and asks once another
// window has been painted.
TEST_F(PanelTest, OpenGLIsAskedOnlyAfterAWindowWasPaintedTheViewsFollowingItsAnswer)
{
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "OpenGL on a graphics card" : "no usable OpenGL");
        // No answer yet, so the page has to start with software views.
        OpenGLProbe::assume(std::nullopt);
        WidgetVideoPlayer page;
        EXPECT_FALSE(page.hardwareRendering());
        EXPECT_NE(dynamic_cast<WidgetImage *>(page.imageWidget()), nullptr);
        OpenGLProbe::assume(answer);
        // The page itself stays hidden: offscreen, a shown OpenGL view would bring it down.
        QWidget other;
        other.resize(40, 30);
        other.show();
        ASSERT_TRUE(waitUntil([&] {
            // Each wait step repaints the other window, so that a painted window exists when the
            // page asks.
            other.repaint();
            // Done once the page follows the answer, and, on yes, has also swapped its master view
            // to OpenGL.
            return page.hardwareRendering() == answer && (!answer || dynamic_cast<WidgetGLImage *>(page.imageWidget()));
        }));
        EXPECT_EQ(dynamic_cast<WidgetGLImage *>(page.slaveImageWidget()) != nullptr, answer);
    }
}

TEST_F(PanelTest, WithoutOpenGLSoftwareViewsAreBuiltFromTheStart)
{
    OpenGLProbe::assume(false);
    WidgetVideoPlayer plain;
    EXPECT_FALSE(plain.hardwareRendering());
    EXPECT_NE(dynamic_cast<WidgetImage *>(plain.imageWidget()), nullptr);

    OpenGLProbe::assume(true);
    // The user's switch is off, so the probe's yes must not turn on hardware rendering.
    OpenGLProbe::setHardwareRendering(false);
    WidgetVideoPlayer switchedOff;
    EXPECT_FALSE(switchedOff.hardwareRendering()) << "the user's switch holds";
}
