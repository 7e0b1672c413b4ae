// The video player once paused: the snapshot of the buffer, steps, seeks, the catch-up from the
// nearest key frame with its cached pictures, and replay paced by the sensor's dates. Every
// replayed picture must be the one a straight decode of the stream gives.
#include "VideoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace videotest;
using testclips::Codec;

namespace {

// Holds the received stream and its straight decode, so each helper compares a replayed frame or
// cache with the picture at the same index.
class ReplayTest : public PlayerTest
{
protected:
    // The stream, its straight decode, and all of it received live.
    void receive(std::vector<MsgPtr> stream)
    {
        messages = std::move(stream);
        pictures = straightDecode(messages);
        feed(messages);
    }

    // Exactly one frame came since the mark, replayed, showing that picture of the stream.
    ::testing::AssertionResult showedOnly(qsizetype mark, size_t picture)
    {
        const QList<VideoFrame> shown = since(mark);
        if (shown.size() != 1)
            return ::testing::AssertionFailure() << shown.size() << " frames instead of one";
        if (shown[0].live)
            return ::testing::AssertionFailure() << "a live frame";
        // The expected time comes from the packet's own reading of the message date, so it also
        // covers messages whose date is missing.
        const qint64 expectedTime = VideoPacket::sensorTimeOf(messages[picture].get()).toMSecsSinceEpoch();
        if (shown[0].time.toMSecsSinceEpoch() != expectedTime)
            return ::testing::AssertionFailure() << "the frame's time is " << shown[0].time.toMSecsSinceEpoch();
        return showsPicture(shown[0], pictures[picture]) << " (picture " << picture << ")";
    }

    // Which replay packets hold a cached picture.
    std::vector<int> cachedIndexes() const
    {
        std::vector<int> cached;
        for (qsizetype i = 0; i < player->playbackList().size(); ++i)
            if (player->playbackList()[i].hasCache())
                cached.push_back(int(i));
        return cached;
    }

    // Every cache holds its own picture of the straight decode, with its own size.
    void expectCachesMatch()
    {
        for (int i : cachedIndexes()) {
            const VideoPacket &packet = player->playbackList()[i];
            // Wraps the cached pixels and the cached size in a frame, so the comparison checks the
            // cache's own width and height as well as its bytes.
            VideoFrame cache;
            cache.pixels = packet.decoded;
            cache.width = packet.decodedWidth;
            cache.height = packet.decodedHeight;
            EXPECT_TRUE(showsPicture(cache, pictures[size_t(i)])) << "cache of picture " << i;
        }
    }

    std::vector<MsgPtr> messages;
    std::vector<Picture> pictures;
};

// Inclusive at both ends: range(25, 29) gives the five values 25 to 29.
std::vector<int> range(int from, int to)
{
    std::vector<int> values;
    for (int i = from; i <= to; ++i)
        values.push_back(i);
    return values;
}

} // namespace

TEST_F(ReplayTest, PauseTakesASnapshotAndPlayRightAfterShowsNothing)
{
    receive(clipMessages(clip(Codec::H264, 15, 5)));
    // A second clip, dated to carry on right after the first 15 pictures.
    std::vector<MsgPtr> later = clipMessages(clip(Codec::H264, 15, 5), BaseDate + 15 * PictureGapMs);
    qsizetype mark = frames.size();
    player->pause();
    EXPECT_EQ(player->state(), VideoPlayer::Paused);
    EXPECT_EQ(player->playbackList().size(), 15);
    // The snapshot starts on the newest picture, index 14.
    EXPECT_EQ(player->currentTime().toMSecsSinceEpoch(), BaseDate + 14 * PictureGapMs);
    QDateTime from, to;
    player->playbackRange(from, to);
    EXPECT_EQ(from.toMSecsSinceEpoch(), BaseDate);
    EXPECT_EQ(to.toMSecsSinceEpoch(), BaseDate + 14 * PictureGapMs);

    // Five live messages arrive while paused; they go to the live buffer and leave the snapshot
    // unchanged.
    feed(later, 0, 5);
    EXPECT_EQ(player->playbackList().size(), 15) << "the snapshot stays while the live buffer fills";
    player->play();
    // At the newest picture, play has nothing to show, so it falls straight back to Paused and a
    // step forward also shows nothing.
    player->nextFrame();
    EXPECT_TRUE(since(mark).isEmpty()) << "the newest picture is already the one shown";
    EXPECT_EQ(player->state(), VideoPlayer::Paused);
    EXPECT_FALSE(player->playbackTimer().isActive());

    player->goLive();
    EXPECT_EQ(player->state(), VideoPlayer::Live);
    EXPECT_TRUE(player->playbackList().isEmpty());
    player->pause();
    // 15 earlier pictures plus the 5 received while paused make 20 in the new snapshot.
    EXPECT_EQ(player->playbackList().size(), 20) << "pictures received while paused were kept live";
}

