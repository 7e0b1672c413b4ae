// The program's own processor time per second of a live stream: the application core connected
// to the test sensor, the master player's pictures shown in the video panel, as the main window
// shows them. The sensor runs in a child process, so that only the program's threads are counted.
// It streams a 1280 x 960 H.264 clip like a camera's (about 3 Mbit/s) at 25 pictures a second.
//
//   cpu_per_stream_second [seconds]   (20 by default, after one second left out to settle)
#include "Model.h"
#include "OffscreenApp.h"
#include "PXR.h"
#include "SensorScenes.h"
#include "TestClips.h"
#include "VideoFrame.h"
#include "VideoPlayer.h"
#include "WidgetVideoPlayer.h"

#include <QTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int PicturesPerSecond = 25;
constexpr auto PictureGap = std::chrono::milliseconds(1000 / PicturesPerSecond);
using Clock = std::chrono::steady_clock;

// The sensor's side: sends its port, waits for the program, then streams the clip in a loop.
[[noreturn]] void RunSensor(int portPipe, int pictureCount)
{
    const testclips::Clip clip = testclips::MakeClip({testclips::Codec::H264, 1280, 960, 50, 25, true, 3000000});
    fybsim::FybSensor server;
    const fybsim::FybSensor::Mark since = server.mark();
    const quint16 port = server.port();
    if (write(portPipe, &port, sizeof port) != sizeof port)
        std::_Exit(1);
    close(portPipe);
    if (!server.waitForConnections(since, fybsim::Role::Asynchronous, 1, std::chrono::seconds(30)))
        std::_Exit(1);
    const std::int64_t firstMs = 1700000000000;
    Clock::time_point next = Clock::now();
    for (int i = 0; i < pictureCount; ++i) {
        const testclips::Packet &packet = clip.packets[size_t(i) % clip.packets.size()];
        const fybsim::Picture picture{std::string(packet.data.begin(), packet.data.end()), packet.key};
        server.push(fybsim::videoMessage(picture, "h264", firstMs + i * PictureGap.count()));
        next += PictureGap;
        std::this_thread::sleep_until(next); // a camera's pace
    }
    std::_Exit(0);
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Mark {
    double cpu = 0;
    Clock::time_point wall;
    int frames = 0;
};

int RunProgram(quint16 port, int seconds)
{
    Model::instance()->masterPlayer().setCameraId(0);
    WidgetVideoPlayer panel;
    panel.resize(928, 451);
    QObject::connect(&Model::instance()->masterPlayer(), &VideoPlayer::displayFrame, &panel,
                     &WidgetVideoPlayer::displayFrame);
    panel.show();
    int frames = 0;
    Mark start;
    Mark end;
    QObject::connect(&Model::instance()->masterPlayer(), &VideoPlayer::displayFrame, &panel, [&](const VideoFrame &) {
        ++frames;
        if (frames == PicturesPerSecond)
            start = {CpuSeconds(), Clock::now(), frames};
        if (frames == PicturesPerSecond * (seconds + 1)) {
            end = {CpuSeconds(), Clock::now(), frames};
            QCoreApplication::quit();
        }
    });
    if (!Model::instance()->masterSensor().connect("127.0.0.1", port, QString(), false, false, false, {}, {}))
        return 1;
    // Ends on its own should the stream stop short.
    QTimer::singleShot(std::chrono::seconds(seconds + 30), &panel, &QCoreApplication::quit);
    QCoreApplication::exec();
    if (end.frames == 0) {
        std::fprintf(stderr, "the stream stopped after %d pictures\n", frames);
        return 1;
    }
    const double wall = std::chrono::duration<double>(end.wall - start.wall).count();
    const double streamSeconds = double(end.frames - start.frames) / PicturesPerSecond;
    std::printf("pictures shown %d, wall %.2f s, program CPU %.3f s, per stream second %.1f ms\n",
                end.frames - start.frames, wall, end.cpu - start.cpu, (end.cpu - start.cpu) * 1000 / streamSeconds);
    Model::deleteInstance();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    int portPipe[2];
    if (seconds <= 0 || pipe(portPipe) != 0)
        return 1;
    // Forked before any thread starts: the child owns the sensor and nothing of Qt.
    const pid_t sensor = fork();
    if (sensor == 0) {
        close(portPipe[0]);
        RunSensor(portPipe[1], PicturesPerSecond * (seconds + 3));
    }
    close(portPipe[1]);
    quint16 port = 0;
    if (sensor < 0 || read(portPipe[0], &port, sizeof port) != sizeof port)
        return 1;
    const OffscreenApp app(argc, argv, "CpuPerStreamSecond");
    if (PXR_initLibrary() != 1)
        return 1;
    const int result = RunProgram(port, seconds);
    PXR_releaseLibrary();
    int status = 0;
    waitpid(sensor, &status, 0);
    return result;
}
