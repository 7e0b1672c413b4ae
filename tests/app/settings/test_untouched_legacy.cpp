// The untouched promise through the sensor library's bridge to a legacy sensor: every dialog the
// legacy configuration offers, accepted untouched, writes to the KGV sensor only what it held.
#include "SettingsTestSupport.h"
#include "UntouchedRun.h"

#include "DialogRestoreSettings.h"
#include "FileSaveActions.h"
#include "KgvDevice.h"
#include "KgvSensor.h"
#include "LegacyTiming.h"
#include "MsgManager.h"
#include "PXRLT_Internal.h"
#include "PXRLT_SetConfig.h"
#include "PXRPrivateToolBox.h"
#include "WidgetGeneralSettings.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string_view>
#include <vector>

namespace {

using kgvsim::DeviceSetup;
using kgvsim::Form;
using kgvsim::Port;

// The setup naming, as its ports, those the sensor listens on.
DeviceSetup onPortsOf(DeviceSetup s, const kgvsim::KgvSensor &sensor)
{
    s.ports = {sensor.port(Port::Command), sensor.port(Port::Stream), sensor.port(Port::Time), s.ports[3]};
    return s;
}

// The sensor as one: the stream pushes what the command port keeps.
struct LegacySensor {
    explicit LegacySensor(const DeviceSetup &setup) : device(sensor, setup)
    {
        sensor.setGreeting(Port::Stream, device.streamConfiguration());
    }
    // A sensor whose settings name the ports it is reached on, as a real one's do.
    struct OnOwnPorts {};
    LegacySensor(const DeviceSetup &setup, OnOwnPorts) : device(sensor, onPortsOf(setup, sensor))
    {
        sensor.setGreeting(Port::Stream, device.streamConfiguration());
    }
    kgvsim::KgvSensor sensor;
    kgvsim::KgvDevice device;
    kgvsim::KgvClock clock{sensor, 0x20000};
};

// A sensor of that form whose identity says the same everywhere, on a firmware that has every
// setting the bridge knows.
DeviceSetup madeAs(Form form, std::uint32_t sensorCode, std::uint8_t sensorByte)
{
    DeviceSetup setup;
    setup.form = form;
    setup.version = {sensorCode, {6, 4, 0}, {4, 11, 0}};
    setup.description.sensorCode = sensorCode;
    setup.description.version = {6, 4, 0};
    setup.board.sensorByte = sensorByte;
    setup.board.kept = {0, 1};
    setup.description.name = setup.anpr.uniqueName = setup.uniqueName;
    setup.unicast = {{"10.0.0.7", 4000}, {"10.0.0.9", 32023}};
    return setup;
}

DeviceSetup anpr()
{
    return madeAs(Form::Anpr, 0x2222, 221);
}

DeviceSetup dgpr()
{
    return madeAs(Form::Dgpr, 0x2223, 222);
}

DeviceSetup video()
{
    DeviceSetup setup = madeAs(Form::Video, 0x1111, 220);
    setup.camera[0] = 0x4000; // the video camera's zoom range
    setup.video.width = 720;
    setup.video.mode = 1;
    return setup;
}

// Values no form offers: codes past the tables, sizes and ratios the setters refuse, texts at
// their full width.
DeviceSetup anprOutOfRange()
{
    DeviceSetup setup = anpr();
    setup.anpr.jpeg = 40;
    setup.anpr.stillSize = 77;
    setup.anpr.direction = 9;
    setup.anpr.enslavement = 9;
    setup.anpr.frameSkip = 77;
    setup.anpr.context = std::string(64, 'F');
    setup.uniqueName = setup.description.name = setup.anpr.uniqueName = std::string(32, 'n');
    setup.camera = {999999, 99999, 99, 99, 99, 0, 99, 7, 7, 7, 7, 7};
    setup.leds = {0x21, 3400, 16600, 99999, 0, 3400, 16600, 99999};
    setup.cardClass = 7;
    setup.board.ioMode = 9;
    setup.board.serialExport = 9;
    setup.blocks[0xAAE2] = kgvsim::databaseBlock(9, 1, 999999, 250);
    setup.blocks[0x666D] = kgvsim::speedBlock(65535, 999999, 0xFFFFFF00);
    setup.blocks[0x5562] = kgvsim::areaBlock({99999, 99999, 99999, 99999, 7});
    setup.blocks[0xC010] = kgvsim::ledTriggerBlock(1, 7, 7, 999999, 999999);
    setup.blocks[0x3334] = kgvsim::remoteEnslaveBlock({999, 999, 9, 999}, 999);
    return setup;
}

// A protocol before 4.11, whose speed parameters the library reads without height or angle.
DeviceSetup anprBefore411()
{
    DeviceSetup setup = anpr();
    setup.version.protocol = {4, 10, 0};
    return setup;
}

// The optional blocks answered "not supported", texts empty.
DeviceSetup anprMissing()
{
    DeviceSetup setup = anpr();
    setup.notSupported = {0x777B, 0x3334, 0xC010, 0xAAE2, 0x666D, 0x5562, 0x555E, 0x666F, 0x6677};
    setup.anpr.context.clear();
    setup.uniqueName.clear();
    setup.description.name.clear();
    setup.anpr.uniqueName.clear();
    setup.unicast.clear();
    return setup;
}

using Firmware = std::array<std::uint16_t, 3>;

// The greatest version below this one.
Firmware justBelow(Firmware version)
{
    for (int i = 2; i >= 0; --i) {
        if (version[i] > 0) {
            --version[i];
            return version;
        }
        version[i] = 0xFFFF;
    }
    return version;
}

// Every version the bridge tests and the one just below it, in order.
std::vector<Firmware> gateVersions()
{
    std::set<Firmware> versions;
    for (const auto &gate : g_aau16PxrltFirmwareGates) {
        const Firmware at{gate[0], gate[1], gate[2]};
        versions.insert(at);
        versions.insert(justBelow(at));
    }
    return {versions.begin(), versions.end()};
}

std::string versionText(const Firmware &version)
{
    return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." + std::to_string(version[2]);
}

// The codes a record field can hold: those the bridge names, then one past them it has no name for.
std::vector<std::uint32_t> codesOf(const PXRLT_Choice *table)
{
    std::vector<std::uint32_t> codes;
    for (const PXRLT_Choice *choice = table; choice->pcszName != nullptr; ++choice)
        codes.push_back(std::uint32_t(choice->i32Code));
    codes.push_back(*std::max_element(codes.begin(), codes.end()) + 1);
    return codes;
}

// Taken in turn by the setups: switch types (the enslavement names 0 to 2, the exposure 0 and 3),
// reaction speeds, empty plates ratios, still picture sizes.
const std::vector<std::uint32_t> kSwitchTypes = codesOf(g_asPxrltSwitchTypes);
const std::vector<std::uint32_t> kReactionSpeeds = codesOf(g_asPxrltReactionSpeeds);
const std::vector<std::uint32_t> kRatios = codesOf(g_asPxrltRatios);
const std::vector<std::uint32_t> kStillSizes = codesOf(g_asPxrltStillSizes);

std::uint32_t inTurn(const std::vector<std::uint32_t> &codes, std::size_t turn)
{
    return codes[turn % codes.size()];
}

DeviceSetup atFirmware(DeviceSetup setup, const Firmware &version)
{
    setup.version.firmware = setup.description.version = version;
    setup.leds[0] = 190; // an LED card with eco mode on a firmware that has it
    return setup;
}

struct LegacyCase {
    std::string name;
    DeviceSetup setup;
};

void PrintTo(const LegacyCase &legacyCase, std::ostream *out)
{
    *out << legacyCase.name;
}

LegacyCase anprAt(const Firmware &version, bool enslaved, std::size_t turn)
{
    DeviceSetup setup = atFirmware(anpr(), version);
    setup.anpr.enslavement = enslaved ? 2 : 0;
    setup.anpr.stillSize = std::uint8_t(inTurn(kStillSizes, turn + 1));
    const std::uint32_t switchType = inTurn(kSwitchTypes, turn);
    setup.blocks[0x3334] = kgvsim::remoteEnslaveBlock({5, 30, switchType, 2}, 12);
    return {"ANPR on " + versionText(version) + (enslaved ? " enslaved" : " standalone") + " switch " +
                std::to_string(switchType),
            setup};
}

// At each version, an ANPR sensor standalone and one enslaved, their switch types taken in turn
// in opposite directions, so that every type meets each gate on both sides, and a video or DGPR
// sensor taking the next codes of their lists.
std::vector<LegacyCase> firmwareCases()
{
    std::vector<LegacyCase> cases;
    const std::vector<Firmware> versions = gateVersions();
    for (std::size_t i = 0; i < versions.size(); ++i) {
        cases.push_back(anprAt(versions[i], false, kSwitchTypes.size() - 1 - i % kSwitchTypes.size()));
        cases.push_back(anprAt(versions[i], true, i));
        const std::string at = " on " + versionText(versions[i]);
        const std::size_t turn = i / 2;
        if (i % 2 == 0) {
            DeviceSetup other = atFirmware(video(), versions[i]);
            other.video.cameraWord = 0x0020044F; // the camera with both exposure settings
            other.aeSpeed = inTurn(kReactionSpeeds, turn);
            other.blocks[0x3334] = kgvsim::remoteEnslaveBlock({5, 30, inTurn(kSwitchTypes, turn), 2}, 12);
            cases.push_back({"video" + at + " speed " + std::to_string(other.aeSpeed) + " switch " +
                                 std::to_string(inTurn(kSwitchTypes, turn)),
                             other});
        } else {
            DeviceSetup other = atFirmware(dgpr(), versions[i]);
            other.dgpr.enslavement = turn % 2;
            other.dgpr.ratio = inTurn(kRatios, turn);
            other.dgpr.stillSize = std::uint8_t(inTurn(kStillSizes, turn));
            cases.push_back({"DGPR" + at + " ratio " + std::to_string(other.dgpr.ratio) + " size " +
                                 std::to_string(other.dgpr.stillSize),
                             other});
        }
    }
    return cases;
}

std::vector<LegacyCase> allCases()
{
    std::vector<LegacyCase> cases = {
        {"ANPR as built", anpr()},
        {"DGPR as built", dgpr()},
        {"video as built", video()},
        {"ANPR with values out of range", anprOutOfRange()},
        {"ANPR without its optional blocks", anprMissing()},
        {"ANPR on protocol 4.10", anprBefore411()},
    };
    for (LegacyCase &gated : firmwareCases())
        cases.push_back(std::move(gated));
    return cases;
}

// The setup naming, as its address and ports, where the sensor is reached on this machine.
DeviceSetup reachedAt(DeviceSetup s, const kgvsim::KgvSensor &sensor)
{
    for (kgvsim::Network *net : {&s.anpr.net, &s.dgpr.net, &s.video.net})
        net->address = "127.0.0.1";
    return onPortsOf(s, sensor);
}

// The first value unless the sensor holds it, then the second.
std::uint32_t otherThan(std::uint32_t held, std::uint32_t first, std::uint32_t second)
{
    return held == first ? second : first;
}

// A sensor of the same make and firmware that holds another value of everything the tree shows:
// what a restore onto a replacement sensor has to bring back.
DeviceSetup replacementOf(DeviceSetup s)
{
    s.uniqueName = s.description.name = s.anpr.uniqueName = s.uniqueName == "spare" ? "spare-2" : "spare";
    for (kgvsim::Network *net : {&s.anpr.net, &s.dgpr.net, &s.video.net}) {
        net->address = "192.168.1.41";
        net->mask = "255.255.0.0";
        net->gateway = "192.168.1.254";
        net->dns = "192.168.1.3";
        net->timeoutMs += 1000;
    }
    s.camera[0] = otherThan(s.camera[0], 1200, 1300);
    s.camera[1] = otherThan(s.camera[1], 24000, 25000);
    s.camera[2] = otherThan(s.camera[2], 14, 15);
    s.camera[3] = otherThan(s.camera[3], 7, 8);
    s.camera[4] = otherThan(s.camera[4], 5, 6);
    s.camera[6] = otherThan(s.camera[6], 9, 10);
    for (const std::size_t word : {7, 8, 9, 10, 11})
        s.camera[word] = s.camera[word] == 0 ? 1 : 0;
    // Only a camera with an IR-cut filter flips.
    const std::uint32_t camera = (s.form == Form::Anpr   ? s.anpr.cameraWord
                                  : s.form == Form::Dgpr ? s.dgpr.cameraWord
                                                         : s.video.cameraWord) &
                                 0xFFFFFF;
    if (camera == 0x200435 || camera == 0x20044F)
        s.flip = s.flip == 0 ? 1 : 0;
    s.synchro = s.synchro == 0 ? 1 : 0;
    s.aeSpeed = otherThan(s.aeSpeed, 32, 1);
    s.leds[3] = s.leds[7] = otherThan(s.leds[3], 700, 600);
    s.focusValues = {otherThan(s.focusValues[0], 23000, 23500), otherThan(s.focusValues[1], 24000, 24500)};
    // The switches the ANPR settings show.
    for (const std::size_t word : {1, 2, 3})
        if (s.form == Form::Anpr)
            s.activation[word] = s.activation[word] == 0 ? 1 : 0;
    s.ports[3] = s.ports[3] == 0 ? 1 : 0;
    kgvsim::AnprForm &anprForm = s.anpr;
    anprForm.context = anprForm.context == "D|E|SQUARE_PLATES" ? "E" : "D|E|SQUARE_PLATES";
    anprForm.jpeg = std::uint8_t(otherThan(anprForm.jpeg, 12, 14));
    anprForm.stillSize = std::uint8_t(otherThan(anprForm.stillSize, 15, 240)); // 15: no still picture
    anprForm.direction = otherThan(anprForm.direction, 1, 2);
    anprForm.bitrate = otherThan(anprForm.bitrate, 256000, 300000);
    anprForm.frameSkip = otherThan(anprForm.frameSkip, 0xFFFFFFFF, 0); // no stream, or one at full rate
    anprForm.enslavement = std::uint8_t(anprForm.enslavement == 0 ? 2 : 0);
    kgvsim::DgprForm &dgprForm = s.dgpr;
    dgprForm.direction = otherThan(dgprForm.direction, 2, 3);
    dgprForm.bitrate = otherThan(dgprForm.bitrate, 300000, 400000);
    dgprForm.frameSkip = otherThan(dgprForm.frameSkip, 0xFFFFFFFF, 0);
    dgprForm.enslavement = std::uint8_t(dgprForm.enslavement == 0 ? 1 : 0);
    dgprForm.jpeg = std::uint8_t(otherThan(dgprForm.jpeg, 14, 16));
    dgprForm.stillSize = std::uint8_t(otherThan(dgprForm.stillSize, 31, 240));
    dgprForm.ratio = otherThan(dgprForm.ratio, 4, 6);
    dgprForm.emptyPlatesOff = dgprForm.emptyPlatesOff == 0 ? 1 : 0;
    s.video.width = otherThan(s.video.width, 352, 720);
    s.video.height = 288;
    s.video.bitrate = otherThan(s.video.bitrate, 1000000, 1500000);
    s.video.gop = otherThan(s.video.gop, 12, 15);
    s.video.frameSkip = std::uint8_t(otherThan(s.video.frameSkip, 1, 2));
    s.board.serialExport = std::uint16_t(otherThan(s.board.serialExport, 1, 2));
    s.board.ioMode = std::uint8_t(otherThan(s.board.ioMode, 1, 2));
    s.cardClass = otherThan(s.cardClass, 3, 1);
    kgvsim::MasterParameters master;
    master.coveringZone = 200;
    master.anprMac = {2, 0, 0, 0, 0, 1};
    master.contextMac = {2, 0, 0, 0, 0, 2};
    master.kept[1] = s.cardClass == 1 ? 0 : 1;
    s.blocks[0x666F] = kgvsim::masterParametersBlock(master);
    s.blocks[0xAAE2] = kgvsim::databaseBlock(0, 0, 700, 4);
    s.blocks[0x666D] = kgvsim::speedBlock(1300, 600, 200);
    s.blocks[0x5562] = kgvsim::areaBlock({30, 40, 200, 100, 1});
    s.blocks[0xC010] = kgvsim::ledTriggerBlock(1, 0, 1, 60, 300);
    s.blocks[0x555E] = kgvsim::ocrBlock({61, 301, 13, 51, 121, 71, 81, 10, 101, 3, 4, 9});
    s.blocks[0x3334] = kgvsim::remoteEnslaveBlock({6, 40, 2, 3}, 13);
    s.unicast = {{"10.0.0.5", 4100}, {"10.0.0.6", 4200}, {"10.0.0.8", 4300}, {"10.0.0.10", 4400}, {"10.0.0.9", 32023}};
    return s;
}

// Every attribute below the element, by its path of names (ids kept), with its text.
void attributesBelow(PXRMsgElement *element, const std::string &path, std::map<std::string, std::string> &found)
{
    std::string here = path + "/" + PXRMsgElementName(element);
    if (const char *id = PXRMsgElementAttributeValue(element, "id"))
        here += std::string("[") + id + "]";
    for (std::uint32_t i = 0; i < PXRMsgElementAttributeCount(element); ++i) {
        const std::string name = PXRMsgElementAttributeName(element, i);
        if (name != "id")
            found[here + "@" + name] = PXRMsgElementAttributeValue(element, name.c_str());
    }
    for (PXRMsgElement *child = PXRMsgElementFirstChild(element, nullptr); child != nullptr;
         child = PXRMsgElementNextChild(element, child, nullptr))
        attributesBelow(child, here, found);
}

std::map<std::string, std::string> attributesOf(PXRMsg *tree)
{
    std::map<std::string, std::string> found;
    if (tree != nullptr && PXRMsgChild(tree) != nullptr)
        attributesBelow(PXRMsgChild(tree), "", found);
    return found;
}

bool endsWith(const std::string &where, const char *end)
{
    const std::size_t size = std::strlen(end);
    return where.size() >= size && where.compare(where.size() - size, std::string::npos, end) == 0;
}

// Why the saved value at that place does not come back, or null when it must.
const char *notBroughtBack(const std::map<std::string, std::string> &saved, const std::string &where)
{
    const auto enslaved = saved.find("/config/cameras/camera[0]/enslavement@enabled");
    if (enslaved != saved.end() && enslaved->second == "1" &&
        (endsWith(where, "/optics@iris") || endsWith(where, "/optics@gain")))
        return "iris and gain belong to the enslavement while it runs";
    return nullptr;
}

std::string hex(const std::string &bytes)
{
    std::string text;
    char pair[4];
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof(pair), "%02x", c);
        text += pair;
    }
    return text;
}

