// A sensor's wide information (cameras with their model, size, algorithms and current values)
// pushed again, unchanged and with a few changes: the model keeps it and the window's panels are
// refreshed as the window does on a push (facts, information tree, settings tree, camera panel),
// beside a plain copy of the same tree in the same run.
#include "Model.h"
#include "OffscreenApp.h"
#include "PXR.h"
#include "BenchTree.h"
#include "PairedRun.h"
#include "WidgetCameraSettings.h"
#include "WidgetGeneralSettings.h"
#include "WidgetSettings.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Read-only, as the sensor library hands messages over.
PXRMsg *messageOf(PXRMsgElement *root)
{
    PXRMsg *msg = PXRMsgCreate();
    PXRMsgSetChild(msg, root);
    PXRMsgSetReadOnly(msg, 1);
    return msg;
}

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

// The panels the window refreshes when the information has been pushed.
struct Panels {
    Panels()
    {
        infos.setupHeader("treeInformations");
        emit Model::instance()->masterSensor().signalMsgReceived(configMessage());
    }
    ~Panels() { Model::instance()->clear(); }

    void refresh()
    {
        Model::instance()->parseInfos();
        infos.fillInfos();
        settings.reload();
        camera.fillCameras();
        camera.loadConfig();
    }

    WidgetGeneralSettings infos;
    WidgetSettings settings;
    WidgetCameraSettings camera;
};

bool copyOf(PXRMsg *msg)
{
    PXRMsg *copy = PXRMsgCopy(msg);
    PXRMsgDestroy(copy);
    return copy != nullptr;
}

// Each round hands the model one of the pushes (a reference of its own to the read-only message,
// as the library hands a received one over, which the receiving thread has built) and refreshes
// the panels; the first push is handled before the runs.
void runPushes(benchmark::State &state, bool changing)
{
    const int cameras = int(state.range(0));
    PXRMsg *pushes[2] = {infosMessage(cameras, false), infosMessage(cameras, changing)};
    Panels panels;
    int next = 0;
    bench::runPaired(
        state, 1,
        [&] {
            PXRMsgAddRef(pushes[next]);
            emit Model::instance()->masterSensor().signalMsgReceived(pushes[next]);
            next = 1 - next;
            panels.refresh();
            return Model::instance()->infos() != nullptr;
        },
        [&] { return copyOf(pushes[0]); });
    state.counters["elements"] = 4.0 * cameras + 4;
    for (PXRMsg *push : pushes)
        PXRMsgDestroy(push);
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

} // namespace

int main(int argc, char **argv)
{
    const OffscreenApp app(argc, argv, "BenchInfoPush");
    if (PXR_initLibrary() != 1)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Model::deleteInstance();
    PXR_releaseLibrary();
    return 0;
}