// Every navigation call on an empty snapshot shows nothing, leaves the time at 0 and stays Paused.
TEST_F(ReplayTest, EmptySnapshotPlaysStepsAndSeeksNothing)
{
    player->pause();
    EXPECT_TRUE(player->playbackList().isEmpty());
    EXPECT_EQ(player->currentTime().toMSecsSinceEpoch(), 0);
    QDateTime from, to;
    player->playbackRange(from, to);
    EXPECT_EQ(from.toMSecsSinceEpoch(), 0);
    EXPECT_EQ(to.toMSecsSinceEpoch(), 0);
    player->play();
    player->nextFrame();
    player->previousFrame();
    player->seek(0.5f);
    player->seekToIndex(0);
    player->seekToTime(QDateTime::fromMSecsSinceEpoch(BaseDate), 0.5f);
    EXPECT_TRUE(frames.isEmpty());
    EXPECT_EQ(player->state(), VideoPlayer::Paused);
}

TEST_F(ReplayTest, OnePictureSnapshotShowsNothingMoreAndSitsAtTheEnd)
{
    receive(clipMessages(clip(Codec::H264, 1, 1)));
    const qsizetype mark = frames.size();
    player->pause();
    player->play();
    player->seek(0.0f);
    player->seek(1.0f);
    player->previousFrame();
    player->seekToTime(QDateTime::fromMSecsSinceEpoch(BaseDate), 1.0f);
    EXPECT_TRUE(since(mark).isEmpty());
    EXPECT_EQ(player->currentTime().toMSecsSinceEpoch(), BaseDate);
    // positionOf is index/(count - 1), with 1.0 for a single picture or none: (3, 7) gives 3/6 =
    // 0.5 and (0, 2) gives 0.
    EXPECT_EQ(VideoPlayer::positionOf(0, 1), 1.0f) << "one picture is the last one, not 0/0";
    EXPECT_EQ(VideoPlayer::positionOf(0, 0), 1.0f);
    EXPECT_EQ(VideoPlayer::positionOf(0, 2), 0.0f);
    EXPECT_EQ(VideoPlayer::positionOf(3, 7), 0.5f);
}

