// Pictures scaled down to a box while converted, the converter built once per size, and the
// full-size picture still to be had from a reference that outlives the decoder.
#include "PXRPTool_Internal.h"
#include "TestClips.h"
#include "ToolTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using testclips::Clip;
using testclips::Codec;

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
constexpr int PICTURES = 6;

// A box size, and the picture size expected once a 320x240 picture is fitted into it.
struct BoxCase {
    int boxWidth, boxHeight;
    int width, height; // of the pictures handed out
};

// Height is the width times 3/4, rounded down: 136 gives 102, 137 gives 102.75, so 102, and 100
// gives 75. When that height does not fit the box, the width is cut to fit the height instead. A
// box of 0 or one larger than the picture leaves the picture at its own size.
const BoxCase BOX_CASES[] = {
    {0, 0, WIDTH, HEIGHT},     // no box: their own size
    {136, 103, 136, 102},      // wider than the picture: as high as fits
    {100, 200, 100, 75},       // higher: as wide as the box
    {137, 103, 137, 102},      // odd sizes
    {640, 480, WIDTH, HEIGHT}, // never enlarged
    {WIDTH, HEIGHT, WIDTH, HEIGHT},
};

// The source picture scaled to that size by taking the nearest pixel.
std::vector<uint8_t> NearestScaled(const std::vector<uint8_t> &source, int width, int height)
{
    // Four bytes per pixel, matching the BGRA output the decoders are created with.
    std::vector<uint8_t> scaled(size_t(width) * height * 4);
    // Integer division picks the source pixel. For a width of 136, x=135 reads source column
    // 135*320/136 = 317.
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            std::copy_n(&source[(size_t(y * HEIGHT / height) * WIDTH + size_t(x * WIDTH / width)) * 4], 4,
                        &scaled[(size_t(y) * width + x) * 4]);
    return scaled;
}

class OutputBox : public ::testing::TestWithParam<Codec>
{};

TEST_P(OutputBox, PicturesFitTheBoxAndTheConverterIsBuiltOncePerSize)
{
    // Each box gets its own decoder, so the converter count below covers only the pictures decoded
    // at that size.
    const Clip clip = testclips::MakeClip({GetParam(), WIDTH, HEIGHT, PICTURES, 3});
    for (const BoxCase &c : BOX_CASES) {
        SCOPED_TRACE(std::to_string(c.boxWidth) + "x" + std::to_string(c.boxHeight));
        PXRPToolDecoder *decoder = PXRPToolDecoderCreate(AV_PIX_FMT_BGRA);
        PXRPToolDecoderSetOutputBox(decoder, c.boxWidth, c.boxHeight);
        const size_t size = size_t(c.width) * c.height * 4;
        for (size_t i = 0; i < clip.packets.size(); i++) {
            // 256 bytes past the picture are filled with 0xA5. They must still hold it after
            // decoding, which shows the decoder writes no more than the scaled picture.
            std::vector<uint8_t> buffer(size + 256, 0xA5);
            // The buffer size offered is exactly the scaled picture's size, so a decoder that
            // writes a full-size picture would be refused or caught.
            int bufferSize = int(size);
            int width = 0;
            int height = 0;
            tooltest::MsgPtr msg = tooltest::VideoMessage(testclips::CodecName(GetParam()), clip.packets[i].data);
            ASSERT_EQ(PXRPToolDecoderDecodeMsg(decoder, msg.get(), buffer.data(), &bufferSize, &width, &height, nullptr,
                                               nullptr),
                      PXRPTOOL_OK)
                << i;
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
            EXPECT_TRUE(std::all_of(buffer.begin() + long(size), buffer.end(), [](uint8_t b) { return b == 0xA5; }));
            // Lossy coding and the decoder's own scaler make an exact match impossible, so the
            // mean difference only has to stay below the tolerance.
            const std::vector<uint8_t> expected =
                NearestScaled(testclips::SourcePicture(WIDTH, HEIGHT, int(i)), c.width, c.height);
            EXPECT_LT(testclips::MeanDifference(buffer.data(), expected.data(), c.width, c.height),
                      testclips::MATCH_TOLERANCE)
                << i;
        }
        // Six pictures at one size must build the converter only once.
        EXPECT_EQ(decoder->sScaler.iBuilds, 1);
        PXRPToolDecoderDestroy(decoder);
    }
}

