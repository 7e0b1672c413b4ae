// The H.264 key-frame test: byte tables of NAL unit sequences with three- and four-byte start
// codes, and every picture of an x264 clip, whose slices follow three-byte codes.
#include "PXRPrivateToolBox.h"
#include "TestClips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// expected is 1 for a key frame and 0 otherwise. label names the case both in gtest's output and
// in its printed parameter.
struct KeyFrameCase {
    const char *label;
    std::vector<uint8_t> data;
    int expected;
};

void PrintTo(const KeyFrameCase &c, std::ostream *os)
{
    *os << c.label;
}

class H264KeyFrame : public ::testing::TestWithParam<KeyFrameCase>
{};

// Each stream is passed whole, with its size narrowed to uint32_t.
TEST_P(H264KeyFrame, AnswersWhetherAnIdrSliceComesFirst)
{
    const KeyFrameCase &c = GetParam();
    EXPECT_EQ(PXRPToolIsH264KeyFrame(c.data.data(), static_cast<uint32_t>(c.data.size())), c.expected);
}

// A stream is a key frame only when an IDR slice comes before any other slice or partition:
// SliceType1ThenIdr and PartitionFirst give 0. Streams of four bytes or fewer, and parameter sets
// with no slice, also give 0.
INSTANTIATE_TEST_SUITE_P(
    Streams, H264KeyFrame,
    ::testing::Values(
        KeyFrameCase{"IdrAlone", {0, 0, 0, 1, 0x65, 0x88, 0x84}, 1},
        KeyFrameCase{"IdrWithOtherReferenceBits", {0, 0, 0, 1, 0x25, 0x88, 0x84}, 1},
        KeyFrameCase{"ParameterSetsThenIdr",
                     {0, 0, 0, 1, 0x67, 0x42, 0x00, 0x1E, 0, 0, 0, 1, 0x68, 0xCE, 0, 0, 0, 1, 0x65, 0x88},
                     1},
        KeyFrameCase{"ParameterSetsThenIdrAfterShortCode",
                     {0, 0, 0, 1, 0x67, 0x42, 0x00, 0x1E, 0, 0, 0, 1, 0x68, 0xCE, 0, 0, 1, 0x65, 0x88},
                     1},
        KeyFrameCase{"SeiThenIdrAfterShortCode", {0, 0, 0, 1, 0x06, 0x05, 0x11, 0x80, 0, 0, 1, 0x65, 0x88}, 1},
        KeyFrameCase{"ShortCodesOnly", {0, 0, 1, 0x67, 0x42, 0x00, 0, 0, 1, 0x65, 0x88}, 1},
        KeyFrameCase{"SliceType1ThenIdr", {0, 0, 0, 1, 0x41, 0x9A, 0x02, 0, 0, 0, 1, 0x65, 0x88}, 0},
        KeyFrameCase{
            "ParameterSetThenSliceType1ThenIdr", {0, 0, 0, 1, 0x67, 0x42, 0, 0, 1, 0x41, 0x9A, 0, 0, 1, 0x65, 0x88}, 0},
        KeyFrameCase{"PartitionFirst", {0, 0, 0, 1, 0x22, 0x11, 0, 0, 0, 1, 0x65, 0x88}, 0},
        KeyFrameCase{"ParameterSetsOnly", {0, 0, 0, 1, 0x67, 0x42, 0x00, 0x1E, 0, 0, 0, 1, 0x68, 0xCE}, 0},
        KeyFrameCase{"StartCodeAtTheEnd", {0, 0, 0, 1, 0x67, 0x42, 0x00, 0, 0, 1}, 0},
        KeyFrameCase{"FourBytes", {0, 0, 0, 1}, 0}, KeyFrameCase{"FourBytesWithIdrType", {0, 0, 1, 0x65}, 0},
        KeyFrameCase{"Empty", {}, 0}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(H264KeyFrameInput, NullDataIsNoKeyFrame)
{
    // A null pointer gives 0 even with a nonzero length.
    EXPECT_EQ(PXRPToolIsH264KeyFrame(nullptr, 100), 0);
}

// Offset of an IDR slice that follows a three-byte start code, or -1.
long ShortCodedIdr(const std::vector<uint8_t> &data)
{
    // Starting at 1 and requiring a nonzero byte before the zeros keeps the tail of a four-byte
    // code from being taken for a three-byte one. i+3 < size makes sure the header byte exists.
    // Its low five bits equal to 5 is the H.264 IDR type, and the offset returned is that of the
    // code's first zero.
    for (size_t i = 1; i + 3 < data.size(); i++)
        if (data[i - 1] != 0 && data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1 && (data[i + 3] & 0x1F) == 5)
            return static_cast<long>(i);
    return -1;
}

// The same stream with every three-byte start code made a four-byte one.
std::vector<uint8_t> WithLongCodes(const std::vector<uint8_t> &data)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < data.size(); i++) {
        // A three-byte code is one not preceded by a zero, or one at offset 0. One zero is pushed
        // before it, so x 00 00 01 y becomes x 00 00 00 01 y. Codes that are already four bytes
        // are copied unchanged.
        bool shortCode =
            i + 2 < data.size() && data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1 && (i == 0 || data[i - 1] != 0);
        if (shortCode)
            out.push_back(0);
        out.push_back(data[i]);
    }
    return out;
}

TEST(H264KeyFrameClip, EveryIdrPictureOfAnX264ClipIsAKeyFrame)
{
    // Twelve 320x240 H.264 pictures. The clip's own key flags give the expected answer for each
    // packet.
    testclips::Clip clip = testclips::MakeClip({testclips::Codec::H264, 320, 240, 12, 4});
    int keys = 0;
    for (size_t i = 0; i < clip.packets.size(); i++) {
        const std::vector<uint8_t> &data = clip.packets[i].data;
        keys += clip.packets[i].key;
        if (clip.packets[i].key) {
            // Without a three-byte code before the IDR slice of a key picture, the clip would not
            // exercise the short-code path this test is for.
            EXPECT_GE(ShortCodedIdr(data), 0) << "the clip shows no three-byte code before picture " << i;
        }
        EXPECT_EQ(PXRPToolIsH264KeyFrame(data.data(), static_cast<uint32_t>(data.size())), clip.packets[i].key ? 1 : 0)
            << "picture " << i;
        // The same pictures with every start code made four bytes long must give the same answers.
        std::vector<uint8_t> longCodes = WithLongCodes(data);
        EXPECT_EQ(PXRPToolIsH264KeyFrame(longCodes.data(), static_cast<uint32_t>(longCodes.size())),
                  clip.packets[i].key ? 1 : 0)
            << "picture " << i << " with four-byte codes";
    }
    // Guards against a clip whose key flags would make every picture, or none, a key frame.
    EXPECT_EQ(keys, 3);
}

} // namespace