// Where the bytes kept after a write differ from those before, the first few offsets shown.
std::string differences(const std::string &before, const std::string &after)
{
    std::string text;
    int shown = 0;
    for (std::size_t i = 0; i < std::max(before.size(), after.size()) && shown < 4; ++i) {
        const std::string was = i < before.size() ? hex(before.substr(i, 1)) : "--";
        const std::string now = i < after.size() ? hex(after.substr(i, 1)) : "--";
        if (was != now) {
            text += " @" + std::to_string(i) + " " + was + "->" + now;
            ++shown;
        }
    }
    return text;
}

std::string codeText(std::uint32_t code)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%04X", code);
    return text;
}

// A write that changed what the sensor kept, or of a setting it keeps nothing of; empty for one
// that wrote back what it held.
std::string faultOf(const kgvsim::Write &write)
{
    if (!write.before || !write.after)
        return codeText(write.code) + " written (" + hex(write.payload) + "), a setting the sensor keeps nothing of";
    if (*write.before == *write.after)
        return {};
    return codeText(write.code) + " changed what the sensor held:" + differences(*write.before, *write.after);
}

// The dialogs of the dispatcher's routes that the tree of the configuration offers, by tag.
QStringList offeredDialogs()
{
    WidgetGeneralSettings tree;
    tree.fillConfig();
    QStringList tags;
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) {
        const QString tag = (*it)->data(0, WidgetGeneralSettings::TagRole).toString();
        QString id;
        QString key;
        DialogDispatcher::splitTag(tag, &id, &key);
        const DialogRoute *route = DialogDispatcher::route(key);
        if (route != nullptr && !route->action && !tags.contains(tag))
            tags << tag;
    }
    return tags;
}

