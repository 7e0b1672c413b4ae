// The video player while live: which messages it keeps, how long it keeps them, and the live
// pictures it emits.
#include "VideoTestSupport.h"

#include "AppSettings.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace videotest;
using testclips::Codec;

namespace {

class LivePlayerTest : public PlayerTest
{
protected:
    // The messages of the replay buffer that a pause takes now, before going live again.
    std::vector<PXRMsg *> bufferedMessages()
    {
        // Only a pause exposes the buffer, as playbackList, so the helper pauses, copies each
        // packet's message pointer in order, and goes live again so that later messages are taken
        // as live pictures.
        player->pause();
        std::vector<PXRMsg *> held;
        for (const VideoPacket &packet : player->playbackList())
            held.push_back(packet.message());
        player->goLive();
        return held;
    }

    // Sets the fixture clock to BaseDate plus offsetMs before delivering, so each message arrives
    // at a known time and the buffer test can place messages exactly at the edge of the duration.
    void receiveAt(qint64 offsetMs, const MsgPtr &msg)
    {
        now = QDateTime::fromMSecsSinceEpoch(BaseDate + offsetMs);
        player->onVideoMessage(msg.get());
    }
};

VideoFields camera(const char *id)
{
    // A jpeg picture from the given camera, dated BaseDate; callers that need a different date set
    // it afterwards.
    VideoFields fields;
    fields.codec = "jpeg";
    fields.cameraId = id;
    fields.date = BaseDate;
    return fields;
}

} // namespace

// Worked example with the default 60000 ms: messages at 0, 1 and 60000 are all kept, because the
// oldest is exactly the duration older than the newest. When one arrives at 60001, the message at
// 0 is 60001 ms old and goes, while the one at 1 is 60000 ms old and stays.
TEST_F(LivePlayerTest, BufferKeepsWhatArrivedWithinTheDurationToTheMillisecond)
{
    const auto messages = clipMessages(clip(Codec::Mjpeg, 4, 1));
    const struct {
        quint32 durationMs; // 0: the default
    } cases[] = {{0}, {1000}};
    for (const auto &c : cases) {
        // Reset also sets the camera back to -1, which takes nothing, so the camera is chosen
        // again in each case; it also empties the buffer left by the previous case.
        player->reset();
        player->setCameraId(1);
        if (c.durationMs) {
            // The duration is stored under videoBufferDurationMs, and the player is asked to read
            // it again before the first message of the case.
            QSettings().setValue("videoBufferDurationMs", c.durationMs);
            player->reloadBufferDuration();
        }
        // A case of 0 leaves the setting alone, so the expected duration is the 60000 ms default.
        const qint64 duration = c.durationMs ? c.durationMs : 60000;
        receiveAt(0, messages[0]);
        receiveAt(1, messages[1]);
        receiveAt(duration, messages[2]);
        EXPECT_EQ(bufferedMessages(), (std::vector<PXRMsg *>{messages[0].get(), messages[1].get(), messages[2].get()}))
            << "received exactly " << duration << " ms before the newest, it stays";
        receiveAt(duration + 1, messages[3]);
        EXPECT_EQ(bufferedMessages(), (std::vector<PXRMsg *>{messages[1].get(), messages[2].get(), messages[3].get()}))
            << "received a millisecond earlier, it goes";
    }
}

TEST_F(LivePlayerTest, OtherCamerasAndEveryCameraWithoutSelectionAreDropped)
{
    const std::vector<uint8_t> &picture = clip(Codec::Mjpeg, 1, 1).packets[0].data;
    const MsgPtr first = videoMessage(camera("1"), picture);
    const MsgPtr second = videoMessage(camera("2"), picture);
    const MsgPtr zero = videoMessage(camera("0"), picture);
    const MsgPtr negative = videoMessage(camera("-1"), picture);

    player->setCameraId(-1);
    // Pointers to the MsgPtr objects are iterated because an initializer list copies its elements.
    for (const MsgPtr *msg : {&first, &second, &zero, &negative})
        player->onVideoMessage(msg->get());
    EXPECT_TRUE(frames.isEmpty());
    EXPECT_TRUE(bufferedMessages().empty());

    player->setCameraId(2);
    for (const MsgPtr *msg : {&first, &second, &zero, &negative})
        player->onVideoMessage(msg->get());
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].cameraId, QString("2"));
    EXPECT_EQ(bufferedMessages(), std::vector<PXRMsg *>{second.get()});

    // Changing the camera does not empty the buffer: the picture from camera 2 is still there
    // ahead of the new one.
    player->setCameraId(0);
    player->onVideoMessage(negative.get());
    // The id "-1" starts with a sign rather than a digit, so with camera 0 selected it is
    // accepted.
    EXPECT_EQ(bufferedMessages(), (std::vector<PXRMsg *>{second.get(), negative.get()}))
        << "a camera id without leading digits reads as camera 0";
}