// Expected intervals, traced through the dates: 40 to 80 waits 40 ms; 80 to 80 waits 1; 80 to 5080
// waits 1000, the cap; 5080 to a missing date waits 1; the missing date to 5200 waits 1; 5200 back
// to 5100 waits 1.
TEST_F(ReplayTest, PlayIsPacedBySensorDatesAndPausesAtTheEnd)
{
    const testclips::Clip &source = clip(Codec::H264, 8, 25);
    // Dates: 40 ms apart, then equal, a 5 s gap, a missing date, and a date going back.
    const std::optional<qint64> dates[] = {0, 40, 80, 80, 5080, std::nullopt, 5200, 5100};
    const int intervals[] = {40, 1, 1000, 1, 1, 1}; // after showing pictures 1 to 6
    std::vector<MsgPtr> stream;
    for (size_t i = 0; i < source.packets.size(); ++i) {
        VideoFields fields;
        if (dates[i])
            fields.date = BaseDate + *dates[i];
        stream.push_back(videoMessage(fields, source.packets[i].data));
    }
    receive(std::move(stream));
    QList<VideoPlayer::State> states;
    // Records every state change so the test can check that reaching the end emits Paused.
    QObject::connect(player.get(), &VideoPlayer::stateChanged, [&](VideoPlayer::State s) { states.append(s); });
    player->pause();
    player->seekToIndex(0);
    qsizetype mark = frames.size();
    // Play shows the next picture, 1, at once; each timer firing then shows the one after it.
    player->play();
    EXPECT_EQ(player->state(), VideoPlayer::Playing);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(showedOnly(mark, size_t(i)));
        mark = frames.size();
        ASSERT_TRUE(fireTimerAfter(intervals[i - 1])) << "after picture " << i;
    }
    EXPECT_TRUE(showedOnly(mark, 7));
    EXPECT_EQ(player->state(), VideoPlayer::Paused);
    EXPECT_EQ(states, (QList<VideoPlayer::State>{VideoPlayer::Paused, VideoPlayer::Playing, VideoPlayer::Paused}))
        << "the pause at the end is told like any other";
    EXPECT_FALSE(player->playbackTimer().isActive());

    // The step back lands on picture 6, so play shows 7 at once and stops at the end.
    player->previousFrame();
    mark = frames.size();
    player->play();
    EXPECT_TRUE(showedOnly(mark, 7)) << "after a step back, play runs to the end";
    EXPECT_EQ(player->state(), VideoPlayer::Paused);
}

TEST_F(ReplayTest, PauseAndStepsStopTheReplay)
{
    receive(clipMessages(clip(Codec::Mjpeg, 10, 1)));
    // From live, seeking pauses and shows picture 0; play then shows picture 1 at once and starts
    // the timer.
    player->seek(0.0f);
    player->play();
    ASSERT_TRUE(player->playbackTimer().isActive());
    player->pause();
    EXPECT_EQ(player->state(), VideoPlayer::Paused);
    EXPECT_FALSE(player->playbackTimer().isActive());

    // This play shows picture 2 at once, so the step after it shows picture 3 and pauses.
    player->play();
    qsizetype mark = frames.size();
    player->nextFrame();
    EXPECT_TRUE(showedOnly(mark, 3));
    EXPECT_EQ(player->state(), VideoPlayer::Paused);
    EXPECT_FALSE(player->playbackTimer().isActive());

    player->play();
    player->goLive();
    EXPECT_FALSE(player->playbackTimer().isActive());
    mark = frames.size();
    // Calls the time-out handler directly, as a timer event already queued before goLive would.
    player->onTimerPlaybackTimeout();
    EXPECT_TRUE(since(mark).isEmpty()) << "a late time-out does nothing once live";
}

// The index is fraction × count rounded half up, clamped to 0 to 9. For 10 pictures, 0.25 gives
// 2.5, which rounds to 3; 0.75 gives 7.5, which rounds to 8; 1.0 gives 10, clamped to 9; -2 gives
// 0. The position is index/9.
TEST_F(ReplayTest, SeekByFractionRoundsHalvesUpAndSkipsThePictureShown)
{
    receive(clipMessages(clip(Codec::H264, 10, 5)));
    qsizetype mark = frames.size();
    player->seek(1.0f);
    EXPECT_TRUE(since(mark).isEmpty()) << "the newest picture is already shown";
    const struct {
        float fraction;
        size_t picture;
        float position;
    } cases[] = {{0.0f, 0, 0.0f}, {1.0f, 9, 1.0f}, {0.25f, 3, 3 / 9.0f}, {0.75f, 8, 8 / 9.0f}, {-2.0f, 0, 0.0f}};
    for (const auto &c : cases) {
        mark = frames.size();
        player->seek(c.fraction);
        EXPECT_TRUE(showedOnly(mark, c.picture)) << "seek " << c.fraction;
        EXPECT_FLOAT_EQ(frames.last().position, c.position);
    }
    mark = frames.size();
    // Picture 0 is already shown after the -2 case, so this seek shows nothing, and the NaN
    // fraction is ignored.
    player->seek(0.0f);
    player->seek(std::nanf(""));
    EXPECT_TRUE(since(mark).isEmpty());
}