class UntouchedLegacyTest : public SettingsTest, public testing::WithParamInterface<LegacyCase>
{
protected:
    ShortLegacyTiming legacyTiming;

    void SetUp() override
    {
        SettingsTest::SetUp();
        // A sensor without its enslavement block is asked for it again and again: a short gap.
        PXRLT_SetConfigTiming *timing = PXRLT_setConfigTiming();
        timing->u32StatusPollMs = 20;
        timing->u32StatusWaitMs = 600;
        timing->u32EnslaveReadGapMs = 5;
    }
    void TearDown() override
    {
        SettingsTest::TearDown();
        legacy.reset();
        PXRLT_resetSetConfigTiming();
    }

    // Connects to the sensor through the bridge as the window does: the trees pushed, the
    // bridge's schema, the lock that its settings need.
    void startLegacy(const DeviceSetup &setup)
    {
        legacy = std::make_unique<LegacySensor>(setup);
        ASSERT_NO_FATAL_FAILURE(connectLegacy());
    }

    void connectLegacy()
    {
        model()->clear();
        const QString options = QStringLiteral("timePort=%1;commandPort=%2")
                                    .arg(legacy->sensor.port(Port::Time))
                                    .arg(legacy->sensor.port(Port::Command));
        ASSERT_TRUE(
            sensor().connect("127.0.0.1", legacy->sensor.port(Port::Stream), options, false, false, false, {}, {}));
        ASSERT_TRUE(waitUntil([] { return sensor().isConnected() && sensor().detectedProtocol() == "KGV"; }));
        // An old firmware is reported connected before its blocks: the trees are read once all came.
        ASSERT_TRUE(waitUntil([] { return configurationEnded(); }));
        PXRMsg *subscription = message("setEnableStreams", {{"configChanges", "1"}, {"infoChanges", "1"}});
        ASSERT_EQ(PXRSendAsynchronousMessage(sensor().handle(), subscription), 1);
        PXRMsgDestroy(subscription);
        ASSERT_TRUE(waitUntil([] {
            PXRMsgElement *config = PXRMsgChild(model()->config());
            return config != nullptr && PXRMsgElementFirstChild(config, "network") != nullptr &&
                   model()->infos() != nullptr;
        }));
        model()->parseInfos();
        PXRMsg *answer = sendRoot("getXSD", {});
        PXRMsgElement *schema = answer != nullptr ? PXRMsgChild(answer) : nullptr;
        ASSERT_NE(schema, nullptr);
        EXPECT_TRUE(model()->schemaDoc().load(static_cast<const char *>(PXRMsgElementContent(schema)),
                                              int(PXRMsgElementContentSize(schema))));
        PXRMsgDestroy(answer);
        ASSERT_TRUE(request("lock", {}));
        sensor().setLocked(true);
    }

