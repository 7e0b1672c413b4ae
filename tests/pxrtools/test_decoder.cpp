// The frame decoder: clips of every codec decode to their sources, each result code, the
// picture kept after a size query or a too-small buffer, codec switches and bad input.
#include "PXRPrivateToolBox.h"
#include "SA_Log.h"
#include "TestClips.h"
#include "ToolTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

extern "C" {
#include <libavutil/pixfmt.h>
}

using testclips::Clip;
using testclips::ClipSpec;
using testclips::Codec;
using tooltest::MsgPtr;
using tooltest::VideoMessage;

namespace {

// These bytes follow the picture area. A changed byte means the decoder wrote past the size it was
// given.
constexpr size_t PICTURE_GUARD_SIZE = 256;
constexpr uint8_t PICTURE_GUARD_BYTE = 0xA5;

struct DecoderDeleter {
    void operator()(PXRPToolDecoder *decoder) const { PXRPToolDecoderDestroy(decoder); }
};
using DecoderPtr = std::unique_ptr<PXRPToolDecoder, DecoderDeleter>;

DecoderPtr NewDecoder()
{
    // Every decoder here converts to BGRA, so one picture takes width*height*4 bytes.
    return DecoderPtr(PXRPToolDecoderCreate(AV_PIX_FMT_BGRA));
}

// A picture buffer of exactly the size given to the decoder, followed by a guard area.
class GuardedBuffer
{
public:
    // The default size 0 makes the first DecodeLikePlayer call receive PXRPTOOL_ERR_TOO_SMALL
    // along with the size it needs.
    explicit GuardedBuffer(int size = 0) { resize(size); }
    void resize(int size)
    {
        size_ = size;
        // assign refills every byte, so after a resize the picture area holds guard bytes rather
        // than the previous picture.
        bytes_.assign(static_cast<size_t>(size) + PICTURE_GUARD_SIZE, PICTURE_GUARD_BYTE);
    }
    uint8_t *data() { return bytes_.data(); }
    int size() const { return size_; }
    std::vector<uint8_t> picture() const { return {bytes_.begin(), bytes_.begin() + size_}; }
    bool guardIntact() const
    {
        return std::all_of(bytes_.begin() + size_, bytes_.end(), [](uint8_t b) { return b == PICTURE_GUARD_BYTE; });
    }

private:
    std::vector<uint8_t> bytes_;
    int size_ = 0;
};

struct Outputs {
    // -1 marks an output the decoder never set.
    int width = -1, height = -1, format = -1, key = -1;
};

int DecodeInto(PXRPToolDecoder *decoder, PXRMsg *msg, uint8_t *buffer, int *size, Outputs *out = nullptr)
{
    Outputs ignored;
    // Without an Outputs from the caller, a local one absorbs the values, so the decoder always
    // receives non-null output pointers.
    Outputs &o = out ? *out : ignored;
    return PXRPToolDecoderDecodeMsg(decoder, msg, buffer, size, &o.width, &o.height, &o.format, &o.key);
}

// Decodes as the video player does: into the buffer it has, grown to the size asked on -53.
int DecodeLikePlayer(PXRPToolDecoder *decoder, PXRMsg *msg, GuardedBuffer &buffer, Outputs *out = nullptr)
{
    int size = buffer.size();
    int result = DecodeInto(decoder, msg, buffer.data(), &size, out);
    // On PXRPTOOL_ERR_TOO_SMALL, size already holds the byte count the decoder needs. The same
    // message is then given again, which relies on the decoder keeping the picture it refused;
    // DecoderRetry checks that.
    if (result == PXRPTOOL_ERR_TOO_SMALL) {
        buffer.resize(size);
        result = DecodeInto(decoder, msg, buffer.data(), &size, out);
    }
    return result;
}

MsgPtr PacketMessage(const Clip &clip, size_t index)
{
    return VideoMessage(testclips::CodecName(clip.spec.codec), clip.packets.at(index).data);
}

// The clip decoded straight through, one buffer per picture.
std::vector<std::vector<uint8_t>> StraightDecode(const Clip &clip)
{
    // A decoder of its own keeps this reference independent of whatever decoder the test is using.
    DecoderPtr decoder = NewDecoder();
    std::vector<std::vector<uint8_t>> pictures;
    GuardedBuffer buffer;
    for (size_t i = 0; i < clip.packets.size(); i++) {
        EXPECT_EQ(DecodeLikePlayer(decoder.get(), PacketMessage(clip, i).get(), buffer), PXRPTOOL_OK) << i;
        // The buffer is reused for every picture, so each picture is copied out before the next
        // decode.
        pictures.push_back(buffer.picture());
    }
    return pictures;
}

void ExpectMatchesSource(const std::vector<uint8_t> &picture, const ClipSpec &spec, int index)
{
    // The size is checked first. ASSERT only leaves this helper, so the calling test goes on with
    // its next picture.
    ASSERT_EQ(picture.size(), static_cast<size_t>(spec.width) * spec.height * 4);
    std::vector<uint8_t> source = testclips::SourcePicture(spec.width, spec.height, index);
    EXPECT_LT(testclips::MeanDifference(picture.data(), source.data(), spec.width, spec.height),
              testclips::MATCH_TOLERANCE)
        << "picture " << index;
}

std::string SpecName(const ClipSpec &spec)
{
    return std::string(testclips::CodecName(spec.codec)) + "_" + std::to_string(spec.width) + "x" +
           std::to_string(spec.height);
}

// ---- every codec, at widths the vector code handles whole and at widths it overruns ----

class ClipDecoding : public ::testing::TestWithParam<ClipSpec>
{};

TEST_P(ClipDecoding, PicturesMatchTheirSourcesAndNothingIsWrittenPastThem)
{
    const ClipSpec spec = GetParam();
    Clip clip = testclips::MakeClip(spec);
    DecoderPtr decoder = NewDecoder();
    GuardedBuffer buffer;
    for (size_t i = 0; i < clip.packets.size(); i++) {
        Outputs out;
        // ASSERT stops at the first failure, because every later picture of the clip depends on
        // the earlier ones.
        ASSERT_EQ(DecodeLikePlayer(decoder.get(), PacketMessage(clip, i).get(), buffer, &out), PXRPTOOL_OK) << i;
        EXPECT_EQ(out.width, spec.width);
        EXPECT_EQ(out.height, spec.height);
        EXPECT_EQ(out.format, AV_PIX_FMT_BGRA);
        // The decoder's key output is compared as a boolean with the clip's marker for that
        // packet.
        EXPECT_EQ(out.key != 0, clip.packets[i].key) << "picture " << i;
        EXPECT_TRUE(buffer.guardIntact()) << "written past the picture " << i;
        ExpectMatchesSource(buffer.picture(), spec, static_cast<int>(i));
    }
}

// A wrong picture would not pass for the right one within the tolerance.
TEST_P(ClipDecoding, NeighbouringSourcesLieBeyondTheTolerance)
{
    const ClipSpec spec = GetParam();
    // Only neighbouring pairs are compared. Requiring four times the tolerance keeps a picture
    // that is one position off well outside a match.
    for (int i = 0; i + 1 < spec.pictures; i++) {
        std::vector<uint8_t> a = testclips::SourcePicture(spec.width, spec.height, i);
        std::vector<uint8_t> b = testclips::SourcePicture(spec.width, spec.height, i + 1);
        EXPECT_GT(testclips::MeanDifference(a.data(), b.data(), spec.width, spec.height),
                  4 * testclips::MATCH_TOLERANCE);
    }
}

// Widths 320 and 352 are multiples of 16, while 810, 200 and 330 are not. The fourth field is the
// number of pictures in the clip.
INSTANTIATE_TEST_SUITE_P(
    Codecs, ClipDecoding,
    ::testing::Values(ClipSpec{Codec::Mjpeg, 320, 240, 6, 1}, ClipSpec{Codec::Mjpeg, 810, 456, 3, 1},
                      ClipSpec{Codec::Mpeg1, 352, 288, 8, 4}, ClipSpec{Codec::Mpeg1, 200, 120, 8, 4},
                      ClipSpec{Codec::H264, 320, 240, 8, 4}, ClipSpec{Codec::H264, 330, 186, 8, 4}),
    [](const auto &info) { return SpecName(info.param); });

// ---- size query, too-small buffers and their retries ----

TEST(DecoderSize, FirstPictureIntoAnEmptyBufferAsksForWidthTimesHeightTimesFour)
{
    const ClipSpec spec{Codec::H264, 320, 240, 1, 1};
    Clip clip = testclips::MakeClip(spec);
    // 320*240*4 = 307200 bytes.
    const int needed = spec.width * spec.height * 4;
    struct Case {
        const char *name;
        bool withBuffer;
        int size;
        int result;
    } cases[] = {
        {"size query", false, 0, PXRPTOOL_OK},
        {"empty buffer", true, 0, PXRPTOOL_ERR_TOO_SMALL},
        {"one byte short", true, needed - 1, PXRPTOOL_ERR_TOO_SMALL},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DecoderPtr decoder = NewDecoder();
        MsgPtr msg = PacketMessage(clip, 0);
        GuardedBuffer buffer(c.size);
        std::vector<uint8_t> before = buffer.picture();
        int size = c.size;
        // A null buffer is a size query and returns OK. A buffer of 0 bytes, or one byte short, is
        // refused. In all three cases size is set to the needed count.
        EXPECT_EQ(DecodeInto(decoder.get(), msg.get(), c.withBuffer ? buffer.data() : nullptr, &size), c.result);
        EXPECT_EQ(size, needed);
        // For the empty buffer the comparison covers no bytes; the one-byte-short case checks a
        // real area.
        EXPECT_EQ(buffer.picture(), before) << "a refused buffer stays untouched";
        buffer.resize(size);
        // The retry reuses the same message and the same decoder, so the picture kept from the
        // refused call is what gets written here.
        ASSERT_EQ(DecodeInto(decoder.get(), msg.get(), buffer.data(), &size), PXRPTOOL_OK);
        EXPECT_TRUE(buffer.guardIntact());
        ExpectMatchesSource(buffer.picture(), spec, 0);
    }
}

TEST(DecoderSize, LargerBufferKeepsItsSizeValue)
{
    const ClipSpec spec{Codec::Mjpeg, 64, 48, 1, 1};
    Clip clip = testclips::MakeClip(spec);
    DecoderPtr decoder = NewDecoder();
    // The buffer is twice the needed size. The size value stays at 2*64*48*4 = 24576 rather than
    // dropping to the 12288 bytes actually used.
    int size = spec.width * spec.height * 4 * 2;
    GuardedBuffer buffer(size);
    ASSERT_EQ(DecodeInto(decoder.get(), PacketMessage(clip, 0).get(), buffer.data(), &size), PXRPTOOL_OK);
    EXPECT_EQ(size, spec.width * spec.height * 4 * 2);
}

TEST(DecoderSize, NoBufferSizeGivesMinus52)
{
    const ClipSpec spec{Codec::Mjpeg, 64, 48, 1, 1};
    Clip clip = testclips::MakeClip(spec);
    DecoderPtr decoder = NewDecoder();
    std::vector<uint8_t> buffer(spec.width * spec.height * 4);
    // Without a size pointer the call fails even though the buffer is big enough. Null output
    // pointers are accepted.
    EXPECT_EQ(PXRPToolDecoderDecodeMsg(decoder.get(), PacketMessage(clip, 0).get(), buffer.data(), nullptr, nullptr,
                                       nullptr, nullptr, nullptr),
              PXRPTOOL_ERR_NO_SIZE);
}

// Each picture is first refused (size query, too small, no size) and then asked again with the
// right buffer: the result must be what a straight decode gives, so no picture may be decoded
// twice (a P-picture applied twice corrupts every picture up to the next key frame).
class DecoderRetry : public ::testing::TestWithParam<Codec>
{};

TEST_P(DecoderRetry, RetryAfterARefusalGivesTheStraightDecode)
{
    Clip clip = testclips::MakeClip({GetParam(), 176, 144, 10, 10});
    std::vector<std::vector<uint8_t>> straight = StraightDecode(clip);
    DecoderPtr decoder = NewDecoder();
    const int needed = 176 * 144 * 4;
    std::vector<uint8_t> small(16);
    GuardedBuffer buffer(needed);
    for (size_t i = 0; i < clip.packets.size(); i++) {
        MsgPtr msg = PacketMessage(clip, i);
        // With the null buffer in case 0, the 16 is ignored and the call is a plain size query.
        int size = 16;
        // i % 3 cycles through the three refusals: the size query, a 16-byte buffer, and no size
        // pointer. Each is followed by a retry at the full size.
        switch (i % 3) {
        case 0: EXPECT_EQ(DecodeInto(decoder.get(), msg.get(), nullptr, &size), PXRPTOOL_OK); break;
        case 1: EXPECT_EQ(DecodeInto(decoder.get(), msg.get(), small.data(), &size), PXRPTOOL_ERR_TOO_SMALL); break;
        default:
            EXPECT_EQ(PXRPToolDecoderDecodeMsg(decoder.get(), msg.get(), small.data(), nullptr, nullptr, nullptr,
                                               nullptr, nullptr),
                      PXRPTOOL_ERR_NO_SIZE);
        }
        size = needed;
        ASSERT_EQ(DecodeInto(decoder.get(), msg.get(), buffer.data(), &size), PXRPTOOL_OK) << i;
        // The retry must give exactly the straight decode's bytes, not merely something within
        // tolerance, so the refused call and its retry together feed the packet into the decoder
        // only once.
        EXPECT_EQ(buffer.picture(), straight[i]) << "picture " << i;
    }
}

// After a refusal the caller may move on; the next picture is then decoded, not the kept one.
TEST_P(DecoderRetry, NextPictureAfterARefusalIsDecoded)
{
    Clip clip = testclips::MakeClip({GetParam(), 176, 144, 4, 10});
    std::vector<std::vector<uint8_t>> straight = StraightDecode(clip);
    DecoderPtr decoder = NewDecoder();
    GuardedBuffer buffer;
    ASSERT_EQ(DecodeLikePlayer(decoder.get(), PacketMessage(clip, 0).get(), buffer), PXRPTOOL_OK);
    std::vector<uint8_t> small(16);
    int size = 16;
    // Packet 1 is refused and never retried.
    ASSERT_EQ(DecodeInto(decoder.get(), PacketMessage(clip, 1).get(), small.data(), &size), PXRPTOOL_ERR_TOO_SMALL);
    ASSERT_EQ(DecodeLikePlayer(decoder.get(), PacketMessage(clip, 2).get(), buffer), PXRPTOOL_OK);
    // The result must match straight[2], so refusing packet 1 leaves the decoder as a straight
    // decode would leave it, and the kept picture is dropped rather than returned.
    EXPECT_EQ(buffer.picture(), straight[2]);
}

INSTANTIATE_TEST_SUITE_P(Codecs, DecoderRetry, ::testing::Values(Codec::Mjpeg, Codec::Mpeg1, Codec::H264),
                         [](const auto &info) { return std::string(testclips::CodecName(info.param)); });

// ---- codec names ----

struct NameCase {
    const char *label;
    const char *codec; // null: no codec attribute
};

// With PrintTo, gtest shows the label instead of dumping the struct.
void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.label;
}