TEST_F(ReplayTest, SeekByTimeShowsTheFirstPictureNotEarlier)
{
    auto stream = clipMessages(clip(Codec::Mjpeg, 20, 1));
    VideoFields undated;
    undated.codec = "jpeg";
    // Picture 12 keeps its data but has no date, so seeks by time pass over it.
    stream[12] = videoMessage(undated, clip(Codec::Mjpeg, 20, 1).packets[12].data);
    receive(std::move(stream));
    player->pause();
    // The time of a picture plus an offset in milliseconds, on the clip's spacing of one picture
    // every PictureGapMs.
    const auto at = [](int picture, int extraMs = 0) {
        return QDateTime::fromMSecsSinceEpoch(BaseDate + picture * PictureGapMs + extraMs);
    };
    const struct {
        QDateTime time;
        float hint;
        size_t picture;
    } cases[] = {
        {at(3, 1), 0.2f, 4},                           // the hint is right
        {at(2), 0.95f, 2},                             // the hint lies past the time
        {at(16, -5), 0.0f, 16}, {at(11, 1), 0.6f, 13}, // the undated picture is passed over
        {at(0, -100), 0.5f, 0},
    };
    for (const auto &c : cases) {
        const qsizetype mark = frames.size();
        player->seekToTime(c.time, c.hint);
        EXPECT_TRUE(showedOnly(mark, c.picture)) << "time of picture " << c.picture << ", hint " << c.hint;
        EXPECT_EQ(player->state(), VideoPlayer::Paused);
    }
    const qsizetype mark = frames.size();
    player->seekToTime(at(19, 1), 0.9f);
    player->seekToTime(QDateTime(), 0.5f);
    // This NaN hint still seeks and shows picture 5; it is the only frame counted here.
    player->seekToTime(at(5), std::nanf(""));
    EXPECT_EQ(since(mark).size(), 1) << "past the end and an invalid time show nothing";
}

// Runs the catch-up tests for each codec in the instantiation below, whose clips have a key frame
// every 25 pictures.
class CatchUpTest : public ReplayTest, public ::testing::WithParamInterface<Codec>
{};

TEST_P(CatchUpTest, SeekDecodesFromTheKeyFrameIntoCachesThatStepsBackReuse)
{
    receive(clipMessages(clip(GetParam(), 60, 25)));
    player->pause();
    qsizetype mark = frames.size();
    // With key frames at 0, 25 and 50, reaching 30 decodes from 25. Pictures 25 to 29 are kept as
    // caches and 30 is shown.
    player->seekToIndex(30);
    EXPECT_TRUE(showedOnly(mark, 30));
    EXPECT_EQ(cachedIndexes(), range(25, 29));
    expectCachesMatch();

    for (int picture : {29, 28}) {
        mark = frames.size();
        player->previousFrame();
        ASSERT_TRUE(showedOnly(mark, size_t(picture)));
        // Equal data pointers show that the frame shares the cache's buffer instead of holding a
        // fresh decode.
        EXPECT_EQ(frames.last().pixels.constData(), player->playbackList()[picture].decoded.constData())
            << "picture " << picture << " comes from its cache";
        EXPECT_FLOAT_EQ(frames.last().position, picture / 59.0f);
    }
    EXPECT_EQ(cachedIndexes(), range(25, 29));

    mark = frames.size();
    // Index 20 lies before the last key frame decoded, so decoding restarts at 0. Its caches 0 to
    // 19 take the place of 25 to 29.
    player->seekToIndex(20);
    EXPECT_TRUE(showedOnly(mark, 20));
    EXPECT_EQ(cachedIndexes(), range(0, 19));
    for (int picture = 21; picture <= 23; ++picture) {
        mark = frames.size();
        player->nextFrame();
        EXPECT_TRUE(showedOnly(mark, size_t(picture))) << "the decoder goes on without catching up";
    }
    EXPECT_EQ(cachedIndexes(), range(0, 19));
    expectCachesMatch();
}