    static bool configurationEnded()
    {
        const PXR *pxr = sensor().handle();
        LumatrekHandle *light = pxr != nullptr && pxr->psBridge != nullptr ? pxr->psBridge->psLightHandle : nullptr;
        if (light == nullptr)
            return false;
        // Taken under the mutex the trees are built under, the flag comes after the last build.
        LT_lock(light, LT_MUTEX_CONFIG);
        const bool ended = (light->au32Received[1] & LT_RECEIVED_END_OF_CONFIG) != 0;
        LT_unlock(light, LT_MUTEX_CONFIG);
        return ended;
    }

    static PXRMsg *message(const char *name, settingstest::Attributes attributes)
    {
        PXRMsg *made = PXRMsgCreate();
        PXRMsgElement *root = PXRMsgElementCreate(name);
        for (const auto &[key, value] : attributes)
            PXRMsgElementSetAttribute(root, key, value);
        PXRMsgSetChild(made, root);
        return made;
    }
    static PXRMsg *sendRoot(const char *name, settingstest::Attributes attributes)
    {
        PXRMsg *request = message(name, attributes);
        PXRMsg *answer = MsgManager::sendRequest(request);
        PXRMsgDestroy(request);
        return answer;
    }
    // True for an answer "ok".
    static bool request(const char *name, settingstest::Attributes attributes)
    {
        PXRMsg *answer = sendRoot(name, attributes);
        const bool ok = answer != nullptr && PXRPToolIsAnswer(answer) && PXRPToolAnswerError(answer) == nullptr;
        PXRMsgDestroy(answer);
        return ok;
    }