// The extra message has camera id "01", which the selected camera 1 takes; its frame keeps the id
// text exactly as received. Pictures without the enslaving fields give autoEnslaved false and
// enslaveStep -1.
TEST_F(LivePlayerTest, LiveFramesAreTheStraightDecodeOfTheStream)
{
    auto messages = clipMessages(clip(Codec::H264, 30, 10));
    VideoFields enslaved;
    enslaved.cameraId = "01";
    // Dated one gap after the clip's last picture, so the time check below holds for this message
    // as well, at i = 30.
    enslaved.date = BaseDate + 30 * PictureGapMs;
    enslaved.autoEnslaved = "true";
    enslaved.enslaveStep = "2";
    messages.push_back(videoMessage(enslaved, clip(Codec::H264, 30, 10).packets[0].data));
    const std::vector<Picture> pictures = straightDecode(messages);
    feed(messages);
    ASSERT_EQ(frames.size(), qsizetype(messages.size()));
    for (size_t i = 0; i < messages.size(); ++i) {
        const VideoFrame &frame = frames[qsizetype(i)];
        EXPECT_TRUE(showsPicture(frame, pictures[i])) << "picture " << i;
        EXPECT_TRUE(frame.live);
        EXPECT_EQ(frame.position, 1.0f);
        EXPECT_EQ(frame.time.toMSecsSinceEpoch(), BaseDate + qint64(i) * PictureGapMs);
    }
    EXPECT_EQ(frames.first().cameraId, QString("1"));
    EXPECT_FALSE(frames.first().autoEnslaved);
    EXPECT_EQ(frames.first().enslaveStep, -1);
    EXPECT_EQ(frames.last().cameraId, QString("01"));
    EXPECT_TRUE(frames.last().autoEnslaved);
    EXPECT_EQ(frames.last().enslaveStep, 2);
}

