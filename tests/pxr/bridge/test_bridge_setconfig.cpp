// setConfig on the test KGV sensor: each request tree sends its commands in order for ANPR,
// DGPR and video sensors, a failure stops there with its text, what no section used is traced,
// the enslavement's wait is bounded, and the stream keeps flowing while a setConfig runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BridgeTestSupport.h"
#include "PXRLT_SetConfig.h"

using kgvsim::fourcc;

namespace {

// Builds a request tree: a setConfig element holding one config element whose children are the
// given sections. Every tree in this file is made this way, apart from the "no config" case, which
// sends a bare setConfig.
Node config(std::vector<Node> children)
{
    return Node{"setConfig", {}, {Node{"config", {}, std::move(children)}}};
}

// Wraps the given sections in a cameras element that holds a single camera with id 0. Every
// camera-level section in these tests therefore addresses camera 0.
Node camera(std::vector<Node> children)
{
    return Node{"cameras", {}, {Node{"camera", {{"id", "0"}}, std::move(children)}}};
}

// Joins the codes as upper-case hexadecimal without leading zeros, separated by single spaces. For
// example, {0x5559, 0xAAAB} gives "5559 AAAB", and an empty list gives the empty string that cases
// expecting no command compare against. Sixteen bytes hold a space, eight hex digits and the
// terminator.
std::string hex(const std::vector<uint32_t> &codes)
{
    std::string text;
    char aszCode[16];
    for (uint32_t u32Code : codes) {
        // The separator depends on whether anything has been written yet, so the first code gets
        // no leading space.
        snprintf(aszCode, sizeof(aszCode), "%s%X", text.empty() ? "" : " ", u32Code);
        text += aszCode;
    }
    return text;
}

// Builds the simulated sensor for a form. The sensor code and sensor byte are chosen by form: Dgpr
// gets 0x2223 and 222, Video gets 0x1111 and 220, and any other form, Anpr here, gets 0x2222 and
// 221.
kgvsim::DeviceSetup sensorOf(kgvsim::Form eForm)
{
    kgvsim::DeviceSetup setup;
    setup.form = eForm;
    setup.version.sensorCode = eForm == kgvsim::Form::Dgpr ? 0x2223 : eForm == kgvsim::Form::Video ? 0x1111 : 0x2222;
    // A board configuration the sensor would accept back.
    setup.board.kept = {0, 1};
    setup.board.sensorByte = eForm == kgvsim::Form::Dgpr ? 222 : eForm == kgvsim::Form::Video ? 220 : 221;
    return setup;
}

void focusCamera(kgvsim::DeviceSetup &setup)
{
    // The focus, ir cut, as-shown and stored-optics tests all start from this camera word.
    setup.anpr.cameraWord = 0x05200435;
}

void withoutDataBase(kgvsim::DeviceSetup &setup)
{
    // Marks 0xAAE2 as not supported by the simulated sensor. It is used only by the case that
    // sends an empty default impulse, which expects no command at all.
    setup.notSupported = {0xAAE2};
}

// Optics requests differ from what the camera holds: settings held already are not sent.
void autofocusOn(kgvsim::DeviceSetup &setup)
{
    // Sets index 8 of the camera block. It is used only by "optics while enslaved", whose request
    // then differs from what the camera holds.
    setup.camera[8] = 1;
}

void standalone(kgvsim::DeviceSetup &setup)
{
    // On the default setup, "enslavement off" expects 5559. With enslavement already 0, the "while
    // off" case expects no 5559 and starts at 3334.
    setup.anpr.enslavement = 0;
}

void standaloneWithoutParameters(kgvsim::DeviceSetup &setup)
{
    setup.anpr.enslavement = 0;
    // Adds 0x3334 as unsupported on top of standalone enslavement. "while off, none held" then
    // fails after one 3334 with the parameters-read error. "on, none held, none given" still
    // answers ok with 5559 AAAB 3334.
    setup.notSupported = {0x3334};
}

// One row of the parameterized table: the request tree, the exact answer text, and the hex codes
// expected from the setConfig alone.
struct Case {
    const char *pcszName;
    kgvsim::Form eForm;
    Node request;
    std::string answer;
    std::string codes; // command codes in hexadecimal, in order
    // When null, the setup from sensorOf is used unchanged. When set, it runs after sensorOf and
    // before start, so it can override what sensorOf chose.
    void (*rSetup)(kgvsim::DeviceSetup &setup) = nullptr;
    uint32_t u32Refused = 0; // a command the sensor refuses
};

// start, lock, send, commandMark, commandCodesSince and device all come from BridgeOnSensor. The
// parameter interface supplies one Case per test.
class BridgeSetConfig : public BridgeOnSensor, public ::testing::WithParamInterface<Case>
{};

// Steps: build and modify the setup, start, lock, optionally script a refusal, mark, send, then
// compare the answer and the codes. Because the mark is taken just before send, commands sent
// while starting or locking are not compared.
TEST_P(BridgeSetConfig, SendsTheCommandsOfItsTreeInOrder)
{
    const Case &sCase = GetParam();
    kgvsim::DeviceSetup setup = sensorOf(sCase.eForm);
    if (sCase.rSetup)
        sCase.rSetup(setup);
    start(setup);
    lock();
    // In "refused setter", 0x5559 is answered with kNack. The expected codes stop at FFFB 5559, so
    // the io section after it sends nothing, and the answer carries the library text with -205.
    if (sCase.u32Refused)
        device->script(sCase.u32Refused, kgvsim::Answer::reply(kgvsim::kNack));
    const size_t szMark = commandMark();
    EXPECT_EQ(send(sCase.request), sCase.answer);
    EXPECT_EQ(hex(commandCodesSince(szMark)), sCase.codes);
}

// The cases show that a failing section stops the tree while earlier sections stay sent. "anpr on
// a dgpr sensor" sends the device section's FFFB before failing. "shutter outside the table" sends
// AABA for the zoom, then rejects 1/99. "no config" and "embedded dgpr" fail before any command.
const Case kCases[] = {
    {"no config", kgvsim::Form::Anpr, Node{"setConfig"}, "answer status=failed errorText=Invalid message", ""},
    {"device name", kgvsim::Form::Anpr, config({Node{"device", {{"name", "gate 2"}}}}), "answer status=ok", "FFFB"},
    {"anpr settings", kgvsim::Form::Anpr,
     config(
         {camera({Node{"anpr",
                       {{"context", "F|D"}, {"squarePlates", "true"}, {"direction", "front"}, {"duplicateFilter", "1"}},
                       {Node{"serial", {{"rs232Export", "simple"}}}, Node{"trigger", {{"reliabilityThreshold", "70"}}},
                        Node{"ocr", {{"minReliability", "60"}}}}}})}),
     "answer status=ok", "FFF6 5559 777A 534C4552 555E 555A"},
    {"enslavement off", kgvsim::Form::Anpr,
     config({camera({Node{"enslavement", {{"enabled", "false"}, {"mode", "freeFlow"}}}})}), "answer status=ok", "5559"},
    {"enslavement parameters", kgvsim::Form::Anpr,
     config({camera({Node{"enslavement", {{"mode", "freeFlow"}, {"switchType", "infrared"}, {"gainMax", "20"}}}})}),
     "answer status=ok", "5559 AAAB 3334 3333"},
    {"enslavement parameters while off", kgvsim::Form::Anpr,
     config({camera({Node{"enslavement", {{"enabled", "false"}, {"switchType", "infrared"}}}})}), "answer status=ok",
     "3334 3333", &standalone},
    {"enslavement parameters while off, none held", kgvsim::Form::Anpr,
     config({camera({Node{"enslavement", {{"enabled", "false"}, {"switchType", "manual"}}}})}),
     "answer status=failed errorText=Unable to LumatrekGetRemoteEnslaveParams", "3334", &standaloneWithoutParameters},
    {"enslavement on, none held, none given", kgvsim::Form::Anpr,
     config({camera({Node{"enslavement", {{"enabled", "true"}, {"mode", "freeFlow"}}}})}), "answer status=ok",
     "5559 AAAB 3334", &standaloneWithoutParameters},
    {"optics while enslaved", kgvsim::Form::Anpr,
     config({camera({Node{"optics",
                          {{"zoom", "1200"},
                           {"shutter", "1/100"},
                           {"expComp", "5"},
                           {"iris", "F8"},
                           {"gain", "6 db"},
                           {"autofocus", "false"},
                           {"infoDisplay", "false"},
                           {"macro", "1"}}}})}),
     "answer status=ok", "AABA AABD AAB8 AAC3 AABE AAC4 AAC0 AAD6", &autofocusOn},
    {"shutter outside the table", kgvsim::Form::Anpr,
     config({camera({Node{"optics", {{"zoom", "1100"}, {"shutter", "1/99"}, {"expComp", "3"}}}})}),
     "answer status=failed errorText=Invalid shutter value!", "AABA"},
    {"anpr on a dgpr sensor", kgvsim::Form::Dgpr,
     config({Node{"device", {{"name", "x"}}}, camera({Node{"anpr", {{"direction", "front"}}}})}),
     "answer status=failed errorText=This is not an ANPR sensor", "FFFB"},
    {"embedded dgpr", kgvsim::Form::Dgpr, config({camera({Node{"enslavement", {{"mode", "embedded"}}}})}),
     "answer status=failed errorText=Embedded enslavement for DGPR is not supported", ""},
    {"dgpr settings", kgvsim::Form::Dgpr,
     config({camera({Node{"dgpr",
                          {{"direction", "rear"}, {"emptyPlatesDetectionRatio", "high"}},
                          {Node{"serial", {{"rs232Export", "off"}}}}},
                     Node{"stillPicture", {{"size", "352x288"}, {"quality", "20"}}}, Node{"stream", {{"fps", "6"}}}})}),
     "answer status=ok", "FFF6 8888 8888 8888"},
    {"video stream", kgvsim::Form::Video,
     config(
         {camera({Node{"stream",
                       {{"codec", "mpeg"}, {"size", "720x288"}, {"fps", "50"}, {"bitrate", "1000000"}, {"gop", "12"}}},
                  Node{"stillPicture", {{"quality", "25"}}}})}),
     "answer status=ok", "6675 FFF6 555B"},
    {"database", kgvsim::Form::Anpr,
     config({Node{"database", {{"enabled", "true"}, {"openForAll", "false"}, {"matchTolerance", "3"}}}}),
     "answer status=ok", "AAE2 AAE1"},
    {"lightings", kgvsim::Form::Anpr,
     config({Node{"lightings",
                  {{"shutterSynchronization", "outOfPhase"}},
                  {Node{"led", {{"id", "0"}, {"power", "500"}}}, Node{"led", {{"id", "1"}, {"power", "9"}}}}}}),
     "answer status=ok", "C006 AACC"},
    {"eco mode", kgvsim::Form::Anpr, config({Node{"lightings", {}, {Node{"led", {{"id", "0"}, {"ecoMode", "true"}}}}}}),
     "answer status=failed errorText=EcoMode is not supported", ""},
    {"io", kgvsim::Form::Anpr,
     config({Node{
         "io", {{"mode", "input"}}, {Node{"defaultImpulse", {{"pulseMode", "falling"}, {"duration_ms", "300"}}}}}}),
     "answer status=ok", "FFF6 AAE2 AAE1"},
    // What the io dialog sends for a sensor that showed no default impulse.
    {"io empty impulse without database", kgvsim::Form::Anpr, config({Node{"io", {}, {Node{"defaultImpulse"}}}}),
     "answer status=ok", "", &withoutDataBase},
    {"slaves", kgvsim::Form::Anpr,
     config(
         {Node{"slaves",
               {{"mode", "configured"}},
               {Node{"slaveAnpr", {{"position", "left"}, {"coveringZone", "300"}, {"macAddress", "00:0e:a1:00:00:01"}}},
                Node{"slaveContext", {{"macAddress", "00:0E:A1:00:00:02"}}}}}}),
     "answer status=ok", "666F 666E"},
    {"slave address cut", kgvsim::Form::Anpr,
     config({Node{"slaves", {}, {Node{"slaveAnpr", {{"macAddress", "00:11:22"}}}}}}),
     "answer status=failed errorText=Invalid macAddress: six hexadecimal fields expected", "666F"},
    {"network", kgvsim::Form::Anpr,
     config({Node{"network",
                  {},
                  {Node{"unicastDiscover", {}, {Node{"client", {{"address", "10.0.0.5"}, {"port", "22022"}}}}},
                   Node{"interface", {{"dhcp", "false"}, {"ipAddress", "192.168.1.41"}}},
                   Node{"kgv", {{"port", "10011"}}}}}}),
     "answer status=ok", "666A 6666 555D"},
    // Written back, the address settings the sensor holds would cost it its connections and the lock.
    {"network as held", kgvsim::Form::Anpr,
     config({Node{"network",
                  {},
                  {Node{"interface",
                        {{"dhcp", "false"},
                         {"ipAddress", "192.168.1.40"},
                         {"ipMask", "255.255.255.0"},
                         {"ipGateway", "192.168.1.1"}}},
                   Node{"dns", {{"dns0", "192.168.1.2"}}},
                   Node{"kgv", {{"port", "10001"}, {"commandPort", "11011"}, {"timePort", "10000"}}}}}}),
     "answer status=ok", ""},
    // Below protocol 4.11 the library reads no height or angle; the sensor keeps its own.
    {"speed as held below 4.11", kgvsim::Form::Anpr, config({camera({Node{"speed", {{"fieldOfView_cm", "1200"}}}})}),
     "answer status=ok", "666D"},
    {"speed and area", kgvsim::Form::Anpr,
     config({camera({Node{"areaOfInterest", {{"enabled", "true"}, {"x", "5"}}},
                     Node{"speed", {{"installationAngle_degrees", "31.5"}}}})}),
     "answer status=ok", "5562 5561 777A 666D 666C"},
    {"auto exposure", kgvsim::Form::Anpr,
     config({camera(
         {Node{"autoExposure", {{"shutterPriority", "false"}, {"reactionSpeed", "slow"}, {"switchType", "auto"}}}})}),
     "answer status=ok", "AAC2 AAC6 AAC7 C011 3334 3333"},
    {"focus values", kgvsim::Form::Anpr,
     config({camera({Node{"optics", {{"focusIRCutOn", "30000"}, {"focusIRCutOff", "25000"}}}})}), "answer status=ok",
     "FFF9 AAD4 AAB9 FFF8 AAD4 AAB9 AAB9", &focusCamera},
    {"ir cut", kgvsim::Form::Anpr, config({camera({Node{"optics", {{"irCutFilter", "on"}}}})}), "answer status=ok",
     "FFF8 FFF9 AAD4 AAB9", &focusCamera},
    {"refused setter", kgvsim::Form::Anpr,
     config({Node{"device", {{"name", "x"}}}, camera({Node{"anpr", {{"direction", "rear"}}}}),
             Node{"io", {{"mode", "off"}}}}),
     "answer status=failed errorText=In LumatrekSetANPRConfigV2 : Command nacked (-205)", "FFFB 5559", nullptr, 0x5559},
};

// gtest test names allow only letters, digits and underscores, so each other character becomes
// '_'. For example, "enslavement parameters while off, none held" becomes
// "enslavement_parameters_while_off__none_held", with the comma and the space each replaced.
INSTANTIATE_TEST_SUITE_P(Trees, BridgeSetConfig, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             std::string name = info.param.pcszName;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !isalnum(c); }, '_');
                             return name;
                         });

} // namespace