    // Opens the dialog through the dispatcher and presses its OK without touching it: a question
    // is answered No, a box acknowledged and kept, any dialog it opens closed.
    // True when the dialog was accepted.
    bool runUntouched(const QString &tag, QStringList &boxes)
    {
        bool accepted = false;
        int depth = 0;
        ZyModalRunner::setHandler([&](QDialog *dialog) {
            if (dialog->inherits("DialogWait"))
                return dialog->exec();
            if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                boxes << QStringList{box->text(), box->informativeText(), box->detailedText()}.join(' ').trimmed();
                return box->standardButtons().testFlag(QMessageBox::No) ? int(QMessageBox::No) : int(QMessageBox::Ok);
            }
            if (depth > 0)
                return int(QDialog::Rejected);
            ++depth;
            // What the dialog loads once its loop runs is on show before the operator acts.
            QCoreApplication::processEvents();
            if (QPushButton *accept = untouched::acceptButton(*dialog); accept != nullptr)
                accept->click();
            --depth;
            accepted = dialog->result() == QDialog::Accepted;
            return dialog->result();
        });
        dispatcher.dispatch(tag);
        ZyModalRunner::setHandler({});
        return accepted;
    }

    // Answers the dialogs the program opens: a file dialog takes the path, a wait dialog runs, a
    // message box is noted in the list.
    static void answerDialogs(const QString &path, QStringList &boxes)
    {
        ZyModalRunner::setHandler([path, &boxes](QDialog *dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                files->selectFile(path);
                return int(QDialog::Accepted);
            }
            if (dialog->inherits("DialogWait"))
                return dialog->exec();
            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                boxes << QStringList{box->text(), box->informativeText(), box->detailedText()}.join(' ').trimmed();
            return int(QDialog::Rejected);
        });
    }

    // Saves the configuration into the file as the Sensor menu does; true when the file is there.
    static bool saveConfiguration(const QString &path)
    {
        QWidget window;
        FileSaveActions(&window).saveConfiguration();
        return QFile::exists(path);
    }

    // Restores the file through the restore dialog; true when the sensor took it.
    static bool restoreFrom(const QString &path)
    {
        QWidget window;
        DialogRestoreSettings dialog(&window);
        dialog.findChild<QLineEdit *>("txtFile")->setText(path);
        dialog.show();
        dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        return dialog.result() == QDialog::Accepted;
    }

    // Saves the configuration, then restores it from that file; true when the sensor took it.
    // Boxes shown are added to the list.
    bool restoreSaved(QStringList &boxes)
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("config.pxrmsg");
        answerDialogs(path, boxes);
        const bool restored = saveConfiguration(path) && restoreFrom(path);
        ZyModalRunner::setHandler({});
        return restored;
    }

    // The faults of the writes since the mark, each named by what made it.
    void faultsSince(std::size_t mark, const std::string &name, std::vector<std::string> &faults) const
    {
        const std::vector<kgvsim::Write> writes = legacy->device.writes();
        for (std::size_t i = mark; i < writes.size(); ++i)
            if (const std::string fault = faultOf(writes[i]); !fault.empty())
                faults.push_back(name + ": " + fault);
    }

    std::unique_ptr<LegacySensor> legacy;
};

