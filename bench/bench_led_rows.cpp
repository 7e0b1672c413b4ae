// The settings tree filled, then refilled by a push, with many LED boards with bracketing (two
// power slider rows each), shown and locked as the operator has it, beside the same number of
// boards without slider rows in the same run; with the resident size after each side.
#include "BenchPanels.h"
#include "BenchTree.h"
#include "PairedRun.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using bench::messageOf;
using bench::receive;

// That many boards; with sliders: bracketing, two powers; else the same number of rows without one.
PXRMsg *ledConfig(int leds, bool sliders, int power)
{
    PXRMsgElement *root = PXRMsgElementCreate("config");
    set(addChild(root, "device"), "name", "bench");
    PXRMsgElement *lightings = addChild(root, "lightings");
    for (int i = 0; i < leds; ++i) {
        PXRMsgElement *led = addChild(lightings, "led");
        set(led, "id", std::to_string(i));
        set(led, "ecoMode", "0");
        set(led, "bracketing", "1");
        set(led, sliders ? "power" : "synchronizedWithCamera", std::to_string(power));
        if (sliders)
            set(led, "powerLowBracketing", std::to_string(power / 2));
    }
    return messageOf(root);
}

// Each board's current range, as the sensor's information gives it.
PXRMsg *ledInfos(int leds)
{
    PXRMsgElement *root = PXRMsgElementCreate("infos");
    PXRMsgElement *lightings = addChild(root, "lightings");
    for (int i = 0; i < leds; ++i) {
        PXRMsgElement *led = addChild(lightings, "led");
        set(led, "id", std::to_string(i));
        PXRMsgElement *range = addChild(led, "currentValues");
        set(range, "min", "10");
        set(range, "max", "200");
    }
    return messageOf(root);
}

double residentMB()
{
    long pages = 0;
    long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMB()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// One side's configurations: the one the tree is filled from, and the push that refills it.
struct Side {
    PXRMsg *infos;
    PXRMsg *first;
    PXRMsg *pushed;
    double resident = 0;

    Side(int leds, bool sliders)
        : infos(ledInfos(leds)), first(ledConfig(leds, sliders, 100)), pushed(ledConfig(leds, sliders, 120))
    {}
    ~Side()
    {
        PXRMsgDestroy(infos);
        PXRMsgDestroy(first);
        PXRMsgDestroy(pushed);
    }
};

// The window as after connecting and locking: the model holds the information, the tree is empty.
void connectAnew(bench::Panels &panels, Side &side)
{
    panels.settings.clear();
    QCoreApplication::processEvents();
    bench::startOver({side.infos});
    Model::instance()->parseInfos();
    Model::instance()->masterSensor().setLocked(true);
}

bool pushInto(bench::Panels &panels, Side &side, PXRMsg *config)
{
    receive(config);
    panels.refreshConfig();
    QCoreApplication::processEvents();
    side.resident = std::max(side.resident, residentMB());
    return panels.settings.tree()->topLevelItemCount() > 0;
}

// refill: the timed part is the push that changes every power of a filled tree; else the fill.
void runLedRows(benchmark::State &state, bool refill)
{
    const int leds = int(state.range(0));
    Side subject(leds, true);
    Side reference(leds, false);
    bench::Panels panels;
    bench::Panels::show(panels.settings);
    bench::Churn churn;
    bench::Side timed;
    bench::Side plain;
    const auto round = [&](Side &side, bench::Side &measure) {
        connectAnew(panels, side);
        if (refill && !pushInto(panels, side, side.first))
            return false;
        return measure.run(churn, 1, [&] { return pushInto(panels, side, refill ? side.pushed : side.first); });
    };
    for (auto _ : state) {
        const double before = timed.dSeconds;
        if (!round(reference, plain) || !round(subject, timed)) {
            state.SkipWithError("fill failed");
            return;
        }
        state.SetIterationTime(timed.dSeconds - before);
    }
    panels.settings.clear();
    state.counters["leds"] = leds;
    state.counters["ms"] = timed.dSeconds * 1e3 / double(timed.i64Messages);
    state.counters["ref_ms"] = plain.dSeconds * 1e3 / double(plain.i64Messages);
    state.counters["speed_vs_ref"] = plain.dSeconds / timed.dSeconds;
    state.counters["rss_MB"] = subject.resident;
    state.counters["ref_rss_MB"] = reference.resident;
    state.counters["peak_rss_MB"] = peakMB();
}

void BM_LedSliderRowsFill(benchmark::State &state)
{
    runLedRows(state, false);
}

void BM_LedSliderRowsRefill(benchmark::State &state)
{
    runLedRows(state, true);
}

BENCHMARK(BM_LedSliderRowsFill)->Arg(2000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedSliderRowsRefill)->Arg(2000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv, "BenchLedRows");
}
