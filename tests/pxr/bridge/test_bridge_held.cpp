// Writes judged from what the sensor holds: with no push from the sensor between two requests, a
// value changed and changed back comes back; an autofocus the sensor ended is switched off before a
// focus; a rename survives the ANPR record written after it; LED powers written with a shutter. The
// sensor's own changes, pushed on the light connection, count as well as the command connection's
// knowledge; a camera read refused at the lock leaves known only what the sensor acknowledged
// since, and a decision on the camera's state never rests on what is unknown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BridgeFeedSupport.h"
#include "KgvStoreCases.h"
#include "BridgeTestSupport.h"
#include "LoopbackServer.h"
#include "Lumatrek_Convert.h"
#include "PXRLT_SetConfig.h"

namespace heldwrites {
namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

const char *const kBooleans[] = {
    "enabled",    "excludingZone", "squarePlates",        "duplicateFilter", "focusAuto",  "shutterPriority",
    "flip",       "autofocus",     "infoDisplay",         "macro",           "bracketing", "ecoMode",
    "openForAll", "dhcp",          "emptyPlatesDetection"};

// Names of a choice, by the attribute (and its element where the name is shared).
std::vector<std::string> namesOf(const PXRLT_Choice *psTable)
{
    std::vector<std::string> names;
    for (const PXRLT_Choice *psChoice = psTable; psChoice->pcszName; ++psChoice)
        names.emplace_back(psChoice->pcszName);
    return names;
}

std::vector<std::string> namesOf(const char *const *ppcszTable)
{
    std::vector<std::string> names;
    for (; **ppcszTable; ++ppcszTable)
        names.emplace_back(*ppcszTable);
    return names;
}

std::vector<std::string> choicesOf(const std::string &element, const std::string &name)
{
    if (name == "direction")
        return namesOf(g_asPxrltDirections);
    if (name == "size")
        return namesOf(g_asPxrltStillSizes);
    if (name == "reactionSpeed")
        return namesOf(g_asPxrltReactionSpeeds);
    if (name == "emptyPlatesDetectionRatio")
        return namesOf(g_asPxrltRatios);
    if (name == "switchType")
        return element == "enslavement" ? namesOf(g_asPxrltSwitchTypes) : std::vector<std::string>{"manual", "auto"};
    if (name == "shutter")
        return namesOf(g_apcszPxrltShutter);
    if (name == "iris")
        return namesOf(g_apcszPxrltIris);
    if (name == "gain")
        return namesOf(g_apcszPxrltGain);
    if (name == "mode" && element == "enslavement")
        return {"freeFlow", "accessControl", "urbanFreeFlow", "embedded"};
    if (name == "mode" && element == "io")
        return {"off", "input", "output"};
    if (name == "mode" && element == "slaves")
        return {"configured", "autoConfigure", "disabled"};
    if (name == "rs232Export")
        return {"off", "simple", "advanced"};
    if (name == "shutterSynchronization")
        return {"inPhase", "outOfPhase"};
    if (name == "irCutFilter")
        return {"on", "off"};
    if (name == "codec")
        return {"jpeg", "mpeg"};
    if (name == "position")
        return {"left", "right"};
    if (name == "pulseMode")
        return {"rising", "falling"};
    return {};
}

// Another value the sensor takes for the attribute; none for one the test does not know.
std::optional<std::string> otherValue(const std::string &element, const std::string &name, const std::string &value)
{
    for (const char *pcszBoolean : kBooleans)
        if (name == pcszBoolean)
            return value == "1" || value == "true" ? "0" : "1";
    const std::vector<std::string> choices = choicesOf(element, name);
    for (const std::string &choice : choices)
        if (choice != value)
            return choice;
    if (!choices.empty())
        return std::nullopt;
    if (name == "name" || name == "context")
        return value.size() < 20 ? value + "X" : value.substr(0, 10);
    if (name == "address")
        return value == "10.0.0.8" ? "10.0.0.6" : "10.0.0.8";
    if (name == "macAddress")
        return value == "02:00:00:00:00:01" ? "02:00:00:00:00:02" : "02:00:00:00:00:01";
    if (name == "fps")
        return value == "25" ? "12" : "25";
    if (name == "quality")
        return std::to_string(std::stoul(value) > 20 ? std::stoul(value) - 1 : std::stoul(value) + 1);
    if (name == "bitrate")
        return std::to_string(std::stoul(value) + 1000);
    if (name == "installationAngle_degrees")
        return std::to_string(std::stol(value) + 1) + ".5";
    if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos)
        return std::to_string(std::stoul(value) + 1);
    return std::nullopt;
}

// Attributes a request may carry that the sensor keeps nowhere it shows, or that end the
// connection the request came on; each with why. A null form or name stands for any.
struct NotTried {
    const char *pcszElement, *pcszName;
    std::optional<kgvsim::Form> form;
    const char *pcszWhy;
};
const NotTried kNotTried[] = {
    {"trigger", "reliabilityThreshold", {}, "sent as a KGV message each time, kept nowhere the sensor shows"},
    {"trigger", "endPlateTimeout_ms", {}, "sent as a KGV message each time, kept nowhere the sensor shows"},
    {"interface", nullptr, {}, "the sensor makes its connections again on new address settings"},
    {"dns", nullptr, {}, "the sensor makes its connections again on new address settings"},
    {"kgv", nullptr, {}, "the sensor makes its connections again on new ports"},
    {"stream", "codec", kgvsim::Form::Anpr, "a recognition stream's codec is the sensor's own"},
    {"stream", "size", kgvsim::Form::Anpr, "a recognition stream's size is the sensor's own"},
    {"stream", "codec", kgvsim::Form::Dgpr, "a recognition stream's codec is the sensor's own"},
    {"stream", "size", kgvsim::Form::Dgpr, "a recognition stream's size is the sensor's own"},
    {"slaveContext", "position", {}, "shown as the ANPR slave's, whose own is written"},
    {"slaveContext", "coveringZone", {}, "shown as the ANPR slave's, whose own is written"},
    {"stillPicture", "quality", kgvsim::Form::Video, "the test sensor keeps no late stack"},
};

