/* The information tree (`infos`) of a legacy sensor, built from what its light connection has
 * cached: identity and state, the camera's value ranges, algorithms, lighting, temperature. */
#include <stdio.h>
#include <string.h>

#include "Lumatrek_Internal.h"
#include "Lumatrek_Stream.h"
#include "PXRLT_Internal.h"

namespace {

// Each entry pairs one status bit with the name that fillStatus writes when that bit is set. The
// names come out in table order, not in bit order.
const struct {
    uint32_t u32Bit;
    const char *pcszName;
} kStatusNames[] = {
    {0x1, "RUNNING"},
    {0x100000, "BOOTING"},
    {0x8, "NO_OCRBASE"},
    {0x200000, "INITIALIZING"},
    {0x2000, "TOOCOLD"},
    {0x80, "ERROR_HARDWARE"},
    {0x100, "ERROR_NOCAPTURE"},
    {0x200, "ERROR_I2C"},
    {0x400, "ERROR_UART"},
    {0x800, "ERROR_NOUART"},
    {0x4000, "ERROR_LEDDEGRADED"},
    {0x400000, "ERROR_BADMASTERSLAVECONFIG"},
    {0x4000000, "ERROR_CONFIG_SPEED"},
    {0x8000000, "INITIALIZING_SPEED"},
};

// This list is used only when the configuration's own possibleContexts string is empty. The codes
// are separated by '|' and passed on unchanged.
const char kDefaultContexts[] =
    "A|AL|AUS|AUS_FI|QLD_AUS|NSW_AUS|VIC_AUS|SA_AUS|WA_AUS|TAS_AUS|ACT_AUS|NT_AUS|B|BG|BIH|BR|BY|CDN|CH|CO|CORSE|CZ|D|"
    "DK|DZ|E|F|FIN|F_AGR|GB|H|HR|I|IL|IRL|KZ|L|LT|LV|MEX|MAL|MC|MC_REAR|NL|P|PL|PR|PR_FRONT|Q|RA|RCH|ROU|RUS|RO|UAE|S|"
    "SK|SLO|TR|UA|ZA";

// These are the attribute names of the ocrDefault element, in the same order as the twelve columns
// of each kOcrDefaults row. The two tables must keep the same length and order.
const char *const kOcrDefaultNames[] = {"maxPlateWidth",
                                        "maxPlateHeight",
                                        "minPlateWidth",
                                        "minPlateHeight",
                                        "zoomPlateWidth",
                                        "minReliability",
                                        "minReliabilityForCharacters",
                                        "minCharWidthStatic",
                                        "minPlateWidthStatic8Char",
                                        "minRecognitionStatic",
                                        "minRecognition",
                                        "maxNoPlateBeforeDecision"};
// By enslavement mode: free flow or embedded, urban free flow, the others.
const char *const kOcrDefaults[3][12] = {
    {"220", "60", "80", "12", "200", "5300", "5", "12", "170", "35", "1", "15"},
    {"250", "80", "80", "12", "200", "5500", "5", "12", "160", "15", "2", "15"},
    {"250", "80", "90", "12", "200", "6000", "5", "11", "150", "20", "3", "15"},
};

// These names are indexed by LED board number minus one, so boards 1 to 6 have names.
const char *const kLedModels[] = {"LED 1", "LED 2", "LED 3", "LED 3 bracketing", "LED 5 eco", "LED 6"};

// These bits hold the LED board number inside the camera word, in bits 24 to 29, giving values 0
// to 63 after the shift.
const uint32_t kLedBoardBits = 0x3F000000u;
// The low 24 bits of the camera word hold the camera code. A value of zero means that no camera
// model is reported.
const uint32_t kCameraCodeBits = 0x00FFFFFFu;

// Joins the names of every set bit that the table knows, with '|' between them. Bits not in the
// table are ignored, and a status of 0 gives an empty attribute.
void fillStatus(PXRMsgElement *psSensor, uint32_t u32Status)
{
    // The buffer has room for all fourteen names joined together. The strncat bound still caps
    // each append at the space left, keeping the terminator.
    char aszStatus[256] = "";
    for (const auto &sName : kStatusNames) {
        if (!(u32Status & sName.u32Bit))
            continue;
        // The separator is written only between names, never before the first one.
        if (aszStatus[0])
            strncat(aszStatus, "|", sizeof(aszStatus) - strlen(aszStatus) - 1);
        strncat(aszStatus, sName.pcszName, sizeof(aszStatus) - strlen(aszStatus) - 1);
    }
    PXRMsgElementSetAttribute(psSensor, "status", aszStatus);
}

// Adds the sensor element: lock state, MAC address, firmware version as major.minor.revision,
// type, status and reboot counts.
void fillSensor(PXRMsgElement *psInfos, LumatrekHandle *psLight)
{
    PXRMsgElement *psSensor = PXRLT_addChild(psInfos, "sensor");
    PXRMsgElementSetAttributeBool(psSensor, "locked", psLight->sDescription.u32Word468 != 0);
    PXRLT_setMacAttribute(psSensor, "macAddress", psLight->au8Mac);
    char aszVersion[24];
    snprintf(aszVersion, sizeof(aszVersion), "%d.%d.%d", psLight->sVersion.u16FirmwareMajor,
             psLight->sVersion.u16FirmwareMinor, psLight->sVersion.u16FirmwareRevision);
    PXRMsgElementSetAttribute(psSensor, "firmwareVersion", aszVersion);
    PXRMsgElementSetAttribute(psSensor, "type", PXRLT_equipmentName(psLight));
    fillStatus(psSensor, psLight->u32Status);
    PXRMsgElementSetAttributeUInt(psSensor, "reboots", psLight->u32RebootCount);
    // Unexpected reboots are read as the first 32-bit word of the stream's reboot block. They are
    // reported as 0 when there is no stream.
    PXRMsgElementSetAttributeUInt(psSensor, "unexpectedReboots",
                                  psLight->psStream ? LT_getU32(psLight->psStream->au8RebootBlock, 0) : 0);
}

// Adds a child element carrying min and max attributes.
void addRange(PXRMsgElement *psParent, const char *pcszName, uint32_t u32Min, uint32_t u32Max)
{
    PXRMsgElement *psRange = PXRLT_addChild(psParent, pcszName);
    PXRMsgElementSetAttributeUInt(psRange, "min", u32Min);
    PXRMsgElementSetAttributeUInt(psRange, "max", u32Max);
}

// Adds one value child per table entry. The table must end with an entry whose string is empty,
// because that entry stops the loop.
void addValues(PXRMsgElement *psParent, const char *pcszName, const char *const *ppcszTable)
{
    PXRMsgElement *psValues = PXRLT_addChild(psParent, pcszName);
    for (int i = 0; ppcszTable[i][0]; ++i)
        PXRMsgElementSetAttribute(PXRLT_addChild(psValues, "value"), "text", ppcszTable[i]);
}

void fillCameraModel(PXRMsgElement *psCamera, LumatrekHandle *psLight, uint32_t u32Code)
{
    char aszModel[16];
    // The camera code is printed in hex, so a code of 0x1A3 becomes the text "1a3".
    snprintf(aszModel, sizeof(aszModel), "%x", u32Code);
    // A code of 27 is reported as a fixed model name instead of its hex text.
    PXRMsgElementSetAttribute(psCamera, "cameraModel", u32Code == 27 ? "VISCA compatible" : aszModel);
    PXRMsgElementSetAttribute(psCamera, "size", "720x288");
    PXRMsgElementSetAttribute(psCamera, "fps", "50");
    // The IR-cut flag is taken from the focus-to-save check on the configuration.
    PXRMsgElementSetAttributeBool(psCamera, "hasIRCutFilter", PXRLT_hasFocusToSave(&psLight->sConfig));
    // hasFlip is written as the literal text "1" or "0", not through the bool setter.
    PXRMsgElementSetAttribute(psCamera, "hasFlip", PXRLT_hasFlip(psLight) ? "1" : "0");
    // Zoom has a third attribute, numericThreshold, so it is built by hand instead of through
    // addRange.
    PXRMsgElement *psZoom = PXRLT_addChild(psCamera, "zoomValues");
    PXRMsgElementSetAttributeUInt(psZoom, "min", 0);
    PXRMsgElementSetAttributeUInt(psZoom, "max", 24576);
    PXRMsgElementSetAttributeUInt(psZoom, "numericThreshold", 16384);
    addRange(psCamera, "focusValues", 4096, 49152);
    addValues(psCamera, "shutterValues", g_apcszPxrltShutter);
    // Exposure compensation values are advertised only for the video sensor type.
    if (psLight->sConfig.u32SensorType == LUMATREK_SENSOR_VIDEO)
        addRange(psCamera, "expCompValues", 0, 14);
    addValues(psCamera, "irisValues", g_apcszPxrltIris);
    addValues(psCamera, "gainValues", g_apcszPxrltGain);
}

// Writes the default OCR thresholds for the column that the enslavement mode selects.
void fillOcrDefault(PXRMsgElement *psAnpr, uint32_t u32Mode)
{
    // Modes 1 and 2 select column 0 and mode 4 selects column 1. Every other value, including 0
    // and 3, falls back to column 2.
    const int iColumn = (u32Mode == 1 || u32Mode == 2) ? 0 : u32Mode == 4 ? 1 : 2;
    PXRMsgElement *psDefault = PXRLT_addChild(psAnpr, "ocrDefault");
    for (size_t i = 0; i < sizeof(kOcrDefaultNames) / sizeof(kOcrDefaultNames[0]); ++i)
        PXRMsgElementSetAttribute(psDefault, kOcrDefaultNames[i], kOcrDefaults[iColumn][i]);
}

// Lists the algorithms enabled for the sensor type under psAlgorithms. For ANPR it also adds an
// anpr element to the infos root, carrying the contexts and the OCR defaults.
void fillAlgorithms(PXRMsgElement *psInfos, PXRMsgElement *psAlgorithms, LumatrekHandle *psLight)
{
    const LumatrekConfig &sConfig = psLight->sConfig;
    switch (sConfig.u32SensorType) {
    case LUMATREK_SENSOR_ANPR: {
        PXRLT_addChild(psAlgorithms, "anpr");
        // Triggers are advertised only when the firmware reaches the version that supports them.
        if (PXRLT_firmwareReaches(psLight, PXRLT_FIRMWARE_TRIGGER))
            PXRLT_addChild(psAlgorithms, "trigger");
        PXRMsgElement *psAnpr = PXRLT_addChild(psInfos, "anpr");
        const char *pcszContexts = sConfig.uBody.sAnpr.aszPossibleContexts;
        PXRMsgElementSetAttribute(psAnpr, "possibleContexts", pcszContexts[0] ? pcszContexts : kDefaultContexts);
        // Speed is listed only after an activation has been received and it enables speed
        // measurement.
        if (LT_isHeld(psLight, LT_RECEIVED_ACTIVATION) && psLight->sActivation.u32SpeedMeasure)
            PXRLT_addChild(psAlgorithms, "speed");
        fillOcrDefault(psAnpr, sConfig.uBody.sAnpr.u8EnslavementMode);
        break;
    }
    case LUMATREK_SENSOR_DGPR: PXRLT_addChild(psAlgorithms, "dgpr"); break;
    case LUMATREK_SENSOR_SIGNATURE: PXRLT_addChild(psAlgorithms, "signature"); break;
    case LUMATREK_SENSOR_VIDEO_EXTERNAL: PXRLT_addChild(psAlgorithms, "classification"); break;
    default: break;
    }
}

// Gives the highest LED current offered. For LED versions below 165, the only question is whether
// the shutter is at most 15. From 165 up, a shutter from 13 to 21 picks a table entry and any
// other shutter gives 400. Eco mode caps the result at 1000.
uint32_t maxLedCurrent(uint32_t u32LedVersion, uint32_t u32CameraWord, uint32_t u32Shutter, uint32_t u32Eco)
{
    // The tables are indexed by shutter: 13 to 17 map to 0 to 4, and 18 to 21 all map to 5.
    static const uint32_t au32Infrared[] = {800, 1000, 2000, 2000, 3000, 4000};
    static const uint32_t au32White[] = {800, 800, 1000, 1000, 1500, 2000};
    uint32_t u32Max = 0;
    if (u32LedVersion < 165) {
        u32Max = u32Shutter <= 15 ? 1000 : 2000;
    } else if (u32Shutter < 13 || u32Shutter > 21) {
        u32Max = 400;
    } else {
        // For example, shutter 16 gives index 3: an infrared LED gets 2000, and with eco on that
        // is capped to 1000.
        const uint32_t u32Index = u32Shutter >= 18 ? 5 : u32Shutter - 13;
        // Either of the top two bits of the camera word selects the white-light table. This is the
        // same split as the color attribute in fillLightings.
        u32Max = (u32CameraWord & 0xC0000000u) ? au32White[u32Index] : au32Infrared[u32Index];
    }
    return (u32Eco && u32Max > 1000) ? 1000 : u32Max;
}

// Adds the single LED under lightings: model, color, version and current range. A projector with a
// delay range is added beside it when the model check passes.
void fillLightings(PXRMsgElement *psInfos, LumatrekHandle *psLight, const LumatrekCameraConfig &sCamera,
                   uint32_t u32LedCard)
{
    const uint32_t u32CameraWord = psLight->sConfig.u32CameraWord;
    // For example, a camera word of 0x03000000 gives board 3, named "LED 3".
    const uint32_t u32Board = (u32CameraWord & kLedBoardBits) >> 24;
    PXRMsgElement *psLed = PXRLT_addChild(PXRLT_addChild(psInfos, "lightings"), "led");
    PXRMsgElementSetAttribute(psLed, "id", "0");
    // Boards outside 1 to 6 are reported as the masked word, not shifted. Board 7 would give
    // 117440512.
    if (u32Board >= 1 && u32Board <= 6)
        PXRMsgElementSetAttribute(psLed, "ledModel", kLedModels[u32Board - 1]);
    else
        PXRMsgElementSetAttributeUInt(psLed, "ledModel", u32CameraWord & kLedBoardBits);
    // A camera word below 0x40000000 means both top bits are clear, which matches the infrared
    // table in maxLedCurrent.
    PXRMsgElementSetAttribute(psLed, "color", u32CameraWord < 0x40000000u ? "infrared" : "whiteLight");
    char aszVersion[16];
    // The LED card is shown in hex here, while maxLedCurrent compares the same value numerically
    // against 165.
    snprintf(aszVersion, sizeof(aszVersion), "%X", u32LedCard);
    PXRMsgElementSetAttribute(psLed, "version", aszVersion);
    addRange(psLed, "currentValues", 0,
             maxLedCurrent(u32LedCard, u32CameraWord, sCamera.u32Shutter, psLight->u32EcoMode));
    if (PXRLT_checkModelValue(&psLight->sConfig, u32LedCard)) {
        // The projector is a sibling of the LED, placed under the same lightings element.
        PXRMsgElement *psProjector = PXRLT_addChild(PXRMsgElementParent(psLed), "projector");
        PXRMsgElementSetAttribute(psProjector, "id", "0");
        PXRMsgElement *psDelay = PXRLT_addChild(psProjector, "delayValues");
        PXRMsgElementSetAttribute(psDelay, "min", "0");
        PXRMsgElementSetAttribute(psDelay, "max", "20000");
    }
}

// The camera settings and the LED card, both written under the camera mutex.
LumatrekCameraConfig cameraOf(LumatrekHandle *psLight, uint32_t *pu32LedCard)
{
    // The camera config and the LED card are copied in one locked section, so the caller gets a
    // consistent pair.
    LT_lock(psLight, LT_MUTEX_CAMERA_CONFIG);
    const LumatrekCameraConfig sCamera = psLight->sCamera;
    *pu32LedCard = psLight->u32LedCard;
    LT_unlock(psLight, LT_MUTEX_CAMERA_CONFIG);
    return sCamera;
}

// Builds the whole infos tree. It runs with the config mutex held by PXRLT_fillInfosFrom, and
// cameraOf then takes the camera mutex inside it. So here the config mutex is always taken before
// the camera mutex.
void fillInfos(PXRMsgElement *psInfos, LumatrekHandle *psLight)
{
    uint32_t u32LedCard = 0;
    const LumatrekCameraConfig sCamera = cameraOf(psLight, &u32LedCard);
    fillSensor(psInfos, psLight);
    PXRMsgElement *psCamera = PXRLT_addChild(PXRLT_addChild(psInfos, "cameras"), "camera");
    PXRMsgElementSetAttribute(psCamera, "id", "0");
    // The enabledAlgorithms element is created even when no algorithm is added to it.
    PXRMsgElement *psAlgorithms = PXRLT_addChild(psCamera, "enabledAlgorithms");
    const uint32_t u32Code = psLight->sConfig.u32CameraWord & kCameraCodeBits;
    // Without a camera code, none of the model, size or value-range attributes are written.
    if (u32Code != 0)
        fillCameraModel(psCamera, psLight, u32Code);
    fillAlgorithms(psInfos, psAlgorithms, psLight);
    // The late-stack settings are reported only once they have been received.
    if (LT_isHeld(psLight, LT_RECEIVED_LATE_STACK)) {
        PXRMsgElement *psLateStack = PXRLT_addChild(psCamera, "lateStack");
        PXRMsgElementSetAttributeBool(psLateStack, "enabled", psLight->sLateStack.u32Enabled != 0);
        PXRMsgElementSetAttributeUInt(psLateStack, "size", psLight->sLateStack.u32Size);
    }
    // Lighting is described only when some LED board bit is set.
    if (psLight->sConfig.u32CameraWord & kLedBoardBits)
        fillLightings(psInfos, psLight, sCamera, u32LedCard);
    // Temperature needs both a received measure and a live stream, because the stream holds the
    // measure.
    if (LT_isHeld(psLight, LT_RECEIVED_MEASURES) && psLight->psStream)
        PXRMsgElementSetAttributeInt(PXRLT_addChild(psInfos, "temperature"), "temperature_C",
                                     psLight->psStream->sMeasures.i16Temperature);
}

} // namespace

extern "C" {

// Creates an element and makes it the message's root. If it cannot be attached it is destroyed
// here, and null is returned.
PXRMsgElement *PXRLT_newRoot(PXRMsg *psMsg, const char *pcszName)
{
    PXRMsgElement *psRoot = PXRMsgElementCreate(pcszName);
    if (psRoot && !PXRMsgSetChild(psMsg, psRoot)) {
        PXRMsgElementDestroy(psRoot);
        return nullptr;
    }
    return psRoot;
}

// Returns 0 only when the infos root cannot be created. Without a sensor handle the message still
// gets an empty infos root, and the result is 1.
int PXRLT_fillInfosFrom(LumatrekHandle *psLight, PXRMsg *psMsg)
{
    PXRMsgElement *psInfos = PXRLT_newRoot(psMsg, "infos");
    if (!psInfos || !psLight)
        return psInfos != nullptr;
    // The config mutex is held across the whole fill, so every value read from the configuration
    // comes from one state.
    LT_lock(psLight, LT_MUTEX_CONFIG);
    fillInfos(psInfos, psLight);
    LT_unlock(psLight, LT_MUTEX_CONFIG);
    return 1;
}

int PXRLT_fillInfosMsg(PXRLT *psBridge, PXRMsg *psMsg)
{
    // A missing bridge is passed on as a null handle, which gives an empty infos tree.
    return PXRLT_fillInfosFrom(psBridge ? psBridge->psLightHandle : nullptr, psMsg);
}

} // extern "C"