TEST_P(CatchUpTest, EveryReplayedPictureIsTheStraightDecodeAcrossLiveAndPauseCycles)
{
    const std::vector<MsgPtr> stream = clipMessages(clip(GetParam(), 80, 25));
    messages.clear();
    for (const MsgPtr &msg : stream) {
        // Adds a reference before wrapping each message a second time, so messages holds its own
        // reference to the same messages that stream holds.
        PXRMsgAddRef(msg.get());
        messages.emplace_back(msg.get());
    }
    pictures = straightDecode(messages);
    // Each step: live pictures received, then what the operator does and the picture shown.
    const struct {
        size_t receivedUpTo;
        std::function<void(VideoPlayer &)> action;
        int picture; // -1: nothing is shown
    } steps[] = {
        {30,
         [](VideoPlayer &p) {
             p.pause();
             p.seekToIndex(10);
         },
         10},
        {30, [](VideoPlayer &p) { p.nextFrame(); }, 11},
        {30, [](VideoPlayer &p) { p.goLive(); }, -1},
        {40,
         [](VideoPlayer &p) {
             // That later live picture means the decoder cannot carry on to 12, so it must restart
             // from the key frame at 0.
             p.pause();
             p.seekToIndex(12);
         },
         12}, // the decoder last held live picture 39
        {40, [](VideoPlayer &p) { p.seekToIndex(27); }, 27},
        {40, [](VideoPlayer &p) { p.previousFrame(); }, 26},
        {40, [](VideoPlayer &p) { p.nextFrame(); }, 27},
        {40, [](VideoPlayer &p) { p.goLive(); }, -1},
        {60,
         [](VideoPlayer &p) {
             p.pause();
             // With 60 pictures in this snapshot, the later seek to 0.5 gives 0.5 × 60 = 30, which
             // is the picture expected.
             p.seekToIndex(28);
         },
         28},
        {60, [](VideoPlayer &p) { p.seek(0.5f); }, 30},
        {60, [](VideoPlayer &p) { p.nextFrame(); }, 31},
        {60, [](VideoPlayer &p) { p.goLive(); }, -1},
        {80, [](VideoPlayer &p) { p.pause(); }, -1},
        {80, [](VideoPlayer &p) { p.seekToIndex(32); }, 32},
        {80, [](VideoPlayer &p) { p.seekToTime(QDateTime::fromMSecsSinceEpoch(BaseDate + 55 * PictureGapMs), 0.7f); },
         55},
        {80, [](VideoPlayer &p) { p.previousFrame(); }, 54},
    };
    size_t received = 0;
    for (const auto &step : steps) {
        // Delivers the messages received since the previous step; while paused they only fill the
        // live buffer.
        feed(messages, received, step.receivedUpTo);
        received = step.receivedUpTo;
        const qsizetype mark = frames.size();
        step.action(*player);
        if (step.picture < 0)
            EXPECT_TRUE(since(mark).isEmpty());
        else
            EXPECT_TRUE(showedOnly(mark, size_t(step.picture)));
    }
}

INSTANTIATE_TEST_SUITE_P(KeyFramesEvery25, CatchUpTest, ::testing::Values(Codec::H264, Codec::Mpeg1),
                         [](const ::testing::TestParamInfo<Codec> &info) {
                             return std::string(testclips::CodecName(info.param));
                         });