TEST_F(LivePlayerTest, SizeChangesAreFollowed)
{
    std::vector<MsgPtr> messages;
    // Widths 320, 160 and 320 with a 4:3 height give 320x240, 160x120 and 320x240, so the stream
    // shrinks and then grows again.
    for (const int width : {320, 160, 320}) {
        VideoFields fields = camera("1");
        fields.date = BaseDate + qint64(messages.size()) * PictureGapMs;
        messages.push_back(videoMessage(fields, clip(Codec::Mjpeg, 1, 1, width, width * 3 / 4).packets[0].data));
    }
    const std::vector<Picture> pictures = straightDecode(messages);
    feed(messages);
    ASSERT_EQ(frames.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(showsPicture(frames[i], pictures[size_t(i)])) << "picture " << i;
}

// The picture at its own size behind a frame, as the views ask for it.
Picture fullPictureOf(const VideoFrame &frame)
{
    // Copies the image's bytes exactly as they lie in memory, together with its width and height,
    // so they can be compared with a straight decode.
    const QImage full = frame.fullImage();
    return {QByteArray(reinterpret_cast<const char *>(full.constBits()), full.sizeInBytes()), full.width(),
            full.height()};
}

// For the 136x103 box, 320x240 scales by 136/320 to 136x102 and 160x120 scales by 136/160 to
// 136x102; both are limited by the width. For the 200x200 box, 320x240 becomes 200x150 and 160x120
// stays as it is. An empty box shows every picture at its own size.
TEST_F(LivePlayerTest, LivePicturesFitTheDisplayBoxWithTheWholePictureBehindAndStepsAreWhole)
{
    std::vector<MsgPtr> messages;
    for (const int width : {320, 160, 320}) {
        VideoFields fields = camera("1");
        fields.date = BaseDate + qint64(messages.size()) * PictureGapMs;
        messages.push_back(videoMessage(fields, clip(Codec::Mjpeg, 1, 1, width, width * 3 / 4).packets[0].data));
    }
    const std::vector<Picture> pictures = straightDecode(messages);
    const struct {
        QSize box;
        QSize shown[3];
    } cases[] = {
        {QSize(136, 103), {QSize(136, 102), QSize(136, 102), QSize(136, 102)}},
        {QSize(200, 200), {QSize(200, 150), QSize(160, 120), QSize(200, 150)}}, // never enlarged
        {QSize(), {QSize(320, 240), QSize(160, 120), QSize(320, 240)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("box %1x%2").arg(c.box.width()).arg(c.box.height()).toStdString());
        player->reset();
        player->setCameraId(1);
        player->setDisplayBox(c.box);
        // Each case starts from an empty frame list, so indexes 0 to 2 refer to this case's
        // pictures.
        frames.clear();
        feed(messages);
        ASSERT_EQ(frames.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(frames[i].image().size(), c.shown[i]) << "picture " << i;
            const QSize whole(pictures[size_t(i)].width, pictures[size_t(i)].height);
            EXPECT_EQ(QSize(frames[i].fullWidth(), frames[i].fullHeight()), whole);
            EXPECT_EQ(bool(frames[i].source), c.shown[i] != whole) << "only a scaled picture keeps its source";
            const Picture full = fullPictureOf(frames[i]);
            EXPECT_EQ(full.pixels, pictures[size_t(i)].pixels) << "picture " << i << " whole";
        }
        // From live, a step back pauses and shows the picture before the newest one, which is
        // picture 1 of the three.
        player->previousFrame();
        ASSERT_EQ(frames.size(), 4);
        EXPECT_TRUE(showsPicture(frames[3], pictures[1])) << "a step shows the whole picture";
        EXPECT_FALSE(frames[3].source);
    }
}

TEST_F(LivePlayerTest, UndecodablePictureIsSignalledWithThePreviousOne)
{
    const testclips::Clip &source = clip(Codec::Mjpeg, 2, 1);
    auto messages = clipMessages(source);
    const std::vector<Picture> pictures = straightDecode(messages);
    // The third message has no codec and is dated 1000 ms after BaseDate. The fourth has no date
    // and only three bytes of picture, so neither of them can be decoded.
    VideoFields noCodec = camera("1");
    noCodec.codec = std::nullopt;
    noCodec.date = BaseDate + 1000;
    messages.push_back(videoMessage(noCodec, source.packets[0].data));
    VideoFields noDate = camera("1");
    noDate.date = std::nullopt;
    messages.push_back(videoMessage(noDate, {0xFF, 0xD8, 0x00}));

    const AssertRecorder asserts;
    feed(messages);
    ASSERT_EQ(frames.size(), 4);
    // The frame for the message without a codec shows the previous picture and keeps that
    // picture's time, not the message's date.
    EXPECT_TRUE(showsPicture(frames[2], pictures[1]));
    EXPECT_EQ(frames[2].time.toMSecsSinceEpoch(), BaseDate + PictureGapMs);
    EXPECT_TRUE(showsPicture(frames[3], pictures[1])) << "a broken picture leaves the previous one";
    // The two broken messages raise only one report between them.
    EXPECT_EQ(AssertRecorder::reports, QStringList{"FALSE in VideoPlayer::decompressData"});
}

TEST_F(LivePlayerTest, WithDisplayOffPacketsAreBufferedButNotShown)
{
    // With display off, each message still goes into the buffer, but no frame is sent out.
    AppSettings().setDisplayVideo(false);
    const auto messages = clipMessages(clip(Codec::H264, 10, 5));
    const std::vector<Picture> pictures = straightDecode(messages);
    feed(messages);
    EXPECT_TRUE(frames.isEmpty());
    player->previousFrame();
    ASSERT_EQ(frames.size(), 1) << "what was buffered can be replayed";
    // Of the ten pictures, the step back shows index 8, the one before the newest.
    EXPECT_TRUE(showsPicture(frames[0], pictures[8]));
    EXPECT_FALSE(frames[0].live);
}

TEST_F(LivePlayerTest, DisplaySwitchIsFollowedFromTheNextMessage)
{
    const auto messages = clipMessages(clip(Codec::Mjpeg, 4, 1));
    const struct {
        bool display;
        int shown;
    } steps[] = {{false, 0}, {true, 1}, {false, 0}, {true, 1}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        AppSettings().setDisplayVideo(steps[i].display);
        const qsizetype mark = frames.size();
        // Feeds only message i, so each message is handled under the setting just chosen.
        feed(messages, i, i + 1);
        EXPECT_EQ(since(mark).size(), steps[i].shown) << "step " << i;
    }
    EXPECT_EQ(bufferedMessages().size(), std::size(steps)) << "every message is buffered";
}

TEST_F(LivePlayerTest, ResetForgetsEverything)
{
    const auto messages = clipMessages(clip(Codec::H264, 10, 5));
    feed(messages);
    // A step back leaves the player paused with a snapshot, a current time and possibly a timer,
    // which gives reset something to clear.
    player->previousFrame();
    player->reset();
    EXPECT_EQ(player->state(), VideoPlayer::Live);
    EXPECT_EQ(player->cameraId(), -1);
    EXPECT_TRUE(player->playbackList().isEmpty());
    EXPECT_EQ(player->currentTime().toMSecsSinceEpoch(), 0);
    EXPECT_FALSE(player->playbackTimer().isActive());
    player->setCameraId(1);
    // The camera is selected again so that an empty buffer means the buffer was cleared, not that
    // messages were refused.
    EXPECT_TRUE(bufferedMessages().empty());

    const qsizetype mark = frames.size();
    feed(messages, 0, 1);
    ASSERT_EQ(since(mark).size(), 1);
    // The first picture decodes on its own again, so no decoder state from the earlier feed
    // remains.
    EXPECT_TRUE(showsPicture(since(mark)[0], straightDecode(messages)[0])) << "a fresh decoder starts again";
}
