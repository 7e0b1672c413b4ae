// A live video message's road to the pixels of a 544 x 412 frame view (player, view, paint),
// beside libavcodec decoding the same picture and converting it to BGRA at full size with
// sws_scale. Both go through the whole clip on every round, one after the other, on 1280 x 960
// clips of each codec (a key picture and the pictures after it); the time is the road's per clip,
// "road_ms" and "reference_ms" per picture, "ratio" the road's time over the reference's;
// "cpu_ratio" the same with the processor time of the benchmark's thread, which a loaded machine
// does not stretch by taking the processor away.
#include "BgraScaler.h"
#include "OffscreenApp.h"
#include "PXR.h"
#include "TestClips.h"
#include "VideoFrame.h"
#include "VideoPlayer.h"
#include "WidgetImage.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <chrono>
#include <ctime>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int ClipWidth = 1280;
constexpr int ClipHeight = 960;
constexpr int ViewWidth = 544;
constexpr int ViewHeight = 412;
constexpr int FrameRate = 25;
constexpr int MjpegQuantiser = 4;
using Clock = std::chrono::steady_clock;

const testclips::Clip &BenchClip(testclips::Codec codec)
{
    // What a sensor streams: H.264 at about 3 Mbit/s, JPEG pictures of about 135 kB.
    static const testclips::Clip h264 =
        testclips::MakeClip({testclips::Codec::H264, ClipWidth, ClipHeight, 50, 50, true, 3000000});
    static const testclips::Clip mjpeg =
        testclips::MakeClip({testclips::Codec::Mjpeg, ClipWidth, ClipHeight, 25, 1, true, 0, MjpegQuantiser});
    return codec == testclips::Codec::H264 ? h264 : mjpeg;
}

// Read-only, as the sensor library hands messages over.
PXRMsg *VideoMessage(const testclips::Clip &clip, size_t index)
{
    PXRMsg *msg = PXRMsgCreate();
    PXRMsgElement *root = PXRMsgElementCreate("video");
    PXRMsgElementSetAttribute(root, "codec", testclips::CodecName(clip.spec.codec));
    PXRMsgElementSetAttribute(root, "cameraId", "0");
    PXRMsgElementSetAttribute(root, "date", "1700000000000");
    PXRMsgSetChild(msg, root);
    PXRMsgElement *data = PXRMsgElementCreate("data");
    const std::vector<uint8_t> &bytes = clip.packets[index].data;
    PXRMsgElementSetContentBinary(data, bytes.data(), uint32_t(bytes.size()));
    PXRMsgElementAddChild(root, data);
    PXRMsgSetReadOnly(msg, 1);
    return msg;
}

// libavcodec set up as the player's decoder is, then sws_scale to BGRA at full size.
struct Reference {
    AVCodecContext *context = nullptr;
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    SwsContext *scaler = nullptr;
    std::vector<uint8_t> pixels;

    explicit Reference(testclips::Codec codec) : pixels(size_t(ClipWidth) * ClipHeight * 4)
    {
        const AVCodec *decoder =
            avcodec_find_decoder(codec == testclips::Codec::H264 ? AV_CODEC_ID_H264 : AV_CODEC_ID_MJPEG);
        context = avcodec_alloc_context3(decoder);
        context->thread_count = 3;
        context->flags = AV_CODEC_FLAG_LOW_DELAY;
        avcodec_open2(context, decoder, nullptr);
    }
    ~Reference()
    {
        sws_freeContext(scaler);
        avcodec_free_context(&context);
        av_packet_free(&packet);
        av_frame_free(&frame);
    }
    bool decode(const std::vector<uint8_t> &data)
    {
        packet->data = const_cast<uint8_t *>(data.data());
        packet->size = int(data.size());
        avcodec_send_packet(context, packet);
        if (avcodec_receive_frame(context, frame) != 0)
            return false;
        if (!scaler)
            scaler = bench::FullRangeScaler(frame); // built once: the clip keeps its size and format
        uint8_t *target[4] = {pixels.data(), nullptr, nullptr, nullptr};
        int linesizes[4] = {frame->width * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, target, linesizes);
        return true;
    }
};

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The reference through the whole clip.
double TimeReference(benchmark::State &state, Reference &reference, const testclips::Clip &clip, double &cpuSeconds)
{
    const Clock::time_point start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    for (const testclips::Packet &packet : clip.packets)
        if (!reference.decode(packet.data))
            state.SkipWithError("the reference decoded no picture");
    cpuSeconds += ThreadCpuSeconds() - cpuStart;
    return SecondsSince(start);
}