class UnknownCodec : public ::testing::TestWithParam<NameCase>
{};

TEST_P(UnknownCodec, EveryCallFailsUntilAMessageNamesAKnownCodec)
{
    Clip clip = testclips::MakeClip({Codec::Mjpeg, 64, 48, 1, 1});
    DecoderPtr decoder = NewDecoder();
    GuardedBuffer buffer;
    // The call is made twice, and both must fail, so an unknown codec is refused on every call and
    // not only the first.
    for (int call = 0; call < 2; call++)
        EXPECT_EQ(DecodeLikePlayer(decoder.get(), VideoMessage(GetParam().codec, clip.packets[0].data).get(), buffer),
                  PXRPTOOL_ERR_INVALID);
    // The same decoder then opens a known codec and decodes normally.
    ASSERT_EQ(DecodeLikePlayer(decoder.get(), PacketMessage(clip, 0).get(), buffer), PXRPTOOL_OK);
    ExpectMatchesSource(buffer.picture(), clip.spec, 0);
}

INSTANTIATE_TEST_SUITE_P(Names, UnknownCodec,
                         ::testing::Values(NameCase{"absent", nullptr}, NameCase{"empty", ""}, NameCase{"vp8", "vp8"},
                                           NameCase{"jpeg2000", "jpeg2000"}, NameCase{"mpeg4", "mpeg4"}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(DecoderCodecName, NamesMatchInAnyLetterCase)
{
    // The names are in capitals here, unlike the names PacketMessage uses.
    const std::pair<Codec, const char *> names[] = {
        {Codec::Mjpeg, "JPEG"}, {Codec::Mpeg1, "MPEG"}, {Codec::H264, "H264"}};
    for (const auto &[codec, name] : names) {
        SCOPED_TRACE(name);
        Clip clip = testclips::MakeClip({codec, 96, 64, 1, 1});
        DecoderPtr decoder = NewDecoder();
        GuardedBuffer buffer;
        ASSERT_EQ(DecodeLikePlayer(decoder.get(), VideoMessage(name, clip.packets[0].data).get(), buffer), PXRPTOOL_OK);
        ExpectMatchesSource(buffer.picture(), clip.spec, 0);
    }
}

// A sensor whose stream changes codec (and size) keeps its video, in each direction.
TEST(DecoderCodecSwitch, StreamThatChangesCodecKeepsDecoding)
{
    // The stream switches codec and size at each step: MJPEG, then H264, then MPEG1, then MJPEG
    // again.
    const Clip clips[] = {
        testclips::MakeClip({Codec::Mjpeg, 320, 240, 3, 1}), testclips::MakeClip({Codec::H264, 352, 288, 3, 3}),
        testclips::MakeClip({Codec::Mpeg1, 160, 120, 3, 3}), testclips::MakeClip({Codec::Mjpeg, 96, 64, 3, 1})};
    DecoderPtr decoder = NewDecoder();
    GuardedBuffer buffer;
    for (const Clip &clip : clips) {
        SCOPED_TRACE(SpecName(clip.spec));
        for (size_t i = 0; i < clip.packets.size(); i++) {
            Outputs out;
            // The buffer only grows, and only on a too-small refusal, so after a larger clip it
            // can exceed the current picture.
            ASSERT_EQ(DecodeLikePlayer(decoder.get(), PacketMessage(clip, i).get(), buffer, &out), PXRPTOOL_OK);
            ASSERT_EQ(out.width, clip.spec.width);
            std::vector<uint8_t> picture = buffer.picture();
            // The copy is trimmed to the size the decoder reported, because picture() covers the
            // whole, possibly larger, buffer.
            picture.resize(static_cast<size_t>(out.width) * out.height * 4);
            ExpectMatchesSource(picture, clip.spec, static_cast<int>(i));
        }
    }
}

// ---- bad input ----

TEST(DecoderInput, EmptyOrMissingInputIsRefused)
{
    Clip clip = testclips::MakeClip({Codec::H264, 64, 48, 1, 1});
    DecoderPtr decoder = NewDecoder();
    GuardedBuffer buffer(64 * 48 * 4);
    int size = buffer.size();
    // Before any message opened it, the decoder has no codec to decode with.
    EXPECT_EQ(PXRPToolDecoderDecode(decoder.get(), clip.packets[0].data.data(),
                                    static_cast<int>(clip.packets[0].data.size()), buffer.data(), &size, nullptr,
                                    nullptr, nullptr, nullptr),
              PXRPTOOL_ERR_INVALID);
    // The refused inputs, in order: a null message, empty data, a video root with no data child, a
    // zero length, a null pointer with length 10, and a null decoder.
    EXPECT_EQ(DecodeInto(decoder.get(), nullptr, buffer.data(), &size), PXRPTOOL_ERR_INVALID);
    EXPECT_EQ(DecodeInto(decoder.get(), VideoMessage("h264", {}).get(), buffer.data(), &size), PXRPTOOL_ERR_INVALID);
    MsgPtr noData = tooltest::Message("video", {{"codec", "h264"}});
    EXPECT_EQ(DecodeInto(decoder.get(), noData.get(), buffer.data(), &size), PXRPTOOL_ERR_INVALID);
    EXPECT_EQ(PXRPToolDecoderDecode(decoder.get(), clip.packets[0].data.data(), 0, buffer.data(), &size, nullptr,
                                    nullptr, nullptr, nullptr),
              PXRPTOOL_ERR_INVALID);
    EXPECT_EQ(
        PXRPToolDecoderDecode(decoder.get(), nullptr, 10, buffer.data(), &size, nullptr, nullptr, nullptr, nullptr),
        PXRPTOOL_ERR_INVALID);
    EXPECT_EQ(DecodeInto(nullptr, PacketMessage(clip, 0).get(), buffer.data(), &size), PXRPTOOL_ERR_INVALID);
    // The opened decoder still decodes a real picture.
    ASSERT_EQ(DecodeLikePlayer(decoder.get(), PacketMessage(clip, 0).get(), buffer), PXRPTOOL_OK);
    ExpectMatchesSource(buffer.picture(), clip.spec, 0);
}

struct NoPictureCase {
    const char *label;
    Codec codec;
    std::vector<uint8_t> data;
};

void PrintTo(const NoPictureCase &c, std::ostream *os)
{
    *os << c.label;
}

class DecoderNoPicture : public ::testing::TestWithParam<NoPictureCase>
{};

TEST_P(DecoderNoPicture, InputWithoutAPictureGivesMinus2AndLeavesTheBuffer)
{
    const NoPictureCase &c = GetParam();
    Clip clip = testclips::MakeClip({c.codec, 64, 48, 2, 2});
    DecoderPtr decoder = NewDecoder();
    GuardedBuffer buffer;
    // A real picture is decoded first, so the buffer holds known content for the comparison below.
    ASSERT_EQ(DecodeLikePlayer(decoder.get(), PacketMessage(clip, 0).get(), buffer), PXRPTOOL_OK);
    std::vector<uint8_t> before = buffer.picture();
    int size = buffer.size();
    EXPECT_EQ(
        DecodeInto(decoder.get(), VideoMessage(testclips::CodecName(c.codec), c.data).get(), buffer.data(), &size),
        PXRPTOOL_ERR_NO_PICTURE);
    // After PXRPTOOL_ERR_NO_PICTURE, the previous picture and the guard bytes must both be
    // unchanged.
    EXPECT_EQ(buffer.picture(), before);
    EXPECT_TRUE(buffer.guardIntact());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DecoderNoPicture,
    ::testing::Values(NoPictureCase{"h264_delimiter_only", Codec::H264, {0, 0, 0, 1, 0x09, 0xF0}},
                      NoPictureCase{"h264_noise", Codec::H264, {0, 0, 0, 1, 0x41, 0x13, 0x37, 0xC0, 0xDE, 0x00, 0x42}},
                      NoPictureCase{"jpeg_noise", Codec::Mjpeg, {0xFF, 0xD8, 0xFF, 0x00, 0x12, 0x34, 0xFF, 0xD9}},
                      NoPictureCase{"mpeg_noise", Codec::Mpeg1, {0x12, 0x34, 0x56, 0x78}}),
    [](const auto &info) { return std::string(info.param.label); });

// ---- FFmpeg's own messages ----

std::mutex g_logMutex;
// The log callback may run on the codec's threads while the test reads the list, so every access
// takes g_logMutex.
std::vector<std::string> g_logLines;

void RecordLogLine(const char *line)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_logLines.push_back(line);
}

// The decoder reads a message's picture in place, holding the message while libavcodec may still
// read it: at most until the next picture, and never past the decoder's end.
class DecoderHold : public ::testing::TestWithParam<Codec>
{};

TEST_P(DecoderHold, MessageIsReleasedByTheNextPictureAndByTheDecodersEnd)
{
    Clip clip = testclips::MakeClip({GetParam(), 64, 48, 2, 2});
    DecoderPtr decoder = NewDecoder();
    GuardedBuffer buffer;
    MsgPtr first = PacketMessage(clip, 0);
    MsgPtr second = PacketMessage(clip, 1);
    ASSERT_EQ(DecodeLikePlayer(decoder.get(), first.get(), buffer), PXRPTOOL_OK);
    ASSERT_EQ(DecodeLikePlayer(decoder.get(), second.get(), buffer), PXRPTOOL_OK);
    // The test reads a return of 1 from clearing read-only as meaning that nothing still holds the
    // message. The first message has to be free once the second has been decoded.
    EXPECT_EQ(PXRMsgSetReadOnly(first.get(), 0), 1) << "still held after the next picture";
    decoder.reset();
    // Destroying the decoder has to free the message it held last.
    EXPECT_EQ(PXRMsgSetReadOnly(second.get(), 0), 1) << "still held after the decoder's end";
}

INSTANTIATE_TEST_SUITE_P(Codecs, DecoderHold, ::testing::Values(Codec::Mjpeg, Codec::Mpeg1, Codec::H264),
                         [](const auto &info) { return std::string(testclips::CodecName(info.param)); });

TEST(DecoderLog, FFmpegMessagesGoToTheRuntimeLog)
{
    ASSERT_EQ(SA_Init(0, 0, -1), SA_OK);
    SA_SetLogFileEx(nullptr, 0);
    SA_SetLogCallback(RecordLogLine);
    Clip clip = testclips::MakeClip({Codec::Mjpeg, 64, 48, 1, 1});
    DecoderPtr decoder = NewDecoder();
    GuardedBuffer buffer;
    ASSERT_EQ(DecodeLikePlayer(decoder.get(), PacketMessage(clip, 0).get(), buffer), PXRPTOOL_OK);
    // The mark is taken after the good decode, so the check below only looks at lines produced by
    // the bad input. The lambda keeps the lock's scope short.
    size_t mark = [] {
        std::lock_guard<std::mutex> lock(g_logMutex);
        return g_logLines.size();
    }();
    // A truncated JPEG gives no picture and makes FFmpeg write to the log.
    EXPECT_EQ(DecodeLikePlayer(decoder.get(), VideoMessage("jpeg", {0xFF, 0xD8, 0xFF, 0x00, 0x12, 0x34}).get(), buffer),
              PXRPTOOL_ERR_NO_PICTURE);
    decoder.reset(); // the codec's threads have ended: every line is in
    // The callback is removed before SA_Release, so no later line reaches RecordLogLine.
    SA_SetLogCallback(nullptr);
    SA_Release();
    std::lock_guard<std::mutex> lock(g_logMutex);
    ASSERT_GT(g_logLines.size(), mark);
    // rfind with position 0 returns 0 only when the line starts with the prefix.
    EXPECT_EQ(g_logLines[mark].rfind("FFmpeg: ", 0), 0u) << g_logLines[mark];
}

} // namespace