const char *notTried(kgvsim::Form form, const std::vector<PXRMsgElement *> &path, const std::string &name)
{
    PXRMsgElement *psElement = path.back();
    const std::string element = PXRMsgElementName(psElement);
    const char *pcszSlaves = path.size() > 1 ? PXRMsgElementAttributeValue(path[path.size() - 2], "mode") : nullptr;
    if ((element == "slaveAnpr" || element == "slaveContext") && pcszSlaves && std::string(pcszSlaves) != "configured")
        return "slaves not configured carry no address, side or zone";
    // A discover client without an address is not subscribed, whatever its port.
    const char *pcszAddress = PXRMsgElementAttributeValue(psElement, "address");
    if (name == "port" && pcszAddress && !*pcszAddress)
        return "a discover client without an address is not subscribed";
    for (const NotTried &sNot : kNotTried)
        if (element == sNot.pcszElement && (!sNot.pcszName || name == sNot.pcszName) &&
            (!sNot.form || *sNot.form == form))
            return sNot.pcszWhy;
    return nullptr;
}

// The packets of a burst, by code, in order ({length, code} headers, little-endian).
std::vector<std::pair<uint32_t, std::string>> packetsOf(const std::string &burst)
{
    std::vector<std::pair<uint32_t, std::string>> packets;
    for (size_t at = 0; at + 8 <= burst.size();) {
        uint32_t au32Header[2];
        memcpy(au32Header, burst.data() + at, sizeof(au32Header));
        packets.emplace_back(au32Header[1], burst.substr(at + 8, au32Header[0]));
        at += 8 + au32Header[0];
    }
    return packets;
}

// The blocks that differ between two bursts, each as its code and the first byte that differs.
std::string differingBlocks(const std::string &before, const std::string &after)
{
    const auto was = packetsOf(before), now = packetsOf(after);
    std::string text;
    char aszBlock[32];
    for (size_t i = 0; i < std::max(was.size(), now.size()); ++i) {
        if (i < was.size() && i < now.size() && was[i] == now[i])
            continue;
        const std::string &first = i < was.size() ? was[i].second : std::string();
        const std::string &second = i < now.size() ? now[i].second : std::string();
        size_t szAt = 0;
        while (szAt < first.size() && szAt < second.size() && first[szAt] == second[szAt])
            ++szAt;
        snprintf(aszBlock, sizeof(aszBlock), " %X@%zu", i < now.size() ? now[i].first : was[i].first, szAt);
        text += aszBlock;
    }
    return text;
}

// One attribute of the tree: the elements from the configuration down to its own.
struct Place {
    std::vector<PXRMsgElement *> path;
    std::string name, value;
    std::string text() const
    {
        std::string where;
        for (PXRMsgElement *psElement : path)
            where += std::string("/") + PXRMsgElementName(psElement);
        return where + "@" + name;
    }
};

void collect(std::vector<PXRMsgElement *> path, PXRMsgElement *psElement, std::vector<Place> &places)
{
    path.push_back(psElement);
    for (uint32_t i = 0; i < PXRMsgElementAttributeCount(psElement); ++i) {
        const std::string name = PXRMsgElementAttributeName(psElement, i);
        if (name != "id")
            places.push_back({path, name, PXRMsgElementAttributeValue(psElement, name.c_str())});
    }
    for (PXRMsgElement *psChild = PXRMsgElementFirstChild(psElement, nullptr); psChild;
         psChild = PXRMsgElementNextChild(psElement, psChild, nullptr))
        collect(path, psChild, places);
}

// A setConfig down the place's path (ids kept) with these attributes on its element.
PXRMsg *requestAt(const Place &place, const Attributes &attributes)
{
    PXRMsgElement *psRoot = PXRMsgElementCreate("setConfig");
    PXRMsgElement *psParent = psRoot;
    for (PXRMsgElement *psElement : place.path) {
        PXRMsgElement *psCopy = PXRMsgElementCreate(PXRMsgElementName(psElement));
        if (const char *pcszId = PXRMsgElementAttributeValue(psElement, "id"))
            PXRMsgElementSetAttribute(psCopy, "id", pcszId);
        PXRMsgElementAddChild(psParent, psCopy);
        psParent = psCopy;
    }
    for (const auto &[key, value] : attributes)
        PXRMsgElementSetAttribute(psParent, key.c_str(), value.c_str());
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgSetChild(psMsg, psRoot);
    return psMsg;
}

// Every attribute of the element but its id, as the tree shows them.
Attributes shownAttributes(PXRMsgElement *psElement)
{
    Attributes attributes;
    for (uint32_t i = 0; i < PXRMsgElementAttributeCount(psElement); ++i) {
        const std::string name = PXRMsgElementAttributeName(psElement, i);
        if (name != "id")
            attributes.emplace_back(name, PXRMsgElementAttributeValue(psElement, name.c_str()));
    }
    return attributes;
}

kgvsim::DeviceSetup sensorOf(kgvsim::Form eForm)
{
    kgvsim::DeviceSetup setup;
    setup.form = eForm;
    setup.version.sensorCode = eForm == kgvsim::Form::Dgpr ? 0x2223 : eForm == kgvsim::Form::Video ? 0x1111 : 0x2222;
    setup.version.protocol = {4, 11, 0};
    setup.board.kept = {0, 1};
    setup.board.sensorByte = eForm == kgvsim::Form::Dgpr ? 222 : eForm == kgvsim::Form::Video ? 220 : 221;
    // Cameras with an IR-cut filter, the focus for the filter's position saved; standalone, so that
    // iris and gain are the sensor's to set; one LED power on both channels, as the tree shows one.
    setup.anpr.cameraWord = 0x05200435;
    setup.dgpr.cameraWord = 0x42200435;
    setup.focusValues = {21000, setup.camera[1]};
    setup.anpr.enslavement = setup.dgpr.enslavement = 0;
    setup.leds[7] = setup.leds[3];
    setup.description.name = setup.anpr.uniqueName = setup.uniqueName;
    // The master parameters' byte that their write does not carry: as a write leaves it.
    kgvsim::MasterParameters master;
    master.keptByte = 0;
    setup.blocks[0x666F] = kgvsim::masterParametersBlock(master);
    if (eForm == kgvsim::Form::Video) {
        setup.camera[0] = 0x4000;
        setup.video.width = 720;
        setup.video.height = 288; // 576 lines show as 720x288 too: only these come back as shown
        setup.video.mode = 1;
        setup.video.cameraWord = 0x0020044F;
    }
    return setup;
}

class BridgeHeld : public BridgeOnSensor
{
protected:
    void SetUp() override
    {
        BridgeOnSensor::SetUp();
        bGreetAsDevice = true;
        PXRLT_SetConfigTiming *psTiming = PXRLT_setConfigTiming();
        psTiming->u32StatusPollMs = 20;
        psTiming->u32StatusWaitMs = 600;
        psTiming->u32EnslaveReadGapMs = 5;
    }
    void TearDown() override
    {
        PXRLT_resetSetConfigTiming();
        BridgeOnSensor::TearDown();
    }