void BM_VideoToView(benchmark::State &state, testclips::Codec codec)
{
    const testclips::Clip &clip = BenchClip(codec);
    std::vector<PXRMsg *> messages;
    for (size_t i = 0; i < clip.packets.size(); ++i)
        messages.push_back(VideoMessage(clip, i));
    VideoPlayer player;
    player.setCameraId(0);
    QDateTime received = QDateTime::currentDateTimeUtc();
    player.setClock([&received] { return received = received.addMSecs(40); });
    WidgetImage view;
    view.resize(ViewWidth, ViewHeight);
    QImage screen(ViewWidth, ViewHeight, QImage::Format_RGB32);
    QObject::connect(&player, &VideoPlayer::displayFrame, &view, [&](const VideoFrame &frame) {
        view.setFrame(frame, nullptr, nullptr);
        player.setDisplayBox(view.displayBox());
    });
    Reference reference(codec);
    double roadSeconds = 0;
    double paintSeconds = 0;
    double referenceSeconds = 0;
    double roadCpuSeconds = 0;
    double referenceCpuSeconds = 0;
    bool referenceFirst = false;
    for (auto _ : state) {
        // Each side goes through the whole clip on its own, so that neither meets the other's
        // pictures in the cache, nor has its own pushed out by the other's; they take turns first.
        if (referenceFirst)
            referenceSeconds += TimeReference(state, reference, clip, referenceCpuSeconds);
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuSeconds();
        for (PXRMsg *message : messages) {
            player.onVideoMessage(message);
            const Clock::time_point painting = Clock::now();
            view.render(&screen);
            paintSeconds += SecondsSince(painting);
        }
        roadCpuSeconds += ThreadCpuSeconds() - cpuStart;
        const double road = SecondsSince(start);
        state.SetIterationTime(road);
        roadSeconds += road;
        if (!referenceFirst)
            referenceSeconds += TimeReference(state, reference, clip, referenceCpuSeconds);
        referenceFirst = !referenceFirst;
    }
    if (view.image().size() != QSize(ClipWidth, ClipHeight))
        state.SkipWithError("the view holds no full-size picture");
    for (PXRMsg *msg : messages)
        PXRMsgDestroy(msg);
    const double pictures = double(state.iterations()) * double(messages.size());
    state.counters["road_ms"] = roadSeconds * 1000 / pictures;
    state.counters["reference_ms"] = referenceSeconds * 1000 / pictures;
    state.counters["paint_ms"] = paintSeconds * 1000 / pictures;
    size_t clipBytes = 0;
    for (const testclips::Packet &packet : clip.packets)
        clipBytes += packet.data.size();
    state.counters["clip_kB_per_picture"] = double(clipBytes) / 1000 / double(clip.packets.size());
    state.counters["clip_Mbit_s"] = double(clipBytes) * 8 * FrameRate / 1e6 / double(clip.packets.size());
    state.counters["ratio"] = referenceSeconds > 0 ? roadSeconds / referenceSeconds : 0;
    state.counters["cpu_ratio"] = referenceCpuSeconds > 0 ? roadCpuSeconds / referenceCpuSeconds : 0;
}

} // namespace

BENCHMARK_CAPTURE(BM_VideoToView, h264_1280x960, testclips::Codec::H264)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(BM_VideoToView, mjpeg_1280x960, testclips::Codec::Mjpeg)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

int main(int argc, char **argv)
{
    const OffscreenApp app(argc, argv, "BenchVideoView");
    if (PXR_initLibrary() != 1)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PXR_releaseLibrary();
    return 0;
}
