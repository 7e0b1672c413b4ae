// Test clips: source pictures drawn in BGRA, converted with libswscale and encoded with
// libavcodec's MJPEG, MPEG-1 and libx264 encoders.
#include "TestClips.h"

#include <cstdlib>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace testclips {

namespace {

// With a time base of 1/25, a pts of i stands for picture i.
constexpr int FRAME_RATE = 25;

// The libav free functions take the pointer's address; wrapping them lets every throw from Check
// release what was already made.
struct ContextDeleter {
    void operator()(AVCodecContext *p) const { avcodec_free_context(&p); }
};
struct FrameDeleter {
    void operator()(AVFrame *p) const { av_frame_free(&p); }
};
struct PacketDeleter {
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
struct ScalerDeleter {
    void operator()(SwsContext *p) const { sws_freeContext(p); }
};
using ContextPtr = std::unique_ptr<AVCodecContext, ContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using ScalerPtr = std::unique_ptr<SwsContext, ScalerDeleter>;

void Check(bool ok, const std::string &step)
{
    if (!ok)
        throw std::runtime_error("test clip: " + step + " failed");
}

struct Block {
    uint8_t b, g, r;
    int x, y, w, h;
};

// Writes B, G, R and opaque alpha for each pixel of the rectangle, in rows of width * 4 bytes;
// nothing clips, so callers keep the rectangle inside the picture.
void Fill(std::vector<uint8_t> &pixels, int width, const Block &block)
{
    for (int y = block.y; y < block.y + block.h; y++)
        for (int x = block.x; x < block.x + block.w; x++) {
            uint8_t *p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = block.b;
            p[1] = block.g;
            p[2] = block.r;
            p[3] = 255;
        }
}

// A well-mixed hash of a number (lowbias32).
uint32_t Mixed(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    return x ^ (x >> 16);
}

AVPixelFormat EncoderFormat(Codec codec)
{
    // libavcodec's MJPEG encoder takes full-range YUV, hence the J format; the other encoders take
    // YUV420P.
    return codec == Codec::Mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
}

// No B-pictures, so packets come back in picture order. H.264 is steered by bit rate, the other
// two by a fixed quantiser.
ContextPtr OpenEncoder(const ClipSpec &spec)
{
    const AVCodec *codec = spec.codec == Codec::H264    ? avcodec_find_encoder_by_name("libx264")
                           : spec.codec == Codec::Mpeg1 ? avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO)
                                                        : avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    Check(codec != nullptr, std::string("finding the encoder for ") + CodecName(spec.codec));
    ContextPtr context(avcodec_alloc_context3(codec));
    Check(context != nullptr, "allocating the encoder");
    context->width = spec.width;
    context->height = spec.height;
    context->pix_fmt = EncoderFormat(spec.codec);
    context->time_base = AVRational{1, FRAME_RATE};
    context->framerate = AVRational{FRAME_RATE, 1};
    context->gop_size = spec.gop;
    context->max_b_frames = 0;
    if (spec.codec == Codec::H264) {
        // preset and x264-params are libx264's own options, so they go on its private context.
        av_opt_set(context->priv_data, "preset", "veryfast", 0);
        context->bit_rate = spec.bitRate;
        // Key frames exactly every gop pictures, none added at scene changes.
        av_opt_set(context->priv_data, "x264-params", "scenecut=0", 0);
    } else {
        // MPEG-1 too: key frames exactly every gop pictures; the changing background would
        // otherwise count as a scene change at almost every picture.
        av_opt_set(context.get(), "sc_threshold", "1000000000", AV_OPT_SEARCH_CHILDREN);
        // The lambda is FF_QP2LAMBDA times the quantiser: the default 3 gives 354.
        context->flags |= AV_CODEC_FLAG_QSCALE;
        context->global_quality = FF_QP2LAMBDA * spec.quantiser;
    }
    Check(avcodec_open2(context.get(), codec, nullptr) == 0, std::string("opening the ") + codec->name + " encoder");
    return context;
}

// The source picture in the encoder's pixel format.
void Convert(SwsContext *scaler, const std::vector<uint8_t> &bgra, AVFrame *frame)
{
    const uint8_t *src[4] = {bgra.data(), nullptr, nullptr, nullptr};
    const int srcStride[4] = {frame->width * 4, 0, 0, 0};
    Check(av_frame_make_writable(frame) == 0, "making the frame writable");
    sws_scale(scaler, src, srcStride, 0, frame->height, frame->data, frame->linesize);
}

void Drain(AVCodecContext *context, AVPacket *packet, Clip &clip)
{
    // Takes packets until receive stops answering 0 (it wants input or has finished); the data is
    // copied because the packet is unreferenced and reused.
    while (avcodec_receive_packet(context, packet) == 0) {
        clip.packets.push_back(
            {std::vector<uint8_t>(packet->data, packet->data + packet->size), (packet->flags & AV_PKT_FLAG_KEY) != 0});
        av_packet_unref(packet);
    }
}

} // namespace