TEST_P(OutputBox, PictureReferenceGivesTheFullSizePictureAfterTheDecoderIsGone)
{
    const Clip clip = testclips::MakeClip({GetParam(), WIDTH, HEIGHT, 2, 2});
    PXRPToolDecoder *decoder = PXRPToolDecoderCreate(AV_PIX_FMT_BGRA);
    // The converted output is 80x60, while the reference below must still give the full 320x240
    // picture.
    PXRPToolDecoderSetOutputBox(decoder, 80, 60);
    EXPECT_EQ(PXRPToolDecoderPicture(decoder), nullptr) << "nothing decoded yet";
    std::vector<uint8_t> small(80 * 60 * 4);
    int bufferSize = int(small.size());
    tooltest::MsgPtr first = tooltest::VideoMessage(testclips::CodecName(GetParam()), clip.packets[0].data);
    ASSERT_EQ(
        PXRPToolDecoderDecodeMsg(decoder, first.get(), small.data(), &bufferSize, nullptr, nullptr, nullptr, nullptr),
        PXRPTOOL_OK);
    // The reference is taken after the first picture. The second decode and the decoder's
    // destruction must leave it holding that first picture, which is compared with source picture
    // 0.
    PXRPToolPicture *picture = PXRPToolDecoderPicture(decoder);
    ASSERT_NE(picture, nullptr);
    tooltest::MsgPtr second = tooltest::VideoMessage(testclips::CodecName(GetParam()), clip.packets[1].data);
    EXPECT_EQ(
        PXRPToolDecoderDecodeMsg(decoder, second.get(), small.data(), &bufferSize, nullptr, nullptr, nullptr, nullptr),
        PXRPTOOL_OK);
    PXRPToolDecoderDestroy(decoder);

    int width = 0;
    int height = 0;
    PXRPToolPictureSize(picture, &width, &height);
    EXPECT_EQ(width, WIDTH);
    EXPECT_EQ(height, HEIGHT);
    std::vector<uint8_t> full(size_t(WIDTH) * HEIGHT * 4);
    // A buffer one byte short of 320*240*4 is refused with PXRPTOOL_ERR_TOO_SMALL.
    EXPECT_EQ(PXRPToolPictureConvert(picture, full.data(), int(full.size()) - 1, AV_PIX_FMT_BGRA),
              PXRPTOOL_ERR_TOO_SMALL);
    ASSERT_EQ(PXRPToolPictureConvert(picture, full.data(), int(full.size()), AV_PIX_FMT_BGRA), PXRPTOOL_OK);
    const std::vector<uint8_t> source = testclips::SourcePicture(WIDTH, HEIGHT, 0);
    EXPECT_LT(testclips::MeanDifference(full.data(), source.data(), WIDTH, HEIGHT), testclips::MATCH_TOLERANCE);
    // Releases the reference that PXRPToolDecoderPicture handed out. No decoder is left by then.
    PXRPToolPictureRelease(picture);
}

INSTANTIATE_TEST_SUITE_P(Codecs, OutputBox, ::testing::Values(Codec::Mjpeg, Codec::H264),
                         [](const auto &info) { return info.param == Codec::H264 ? "h264" : "mjpeg"; });

TEST(FitSize, KeepsTheRatioInsideTheBox)
{
    // Sizes are rounded down: 544*3/4 = 408, and with a height of 412 the width is 412*4/3 =
    // 549.33, so 549. A zero box dimension or a zero ratio gives 0x0. A 1x1 box at 16/9 gives 1x0,
    // since 9/16 rounds down to zero.
    const struct {
        double ratio;
        int boxWidth, boxHeight, width, height;
    } cases[] = {
        {4.0 / 3, 544, 412, 544, 408}, {4.0 / 3, 928, 412, 549, 412}, {1.25, 0, 412, 0, 0},
        {0, 544, 412, 0, 0},           {16.0 / 9, 1, 1, 1, 0},
    };
    for (const auto &c : cases) {
        int width = -1;
        int height = -1;
        PXRPToolFitSize(c.ratio, c.boxWidth, c.boxHeight, &width, &height);
        EXPECT_EQ(width, c.width) << c.ratio << " " << c.boxWidth << "x" << c.boxHeight;
        EXPECT_EQ(height, c.height) << c.ratio << " " << c.boxWidth << "x" << c.boxHeight;
    }
}

} // namespace
