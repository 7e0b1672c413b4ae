// A sensor's wide configuration (routes without ids, cameras with ids, value lists) pushed
// again into the kept tree, unchanged and with a few changes, beside a plain copy of the same
// tree in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "PXR.h"
#include "BenchTree.h"
#include "PairedRun.h"

namespace {

// About iElements elements: two fifths routes, two fifths cameras, a fifth values. With bVariant
// one route, one camera and one value in a thousand carry another setting.
PXRMsgElement *configTree(int iElements, bool bVariant)
{
    PXRMsgElement *psRoot = PXRMsgElementCreate("config");
    PXRMsgElement *psRoutes = addChild(addChild(psRoot, "network"), "routes");
    PXRMsgElement *psCameras = addChild(psRoot, "cameras");
    PXRMsgElement *psValues = addChild(psRoot, "lists");
    for (int i = 0; i < iElements / 5; i++) {
        const bool bChanged = bVariant && i % 1000 == 7;
        for (int j = 0; j < 2; j++) {
            const int iIndex = 2 * i + j;
            PXRMsgElement *psRoute = addChild(psRoutes, "route");
            set(psRoute, "destination",
                "10." + std::to_string(iIndex / 256 % 256) + "." + std::to_string(iIndex % 256) + ".0");
            set(psRoute, "mask", "255.255.255.0");
            set(psRoute, "gateway", bChanged ? "192.168.1.254" : "192.168.1.1");
            set(psRoute, "metric", std::to_string(iIndex % 16));
            PXRMsgElement *psCamera = addChild(psCameras, "camera");
            set(psCamera, "id", std::to_string(iIndex));
            set(psCamera, "enabled", "true");
            set(psCamera, "exposure", bChanged ? "2000" : "1000");
            set(psCamera, "gain", std::to_string(iIndex % 24));
        }
        PXRMsgElement *psValue = addChild(psValues, "value");
        set(psValue, "text", "plate-" + std::to_string(i));
        set(psValue, "weight", bChanged ? "2" : "1");
    }
    return psRoot;
}

// The kept tree and two pushed trees that differ in a few settings.
struct Pushes {
    PXRMsgElement *psKept;
    PXRMsgElement *apsPushed[2];
    explicit Pushes(int iElements)
        : psKept(configTree(iElements, false)), apsPushed{configTree(iElements, false), configTree(iElements, true)}
    {}
    ~Pushes()
    {
        PXRMsgElementDestroy(psKept);
        PXRMsgElementDestroy(apsPushed[0]);
        PXRMsgElementDestroy(apsPushed[1]);
    }
};

bool copyOf(PXRMsgElement *psTree)
{
    PXRMsgElement *psCopy = PXRMsgElementCopy(psTree);
    PXRMsgElementDestroy(psCopy);
    return psCopy != nullptr;
}

// The same configuration pushed again: nothing changes, as the kept tree is merged.
void BM_MergeUnchangedPush(benchmark::State &state)
{
    Pushes sPushes(int(state.range(0)));
    bench::runPaired(
        state, 1, [&] { return PXRMsgElementMerge(sPushes.psKept, sPushes.apsPushed[0], nullptr, 1) == 0; },
        [&] { return copyOf(sPushes.apsPushed[0]); });
}

// Pushes that alternate between two configurations, each merge with its delta, as the bridge does.
void BM_MergeFewChangesWithDelta(benchmark::State &state)
{
    Pushes sPushes(int(state.range(0)));
    int iNext = 1;
    bench::runPaired(
        state, 1,
        [&] {
            PXRMsgElement *psDelta = nullptr;
            const int bChanged = PXRMsgElementMerge(sPushes.psKept, sPushes.apsPushed[iNext], &psDelta, 1);
            PXRMsgElementDestroy(psDelta);
            iNext = 1 - iNext;
            return bChanged == 1;
        },
        [&] { return copyOf(sPushes.apsPushed[0]); });
}

BENCHMARK(BM_MergeUnchangedPush)->Arg(3000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeFewChangesWithDelta)->Arg(3000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