namespace {

// Shortens the setConfig waits: status polled every 20 ms, the wait bounded at 600 ms, and 5 ms
// between enslavement parameter reads. Bounded waits, such as the never-ready enslavement,
// therefore end quickly.
class BridgeSetConfigRun : public BridgeOnSensor
{
protected:
    void SetUp() override
    {
        BridgeOnSensor::SetUp();
        // The timing is changed through the returned pointer and stays changed until
        // PXRLT_resetSetConfigTiming. StreamKeepsFlowingWhileASetConfigWaits raises the wait bound
        // again after this.
        PXRLT_SetConfigTiming *psTiming = PXRLT_setConfigTiming();
        psTiming->u32StatusPollMs = 20;
        psTiming->u32StatusWaitMs = 600;
        psTiming->u32EnslaveReadGapMs = 5;
    }
    void TearDown() override
    {
        // The timing is reset before the base TearDown, so the next test starts from the library's
        // own timing.
        PXRLT_resetSetConfigTiming();
        BridgeOnSensor::TearDown();
    }
    // Reads the configuration back through the bridge's command handle. A non-zero return fails
    // the expectation, but the zero-initialized struct is still returned.
    LumatrekConfig commandConfig()
    {
        LumatrekConfig sConfig{};
        EXPECT_EQ(LumatrekGetConfig(pxr->psBridge->psCommandHandle, &sConfig), 0);
        return sConfig;
    }
    size_t countOf(const std::vector<uint32_t> &codes, uint32_t u32Code)
    {
        return size_t(std::count(codes.begin(), codes.end(), u32Code));
    }
};

// Checks how request values land in the configuration read back. Context "F|D" with squarePlates
// becomes "F|D|SQUARE_PLATES", and an angle of 2.39 degrees becomes 23 tenths.
TEST_F(BridgeSetConfigRun, ValuesReachTheSensorAsItsCodes)
{
    start(sensorOf(kgvsim::Form::Anpr));
    lock();
    EXPECT_EQ(send(config({camera({Node{"anpr", {{"context", "F|D"}, {"squarePlates", "true"}, {"direction", "front"}}},
                                   Node{"speed", {{"installationAngle_degrees", "2.39"}}},
                                   Node{"stillPicture", {{"size", "352x288"}, {"quality", "20"}}},
                                   Node{"stream", {{"fps", "6"}, {"bitrate", "300000"}}},
                                   Node{"optics", {{"shutter", "1/100"}}}})})),
              "answer status=ok");
    // The values are checked through LumatrekGetConfig on the command handle, not through the
    // answer text, which only says ok.
    const LumatrekConfig sConfig = commandConfig();
    const LumatrekAnprConfig &sAnpr = sConfig.uBody.sAnpr;
    EXPECT_STREQ(sAnpr.aszContext, "F|D|SQUARE_PLATES");
    EXPECT_EQ(sAnpr.u32Direction, 1u);
    EXPECT_EQ(sAnpr.u32StillPictureSize, 31u);
    EXPECT_EQ(sAnpr.u32JpegCompression, 14u);
    EXPECT_EQ(sAnpr.i32StreamFrameSkip, 3);
    EXPECT_EQ(sAnpr.u32StreamBitrate, 300000u);
    LumatrekSpeedParams sSpeed{};
    ASSERT_EQ(LumatrekGetRemoteSpeedParams(pxr->psBridge->psCommandHandle, &sSpeed), 0);
    EXPECT_EQ(sSpeed.i32AngleTenthDegree, 23) << "tenths of a degree, the rest cut off";
    EXPECT_EQ(device->camera()[2], 8u) << "1/100 is the third shutter";

    // Square plates fit only a context shorter than 50 characters.
    const std::string forty9(49, 'C');
    const std::string fifty(50, 'C');
    // 49 characters plus the suffix are accepted. With 50 characters the answer is still ok, but
    // the context is stored without the suffix.
    EXPECT_EQ(send(config({camera({Node{"anpr", {{"context", forty9}, {"squarePlates", "1"}}}})})), "answer status=ok");
    EXPECT_EQ(std::string(commandConfig().uBody.sAnpr.aszContext), forty9 + "|SQUARE_PLATES");
    EXPECT_EQ(send(config({camera({Node{"anpr", {{"context", fifty}, {"squarePlates", "1"}}}})})), "answer status=ok");
    EXPECT_EQ(std::string(commandConfig().uBody.sAnpr.aszContext), fifty);
}

// On a video sensor, 50 fps is expected to read back as frame skip 0, and the 720x288 request as
// height 576. gop, the unknown optics attribute foo and the led power are traced as unused.
TEST_F(BridgeSetConfigRun, VideoStreamAtFullRateAndWhatIsNotUsedIsTraced)
{
    start(sensorOf(kgvsim::Form::Video));
    lock();
    const size_t szTraces = traceMark();
    EXPECT_EQ(
        send(config({camera({Node{"stream", {{"codec", "mpeg"}, {"size", "720x288"}, {"fps", "50"}, {"gop", "12"}}},
                             Node{"optics", {{"foo", "1"}, {"zoom", "100"}}}}),
                     Node{"lightings", {}, {Node{"led", {{"id", "1"}, {"power", "9"}}}}}})),
        "answer status=ok");
    const LumatrekMpegConfig sMpeg = commandConfig().uBody.sMpeg;
    EXPECT_EQ(sMpeg.u32Width, 720u);
    EXPECT_EQ(sMpeg.u32Height, 576u);
    EXPECT_EQ(sMpeg.u32FrameSkip, 0u);
    // Each unused line names the element path, then its unused attributes, each followed by a
    // space. The success line is spelled "setConfig succesful".
    const auto traced = tracesSince(szTraces);
    const std::vector<std::string> expected = {
        "Not used attributes from setConfig message:", "/config/cameras/camera/stream : gop ",
        "/config/cameras/camera/optics : foo ", "/config/lightings/led : power ", "setConfig succesful"};
    // Matching starts at the header, so traces from start or lock before it do not matter. Nothing
    // may follow the success line.
    auto at = std::find(traced.begin(), traced.end(), expected.front());
    ASSERT_NE(at, traced.end());
    EXPECT_EQ(std::vector<std::string>(at, traced.end()), expected);
}

// The subcases run on one lock in order, and each sets its own status, sequence and refusals.
// "ready later" reports 0, 0, 2 and then 1, giving four status reads: the value 2 does not end the
// wait.
TEST_F(BridgeSetConfigRun, EnslavementWaitsForTheReadyBitWithinABound)
{
    start(sensorOf(kgvsim::Form::Anpr));
    lock();
    struct Case {
        const char *pcszName;
        std::vector<uint32_t> statuses; // then the status set last
        uint32_t u32Status;
        int iRefusedReads;
        std::string answer;
    } const asCases[] = {
        {"ready at once", {}, 1, 0, "answer status=ok"},
        {"ready later", {0, 0, 2}, 1, 0, "answer status=ok"},
        {"parameters read on the fourth try", {}, 1, 3, "answer status=ok"},
        {"never ready",
         {},
         0,
         0,
         "answer status=failed errorText=The sensor did not become ready after the enslavement change"},
        {"parameters never read", {}, 1, 60, "answer status=failed errorText=Unable to LumatrekGetRemoteEnslaveParams"},
    };
    // Each subcase sends the same enslavement change, so each one starts a new wait for the ready
    // status.
    for (const Case &sCase : asCases) {
        SCOPED_TRACE(sCase.pcszName);
        // setStatus is the status kept after the sequence. statusSequence lists the statuses
        // reported first, one per read.
        device->setStatus(sCase.u32Status);
        device->statusSequence(sCase.statuses);
        // Refusals are scripted as a count on 0x3334. "parameters read on the fourth try" refuses
        // three reads, so the fourth is answered.
        if (sCase.iRefusedReads)
            device->script(0x3334, kgvsim::Answer::reply(kgvsim::kNack), sCase.iRefusedReads);
        const size_t szMark = commandMark();
        EXPECT_EQ(send(config({camera({Node{"enslavement", {{"mode", "accessControl"}, {"plateHysteresis", "3"}}}})})),
                  sCase.answer);
        // "parameters never read" scripts 60 refusals but only 50 reads happen. Clearing drops the
        // 10 left over, so they cannot refuse reads in a later subcase.
        device->clearScripts();
        const auto codes = commandCodesSince(szMark);
        // The status-read count is checked only when the sensor ends ready. The never-ready case
        // polls until the 600 ms bound, so its count depends on timing.
        if (sCase.u32Status) {
            EXPECT_EQ(countOf(codes, 0xAAAB), sCase.statuses.size() + 1);
        }
        // Parameter reads are the refusals plus one, capped at 50. Three refusals give 4 reads, 60
        // refusals give 50, and a sensor that never becomes ready gets none.
        EXPECT_EQ(countOf(codes, 0x3334), sCase.u32Status ? size_t(std::min(sCase.iRefusedReads + 1, 50)) : 0u);
        // The 0x3333 write happens only on success.
        EXPECT_EQ(countOf(codes, 0x3333), sCase.answer == "answer status=ok" ? 1u : 0u);
    }
}

// The cached configuration's enslavement mode.
std::string cachedEnslavement(PXRLT *psBridge)
{
    // The cached tree is read under hConfigMutex. The mode is copied into a std::string before
    // unlocking, so the returned value does not refer to the tree.
    SA_LockMutex(psBridge->hConfigMutex);
    PXRMsgElement *psElement = PXRMsgChild(psBridge->psCachedConfig);
    for (const char *pcszName : {"cameras", "camera", "enslavement"})
        psElement = psElement ? PXRMsgElementFirstChild(psElement, pcszName) : nullptr;
    const char *pcszMode = psElement ? PXRMsgElementAttributeValue(psElement, "mode") : nullptr;
    std::string mode = pcszMode ? pcszMode : "<none>";
    SA_UnlockMutex(psBridge->hConfigMutex);
    return mode;
}

TEST_F(BridgeSetConfigRun, StreamKeepsFlowingWhileASetConfigWaits)
{
    // The bound is raised to 4000 ms so the run is still waiting while the stream is checked.
    // Status 0 keeps it from ever becoming ready.
    PXRLT_setConfigTiming()->u32StatusWaitMs = 4000;
    kgvsim::DeviceSetup setup = sensorOf(kgvsim::Form::Anpr);
    start(setup);
    lock();
    ASSERT_EQ(cachedEnslavement(pxr->psBridge), "embedded");
    device->setStatus(0);
    // As a sensor does, the changed configuration is pushed after the write.
    kgvsim::DeviceSetup changed = setup;
    // The pushed setup differs only in enslavement 3, which the rebuilt cache is expected to show
    // as "accessControl".
    changed.anpr.enslavement = 3;
    // After each write, the simulated sensor pushes the changed configuration on the stream, ahead
    // of the recognition pushed below.
    device->afterWrite([&](uint32_t) { stream->pushConfiguration(changed); });
    // Counts the status reads made so far, so waitForPacket waits for one after them, made by this
    // setConfig.
    const size_t szStatusReads = countOf(commandCodesSince(0), 0xAAAB);
    size_t szPushed = 0;
    {
        // pushed is read under mutex. Its size is taken before the request, so pushedSince looks
        // only at what arrives after.
        std::lock_guard lock(mutex);
        szPushed = pushed.size();
    }
    std::atomic<bool> bDone{false};
    std::string answer;
    // send blocks until the run ends, up to the 4000 ms bound, so it runs on its own thread while
    // this thread checks the stream.
    std::thread request([&] {
        answer = send(config({camera({Node{"enslavement", {{"mode", "accessControl"}}}})}));
        // bDone is atomic because it is written by the request thread and read here.
        bDone = true;
    });
    // The run is waiting for the ready bit once the sensor is asked for it.
    EXPECT_TRUE(sensor->waitForPacket(kgvsim::Port::Command, 0xAAAB, 5s, szStatusReads).has_value());
    stream->pushRecognition("RUN1");
    EXPECT_TRUE(waitFor(3s, [&] { return pushedSince(szPushed, "anpr RUN1"); }))
        << "a recognition behind a configuration block waited for the setConfig";
    // If the recognition arrived only after the setConfig ended, this would fail. The recognition
    // must reach the client while the run still waits.
    EXPECT_FALSE(bDone) << "the setConfig ended before the stream was seen flowing";
    // The block came before the recognition, yet the tree waits for the end of the run.
    EXPECT_EQ(cachedEnslavement(pxr->psBridge), "embedded");
    request.join();
    // Cleared after join. The callback holds changed by reference, so it must not outlive this
    // scope.
    device->afterWrite(nullptr);
    EXPECT_EQ(answer, "answer status=failed errorText=The sensor did not become ready after the enslavement change");
    EXPECT_EQ(cachedEnslavement(pxr->psBridge), "accessControl") << "one rebuild when the run ended";
}

} // namespace

