// A sensor's configuration pushed wide in place of a small one (many routes and cameras, or many
// LED boards), the settings tree hidden or shown as the operator has it on the Settings tab: the
// model keeps it and the panels are refreshed as the window does on a push, the tree growing by
// each new row, beside a plain copy of the same tree in the same run.
#include "BenchPanels.h"
#include "BenchTree.h"
#include "PairedRun.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using bench::copyOf;
using bench::messageOf;
using bench::receive;

// About that many elements, half of them routes, the rest cameras with their stream.
PXRMsg *routesAndCameras(int elements)
{
    PXRMsgElement *root = PXRMsgElementCreate("config");
    set(addChild(root, "device"), "name", "bench");
    PXRMsgElement *routes = addChild(addChild(root, "network"), "routes");
    set(routes, "size", std::to_string(elements / 2));
    for (int i = 0; i < elements / 2; ++i) {
        PXRMsgElement *route = addChild(routes, "route");
        set(route, "id", std::to_string(i));
        set(route, "destination", "10." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) + ".0/24");
        set(route, "interface", "eth0");
        set(route, "gateway", "192.168.0.1");
    }
    PXRMsgElement *cameras = addChild(root, "cameras");
    for (int i = 0; i < elements / 4; ++i) {
        PXRMsgElement *camera = addChild(cameras, "camera");
        set(camera, "id", std::to_string(i));
        PXRMsgElement *stream = addChild(camera, "stream");
        set(stream, "enabled", "1");
        set(stream, "codec", "h264");
    }
    return messageOf(root);
}

// That many LED boards, a row each under the lighting sources.
PXRMsg *ledBoards(int lights)
{
    PXRMsgElement *root = PXRMsgElementCreate("config");
    set(addChild(root, "device"), "name", "bench");
    PXRMsgElement *lightings = addChild(root, "lightings");
    for (int i = 0; i < lights; ++i)
        set(addChild(lightings, "led"), "id", std::to_string(i));
    return messageOf(root);
}

// Each round, untimed, the window as after connecting to a sensor whose configuration is small
// (of the same kind: two cameras, eight boards), locked by the operator who configures it, its
// sections with their Edit links; then, timed, the wide configuration pushed, the settings tree
// hidden or shown, what the shown view does at once included.
void runGrowth(benchmark::State &state, PXRMsg *(*configOf)(int), bool shown)
{
    const int width = int(state.range(0));
    PXRMsg *narrow = configOf(8);
    PXRMsg *wide = configOf(width);
    bench::Panels panels;
    if (shown)
        bench::Panels::show(panels.settings);
    bench::runPaired(
        state, 1,
        [&] {
            receive(wide);
            panels.refreshConfig();
            QCoreApplication::processEvents();
            return panels.settings.tree()->topLevelItemCount() > 0;
        },
        [&] { return copyOf(wide); },
        [&] {
            bench::startOver({narrow});
            Model::instance()->masterSensor().setLocked(true);
            panels.refreshConfig();
            QCoreApplication::processEvents();
            return true;
        });
    state.counters["elements"] = width;
    PXRMsgDestroy(narrow);
    PXRMsgDestroy(wide);
}

void BM_RoutesAndCamerasGrowInAHiddenTree(benchmark::State &state)
{
    runGrowth(state, routesAndCameras, false);
}

void BM_RoutesAndCamerasGrowInAShownTree(benchmark::State &state)
{
    runGrowth(state, routesAndCameras, true);
}

void BM_LedBoardsGrowInAHiddenTree(benchmark::State &state)
{
    runGrowth(state, ledBoards, false);
}

void BM_LedBoardsGrowInAShownTree(benchmark::State &state)
{
    runGrowth(state, ledBoards, true);
}

BENCHMARK(BM_RoutesAndCamerasGrowInAHiddenTree)
    ->Arg(3000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_RoutesAndCamerasGrowInAShownTree)
    ->Arg(3000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_LedBoardsGrowInAHiddenTree)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LedBoardsGrowInAShownTree)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv, "BenchConfigPush");
}