const char *CodecName(Codec codec)
{
    switch (codec) {
    case Codec::Mjpeg: return "jpeg";
    case Codec::Mpeg1: return "mpeg";
    case Codec::H264: return "h264";
    }
    // Reached only for a value outside the enum.
    return "";
}

std::vector<uint8_t> SourcePicture(int width, int height, int index)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // The background alone moves a picture far from its neighbours.
    int shade = 40 + (index * 53) % 150;
    Fill(pixels, width,
         {static_cast<uint8_t>(shade), static_cast<uint8_t>(230 - shade), static_cast<uint8_t>(90 + shade / 2), 0, 0,
          width, height});
    int redW = width / 4, redH = height / 4;
    int blueW = width / 5, blueH = height / 5;
    // The modulo keeps each block inside the picture: 320 wide, the red block (80 wide) starts at
    // 96 in picture 3, and the blue block (64 wide) moves left from 256 to 183.
    Fill(pixels, width, {40, 40, 220, (index * width / 10) % (width - redW), height / 8, redW, redH});
    Fill(pixels, width,
         {220, 60, 30, width - blueW - (index * width / 13) % (width - blueW), height / 2, blueW, blueH});
    return pixels;
}

std::vector<uint8_t> DetailedPicture(int width, int height, int index)
{
    std::vector<uint8_t> pixels = SourcePicture(width, height, index);
    // A fixed texture (hashed from the position) and a weaker one that moves with every picture.
    for (size_t i = 0; i < pixels.size(); i++) {
        uint32_t texture = Mixed(uint32_t(i));
        uint32_t noise = Mixed(uint32_t(i) ^ (uint32_t(index) << 24));
        int value = pixels[i] + int(texture >> 27) - 16 + int(noise >> 29) - 4;
        pixels[i] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    }
    return pixels;
}

Clip MakeClip(const ClipSpec &spec)
{
    Check(spec.width >= 16 && spec.height >= 16 && spec.pictures > 0 && spec.gop > 0, "checking the clip's size");
    ContextPtr context = OpenEncoder(spec);
    FramePtr frame(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    Check(frame && packet, "allocating the frame and packet");
    frame->format = context->pix_fmt;
    frame->width = spec.width;
    frame->height = spec.height;
    Check(av_frame_get_buffer(frame.get(), 0) == 0, "allocating the frame's pictures");
    ScalerPtr scaler(sws_getContext(spec.width, spec.height, AV_PIX_FMT_BGRA, spec.width, spec.height, context->pix_fmt,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr));
    Check(scaler != nullptr, "creating the converter");
    Clip clip{spec, {}};
    // Each picture is converted, stamped and sent, and the packets ready are taken at once; the
    // null frame then flushes the rest.
    for (int i = 0; i < spec.pictures; i++) {
        Convert(scaler.get(),
                spec.detailed ? DetailedPicture(spec.width, spec.height, i) : SourcePicture(spec.width, spec.height, i),
                frame.get());
        frame->pts = i;
        // With AV_CODEC_FLAG_QSCALE the encoder takes the quantiser from each frame's quality.
        frame->quality = context->global_quality;
        Check(avcodec_send_frame(context.get(), frame.get()) == 0, "encoding a picture");
        Drain(context.get(), packet.get(), clip);
    }
    Check(avcodec_send_frame(context.get(), nullptr) == 0, "flushing the encoder");
    Drain(context.get(), packet.get(), clip);
    // Any count other than one packet per picture throws.
    Check(clip.packets.size() == static_cast<size_t>(spec.pictures), "getting one packet per picture");
    return clip;
}

std::ostream &operator<<(std::ostream &os, const ClipSpec &spec)
{
    // Prints, for example, "mpeg 64x48, 3 pictures, gop 2, detailed"; the bit rate and quantiser
    // are left out.
    return os << spec.codec << ' ' << spec.width << 'x' << spec.height << ", " << spec.pictures << " pictures, gop "
              << spec.gop << (spec.detailed ? ", detailed" : "");
}

std::ostream &operator<<(std::ostream &os, Codec codec)
{
    return os << CodecName(codec);
}

double MeanDifference(const uint8_t *a, const uint8_t *b, int width, int height)
{
    // Bytes 0 to 2 of each 4-byte pixel, alpha skipped; the bytes become int, so the subtraction
    // cannot wrap. Two pixels each 6 off in every colour give 36 / 6 = 6.0, exactly
    // MATCH_TOLERANCE; no pixels give 0.
    size_t pixels = static_cast<size_t>(width) * height;
    uint64_t sum = 0;
    for (size_t i = 0; i < pixels; i++)
        for (int c = 0; c < 3; c++)
            sum += static_cast<uint64_t>(std::abs(a[i * 4 + c] - b[i * 4 + c]));
    return pixels ? static_cast<double>(sum) / (pixels * 3) : 0.0;
}

} // namespace testclips