    // What the sensor holds: all it would push on a new stream connection, and its name.
    std::string held() const { return device->streamConfiguration() + kgvsim::packet(0xFFFC, device->stored(0xFFFC)); }

    std::string sendMsg(PXRMsg *psRequest)
    {
        PXRMsg *psAnswer = PXRLT_sendRequest(pxr, psRequest, 0);
        PXRMsgDestroy(psRequest);
        if (!psAnswer)
            return std::string("null ") + PXRGetLastError(pxr);
        const std::string text = summary(psAnswer);
        PXRMsgDestroy(psAnswer);
        return text;
    }

    // The name the sensor holds.
    std::string heldName() const
    {
        const std::string bytes = device->stored(0xFFFC);
        return bytes.substr(0, bytes.find('\0'));
    }
};

struct ChangedBackCase {
    const char *pcszName;
    kgvsim::Form eForm;
    uint32_t u32CardClass = 1;
    bool bCameraRefused = false; // the camera read refused at the lock, and at each read again
};

class BridgeChangedBack : public BridgeHeld, public ::testing::WithParamInterface<ChangedBackCase>
{};

// Every attribute the configuration tree shows is changed, then sent back as the tree showed its
// element, with no push from the sensor between: the sensor holds again what it held.
TEST_P(BridgeChangedBack, AValueChangedAndChangedBackIsWhatTheSensorHolds)
{
    kgvsim::DeviceSetup setup = sensorOf(GetParam().eForm);
    setup.cardClass = GetParam().u32CardClass;
    if (setup.cardClass == 0) {
        kgvsim::MasterParameters master;
        master.kept[1] = 1; // the slaves disabled
        master.keptByte = 0;
        setup.blocks[0x666F] = kgvsim::masterParametersBlock(master);
    }
    start(setup);
    if (GetParam().bCameraRefused) {
        device->script(0xAAD7, kgvsim::Answer::reply(kgvsim::kRs232Locked));
    }
    lock();
    PXRMsg *psTree = PXRMsgCreate();
    ASSERT_EQ(PXRLT_fillConfigMsg(pxr->psBridge, psTree), 1);
    std::vector<Place> places;
    collect({}, PXRMsgChild(psTree), places);
    std::vector<std::string> faults;
    std::set<std::string> tried;
    for (const Place &place : places) {
        const std::string element = PXRMsgElementName(place.path.back());
        if (notTried(GetParam().eForm, place.path, place.name))
            continue;
        const std::optional<std::string> other = otherValue(element, place.name, place.value);
        if (!other) {
            faults.push_back(place.text() + "=" + place.value + ": no other value known to the test");
            continue;
        }
        tried.insert(place.name);
        const std::string before = held();
        const std::string changed = sendMsg(requestAt(place, {{place.name, *other}}));
        if (changed != "answer status=ok") {
            faults.push_back(place.text() + " to " + *other + ": " + changed);
            continue;
        }
        if (held() == before)
            faults.push_back(place.text() + " to " + *other + " changed nothing the sensor holds");
        const std::string back = sendMsg(requestAt(place, shownAttributes(place.path.back())));
        if (back != "answer status=ok")
            faults.push_back(place.text() + " back to " + place.value + ": " + back);
        else if (held() != before)
            faults.push_back(place.text() + " back to " + place.value +
                             " left the sensor as changed:" + differingBlocks(before, held()));
    }
    PXRMsgDestroy(psTree);
    std::string found;
    for (const std::string &fault : faults)
        found += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << found;
    EXPECT_GT(tried.size(), 10u);
}

