// The settings dialogs over wide lists (routes, push servers, LEDs): opened, and accepted as OK
// builds and merges its request, beside a plain copy of the same configuration in the same run;
// the advanced settings following a renumbered route list; and the merge at OK alone over routes
// with ids and without id.
#include "BenchPanels.h"
#include "BenchTree.h"
#include "PairedRun.h"

#include "ConfigRequest.h"
#include "DialogHttpPushSettings.h"
#include "DialogLedSettings.h"
#include "DialogLightingsSettings.h"
#include "DialogNetworkAdvancedSettings.h"
#include "SettingsMerge.h"
#include "ZyADTreeWidget.h"
#include "ZyADTreeWidgetItem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using bench::copyOf;
using bench::messageOf;
using bench::receive;

PXRMsgElement *configRoot()
{
    PXRMsgElement *root = PXRMsgElementCreate("config");
    set(addChild(root, "device"), "name", "bench");
    return root;
}

// That many routes, with ids or without, their destinations from the one of that number.
PXRMsgElement *routesTree(int count, bool withIds, int first = 0)
{
    PXRMsgElement *root = configRoot();
    PXRMsgElement *routes = addChild(addChild(root, "network"), "routes");
    set(routes, "size", std::to_string(count));
    for (int i = 0; i < count; ++i) {
        PXRMsgElement *route = addChild(routes, "route");
        if (withIds)
            set(route, "id", std::to_string(i));
        const int number = first + i;
        set(route, "destination",
            "10." + std::to_string(number / 256 % 256) + "." + std::to_string(number % 256) + ".0/24");
        set(route, "interface", "eth0");
        set(route, "gateway", "192.168.0.1");
    }
    return root;
}

PXRMsg *routesWithIds(int count)
{
    return messageOf(routesTree(count, true));
}

PXRMsg *pushServers(int count)
{
    PXRMsgElement *root = configRoot();
    PXRMsgElement *servers = addChild(addChild(addChild(root, "network"), "httpPush"), "servers");
    for (int i = 0; i < count; ++i) {
        PXRMsgElement *server = addChild(servers, "server");
        set(server, "id", std::to_string(i));
        set(server, "enable", i % 2 == 0 ? "1" : "0");
        set(server, "url", "http://10.0." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) + "/push");
        set(server, "filter", "");
        set(server, "timeout", "30000");
        addChild(server, "certificate");
    }
    return messageOf(root);
}

PXRMsg *leds(int count)
{
    PXRMsgElement *root = configRoot();
    PXRMsgElement *lightings = addChild(root, "lightings");
    set(lightings, "shutterSynchronization", "phase0");
    for (int i = 0; i < count; ++i) {
        PXRMsgElement *led = addChild(lightings, "led");
        set(led, "id", std::to_string(i));
        set(led, "bracketing", "1");
        set(led, "ecoMode", "0");
    }
    return messageOf(root);
}

// A dialog whose OK builds its request and merges it with what the sensor holds, unsent.
template <typename Dialog>
class Accepting : public Dialog
{
public:
    using Dialog::Dialog;

    bool acceptUnsent()
    {
        std::optional<ConfigRequest> request = this->settingsRequest();
        if (!request)
            return false;
        this->takeSensorChanges(*request);
        return true;
    }
};

// Each round the configuration is received anew, untimed; then, timed, the dialog is made,
// shown, and closed, or made untimed and then accepted, the edit given made first.
template <typename Dialog, typename... Args>
void runDialog(benchmark::State &state, PXRMsg *(*configOf)(int), bool accepting,
               const std::function<void(Dialog &)> &edit, Args... args)
{
    const int width = int(state.range(0));
    PXRMsg *config = configOf(width);
    std::unique_ptr<Accepting<Dialog>> dialog;
    const auto open = [&] {
        dialog = std::make_unique<Accepting<Dialog>>(nullptr, args...);
        return true;
    };
    const auto opened = [&] {
        open();
        dialog->show();
        QCoreApplication::processEvents();
        dialog.reset();
        return true;
    };
    const auto accepted = [&] {
        edit(*dialog);
        const bool ok = dialog->acceptUnsent();
        dialog.reset();
        return ok;
    };
    bench::runPaired(
        state, 1, [&] { return accepting ? accepted() : opened(); }, [&] { return copyOf(config); },
        [&] {
            bench::startOver({config});
            return !accepting || open();
        });
    Model::instance()->clear();
    state.counters["elements"] = width;
    PXRMsgDestroy(config);
}

template <typename Dialog>
void untouched(Dialog &)
{}

void deleteFirstRoute(DialogNetworkAdvancedSettings &dialog)
{
    auto *tree = dialog.findChild<ZyADTreeWidget *>(QStringLiteral("treeRoutes"));
    emit tree->signalDel(static_cast<ZyADTreeWidgetItem *>(tree->topLevelItem(0)));
}

void BM_AdvancedNetworkOpen(benchmark::State &state)
{
    runDialog<DialogNetworkAdvancedSettings>(state, routesWithIds, false, untouched<DialogNetworkAdvancedSettings>,
                                             std::function<void()>());
}

