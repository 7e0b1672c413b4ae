// The information and configuration trees built from what a light connection cached, for ANPR,
// DGPR and video sensors, and the settings that change what they show.
#include <functional>

#include "BridgeFeedSupport.h"

using kgvsim::Form;

namespace {

struct TreeCase {
    // Becomes the instantiated test's name through the generator passed to
    // INSTANTIATE_TEST_SUITE_P, so each case needs a distinct name made only of letters, digits
    // and underscores.
    const char *pcszName;
    // Applied to a fresh StreamSetup before connect. Each case changes only the fields it is about
    // and leaves every other field at the setup's defaults.
    std::function<void(kgvsim::StreamSetup &)> rSetup;
    std::vector<std::pair<std::string, std::string>> infos; // "path@attribute", text
    // Same form as infos, checked against the configuration tree.
    std::vector<std::pair<std::string, std::string>> config;
};

// The baseline's setup changes nothing, so the "Anpr" case checks the trees that the default
// stream produces; later cases check only the paths their change affects.
void anpr(kgvsim::StreamSetup &)
{}

// Rebuilt at each call. ValuesIn copies the returned cases into the suite once, when it is
// instantiated.
std::vector<TreeCase> treeCases()
{
    return {
        {"Anpr",
         &anpr,
         {{"sensor@macAddress", "00:0e:a1:02:03:04"},
          {"sensor@firmwareVersion", "6.2.0"},
          {"sensor@locked", "0"},
          {"sensor@type", "Pindrel2"},
          {"sensor@status", "RUNNING"},
          {"sensor@reboots", "0"},
          {"cameras/camera@cameraModel", "20042f"},
          {"cameras/camera@hasFlip", "1"},
          {"cameras/camera/enabledAlgorithms/anpr", "<element>"},
          {"cameras/camera/enabledAlgorithms/speed", "<element>"},
          {"cameras/camera/enabledAlgorithms/trigger", "<no element>"},
          {"cameras/camera/expCompValues", "<no element>"},
          {"cameras/camera/shutterValues/value@text", "1/50"},
          {"anpr@possibleContexts", "F|GB|D|E|I"},
          {"anpr/ocrDefault@minRecognition", "1"},
          {"lightings/led@ledModel", "LED 5 eco"},
          {"lightings/led@color", "infrared"},
          {"lightings/led@version", "AA"},
          {"lightings/led/currentValues@max", "3000"},
          {"lightings/projector/delayValues@max", "20000"},
          {"temperature@temperature_C", "31"}},
         {{"device@name", "kgvsim-desc"},
          {"network/interface@ipAddress", "192.168.1.40"},
          {"network/interface@dhcp", "0"},
          {"network/kgv@timeout_ms", "7000"},
          {"network/dns@dns0", "192.168.1.2"},
          {"network/unicastDiscover/client0@address", "10.0.0.7"},
          {"network/unicastDiscover/client0@port", "4000"},
          {"network/unicastDiscover/client1@address", ""},
          {"network/unicastDiscover/client3@port", "0"},
          {"cameras/camera/anpr@context", "F|GB"},
          {"cameras/camera/anpr@squarePlates", "0"},
          {"cameras/camera/anpr@direction", "both"},
          {"cameras/camera/anpr@duplicateFilter", "1"},
          {"cameras/camera/anpr@focusAuto", "0"},
          {"cameras/camera/anpr/ocr@minRecognition", "1"},
          {"cameras/camera/anpr/serial@rs232Export", "advanced"},
          {"cameras/camera/stillPicture@size", "720x288"},
          {"cameras/camera/stillPicture@enabled", "<none>"},
          {"cameras/camera/stillPicture@quality", "25"},
          {"cameras/camera/stream@fps", "8"},
          {"cameras/camera/stream@enabled", "1"},
          {"cameras/camera/areaOfInterest@enabled", "1"},
          {"cameras/camera/areaOfInterest@width", "300"},
          {"cameras/camera/speed@fieldOfView_cm", "1200"},
          {"cameras/camera/speed@installationHeight_cm", "<none>"},
          {"cameras/camera/enslavement@mode", "embedded"},
          {"cameras/camera/enslavement@switchType", "infrared"},
          {"cameras/camera/enslavement@gainMax", "<none>"},
          {"cameras/camera/optics@shutter", "1/1750"},
          {"cameras/camera/optics@iris", "F11"},
          {"cameras/camera/optics@gain", "4 db"},
          {"cameras/camera/optics@focusIRCutOff", "20000"},
          {"cameras/camera/optics@irCutFilter", "<none>"},
          {"database@enabled", "1"},
          {"database@matchTolerance", "2"},
          {"io@mode", "output"},
          {"io/defaultImpulse@pulseMode", "rising"},
          {"io/defaultImpulse@duration_ms", "300"},
          {"lightings/led@power", "900"},
          {"slaves@mode", "disabled"},
          {"slaves/slaveAnpr@position", "left"},
          {"slaves/slaveAnpr@coveringZone", "0"},
          {"slaves/slaveContext@macAddress", "00:00:00:00:00:00"}}},
        {"SpeedPlacementFromProtocol411",
         [](kgvsim::StreamSetup &s) {
             // At protocol 4.11.0 the speed section is expected to carry installationHeight_cm and
             // installationAngle_degrees. The baseline shows installationHeight_cm left out.
             s.version.protocol = {4, 11, 0};
         },
         {},
         {{"cameras/camera/speed@installationHeight_cm", "550"},
          {"cameras/camera/speed@installationAngle_degrees", "12.5"}}},
        {"StatusBitsJoinedInOrder",
         [](kgvsim::StreamSetup &s) { s.status = 0x2001 | 0x80; },
         {{"sensor@status", "RUNNING|TOOCOLD|ERROR_HARDWARE"}},
         {}},
        {"NoStatusBit", [](kgvsim::StreamSetup &s) { s.status = 0; }, {{"sensor@status", ""}}, {}},
        {"LockedByAnotherClient", [](kgvsim::StreamSetup &s) { s.lockWord = 1; }, {{"sensor@locked", "1"}}, {}},
        {"EmptyPossibleContextsShowTheDefaults",
         [](kgvsim::StreamSetup &s) { s.anpr.possibleContexts = ""; },
         {{"anpr@possibleContexts",
           "A|AL|AUS|AUS_FI|QLD_AUS|NSW_AUS|VIC_AUS|SA_AUS|WA_AUS|TAS_AUS|ACT_AUS|NT_AUS|B|BG|BIH|BR|BY|CDN|CH|CO|"
           "CORSE|CZ|D|DK|DZ|E|F|FIN|F_AGR|GB|H|HR|I|IL|IRL|KZ|L|LT|LV|MEX|MAL|MC|MC_REAR|NL|P|PL|PR|PR_FRONT|Q|RA|"
           "RCH|ROU|RUS|RO|UAE|S|SK|SLO|TR|UA|ZA"}},
         {}},
        {"UrbanFreeFlowDefaults",
         [](kgvsim::StreamSetup &s) { s.anpr.enslavement = 4; },
         {{"anpr/ocrDefault@minRecognition", "2"}, {"anpr/ocrDefault@minPlateWidthStatic8Char", "160"}},
         {{"cameras/camera/enslavement@mode", "urbanFreeFlow"}}},
        {"EcoModeCapsTheCurrent",
         [](kgvsim::StreamSetup &s) { s.ecoMode = 1; },
         {{"lightings/led/currentValues@max", "1000"}},
         {}},
        {"SquarePlatesTakenOutOfTheContext",
         [](kgvsim::StreamSetup &s) { s.anpr.context = "A|SQUARE_PLATES|B"; },
         {},
         {{"cameras/camera/anpr@context", "A|B"}, {"cameras/camera/anpr@squarePlates", "1"}}},
        {"SmallStillPictureBefore640",
         [](kgvsim::StreamSetup &s) {
             // With firmware below 6.4.0 this still-size code is expected to show as 352x288, and
             // stillPicture@enabled stays out.
             s.anpr.stillSize = 31;
             // Kept under 6.4.0, the firmware from which the next case expects
             // stillPicture@enabled to appear.
             s.version.firmware = {6, 3, 0};
         },
         {},
         {{"cameras/camera/stillPicture@size", "352x288"}, {"cameras/camera/stillPicture@enabled", "<none>"}}},
        {"StillPictureEnabledFrom640",
         [](kgvsim::StreamSetup &s) {
             // From 6.4.0 the configuration gains stillPicture@enabled, enslavement@gainMax and
             // enslavement@plateHysteresis; the baseline shows the first two left out.
             s.version.firmware = {6, 4, 0};
         },
         {},
         {{"cameras/camera/stillPicture@enabled", "1"},
          {"cameras/camera/enslavement@gainMax", "12"},
          {"cameras/camera/enslavement@plateHysteresis", "3"}}},
        {"OpticsCodesOutsideTheTablesAreLeftOut",
         [](kgvsim::StreamSetup &s) {
             // Optics codes that the case expects to be left out of shutter, iris and gain. The
             // zoom attribute still shows 1000 beside them.
             s.camera[2] = 30;
             s.camera[3] = 40;
             s.camera[4] = 16;
         },
         {},
         {{"cameras/camera/optics@shutter", "<none>"},
          {"cameras/camera/optics@iris", "<none>"},
          {"cameras/camera/optics@gain", "<none>"},
          {"cameras/camera/optics@zoom", "1000"}}},
        {"WithoutActivation",
         [](kgvsim::StreamSetup &s) { s.withActivation = false; },
         {{"cameras/camera/enabledAlgorithms/speed", "<no element>"}},
         {{"cameras/camera/areaOfInterest", "<no element>"},
          {"cameras/camera/speed", "<no element>"},
          {"cameras/camera/anpr@duplicateFilter", "<none>"},
          {"cameras/camera/anpr@focusAuto", "<none>"}}},
        {"Dgpr",
         [](kgvsim::StreamSetup &s) { s.form = Form::Dgpr; },
         {{"cameras/camera/enabledAlgorithms/dgpr", "<element>"},
          {"anpr", "<no element>"},
          {"lightings/led@color", "whiteLight"}},
         {{"cameras/camera/dgpr@direction", "front"},
          {"cameras/camera/dgpr@emptyPlatesDetectionRatio", "low"},
          {"cameras/camera/dgpr@emptyPlatesDetection", "1"},
          {"cameras/camera/dgpr/ocr@minReliabilityForCharacters", "<none>"},
          {"cameras/camera/dgpr/ocr@minReliability", "5300"},
          {"cameras/camera/stillPicture@size", "720x288"},
          {"cameras/camera/stillPicture@quality", "22"},
          {"cameras/camera/stream@enabled", "0"},
          {"cameras/camera/enslavement@mode", "freeFlow"},
          {"cameras/camera/enslavement@switchType", "<none>"},
          {"cameras/camera/dgpr/serial@rs232Export", "advanced"},
          {"slaves", "<no element>"},
          {"io/defaultImpulse", "<no element>"}}},
        {"EnslavementOffShowsTheHeldSwitch",
         [](kgvsim::StreamSetup &s) {
             // With enslavement 0 the section shows enabled 0, and the held switch code 2 is
             // expected to read whiteLight.
             s.anpr.enslavement = 0;
             s.switchType = 2;
         },
         {},
         {{"cameras/camera/enslavement@enabled", "0"}, {"cameras/camera/enslavement@switchType", "whiteLight"}}},
        {"SwitchWithoutANameLeftOut",
         [](kgvsim::StreamSetup &s) {
             // Same as the previous case, but switch code 3 is expected to have no name, so
             // switchType is left out instead of showing a code.
             s.anpr.enslavement = 0;
             s.switchType = 3;
         },
         {},
         {{"cameras/camera/enslavement@enabled", "0"}, {"cameras/camera/enslavement@switchType", "<none>"}}},
        {"DgprCodesWithoutANameLeftOut",
         [](kgvsim::StreamSetup &s) {
             // In the Dgpr form, ratio and still-size codes without a name drop only their own
             // attributes; emptyPlatesDetection still shows 1.
             s.form = Form::Dgpr;
             s.dgpr.ratio = 7;
             s.dgpr.stillSize = 77;
         },
         {},
         {{"cameras/camera/dgpr@emptyPlatesDetectionRatio", "<none>"},
          {"cameras/camera/dgpr@emptyPlatesDetection", "1"},
          {"cameras/camera/stillPicture@size", "<none>"}}},
        {"VideoOf576LinesOnThe50FpsBase",
         [](kgvsim::StreamSetup &s) { s.form = Form::Video; },
         {{"cameras/camera/expCompValues@max", "14"}, {"cameras/camera/enabledAlgorithms/anpr", "<no element>"}},
         {{"cameras/camera/stream@size", "720x288"},
          {"cameras/camera/stream@fps", "12"},
          {"cameras/camera/stream@codec", "jpeg"},
          {"cameras/camera/stream@gop", "25"},
          {"cameras/camera/stream@bitrate", "2000000"},
          {"cameras/camera/optics@expComp", "7"},
          {"cameras/camera/optics@irCutFilter", "on"},
          {"cameras/camera/optics@focusIRCutOn", "20000"},
          {"cameras/camera/anpr", "<no element>"}}},
    };
}

// Joins BridgeTest, which supplies connect, bridge, light, stream, feed and valueAt as they are
// used here, with gtest's parameter interface so GetParam returns the current TreeCase.
class BridgeTree : public BridgeTest, public ::testing::WithParamInterface<TreeCase>
{};

TEST_P(BridgeTree, TreesShowWhatTheSensorSent)
{
    // A fresh setup for each case, so no change made by one case reaches another.
    kgvsim::StreamSetup setup;
    GetParam().rSetup(setup);
    // Must come before the fills: the trees are built from what the connection cached while
    // connecting.
    connect(setup);
    PXRMsg *psInfos = PXRMsgCreate();
    PXRMsg *psConfig = PXRMsgCreate();
    // A full stream makes both fills return 1. The skeleton test below shows the configuration
    // fill returning 0 when the stream is incomplete.
    EXPECT_EQ(PXRLT_fillInfosMsg(bridge, psInfos), 1);
    EXPECT_EQ(PXRLT_fillConfigMsg(bridge, psConfig), 1);
    // The streamed path names the failing entry, because one case checks many paths in a single
    // test.
    for (const auto &value : GetParam().infos)
        EXPECT_EQ(valueAt(PXRMsgChild(psInfos), value.first), value.second) << "infos " << value.first;
    for (const auto &value : GetParam().config)
        EXPECT_EQ(valueAt(PXRMsgChild(psConfig), value.first), value.second) << "config " << value.first;
    // The messages are the test's own and are destroyed after every check has read them.
    PXRMsgDestroy(psInfos);
    PXRMsgDestroy(psConfig);
}

// The case name becomes the test name, for example
// Sensors/BridgeTree.TreesShowWhatTheSensorSent/Dgpr.
INSTANTIATE_TEST_SUITE_P(Sensors, BridgeTree, ::testing::ValuesIn(treeCases()),
                         [](const auto &info) { return std::string(info.param.pcszName); });

TEST_F(BridgeTest, ConfigurationTreeIsASkeletonUntilTheRecordAndTheBoardCame)
{
    // Starts a stream by hand instead of connect, so the test controls which packets arrive.
    stream(true);
    // Only a version packet and a configuration form are fed. Going by the test's name, the record
    // and the board never come.
    feed(kgvsim::packet(274, kgvsim::versionBlock({})) + kgvsim::configurationForm({}));
    PXRMsg *psConfig = PXRMsgCreate();
    // The fill reports 0 here, yet it still leaves a partial tree in psConfig, which the next
    // lines inspect.
    EXPECT_EQ(PXRLT_fillConfigMsg(bridge, psConfig), 0);
    // The camera element already exists with id 0 and lightings is present, while network is not
    // built at all.
    EXPECT_EQ(valueAt(PXRMsgChild(psConfig), "cameras/camera@id"), "0");
    EXPECT_EQ(valueAt(PXRMsgChild(psConfig), "lightings"), "<element>");
    EXPECT_EQ(valueAt(PXRMsgChild(psConfig), "network"), "<no element>");
    PXRMsgDestroy(psConfig);
}

} // namespace