const ChangedBackCase kChangedBackCases[] = {
    {"ANPR", kgvsim::Form::Anpr},
    {"ANPR_slaves_disabled", kgvsim::Form::Anpr, 0},
    {"DGPR", kgvsim::Form::Dgpr},
    {"video", kgvsim::Form::Video},
    {"ANPR_camera_read_refused", kgvsim::Form::Anpr, 1, true},
    {"DGPR_camera_read_refused", kgvsim::Form::Dgpr, 1, true},
    {"video_camera_read_refused", kgvsim::Form::Video, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Sensors, BridgeChangedBack, ::testing::ValuesIn(kChangedBackCases),
                         [](const ::testing::TestParamInfo<ChangedBackCase> &info) { return info.param.pcszName; });

Node config(std::vector<Node> children)
{
    return Node{"setConfig", {}, {Node{"config", {}, std::move(children)}}};
}

Node camera(std::vector<Node> children)
{
    return Node{"cameras", {}, {Node{"camera", {{"id", "0"}}, std::move(children)}}};
}

// The focus detection switched on, then ended by the sensor: the light connection shows it off,
// the command connection still holds it on. Switched off, the focus is written.
TEST_F(BridgeHeld, AutofocusEndedByTheSensorIsSwitchedOffBeforeAFocus)
{
    start(sensorOf(kgvsim::Form::Anpr));
    lock();
    EXPECT_EQ(send(config({camera({Node{"optics", {{"autofocus", "1"}}}})})), "answer status=ok");
    ASSERT_EQ(device->camera()[8], 1u);
    LumatrekHandle *psLight = pxr->psBridge->psLightHandle;
    ASSERT_EQ(device->endAutofocus(), 1u);
    ASSERT_TRUE(waitFor(5s, [&] {
        LT_lock(psLight, LT_MUTEX_CAMERA_CONFIG);
        const uint32_t u32Shown = psLight->sCamera.u32Autofocus;
        LT_unlock(psLight, LT_MUTEX_CAMERA_CONFIG);
        return u32Shown == 0;
    }));
    EXPECT_EQ(send(config({camera({Node{"optics", {{"autofocus", "0"}}}})})), "answer status=ok");
    EXPECT_EQ(send(config({camera({Node{"optics", {{"focusIRCutOff", "25000"}}}})})), "answer status=ok");
    EXPECT_EQ(device->camera()[1], 25000u);
}

// The ANPR settings carry the sensor's name: written after a rename in the same request, they
// carry the new one.
TEST_F(BridgeHeld, ARenameSurvivesTheAnprSettingsOfTheSameRequest)
{
    start(sensorOf(kgvsim::Form::Anpr));
    lock();
    const std::vector<Node> anprChanges[] = {
        {camera({Node{"anpr", {{"direction", "rear"}}}})},
        {camera({Node{"stillPicture", {{"quality", "20"}}}})},
        {camera({Node{"stream", {{"bitrate", "300000"}}}})},
        {camera({Node{"enslavement", {{"enabled", "1"}, {"mode", "accessControl"}}}})},
    };
    int iTurn = 0;
    for (const std::vector<Node> &change : anprChanges) {
        const std::string name = "gate " + std::to_string(++iTurn);
        std::vector<Node> sections = {Node{"device", {{"name", name}}}};
        sections.insert(sections.end(), change.begin(), change.end());
        EXPECT_EQ(send(config(sections)), "answer status=ok") << name;
        EXPECT_EQ(heldName(), name);
        LumatrekConfig sConfig{};
        ASSERT_EQ(LumatrekGetConfig(pxr->psBridge->psCommandHandle, &sConfig), 0);
        EXPECT_STREQ(sConfig.uBody.sAnpr.aszUniqueName, name.c_str());
    }
}

// Below protocol 4.0 the LEDs follow the shutter. Powers written, then sent back with a new
// shutter in one request (no push between): the sensor holds the new shutter, its LED window
// and the powers sent.
TEST_F(BridgeHeld, LedPowersWithAShutterAreThoseSent)
{
    kgvsim::DeviceSetup setup = sensorOf(kgvsim::Form::Anpr);
    setup.version.protocol = {3, 9, 0};
    start(setup);
    lock();
    const std::array<uint32_t, 8> leds = device->leds();
    EXPECT_EQ(send(config({Node{"lightings", {}, {Node{"led", {{"id", "0"}, {"power", "600"}}}}}})),
              "answer status=ok");
    ASSERT_EQ(device->leds()[3], 600u);
    EXPECT_EQ(send(config({camera({Node{"optics", {{"shutter", "1/100"}}}}),
                           Node{"lightings", {}, {Node{"led", {{"id", "0"}, {"power", std::to_string(leds[3])}}}}}})),
              "answer status=ok");
    const std::array<uint32_t, 8> after = device->leds();
    EXPECT_EQ(device->camera()[2], 8u);
    uint32_t u32Start = 0, u32End = 0;
    GetShutterTiming(pxr->psBridge->psCommandHandle, 8, &u32Start, &u32End, nullptr);
    EXPECT_EQ(after[1], u32Start);
    EXPECT_EQ(after[2], u32End);
    EXPECT_EQ(after[3], leds[3]);
    EXPECT_EQ(after[7], leds[3]);
}

// The focus the tree shows for the filter's position in use is the one in use, which the sensor
// has not stored yet: sent back as shown, the optics write nothing.
TEST_F(BridgeHeld, OpticsSentBackAsShownWriteNothing)
{
    kgvsim::DeviceSetup setup = sensorOf(kgvsim::Form::Anpr);
    setup.focusValues = {21000, 22000};
    start(setup);
    lock();
    PXRMsg *psTree = PXRMsgCreate();
    ASSERT_EQ(PXRLT_fillConfigMsg(pxr->psBridge, psTree), 1);
    EXPECT_EQ(valueAt(PXRMsgChild(psTree), "cameras/camera/optics@focusIRCutOff"), std::to_string(setup.camera[1]));
    std::vector<Place> places;
    collect({}, PXRMsgChild(psTree), places);
    const auto optics = std::find_if(places.begin(), places.end(), [](const Place &place) {
        return std::string(PXRMsgElementName(place.path.back())) == "optics";
    });
    ASSERT_NE(optics, places.end());
    const size_t szMark = device->writes().size();
    EXPECT_EQ(sendMsg(requestAt(*optics, shownAttributes(optics->path.back()))), "answer status=ok");
    EXPECT_EQ(device->writes().size(), szMark);
    PXRMsgDestroy(psTree);
}

struct ShownCase {
    const char *pcszName;
    kgvsim::Form eForm;
    void (*rSetup)(kgvsim::DeviceSetup &setup);
    std::vector<std::pair<std::string, std::string>> config; // "path@attribute", text
};

class BridgeShowsHeld : public BridgeHeld, public ::testing::WithParamInterface<ShownCase>
{};

// The configuration tree shows the camera packet's values and the card class of the sensor's
// description as the sensor holds them, other than the defaults.
TEST_P(BridgeShowsHeld, TreeShowsTheCameraValuesAndSlavesTheSensorHolds)
{
    kgvsim::DeviceSetup setup = sensorOf(GetParam().eForm);
    GetParam().rSetup(setup);
    start(setup);
    PXRMsg *psConfig = PXRMsgCreate();
    ASSERT_EQ(PXRLT_fillConfigMsg(pxr->psBridge, psConfig), 1);
    for (const auto &[where, text] : GetParam().config)
        EXPECT_EQ(valueAt(PXRMsgChild(psConfig), where), text) << where;
    PXRMsgDestroy(psConfig);
}

const ShownCase kShownCases[] = {
    {"flipped_configured_master",
     kgvsim::Form::Anpr,
     [](kgvsim::DeviceSetup &setup) {
         setup.flip = 1;
         setup.cardClass = 1;
     },
     {{"cameras/camera/optics@flip", "1"},
      {"slaves@mode", "configured"},
      {"slaves/slaveAnpr@macAddress", "00:01:02:03:04:05"},
      {"slaves/slaveAnpr@position", "left"},
      {"slaves/slaveAnpr@coveringZone", "350"},
      {"slaves/slaveContext@macAddress", "06:07:08:09:0a:0b"}}},
    {"master_configuring_itself",
     kgvsim::Form::Anpr,
     [](kgvsim::DeviceSetup &setup) { setup.cardClass = 3; },
     {{"cameras/camera/optics@flip", "0"},
      {"slaves@mode", "autoConfigure"},
      {"slaves/slaveAnpr@macAddress", "00:00:00:00:00:00"}}},
    {"video_slow_in_phase_flipped",
     kgvsim::Form::Video,
     [](kgvsim::DeviceSetup &setup) {
         setup.aeSpeed = 32;
         setup.synchro = 1;
         setup.flip = 1;
     },
     {{"cameras/camera/autoExposure@reactionSpeed", "slow"},
      {"lightings@shutterSynchronization", "inPhase"},
      {"cameras/camera/optics@flip", "1"}}},
    {"video_fast_out_of_phase",
     kgvsim::Form::Video,
     [](kgvsim::DeviceSetup &setup) {
         setup.aeSpeed = 1;
         setup.synchro = 0;
     },
     {{"cameras/camera/autoExposure@reactionSpeed", "fast"}, {"lightings@shutterSynchronization", "outOfPhase"}}},
};

INSTANTIATE_TEST_SUITE_P(Sensors, BridgeShowsHeld, ::testing::ValuesIn(kShownCases),
                         [](const ::testing::TestParamInfo<ShownCase> &info) { return info.param.pcszName; });

// ---- the sensor's own changes ----

// The words of the test sensor's camera block, in its order, as a handle's settings hold them.
std::array<uint32_t, 12> wordsOf(const LumatrekCameraConfig &sCamera)
{
    return {sCamera.u32Zoom,
            sCamera.u32Focus,
            sCamera.u32Shutter,
            sCamera.u32Iris,
            sCamera.u32Gain,
            sCamera.u32Kept,
            (uint32_t)sCamera.i32ExposureCompensation,
            sCamera.u32InfoDisplay,
            sCamera.u32Autofocus,
            sCamera.u32IrCut,
            sCamera.u32ManualMode,
            sCamera.u32MacroMode};
}

std::array<uint32_t, 12> cameraOf(LumatrekHandle *psHandle)
{
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    const LumatrekCameraConfig sCamera = psHandle->sCamera;
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    return wordsOf(sCamera);
}

// The word a request's text of the optics attribute stands for, by the bridge's own tables.
uint32_t codeOf(const std::string &name, const std::string &text)
{
    if (name == "shutter")
        return (uint32_t)PXRLT_valueCode(g_apcszPxrltShutter, text.c_str()) + PXRLT_SHUTTER_FIRST_CODE;
    if (name == "iris")
        return (uint32_t)PXRLT_valueCode(g_apcszPxrltIris, text.c_str());
    if (name == "gain")
        return (uint32_t)PXRLT_valueCode(g_apcszPxrltGain, text.c_str());
    if (name == "irCutFilter")
        return text == "on" ? 1 : 0;
    return (uint32_t)std::stoul(text);
}

class BridgeOwnChanges : public BridgeHeld
{
protected:
    LumatrekHandle *light() const { return pxr->psBridge->psLightHandle; }
    // The sensor changes its camera by itself and pushes the packet; the light connection shows it.
    void sensorChanges(const std::vector<std::pair<size_t, uint32_t>> &changes)
    {
        ASSERT_EQ(device->changeCamera(changes), 1u);
        const std::array<uint32_t, 12> words = device->camera();
        ASSERT_TRUE(pollUntil([&] { return cameraOf(light()) == words; }));
    }
    void deliverLate(const std::string &packet) { ASSERT_EQ(sensor->send(kgvsim::Port::Stream, packet), 1u); }
    std::string opticsShown(const std::string &name)
    {
        PXRMsg *psTree = PXRMsgCreate();
        PXRLT_fillConfigMsg(pxr->psBridge, psTree);
        const std::string text = valueAt(PXRMsgChild(psTree), "cameras/camera/optics@" + name);
        PXRMsgDestroy(psTree);
        return text;
    }
    std::string setOptics(const std::string &name, const std::string &text)
    {
        return send(config({camera({Node{"optics", {{name, text}}}})}));
    }
    // The focus values the sensor stored (filter on, off), as its stream would push them.
    std::pair<uint32_t, uint32_t> storedFocus() const
    {
        for (const auto &[u32Code, body] : packetsOf(device->streamConfiguration())) {
            uint32_t au32Focus[2] = {0, 0};
            if (u32Code == 0xFFF9 && body.size() >= sizeof(au32Focus)) {
                memcpy(au32Focus, body.data(), sizeof(au32Focus));
                return {au32Focus[0], au32Focus[1]};
            }
        }
        return {0, 0};
    }
    // A trace after the mark that begins with the text.
    bool tracedSince(size_t szMark, const std::string &begin)
    {
        const std::vector<std::string> traced = tracesSince(szMark);
        return std::any_of(traced.begin(), traced.end(), [&](const std::string &t) { return t.starts_with(begin); });
    }
    // A new sensor of the setup in place of the one running.
    void restart(const kgvsim::DeviceSetup &setup)
    {
        PXRLT_release(pxr);
        {
            std::lock_guard lock(mutex);
            connected = false;
        }
        stream.reset();
        clock.reset();
        device.reset();
        sensor.reset();
        start(setup);
    }
};

struct OwnChangeCase {
    const char *pcszName;
    const char *pcszAttribute;
    std::vector<std::pair<size_t, uint32_t>> change; // camera words the sensor changes by itself
    size_t szWord;                                   // the word the attribute sets
    std::set<size_t> alsoWritten;                    // words the write may move besides
    kgvsim::Form eForm = kgvsim::Form::Anpr;
};

class BridgeOwnChange : public BridgeOwnChanges, public ::testing::WithParamInterface<OwnChangeCase>
{};

// The sensor moves a value by itself and pushes its camera packet; a request then asks for the
// value shown at the lock, or for the sensor's new one: the sensor holds what was asked, no other
// word moved, and asking for what it holds writes no more than asking for the old value.
TEST_P(BridgeOwnChange, ARequestAfterTheSensorsOwnChangeLands)
{
    const OwnChangeCase &sCase = GetParam();
    const kgvsim::DeviceSetup setup = sensorOf(sCase.eForm);
    size_t aszWrites[2] = {0, 0};
    for (int iAsk = 0; iAsk < 2; ++iAsk) {
        SCOPED_TRACE(iAsk == 0 ? "the value shown at the lock" : "the sensor's new value");
        if (iAsk == 0)
            start(setup);
        else
            restart(setup);
        lock();
        const std::string atLock = opticsShown(sCase.pcszAttribute);
        ASSERT_FALSE(atLock.empty());
        sensorChanges(sCase.change);
        const std::string now = opticsShown(sCase.pcszAttribute);
        ASSERT_NE(now, atLock) << "the change is not shown";
        const std::string asked = iAsk == 0 ? atLock : now;
        std::array<uint32_t, 12> expected = device->camera();
        expected[sCase.szWord] = codeOf(sCase.pcszAttribute, asked);
        const size_t szMark = device->writes().size();
        EXPECT_EQ(setOptics(sCase.pcszAttribute, asked), "answer status=ok");
        aszWrites[iAsk] = device->writes().size() - szMark;
        const std::array<uint32_t, 12> held = device->camera();
        for (size_t i = 0; i < held.size(); ++i) {
            if (!sCase.alsoWritten.contains(i)) {
                EXPECT_EQ(held[i], expected[i]) << "camera word " << i << " after " << asked;
            }
        }
    }
    EXPECT_LE(aszWrites[1], aszWrites[0]);
}

// Words of the test sensor's camera block: zoom 0, focus 1, shutter 2, iris 3, gain 4, exposure
// compensation 6, display 7, autofocus 8, IR cut 9, macro 11.
const OwnChangeCase kOwnChangeCases[] = {
    {"zoom", "zoom", {{0, 1001}}, 0, {}},
    {"shutter", "shutter", {{2, 13}}, 2, {}},
    {"expComp", "expComp", {{6, 8}}, 6, {}, kgvsim::Form::Video},
    {"iris", "iris", {{3, 9}}, 3, {}},
    {"gain", "gain", {{4, 6}}, 4, {}},
    {"infoDisplay", "infoDisplay", {{7, 0}}, 7, {}},
    {"macro", "macro", {{11, 1}}, 11, {}},
    // Switched to black and white, the sensor takes the focus it stored for the filter on.
    {"irCutFilter", "irCutFilter", {{9, 1}, {1, 21000}}, 9, {1}},
    {"focusIRCutOff", "focusIRCutOff", {{1, 20500}}, 1, {}},
    {"focusIRCutOn_filter_switched_on", "focusIRCutOn", {{9, 1}, {1, 21500}}, 1, {}},
};

INSTANTIATE_TEST_SUITE_P(Optics, BridgeOwnChange, ::testing::ValuesIn(kOwnChangeCases),
                         [](const ::testing::TestParamInfo<OwnChangeCase> &info) { return info.param.pcszName; });

// A camera packet the sensor sent before an acknowledged write, delivered after it, does not make
// the older value count as held: the change back lands.
TEST_F(BridgeOwnChanges, ALateCameraPacketDoesNotHideAChangeBack)
{
    start(sensorOf(kgvsim::Form::Anpr));
    lock();
    const uint32_t u32Zoom = device->camera()[0];
    const std::string before = device->cameraPacket();
    EXPECT_EQ(setOptics("zoom", std::to_string(u32Zoom + 1)), "answer status=ok");
    ASSERT_EQ(device->camera()[0], u32Zoom + 1);
    sensorChanges({});
    deliverLate(before);
    ASSERT_TRUE(pollUntil([&] { return cameraOf(light())[0] == u32Zoom; }));
    EXPECT_EQ(setOptics("zoom", std::to_string(u32Zoom)), "answer status=ok");
    EXPECT_EQ(device->camera()[0], u32Zoom);
}

// The camera read refused at the lock (serial link locked) leaves the camera unknown, never a
// block of zeros: each write of a 0 lands, and once the sensor answers, the camera is read again
// before the next command.
TEST_F(BridgeOwnChanges, ACameraReadRefusedAtTheLockIsUnknownAndReadAgain)
{
    kgvsim::DeviceSetup setup = sensorOf(kgvsim::Form::Anpr);
    setup.camera[11] = 1; // macro on, so that each 0 below changes what the sensor holds
    start(setup);
    device->script(0xAAD7, kgvsim::Answer::reply(kgvsim::kRs232Locked));
    lock();
    LumatrekHandle *psCommand = pxr->psBridge->psCommandHandle;
    LT_lock(psCommand, LT_MUTEX_CONFIG);
    EXPECT_EQ(psCommand->bCameraKnown, 0);
    LT_unlock(psCommand, LT_MUTEX_CONFIG);
    const std::pair<const char *, size_t> zeros[] = {{"zoom", 0},    {"infoDisplay", 7}, {"macro", 11},
                                                     {"expComp", 6}, {"iris", 3},        {"gain", 4}};
    for (const auto &[pcszName, szWord] : zeros) {
        const std::string text = std::string(pcszName) == "iris"   ? g_apcszPxrltIris[0]
                                 : std::string(pcszName) == "gain" ? g_apcszPxrltGain[0]
                                                                   : "0";
        EXPECT_EQ(setOptics(pcszName, text), "answer status=ok") << pcszName;
        EXPECT_EQ(device->camera()[szWord], 0u) << pcszName;
    }
    device->clearScripts();
    EXPECT_EQ(setOptics("zoom", "10"), "answer status=ok");
    LT_lock(psCommand, LT_MUTEX_CONFIG);
    EXPECT_EQ(psCommand->bCameraKnown, 1);
    LT_unlock(psCommand, LT_MUTEX_CONFIG);
    EXPECT_EQ(cameraOf(psCommand), device->camera());
}

struct RefusedDecisionCase {
    const char *pcszName;
    kgvsim::Form eForm;
    std::vector<std::pair<size_t, uint32_t>> setupWords;                     // camera words of the sensor at the lock
    std::vector<Node> first;                                                 // acknowledged, not pushed
    std::vector<Node> second;                                                // asks what the stale packet shows
    std::vector<std::pair<size_t, uint32_t>> expected;                       // camera words after the second
    std::optional<std::pair<uint32_t, uint32_t>> storedFocus = std::nullopt; // on, off
};

class BridgeRefusedDecision : public BridgeOwnChanges, public ::testing::WithParamInterface<RefusedDecisionCase>
{};

// A write the sensor acknowledged and has not pushed yet: the pictures disagree. The camera read
// again is refused, so the decision on the IR-cut, the focus or the enslavement cannot rest on
// either picture: the request lands all the same.
TEST_P(BridgeRefusedDecision, ADecisionWithTheCameraUnreadableStillLands)
{
    const RefusedDecisionCase &sCase = GetParam();
    kgvsim::DeviceSetup setup = sensorOf(sCase.eForm);
    for (const auto &[szWord, u32Value] : sCase.setupWords)
        setup.camera[szWord] = u32Value;
    start(setup);
    lock();
    ASSERT_EQ(send(config({camera(sCase.first)})), "answer status=ok");
    device->script(0xAAD7, kgvsim::Answer::reply(kgvsim::kRs232Locked));
    const std::array<uint32_t, 12> before = device->camera();
    bool bChanges = false;
    for (const auto &[szWord, u32Value] : sCase.expected)
        bChanges = bChanges || before[szWord] != u32Value;
    ASSERT_TRUE(bChanges || sCase.storedFocus) << "the second request would change nothing";
    EXPECT_EQ(send(config({camera(sCase.second)})), "answer status=ok");
    for (const auto &[szWord, u32Value] : sCase.expected)
        EXPECT_EQ(device->camera()[szWord], u32Value) << "camera word " << szWord;
    if (sCase.storedFocus) {
        EXPECT_EQ(storedFocus(), *sCase.storedFocus);
    }
}

Node optics(Node::Attributes attributes)
{
    return Node{"optics", std::move(attributes)};
}

// Camera words: focus 1, iris 3, IR cut 9, shutter priority 10; the sensor's focus values are
// 21000 (filter on) and 20000 (off, in use at the lock).
const RefusedDecisionCase kRefusedDecisionCases[] = {
    {"filter_switched_back",
     kgvsim::Form::Anpr,
     {},
     {optics({{"irCutFilter", "on"}})},
     {optics({{"irCutFilter", "off"}})},
     {{9, 0}}},
    {"focus_in_use_set_back",
     kgvsim::Form::Anpr,
     {},
     {optics({{"focusIRCutOff", "20500"}})},
     {optics({{"focusIRCutOff", "20000"}})},
     {{1, 20000}}},
    {"focus_of_the_other_position_with_the_filter_asked",
     kgvsim::Form::Anpr,
     {},
     {optics({{"irCutFilter", "on"}})},
     {optics({{"irCutFilter", "off"}, {"focusIRCutOn", "21500"}})},
     {{9, 0}, {1, 20000}},
     std::make_pair(21500u, 20000u)},
    // The focus in use unknown, the other position's write returns to the one the sensor had.
    {"focus_of_the_other_position_with_the_focus_in_use_unknown",
     kgvsim::Form::Anpr,
     {},
     {optics({{"focusIRCutOff", "20500"}})},
     {optics({{"focusIRCutOn", "21500"}})},
     {{9, 0}, {1, 20500}},
     std::make_pair(21500u, 20500u)},
    {"iris_after_the_shutter_priority_left",
     kgvsim::Form::Video,
     {{10, 1}},
     {Node{"autoExposure", {{"shutterPriority", "0"}}}},
     {optics({{"iris", g_apcszPxrltIris[2]}})},
     {{3, 2}}},
};

INSTANTIATE_TEST_SUITE_P(Decisions, BridgeRefusedDecision, ::testing::ValuesIn(kRefusedDecisionCases),
                         [](const ::testing::TestParamInfo<RefusedDecisionCase> &info) { return info.param.pcszName; });

// A focus value for the position the filter is not in, the filter's position unknown and none
// asked: the request fails, saying why, and moves nothing.
TEST_F(BridgeOwnChanges, AFocusForAnUnknownFilterPositionIsRefusedWithoutAWrite)
{
    start(sensorOf(kgvsim::Form::Anpr));
    lock();
    ASSERT_EQ(setOptics("irCutFilter", "on"), "answer status=ok");
    device->script(0xAAD7, kgvsim::Answer::reply(kgvsim::kRs232Locked));
    const std::array<uint32_t, 12> before = device->camera();
    const std::pair<uint32_t, uint32_t> focusValues = storedFocus();
    const size_t szMark = device->writes().size();
    const std::string answer = setOptics("focusIRCutOff", "20500");
    EXPECT_NE(answer.find("status=failed"), std::string::npos) << answer;
    EXPECT_NE(answer.find("IR-cut filter"), std::string::npos) << answer;
    EXPECT_EQ(device->writes().size(), szMark);
    EXPECT_EQ(device->camera(), before);
    EXPECT_EQ(storedFocus(), focusValues);
}

// Below protocol 4.0 the LEDs follow the shutter. With the camera read refused at the lock the
// shutter is unknown: the lock writes no LED window or power, a power change is refused as the
// camera's lock, and once a shutter is acknowledged the powers land.
TEST_F(BridgeOwnChanges, BelowProtocol4TheLedsFollowOnlyAKnownShutter)
{
    kgvsim::DeviceSetup setup = sensorOf(kgvsim::Form::Anpr);
    setup.version.protocol = {3, 9, 0};
    start(setup);
    device->script(0xAAD7, kgvsim::Answer::reply(kgvsim::kRs232Locked));
    const std::array<uint32_t, 8> leds = device->leds();
    const size_t szMark = device->writes().size();
    lock();
    EXPECT_EQ(device->writes().size(), szMark);
    EXPECT_EQ(device->leds(), leds);
    const Node power{"lightings", {}, {Node{"led", {{"id", "0"}, {"power", "600"}}}}};
    const std::string refused = send(config({power}));
    EXPECT_NE(refused.find("RS232 locked"), std::string::npos) << refused;
    EXPECT_EQ(device->leds(), leds);
    EXPECT_EQ(setOptics("shutter", "1/100"), "answer status=ok");
    EXPECT_EQ(send(config({power})), "answer status=ok");
    EXPECT_EQ(device->leds()[3], 600u);
    EXPECT_EQ(device->leds()[7], 600u);
}

// A focus detection asked for, ended by the sensor, asked for again: the second one starts.
TEST_F(BridgeOwnChanges, ASecondFocusDetectionStarts)
{
    start(sensorOf(kgvsim::Form::Anpr));
    lock();
    for (int iRound = 0; iRound < 2; ++iRound) {
        const size_t szMark = device->writes().size();
        EXPECT_EQ(setOptics("autofocus", "1"), "answer status=ok") << iRound;
        EXPECT_EQ(device->camera()[8], 1u) << iRound;
        EXPECT_EQ(device->writes().size(), szMark + 1) << iRound;
        ASSERT_EQ(device->endAutofocus(), 1u);
        ASSERT_TRUE(pollUntil([&] { return cameraOf(light())[8] == 0; }));
    }
}

// The LED card's model comes with the camera packet: a Pindrel2 card names the sensor.
TEST_F(BridgeOwnChanges, TheLedCardNamesTheSensor)
{
    kgvsim::DeviceSetup setup = sensorOf(kgvsim::Form::Anpr);
    ASSERT_EQ((setup.anpr.cameraWord >> 24) & 0x3F, 5u);
    start(setup);
    PXRMsg *psInfos = PXRMsgCreate();
    ASSERT_EQ(PXRLT_fillInfosMsg(pxr->psBridge, psInfos), 1);
    EXPECT_EQ(valueAt(PXRMsgChild(psInfos), "sensor@type"), "Pindrel2");
    PXRMsgDestroy(psInfos);
}

// The sensor lost after an optics change, its connections seen to close and connects refused (the
// fixture's short time-outs): the handle dropped with it ends without waiting for the command
// connection to be made again, and says that the optics were not stored.
TEST_F(BridgeOwnChanges, ADroppedHandleWhoseConnectionsClosedEndsQuickly)
{
    start(sensorOf(kgvsim::Form::Anpr));
    lock();
    EXPECT_EQ(setOptics("zoom", "1001"), "answer status=ok");
    for (kgvsim::Port ePort : {kgvsim::Port::Stream, kgvsim::Port::Command, kgvsim::Port::Time}) {
        sensor->setRefuseConnections(ePort, true);
        sensor->dropConnections(ePort);
    }
    ASSERT_TRUE(waitFor(5s, [&] { return !connected; })) << "the loss of the sensor was not reported";
    const size_t szTraces = traceMark();
    std::future<int> released = std::async(std::launch::async, [&] { return PXRLT_release(pxr); });
    ASSERT_EQ(released.wait_for(20s), std::future_status::ready);
    EXPECT_EQ(released.get(), 1);
    EXPECT_TRUE(tracedSince(szTraces, "Storing camera optics FAILED"));
}

// The release of a handle whose optics changed on an IR-cut camera, with the library's own waits:
// its time, the traces and the command codes the sensor received after the marks.
class BridgeRelease : public BridgeOwnChanges
{
protected:
    void SetUp() override
    {
        BridgeOwnChanges::SetUp();
        LT_resetTiming();
        i32References = LT_libraryReferences();
    }
    void startWithOpticsChanged()
    {
        start(sensorOf(kgvsim::Form::Anpr));
        lock();
        EXPECT_EQ(setOptics("zoom", "1001"), "answer status=ok");
    }
    // Releases, waiting at most the limit; a release still going then is ended by a sensor back
    // and its connections closed, so that a failure does not wait out the library's time-outs.
    void release(std::chrono::milliseconds limit)
    {
        szTraces = traceMark();
        szCommands = commandMark();
        const auto mark = std::chrono::steady_clock::now();
        std::future<int> released = std::async(std::launch::async, [&] { return PXRLT_release(pxr); });
        bEnded = released.wait_for(limit) == std::future_status::ready;
        elapsed = std::chrono::steady_clock::now() - mark;
        if (!bEnded) {
            sensor->setSilent(false);
            device->clearScripts();
            for (kgvsim::Port ePort : {kgvsim::Port::Stream, kgvsim::Port::Command, kgvsim::Port::Time})
                sensor->dropConnections(ePort);
        }
        EXPECT_EQ(released.get(), 1);
    }
    bool traced(const std::string &text) { return tracedSince(szTraces, text); }
    bool failureTraced()
    {
        const std::vector<std::string> traces = tracesSince(szTraces);
        return std::any_of(traces.begin(), traces.end(),
                           [](const std::string &t) { return t.find("FAILED") != std::string::npos; });
    }
    // Every thread of both connections ended within the release, none left running: a late
    // thread keeps its handle, and the library, until it ends.
    void expectNoThreadLeft()
    {
        EXPECT_EQ(LT_libraryReferences(), i32References);
        const std::vector<std::string> traces = tracesSince(szTraces);
        EXPECT_TRUE(std::none_of(traces.begin(), traces.end(), [](const std::string &t) {
            return t.find("did not terminate") != std::string::npos;
        }));
    }

    int32_t i32References = 0;
    size_t szTraces = 0, szCommands = 0;
    bool bEnded = false;
    std::chrono::steady_clock::duration elapsed{};
};

// A pulled cable after an optics change: the sensor neither answers nor reads, its connections
// stay open. The dropped handle's release still ends within the bound the program's end allows,
// and says what it could not store.
class BridgeSilentSensor : public BridgeRelease
{
protected:
    void expectReleaseWithinTheExitBound(const testnet::UnansweredPort *psUnanswered)
    {
        startWithOpticsChanged();
        if (psUnanswered) {
            // The open connection goes on; the next one goes to the port that answers nothing.
            LumatrekHandle *psCommand = pxr->psBridge->psCommandHandle;
            LT_lock(psCommand, LT_MUTEX_PORT);
            psCommand->u32CommandPort = psUnanswered->port();
            LT_unlock(psCommand, LT_MUTEX_PORT);
        }
        sensor->setSilent(true);
        release(6s);
        ASSERT_TRUE(bEnded) << "the release outlasted the bound";
        EXPECT_LT(elapsed, 5s);
        EXPECT_TRUE(traced("Saving focus FAILED"));
        EXPECT_TRUE(traced("Storing camera optics FAILED"));
        expectNoThreadLeft();
    }
};

TEST_F(BridgeSilentSensor, ADroppedHandleWhoseSensorFellSilentEndsWithinTheExitBound)
{
    expectReleaseWithinTheExitBound(nullptr);
}

// Were the command connection made again once the silence cut the store, it would go to a port
// that answers no SYN: the release ends in time all the same.
TEST_F(BridgeSilentSensor, ADroppedHandleWhoseReconnectGoesUnansweredEndsWithinTheExitBound)
{
    testnet::UnansweredPort unanswered;
    ASSERT_TRUE(unanswered.ready());
    expectReleaseWithinTheExitBound(&unanswered);
}

class BridgeStoreAtRelease : public BridgeRelease, public ::testing::WithParamInterface<kgvsim::StoreCase>
{};

// The release stores what the optics change needs whenever the sensor answers, each command
// within its own allowance however long the three take in all; only silence cuts the store, and
// a lost sensor is not waited for. Either way the rest is given up and said.
TEST_P(BridgeStoreAtRelease, TheOpticsAreStoredWhenTheSensorAnswersAndSilenceEndsTheStoreInTime)
{
    const kgvsim::StoreCase &sCase = GetParam();
    startWithOpticsChanged();
    sCase.script(*device);
    if (sCase.closed) {
        for (kgvsim::Port ePort : {kgvsim::Port::Stream, kgvsim::Port::Command, kgvsim::Port::Time}) {
            sensor->setRefuseConnections(ePort, true);
            sensor->dropConnections(ePort);
        }
        ASSERT_TRUE(waitFor(5s, [&] { return !connected; })) << "the loss of the sensor was not reported";
    }
    const std::chrono::milliseconds bound = sCase.bound();
    release(bound + 2s);
    ASSERT_TRUE(bEnded) << "the release outlasted its bound";
    EXPECT_LT(elapsed, bound);
    EXPECT_EQ(commandCodesSince(szCommands), sCase.codesSent());
    if (sCase.answeredAfter) {
        EXPECT_GE(elapsed, 3 * *sCase.answeredAfter) << "every answer was waited for";
        EXPECT_FALSE(failureTraced());
        EXPECT_TRUE(traced("Done"));
    } else {
        // A command connection closed while idle is seen lost at the focus save, or before it.
        if (!sCase.closed) {
            EXPECT_EQ(traced("Saving focus FAILED"), sCase.silentFrom == 1);
        }
        EXPECT_TRUE(traced("Storing camera optics FAILED"));
    }
    expectNoThreadLeft();
}

INSTANTIATE_TEST_SUITE_P(Sensors, BridgeStoreAtRelease, ::testing::ValuesIn(kgvsim::kStoreCases),
                         [](const ::testing::TestParamInfo<kgvsim::StoreCase> &info) { return info.param.name; });

} // namespace
} // namespace heldwrites