namespace {

// Writes each entry as "address:port" separated by spaces. An IPv6 address is written as is, so
// fe80::1 with port 22022 reads "fe80::1:22022".
std::string clientsOf(const std::vector<kgvsim::UnicastEntry> &entries)
{
    std::string text;
    for (const auto &entry : entries)
        text += (text.empty() ? "" : " ") + entry.address + ":" + std::to_string(entry.port);
    return text;
}

Node client(const char *pcszAddress, const char *pcszPort)
{
    return Node{"client", {{"address", pcszAddress}, {"port", pcszPort}}};
}

TEST_F(BridgeSetConfigRun, UnicastClientsChangeByTheirDifferenceOnly)
{
    kgvsim::DeviceSetup setup = sensorOf(kgvsim::Form::Anpr);
    setup.unicast = {{"10.0.0.1", 22022}, {"10.0.0.9", 32023}, {"10.0.0.3", 4000}};
    start(setup);
    struct Step {
        std::vector<Node> clients;
        std::string codes;
        std::string after;
    } const asSteps[] = {
        // The same clients again: neither unsubscribed nor subscribed.
        {{client("10.0.0.1", "22022"), client("10.0.0.3", "4000")},
         "666A 6668",
         "10.0.0.1:22022 10.0.0.9:32023 10.0.0.3:4000"},
        // A client on port 32023 stays whatever the request.
        {{client("10.0.0.1", "22022"), client("10.0.0.5", "5000")},
         "6667 6666",
         "10.0.0.1:22022 10.0.0.9:32023 10.0.0.5:5000"},
        {{}, "666A 6668 6667 6667", "10.0.0.9:32023"},
    };
    // The address settings stay as the sensor holds them, and so do the lock and its connection,
    // which keeps the subscribed clients it read until a subscription changes them.
    lock();
    for (const Step &sStep : asSteps) {
        const size_t szMark = commandMark();
        // Only the unicastDiscover section is sent, so address settings are not part of the
        // request.
        EXPECT_EQ(send(config({Node{"network", {}, {Node{"unicastDiscover", {}, sStep.clients}}}})),
                  "answer status=ok");
        EXPECT_EQ(hex(commandCodesSince(szMark)), sStep.codes);
        // The client list is read from the simulated sensor, not from the bridge's cache.
        EXPECT_EQ(clientsOf(device->unicast()), sStep.after);
    }
    // Unlocking after the subscription changes must still answer ok.
    EXPECT_EQ(send(Node{"unlock"}), "answer status=ok");
}

// What the network dialog sends when one client changed: the others as the sensor reported them,
// an IPv6 address and an empty slot included. Only the change reaches the sensor.
TEST_F(BridgeSetConfigRun, UnicastClientsSentBackAsReportedStaySubscribed)
{
    kgvsim::DeviceSetup setup = sensorOf(kgvsim::Form::Anpr);
    setup.unicast = {{"fe80::1", 22022}, {"10.0.0.3", 4000}};
    start(setup);
    lock();
    const size_t szMark = commandMark();
    // Elements named client0 to client3 are used instead of "client". The empty address with port
    // 0 adds nothing, and fe80::7 is the only addition, hence the single 6666.
    const std::vector<Node> clients = {Node{"client0", {{"address", "fe80::1"}, {"port", "22022"}}},
                                       Node{"client1", {{"address", "10.0.0.3"}, {"port", "4000"}}},
                                       Node{"client2", {{"address", "fe80::7"}, {"port", "22022"}}},
                                       Node{"client3", {{"address", ""}, {"port", "0"}}}};
    EXPECT_EQ(send(config({Node{"network", {}, {Node{"unicastDiscover", {}, clients}}}})), "answer status=ok");
    EXPECT_EQ(hex(commandCodesSince(szMark)), "666A 6668 6666");
    EXPECT_EQ(clientsOf(device->unicast()), "fe80::1:22022 10.0.0.3:4000 fe80::7:22022");
}

struct AsHeldCase {
    const char *pcszName;
    kgvsim::Form eForm;
    std::vector<Node> sections;
    void (*rSetup)(kgvsim::DeviceSetup &setup) = nullptr;
};

// Switches held as a non-zero word other than 1.
void projectorSwitchesAsSeven(kgvsim::DeviceSetup &setup)
{
    // The projector case then sends enabled=1. The write check below requires the held word to
    // come back unchanged.
    setup.blocks[0xC010] = kgvsim::ledTriggerBlock(1, 7, 7, 40, 200);
}

// The names already use only underscores and letters, so the generator below returns them as they
// are.
const AsHeldCase kAsHeldCases[] = {
    {"stream_on_stays_at_its_rate",
     kgvsim::Form::Anpr,
     {camera({Node{"stream", {{"enabled", "true"}, {"bitrate", "512000"}}}})}},
    {"video_mode_stays", kgvsim::Form::Video, {camera({Node{"stream", {{"bitrate", "2000000"}}}})}},
    {"OCR_settings_as_held",
     kgvsim::Form::Anpr,
     {camera({Node{"anpr",
                   {},
                   {Node{"ocr",
                         {{"minPlateWidth", "50"},
                          {"maxPlateWidth", "300"},
                          {"minPlateHeight", "12"},
                          {"maxPlateHeight", "60"},
                          {"zoomPlateWidth", "120"},
                          {"minReliability", "80"},
                          {"minReliabilityForCharacters", "70"},
                          {"minCharWidthStatic", "9"},
                          {"minPlateWidthStatic8Char", "100"},
                          {"minRecognitionStatic", "2"},
                          {"minRecognition", "3"},
                          {"maxNoPlateBeforeDecision", "8"}}}}}})}},
    {"projector_switches_keep_their_word",
     kgvsim::Form::Anpr,
     {Node{"lightings",
           {},
           {Node{"projector", {{"id", "0"}, {"enabled", "1"}, {"bracketing", "true"}, {"delay", "40"}}}}}},
     &projectorSwitchesAsSeven},
};

// gtest calls this to print a parameter in failure messages. Without it, the struct would be shown
// as raw bytes.
void PrintTo(const AsHeldCase &sCase, std::ostream *psOut)
{
    *psOut << sCase.pcszName;
}

class BridgeSettingsAsHeld : public BridgeSetConfigRun, public ::testing::WithParamInterface<AsHeldCase>
{};

// Settings sent as the sensor holds them write nothing that differs from what it held (those it
// holds already may not be written at all), and the OCR settings, whose writing makes the command
// connection again, are not written at all.
TEST_P(BridgeSettingsAsHeld, WriteBackOnlyWhatTheSensorHeld)
{
    // Every case starts from a video width of 720 and mode 1, so the stream cases send a bitrate
    // against that held mode.
    kgvsim::DeviceSetup setup = sensorOf(GetParam().eForm);
    setup.video.width = 720;
    setup.video.mode = 1;
    if (GetParam().rSetup)
        GetParam().rSetup(setup);
    start(setup);
    lock();
    // The command connection count is taken after lock. A reconnect during the setConfig would
    // raise it and fail the last check.
    const size_t szConnections = sensor->connectionCount(kgvsim::Port::Command);
    EXPECT_EQ(send(config(GetParam().sections)), "answer status=ok");
    const std::vector<kgvsim::Write> writes = device->writes();
    for (const kgvsim::Write &write : writes) {
        EXPECT_NE(write.code, 0x555Au) << "OCR settings written";
        // Every write must have a recorded before value equal to its after value. A write that
        // changed anything fails and prints its code in hex.
        EXPECT_TRUE(write.before && write.before == write.after) << std::hex << write.code;
    }
    EXPECT_EQ(sensor->connectionCount(kgvsim::Port::Command), szConnections);
}

INSTANTIATE_TEST_SUITE_P(Settings, BridgeSettingsAsHeld, ::testing::ValuesIn(kAsHeldCases),
                         [](const ::testing::TestParamInfo<AsHeldCase> &info) { return info.param.pcszName; });

struct ShownCase {
    const char *pcszName;
    kgvsim::Form eForm;
    std::vector<Node> sections;
    void (*rSetup)(kgvsim::DeviceSetup &setup) = nullptr;
};

// A name of the wire field's full 32 characters, which the handle keeps cut to 31.
void nameOfFullWidth(kgvsim::DeviceSetup &setup)
{
    // The same 32-character name is set in all three places where the setup holds a name. The case
    // then sends 31 characters.
    setup.uniqueName = setup.description.name = setup.anpr.uniqueName = std::string(32, 'n');
}

void slavesDisabled(kgvsim::DeviceSetup &setup)
{
    // Applied after the test body sets cardClass to 1, so this case runs with cardClass 0.
    setup.cardClass = 0;
}

class BridgeSettingsAsShown : public BridgeSetConfigRun, public ::testing::WithParamInterface<ShownCase>
{};

// The trees show the card class, the shutter synchronisation and the flip the sensor holds, slaves
// not configured with empty addresses, a name of 32 characters cut to 31. Sent back as shown, they
// leave what the sensor holds.
TEST_P(BridgeSettingsAsShown, SettingsSentBackAsShownWriteNothing)
{
    // Every case holds the focus camera word, card class 1, synchro 1 and flip 1. The case's
    // modifier runs last and may override them.
    kgvsim::DeviceSetup setup = sensorOf(GetParam().eForm);
    focusCamera(setup);
    setup.cardClass = 1;
    setup.synchro = 1;
    setup.flip = 1;
    if (GetParam().rSetup)
        GetParam().rSetup(setup);
    start(setup);
    lock();
    const size_t szMark = commandMark();
    EXPECT_EQ(send(config(GetParam().sections)), "answer status=ok");
    const std::vector<uint32_t> codes = commandCodesSince(szMark);
    // None of the four codes may appear. On failure, all codes sent are printed in hex.
    EXPECT_EQ(countOf(codes, 0x666E) + countOf(codes, 0xC006) + countOf(codes, 0xC004) + countOf(codes, 0xFFFB), 0u)
        << hex(codes);
}

const ShownCase kShownCases[] = {
    {"slaves_disabled",
     kgvsim::Form::Anpr,
     {Node{"slaves",
           {{"mode", "disabled"}},
           {Node{"slaveAnpr", {{"macAddress", "00:00:00:00:00:00"}, {"position", "left"}, {"coveringZone", "0"}}},
            Node{"slaveContext", {{"macAddress", "00:00:00:00:00:00"}}}}}},
     &slavesDisabled},
    {"slaves_configured",
     kgvsim::Form::Anpr,
     {Node{"slaves",
           {{"mode", "configured"}},
           {Node{"slaveAnpr", {{"macAddress", "00:01:02:03:04:05"}, {"position", "left"}, {"coveringZone", "350"}}},
            Node{"slaveContext", {{"macAddress", "06:07:08:09:0a:0b"}}}}}}},
    {"in_phase", kgvsim::Form::Video, {Node{"lightings", {{"shutterSynchronization", "inPhase"}}}}},
    {"flipped", kgvsim::Form::Anpr, {camera({Node{"optics", {{"flip", "1"}}}})}},
    {"name_cut", kgvsim::Form::Anpr, {Node{"device", {{"name", std::string(31, 'n')}}}}, &nameOfFullWidth},
};

void PrintTo(const ShownCase &sCase, std::ostream *psOut)
{
    *psOut << sCase.pcszName;
}

INSTANTIATE_TEST_SUITE_P(Settings, BridgeSettingsAsShown, ::testing::ValuesIn(kShownCases),
                         [](const ::testing::TestParamInfo<ShownCase> &info) { return info.param.pcszName; });

// Slaves configured after automatic configuration start from the record the sensor holds: a new
// covering zone keeps its side and the addresses not given.
TEST_F(BridgeSetConfigRun, SlavesConfiguredStartFromTheRecordTheSensorHolds)
{
    kgvsim::DeviceSetup setup = sensorOf(kgvsim::Form::Anpr);
    setup.cardClass = 3;
    start(setup);
    lock();
    // The 0x666F record is stored before the request, so the written record can be compared byte
    // by byte.
    const std::string held = device->stored(0x666F);
    EXPECT_EQ(send(config({Node{"slaves", {{"mode", "configured"}}, {Node{"slaveAnpr", {{"coveringZone", "300"}}}}}})),
              "answer status=ok");
    const std::string written = device->stored(0x666F);
    // The record must keep its size; otherwise the offsets below would compare unrelated bytes.
    ASSERT_EQ(written.size(), held.size());
    int32_t i32Zone = 0;
    // Bytes 8 to 11 hold the zone as a 32-bit integer. memcpy reads it without assuming alignment.
    // 300 was given and -300 is expected.
    memcpy(&i32Zone, written.data() + 8, sizeof(i32Zone));
    EXPECT_EQ(i32Zone, -300);
    // Bytes 12 to 23 must equal the held ones; none of them was given in the request.
    EXPECT_EQ(written.substr(12, 12), held.substr(12, 12));
}

// Each case locks, sends and unlocks. Only the zoom change sends FFF8 AAC1 AACD at unlock; the
// name and flip cases send nothing there.
TEST_F(BridgeSetConfigRun, ChangedOpticsAreStoredWhenTheLockEnds)
{
    kgvsim::DeviceSetup setup = sensorOf(kgvsim::Form::Anpr);
    focusCamera(setup);
    start(setup);
    struct Case {
        std::vector<Node> sections;
        std::string unlockCodes;
    } const asCases[] = {
        {{Node{"device", {{"name", "n"}}}}, ""},
        {{camera({Node{"optics", {{"zoom", "1100"}}}})}, "FFF8 AAC1 AACD"},
        {{camera({Node{"optics", {{"flip", "1"}}}})}, ""},
    };
    for (const Case &sCase : asCases) {
        lock();
        EXPECT_EQ(send(config(sCase.sections)), "answer status=ok");
        // The mark is taken after the setConfig, so only the unlock's commands are compared.
        const size_t szMark = commandMark();
        EXPECT_EQ(send(Node{"unlock"}), "answer status=ok");
        EXPECT_EQ(hex(commandCodesSince(szMark)), sCase.unlockCodes);
        // After each unlock the command handle is null, so the next iteration's lock has to open
        // it again.
        EXPECT_EQ(pxr->psBridge->psCommandHandle, nullptr);
    }
}

} // namespace