TEST_P(UntouchedLegacyTest, AnUntouchedOkWritesOnlyWhatTheSensorHeld)
{
    ASSERT_NO_FATAL_FAILURE(startLegacy(GetParam().setup));
    const QStringList tags = offeredDialogs();
    ASSERT_TRUE(tags.contains("network")) << tags.join(' ').toStdString();
    // Settings the sensor holds already are not written at all: the dialogs' OK is counted instead.
    int accepted = 0;
    std::vector<std::string> faults;
    std::string told;
    for (const QString &tag : tags) {
        const std::string name = tag.toStdString();
        const std::size_t mark = legacy->device.writes().size();
        QStringList boxes;
        accepted += runUntouched(tag, boxes) ? 1 : 0;
        faultsSince(mark, name, faults);
        for (const QString &box : boxes)
            told += "\n  " + name + " told the operator: " + box.toStdString();
        // The dialogs after it would reach nothing.
        if (!sensor().isConnected()) {
            faults.push_back(name + ": the connection to the sensor was lost");
            break;
        }
    }
    EXPECT_GT(accepted, 0) << "no dialog was accepted";
    std::string found;
    for (const std::string &fault : faults)
        found += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << "dialogs: " << tags.join(' ').toStdString() << found << told;
}

// The configuration the window saves, sent back whole as one setConfig, changes nothing the
// sensor holds.
TEST_P(UntouchedLegacyTest, ASavedConfigurationRestoredChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(startLegacy(GetParam().setup));
    const std::size_t mark = legacy->device.writes().size();
    QStringList boxes;
    const bool restored = restoreSaved(boxes);
    std::vector<std::string> faults;
    faultsSince(mark, "restore", faults);
    std::string found;
    for (const std::string &fault : faults)
        found += "\n  " + fault;
    EXPECT_TRUE(restored) << boxes.join("\n").toStdString();
    EXPECT_TRUE(faults.empty()) << found;
}

