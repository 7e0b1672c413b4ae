// A sensor's wide information (cameras with their model, size, algorithms and current values)
// pushed again, unchanged and with a few changes, or pushed to a window that was shown one
// listing two cameras (the information tree hidden, or shown as the window opens on it, growing
// by each camera): the model keeps it and the window's panels are refreshed as the window does on
// a push (facts, information tree, settings tree, camera panel), beside a plain copy of the same
// tree in the same run.
#include "BenchPanels.h"
#include "BenchTree.h"
#include "PairedRun.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using bench::copyOf;
using bench::messageOf;
using bench::receive;

// Four elements a camera, and four besides. With variant, one camera in a thousand is at
// another zoom.
PXRMsg *infosMessage(int cameras, bool variant)
{
    PXRMsgElement *root = PXRMsgElementCreate("infos");
    PXRMsgElement *sensor = addChild(root, "sensor");
    set(sensor, "serial", "BENCH-INFO");
    set(sensor, "productVersion", "1.0");
    set(addChild(root, "anpr"), "version", "7.2");
    PXRMsgElement *list = addChild(root, "cameras");
    for (int i = 0; i < cameras; ++i) {
        PXRMsgElement *camera = addChild(list, "camera");
        set(camera, "id", std::to_string(i));
        set(camera, "cameraModel", i % 2 == 0 ? "Pindrel3" : "Sabrel3");
        set(camera, "size", "1920x1080");
        set(camera, "fps", "25");
        set(addChild(addChild(camera, "enabledAlgorithms"), "anpr"), "initialized", "1");
        PXRMsgElement *current = addChild(camera, "currentValues");
        set(current, "zoom", variant && i % 1000 == 7 ? "40" : "20");
        set(current, "focus", "300");
    }
    return messageOf(root);
}

// The configuration of a sensor that streams its first camera.
PXRMsg *configMessage()
{
    PXRMsgElement *root = PXRMsgElementCreate("config");
    set(addChild(root, "device"), "name", "bench");
    PXRMsgElement *camera = addChild(addChild(root, "cameras"), "camera");
    set(camera, "id", "0");
    set(addChild(camera, "stream"), "enabled", "1");
    addChild(addChild(camera, "classification"), "data");
    set(addChild(camera, "optics"), "zoom", "20");
    return messageOf(root);
}

// Each round hands the model one of the pushes (a reference of its own to the read-only message,
// as the library hands a received one over, which the receiving thread has built) and refreshes
// the panels; the first push is handled before the runs.
void runPushes(benchmark::State &state, bool changing)
{
    const int cameras = int(state.range(0));
    PXRMsg *pushes[2] = {infosMessage(cameras, false), infosMessage(cameras, changing)};
    PXRMsg *config = configMessage();
    bench::Panels panels;
    receive(config);
    int next = 0;
    bench::runPaired(
        state, 1,
        [&] {
            receive(pushes[next]);
            next = 1 - next;
            panels.refreshInfos();
            return Model::instance()->infos() != nullptr;
        },
        [&] { return copyOf(pushes[0]); });
    state.counters["elements"] = 4.0 * cameras + 4;
    for (PXRMsg *msg : {pushes[0], pushes[1], config})
        PXRMsgDestroy(msg);
}

// Each round, untimed, the window as after connecting to a sensor whose information lists two
// cameras; then, timed, the wide information pushed, the information tree hidden or shown, what
// the shown view does at once included.
void runGrowth(benchmark::State &state, bool shown)
{
    const int cameras = int(state.range(0));
    PXRMsg *config = configMessage();
    PXRMsg *narrow = infosMessage(2, false);
    PXRMsg *wide = infosMessage(cameras, false);
    bench::Panels panels;
    if (shown)
        bench::Panels::show(panels.infos);
    bench::runPaired(
        state, 1,
        [&] {
            receive(wide);
            panels.refreshInfos();
            QCoreApplication::processEvents();
            return panels.infos.topLevelItemCount() > 0;
        },
        [&] { return copyOf(wide); },
        [&] {
            bench::startOver({config, narrow});
            panels.refreshInfos();
            QCoreApplication::processEvents();
            return true;
        });
    state.counters["elements"] = 4.0 * cameras + 4;
    for (PXRMsg *msg : {config, narrow, wide})
        PXRMsgDestroy(msg);
}

void BM_InfosGrowInAHiddenTree(benchmark::State &state)
{
    runGrowth(state, false);
}

void BM_InfosGrowInAShownTree(benchmark::State &state)
{
    runGrowth(state, true);
}

void BM_InfosUnchangedPush(benchmark::State &state)
{
    runPushes(state, false);
}

void BM_InfosFewChanges(benchmark::State &state)
{
    runPushes(state, true);
}

BENCHMARK(BM_InfosUnchangedPush)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_InfosFewChanges)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_InfosGrowInAHiddenTree)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_InfosGrowInAShownTree)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv, "BenchInfoPush");
}