namespace {

// Each card class shows its slaves section: a configured master its slaves, the others empty ones.
TEST_F(BridgeTest, SlavesFollowTheCardClass)
{
    // One default connection serves all four card classes; only u32CardClass changes between
    // passes.
    connect({});
    // For each card class, the expected mode, slaveAnpr position, slaveContext covering zone and
    // slaveAnpr MAC address.
    struct Case {
        uint32_t u32CardClass;
        const char *pcszMode, *pcszPosition, *pcszZone, *pcszMac;
    } const asCases[] = {
        {1, "configured", "left", "350", "00:01:02:03:04:05"},
        {3, "autoConfigure", "left", "0", "00:00:00:00:00:00"},
        {2, "disabled", "left", "0", "00:00:00:00:00:00"},
        {7, "<none>", "<none>", "<none>", "<none>"},
    };
    // The cases run in sequence, and each pass overwrites the card class left by the one before.
    for (const Case &c : asCases) {
        // The field of the shared light connection is written only while LT_MUTEX_CONFIG is held,
        // and released before the fill runs.
        LT_lock(light, LT_MUTEX_CONFIG);
        light->u32CardClass = c.u32CardClass;
        LT_unlock(light, LT_MUTEX_CONFIG);
        PXRMsg *psConfig = PXRMsgCreate();
        // The return value is not checked; only the slaves section of the tree matters here.
        PXRLT_fillConfigMsg(bridge, psConfig);
        PXRMsgElement *psRoot = PXRMsgChild(psConfig);
        // Class 1 shows configured, with zone 350 and a real MAC address. Classes 3 and 2 show
        // zero placeholders. Class 7 leaves all four attributes out.
        EXPECT_EQ(valueAt(psRoot, "slaves@mode"), c.pcszMode) << c.u32CardClass;
        EXPECT_EQ(valueAt(psRoot, "slaves/slaveAnpr@position"), c.pcszPosition) << c.u32CardClass;
        EXPECT_EQ(valueAt(psRoot, "slaves/slaveContext@coveringZone"), c.pcszZone) << c.u32CardClass;
        // The card class is streamed with each failure, because the four passes share the same
        // check lines.
        EXPECT_EQ(valueAt(psRoot, "slaves/slaveAnpr@macAddress"), c.pcszMac) << c.u32CardClass;
        // Each pass builds and frees its own message, so no tree from an earlier card class is
        // read.
        PXRMsgDestroy(psConfig);
    }
}

} // namespace