// Setups whose saved configuration a replacement does not take, and why.
const struct {
    std::string name;
    const char *why;
} kNotRestoredOntoAReplacement[] = {
    {"ANPR with values out of range", "values no form offers are refused by the library's checks on another sensor"},
};

// The configuration saved from one sensor, restored onto a replacement that holds another value of
// everything the tree shows: connected again, the replacement shows every value saved.
TEST_P(UntouchedLegacyTest, ASavedConfigurationRestoredOntoAReplacementComesBack)
{
    for (const auto &refused : kNotRestoredOntoAReplacement)
        if (GetParam().name == refused.name)
            GTEST_SKIP() << refused.why;
    // The replacement runs first: the saved addresses are where it is reached, since the library
    // follows the addresses it writes.
    auto replacement = std::make_unique<LegacySensor>(replacementOf(GetParam().setup), LegacySensor::OnOwnPorts{});
    ASSERT_NO_FATAL_FAILURE(startLegacy(reachedAt(GetParam().setup, replacement->sensor)));
    QTemporaryDir folder;
    const QString path = folder.filePath("config.pxrmsg");
    QStringList boxes;
    answerDialogs(path, boxes);
    ASSERT_TRUE(saveConfiguration(path)) << boxes.join("\n").toStdString();
    const std::map<std::string, std::string> saved = attributesOf(model()->config());
    sensor().disconnect();

    legacy = std::move(replacement);
    ASSERT_NO_FATAL_FAILURE(connectLegacy());
    EXPECT_TRUE(restoreFrom(path)) << boxes.join("\n").toStdString();
    ZyModalRunner::setHandler({});

    // What the replacement holds now, as a new connection is told.
    sensor().disconnect();
    legacy->sensor.setGreeting(Port::Stream, legacy->device.streamConfiguration());
    ASSERT_NO_FATAL_FAILURE(connectLegacy());
    const std::map<std::string, std::string> after = attributesOf(model()->config());
    std::string lost;
    for (const auto &[where, value] : saved) {
        if (notBroughtBack(saved, where) != nullptr)
            continue;
        const auto found = after.find(where);
        if (found == after.end() || found->second != value)
            lost += "\n  " + where + " saved " + value + ", now " + (found == after.end() ? "<none>" : found->second);
    }
    EXPECT_TRUE(lost.empty()) << "not brought back:" << lost;
}

INSTANTIATE_TEST_SUITE_P(Legacy, UntouchedLegacyTest, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<LegacyCase> &info) {
                             std::string name;
                             for (const char c : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace
