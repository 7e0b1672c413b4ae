// libFuzzer target of the settings dialogs' promise: a configuration (and the information after it)
// read from fuzzed wire bytes is what the test sensor holds; the model connects to it, and every
// settings, network and security dialog of the dispatcher's routes, and every dialog they open from
// their own controls, is opened through the dispatcher, offscreen, and accepted untouched. Anything sent that differs from what was read, anything invented, a stray Return
// that sends, or a protection switched off without a question aborts the run with the dialog and
// the attribute.
#include "DialogDispatcher.h"
#include "DroppedHandles.h"
#include "FuzzPieces.h"
#include "Model.h"
#include "PXR.h"
#include "PXRPrivateToolBox.h"
#include "SettingsDialogRegistry.h"
#include "UntouchedRun.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Everything lives for the whole run and is never destroyed: Qt's objects must not meet the
// program's exit handlers.
struct Bench {
    Bench()
    {
        registerSettingsDialogs();
        dispatcher.setVideoPlayer(&player);
        untouched::UntouchedRun::showPicture(player);
        QFile file(QStringLiteral(BZK_SIM_DATA_DIR "/settings-dialogs.xsd"));
        const QByteArray schema = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (!Model::instance()->schemaDoc().load(schema.constData(), int(schema.size())))
            std::abort();
    }
    QTemporaryDir scratch;
    // The window's video page, which the area of interest takes its picture from; nothing is logged.
    WidgetVideoPlayer player;
    DialogDispatcher dispatcher{nullptr, [](const QString &) {}};
    // The dialogs opened from others, found once from the seed that holds every setting: pressing
    // every control of every dialog is too slow for each input.
    std::vector<untouched::DialogPlace> subEditors;
};

Bench &bench()
{
    static int argc = 1;
    static char name[] = "fuzz_settings_dialogs";
    static char *argv[] = {name, nullptr};
    static Bench *held = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        PXR_initLibrary();
        new QApplication(argc, argv);
        QCoreApplication::setApplicationName(QString::fromLatin1(name));
        return new Bench;
    }();
    return *held;
}

// Drops the model's connections and waits until their handles are destroyed: a handle left to end
// on its own thread would still be connecting again while libFuzzer looks for leaks, or reach the
// next input's sensor, whose port may be the same.
void dropConnections()
{
    Model::instance()->clear();
    DroppedHandles::waitForAll();
}

std::optional<untouched::Element> rootNamed(std::string_view bytes, const char *name)
{
    std::optional<fybsim::WireMessage> message = fybsim::parseWire(bytes);
    if (!message || !message->root || message->root->name != name)
        return std::nullopt;
    return message->root;
}

// Connects the model afresh to the sensor holding those trees; false when they never arrive.
bool connectTo(fybsim::FybSensor &sensor)
{
    Model *model = Model::instance();
    model->clear();
    if (!model->masterSensor().connect("127.0.0.1", sensor.port(), QString(), false, false, false, {}, {}))
        return false;
    if (!waitUntil([&] { return model->masterSensor().isConnected(); }, std::chrono::seconds(10)))
        return false;
    PXRMsg *subscription = PXRMsgCreate();
    PXRMsgElement *root = PXRMsgElementCreate("setEnableStreams");
    PXRMsgElementSetAttribute(root, "configChanges", "1");
    PXRMsgElementSetAttribute(root, "infoChanges", "1");
    PXRMsgSetChild(subscription, root);
    const int sent = PXRSendAsynchronousMessage(model->masterSensor().handle(), subscription);
    PXRMsgDestroy(subscription);
    const auto kept = [&] { return model->config() != nullptr && model->infos() != nullptr; };
    if (sent != 1 || !waitUntil(kept, std::chrono::seconds(5)))
        return false;
    model->parseInfos();
    return true;
}

// The sensor holds the trees of the input; their dialogs' places, those opened from others that
// the input has a place for following them. Empty when the input holds no configuration or the
// model never gets it.
std::vector<untouched::DialogPlace> placesHeld(const Bench &held, fybsim::FybSensor &sensor, const uint8_t *pu8Data,
                                               size_t szSize)
{
    const std::vector<std::string_view> pieces = fuzzpieces::split(pu8Data, szSize, 2);
    const std::optional<untouched::Element> config = rootNamed(pieces.front(), "config");
    if (!config)
        return {};
    const std::optional<untouched::Element> infos =
        pieces.size() > 1 ? rootNamed(pieces.back(), "infos") : std::nullopt;
    sensor.setConfig(*config);
    sensor.setInfos(infos.value_or(untouched::Element("infos")));
    if (!connectTo(sensor)) {
        dropConnections();
        return {};
    }
    std::vector<untouched::DialogPlace> places =
        untouched::routePlaces(*config, infos.value_or(untouched::Element("infos")));
    const std::size_t routed = places.size();
    for (const untouched::DialogPlace &sub : held.subEditors) {
        const auto opener = [&](const untouched::DialogPlace &place) { return place.tag == sub.tag; };
        if (std::any_of(places.begin(), places.begin() + long(routed), opener))
            places.push_back(sub);
    }
    return places;
}

} // namespace

// Fontconfig drops a few blocks of its cache when the first font is looked up. GLib keeps a block
// of small-block caches for each thread, reachable only through that thread's own data and freed
// when it ends: libFuzzer's leak check, made while Qt's threads start and end, took one thread's
// for a leak. That block is always made by g_malloc0 itself; naming the whole of GLib instead would
// hide every leak made under Qt's event loop, which runs through GLib, once full stacks are kept.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:^g_malloc0$\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Bench &held = bench();
    QFile seed(QStringLiteral(BZK_FUZZ_SETTINGS_SEED));
    const QByteArray bytes = seed.open(QIODevice::ReadOnly) ? seed.readAll() : QByteArray();
    {
        fybsim::FybSensor sensor;
        untouched::UntouchedRun run{held.dispatcher, untouched::sideOf(sensor)};
        const std::vector<untouched::DialogPlace> routed =
            placesHeld(held, sensor, reinterpret_cast<const uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
        for (const untouched::DialogPlace &place : routed)
            for (untouched::DialogPlace &sub : run.subEditors(place))
                held.subEditors.push_back(std::move(sub));
        dropConnections();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pu8Data, size_t szSize)
{
    Bench &held = bench();
    // A sensor for this input alone: the connections it served and every request it kept end
    // with the input, so that neither the memory nor each dialog's check grows run after run.
    fybsim::FybSensor sensor;
    untouched::UntouchedRun run{held.dispatcher, untouched::sideOf(sensor)};
    const std::vector<untouched::DialogPlace> places = placesHeld(held, sensor, pu8Data, szSize);
    for (const untouched::DialogPlace &place : places) {
        const untouched::Outcome outcome = run.run(place);
        for (const std::string &fault : outcome.faults)
            std::fprintf(stderr, "%s: %s\n", untouched::nameOf(place).c_str(), fault.c_str());
        if (!outcome.faults.empty())
            std::abort();
    }
    dropConnections();
    // No event loop returns between inputs: what the dialogs handed to deleteLater goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