TEST_F(ReplayTest, CatchUpKeepsOnlyTheNewestPicturesWithinTheBudget)
{
    receive(clipMessages(clip(Codec::H264, 60, 25)));
    const qint64 pictureBytes = pictures[0].pixels.size();
    // The budget is counted in bytes, here three decoded pictures' worth.
    player->setCacheBudget(3 * pictureBytes);
    player->pause();
    qsizetype mark = frames.size();
    // Reaching 49 decodes 25 to 48, which is 24 pictures, and only the newest three fit the
    // budget.
    player->seekToIndex(49);
    EXPECT_TRUE(showedOnly(mark, 49));
    EXPECT_EQ(cachedIndexes(), range(46, 48)) << "24 pictures decoded, 3 kept";
    expectCachesMatch();

    mark = frames.size();
    player->previousFrame();
    EXPECT_TRUE(showedOnly(mark, 48));
    mark = frames.size();
    player->seekToIndex(30);
    EXPECT_TRUE(showedOnly(mark, 30)) << "a picture no longer cached is decoded again";
    // The new catch-up from 25 leaves only 27 to 29; the caches from 46 to 48 are gone.
    EXPECT_EQ(cachedIndexes(), range(27, 29));

    // Half a picture's bytes is too little to hold any cached picture.
    player->setCacheBudget(pictureBytes / 2);
    mark = frames.size();
    player->seekToIndex(40);
    EXPECT_TRUE(showedOnly(mark, 40));
    EXPECT_TRUE(cachedIndexes().empty()) << "a budget below one picture keeps none";
}

TEST_F(ReplayTest, CachedPictureKeepsItsOwnSizeAfterTheStreamChangesSize)
{
    std::vector<MsgPtr> stream = clipMessages(clip(Codec::H264, 30, 25, 160, 120));
    // Ten larger pictures follow on at 320x240, dated to carry on the smaller clip.
    for (MsgPtr &msg : clipMessages(clip(Codec::H264, 10, 25, 320, 240), BaseDate + 30 * PictureGapMs))
        stream.push_back(std::move(msg));
    receive(std::move(stream));
    ASSERT_EQ(pictures[30].width, 320);
    player->pause();
    qsizetype mark = frames.size();
    // The catch-up from the key frame at 25 caches 25 to 28 at 160x120.
    player->seekToIndex(29);
    EXPECT_TRUE(showedOnly(mark, 29));
    for (int picture : {30, 31}) {
        mark = frames.size();
        player->nextFrame();
        EXPECT_TRUE(showedOnly(mark, size_t(picture)));
    }
    mark = frames.size();
    player->seekToIndex(27);
    EXPECT_TRUE(showedOnly(mark, 27)) << "the cached small picture, at its own size";
    EXPECT_EQ(frames.last().width, 160);
}

TEST_F(ReplayTest, UndecodableReplayedPictureIsNotSignalledButBecomesCurrent)
{
    auto stream = clipMessages(clip(Codec::Mjpeg, 5, 1));
    VideoFields noCodec;
    noCodec.codec = std::nullopt;
    noCodec.date = BaseDate + 2 * PictureGapMs;
    stream[2] = videoMessage(noCodec, clip(Codec::Mjpeg, 5, 1).packets[2].data);
    receive(std::move(stream));
    player->pause();
    const AssertRecorder asserts;
    const qsizetype mark = frames.size();
    // No frame is sent and the assertion report is made, yet the current time moves to picture 2.
    player->seekToIndex(2);
    EXPECT_TRUE(since(mark).isEmpty());
    EXPECT_EQ(player->currentTime().toMSecsSinceEpoch(), BaseDate + 2 * PictureGapMs);
    EXPECT_EQ(AssertRecorder::reports, QStringList{"FALSE in VideoPlayer::decompressData"});
    player->previousFrame();
    // The step back is taken from picture 2, so it lands on picture 1.
    EXPECT_TRUE(showedOnly(mark, 1));
}