void BM_AdvancedNetworkDeleteOneRouteAndAccept(benchmark::State &state)
{
    runDialog<DialogNetworkAdvancedSettings>(state, routesWithIds, true, deleteFirstRoute, std::function<void()>());
}

// The sensor deletes its first route and renumbers the others while the advanced settings are
// open: every row's place in the sensor's list moves, and the rows follow.
void BM_AdvancedNetworkFollowsARenumberedList(benchmark::State &state)
{
    const int width = int(state.range(0));
    PXRMsg *config = routesWithIds(width);
    PXRMsg *renumbered = messageOf(routesTree(width - 1, true, 1));
    std::unique_ptr<DialogNetworkAdvancedSettings> dialog;
    bench::runPaired(
        state, 1,
        [&] {
            receive(renumbered);
            emit Model::instance()->signalConfigReceived();
            return dialog->findChild<ZyADTreeWidget *>(QStringLiteral("treeRoutes"))->topLevelItemCount() == width;
        },
        [&] { return copyOf(config); },
        [&] {
            dialog.reset();
            bench::startOver({config});
            dialog = std::make_unique<DialogNetworkAdvancedSettings>(nullptr);
            return true;
        });
    dialog.reset();
    Model::instance()->clear();
    state.counters["elements"] = width;
    PXRMsgDestroy(renumbered);
    PXRMsgDestroy(config);
}

void BM_HttpPushOpen(benchmark::State &state)
{
    runDialog<DialogHttpPushSettings>(state, pushServers, false, untouched<DialogHttpPushSettings>);
}

void BM_HttpPushUntouchedAccept(benchmark::State &state)
{
    runDialog<DialogHttpPushSettings>(state, pushServers, true, untouched<DialogHttpPushSettings>);
}

void BM_LightingsOpen(benchmark::State &state)
{
    runDialog<DialogLightingsSettings>(state, leds, false, untouched<DialogLightingsSettings>);
}

void BM_LightingsUntouchedAccept(benchmark::State &state)
{
    runDialog<DialogLightingsSettings>(state, leds, true, untouched<DialogLightingsSettings>);
}

// The last LED of the list: found as far down as it goes.
void BM_LedOpen(benchmark::State &state)
{
    runDialog<DialogLedSettings>(state, leds, false, untouched<DialogLedSettings>,
                                 QStringLiteral("led=%1").arg(state.range(0) - 1));
}

void BM_LedUntouchedAccept(benchmark::State &state)
{
    runDialog<DialogLedSettings>(state, leds, true, untouched<DialogLedSettings>,
                                 QStringLiteral("led=%1").arg(state.range(0) - 1));
}

// The merge at OK of a wide list written back renumbered, its first element dropped: every
// element after it lands on another one.
PXRMsgElement *writtenRoutes(PXRMsgElement *read, bool withIds)
{
    PXRMsgElement *written = PXRMsgElementCopy(read);
    PXRMsgElement *routes = PXRMsgElementFirstChild(PXRMsgElementFirstChild(written, "network"), "routes");
    PXRMsgElementDestroy(PXRMsgElementFirstChild(routes, "route"));
    int id = 0;
    for (PXRMsgElement *route = PXRMsgElementFirstChild(routes, "route"); withIds && route != nullptr;
         route = PXRMsgElementNextChild(routes, route, "route"), ++id)
        set(route, "id", std::to_string(id));
    return written;
}

void runMerge(benchmark::State &state, bool withIds)
{
    const int width = int(state.range(0));
    PXRMsgElement *read = routesTree(width, withIds);
    PXRMsgElement *current = PXRMsgElementCopy(read);
    PXRMsgElement *request = nullptr;
    bench::runPaired(
        state, 1,
        [&] {
            SettingsMerge::rebase(request, read, current);
            return true;
        },
        [&] {
            PXRMsgElement *copy = PXRMsgElementCopy(read);
            PXRMsgElementDestroy(copy);
            return copy != nullptr;
        },
        [&] {
            PXRMsgElementDestroy(request);
            request = writtenRoutes(read, withIds);
            return request != nullptr;
        });
    state.counters["elements"] = width;
    for (PXRMsgElement *each : {request, read, current})
        PXRMsgElementDestroy(each);
}

void BM_MergeRoutesWithIds(benchmark::State &state)
{
    runMerge(state, true);
}

void BM_MergeRoutesWithoutId(benchmark::State &state)
{
    runMerge(state, false);
}

#define WIDE_LISTS(name)                                                                                               \
    BENCHMARK(name)->Arg(2000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1)

WIDE_LISTS(BM_AdvancedNetworkOpen);
WIDE_LISTS(BM_AdvancedNetworkDeleteOneRouteAndAccept);
WIDE_LISTS(BM_AdvancedNetworkFollowsARenumberedList);
WIDE_LISTS(BM_HttpPushOpen);
WIDE_LISTS(BM_HttpPushUntouchedAccept);
WIDE_LISTS(BM_LightingsOpen);
WIDE_LISTS(BM_LightingsUntouchedAccept);
WIDE_LISTS(BM_LedOpen);
WIDE_LISTS(BM_LedUntouchedAccept);
WIDE_LISTS(BM_MergeRoutesWithIds);
WIDE_LISTS(BM_MergeRoutesWithoutId);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv, "BenchSettingsDialogs");
}
