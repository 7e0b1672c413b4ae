/* The camera section of setConfig: enslavement, the recognition settings of each sensor type,
 * area of interest, speed, pictures and stream, exposure, then the optics with the focus and
 * IR-cut sequences. */
#include <charconv>
#include <string.h>

#include "PXRLT_Held.h"
#include "PXRLT_SetConfig.h"

extern "C" {

namespace {

// The sensor sets its ready bit within seconds; a sensor that never does must not hold the
// request (and the lock) for ever.
const PXRLT_SetConfigTiming kDefaultTiming = {250, 30000, 250};
// The live timing that waitReady and readEnslaveParams read on every call. PXRLT_setConfigTiming
// hands out a pointer to it, so any change made through that pointer holds for later requests
// until PXRLT_resetSetConfigTiming copies kDefaultTiming back.
PXRLT_SetConfigTiming g_sTiming = kDefaultTiming;
// readEnslaveParams makes at most this many reads. u32EnslaveReadGapMs is slept only between two
// tries, so 50 tries leave 49 gaps.
const int kEnslaveReadTries = 50;
// takeQuality writes 34 minus the requested quality as the compression code, so a higher quality
// gives a lower code. For example, quality 30 gives 4.
const uint32_t kJpegQualityBase = 34;
// The size code runStillPicture writes for an ANPR sensor when stillPicture has enabled set to
// false. It replaces any size chosen in the same element.
const uint32_t kStillOff = 15;
// "|SQUARE_PLATES" is appended only while the context string is shorter than this many characters.
const size_t kSquarePlatesRoom = 50;
// runVideoStream checks for these three values together. A request for 50 fps on a 720-wide stream
// sets the height to 576 and the frame skip to 0, and does not look up a skip code.
const int kFullRateFps = 50;
const uint32_t kFullRateWidth = 720;
const uint32_t kFullRateHeight = 576;

// Each name-to-code table ends with a null name, which is where PXRLT_choiceName stops. Mode 0 has
// no name here: askedMode reaches it only through enabled="false". Code 2 ("embedded") is refused
// for DGPR sensors.
const PXRLT_Choice kEnslaveModes[] = {
    {"freeFlow", 1}, {"embedded", 2}, {"accessControl", 3}, {"urbanFreeFlow", 4}, {nullptr, 0}};
const PXRLT_Choice kExportModes[] = {{"off", 0}, {"simple", 1}, {"advanced", 2}, {nullptr, 0}};
const PXRLT_Choice kCodecs[] = {{"jpeg", 1}, {"mpeg", 0}, {nullptr, 0}};
// runAutoExposure starts its code at -1 and sends the switch type only when the code taken is 0 or
// more.
const PXRLT_Choice kAutoSwitchTypes[] = {{"manual", 0}, {"auto", 3}, {nullptr, -1}};

// The OCR attributes and the fields they set.
const struct {
    const char *pcszName;
    // A pointer to member, so PXRLT_runOcr can lay any listed attribute over its field of the
    // settings in one loop.
    uint32_t LumatrekOcrSettings::*pu32Field;
} kOcrFields[] = {
    {"maxPlateHeight", &LumatrekOcrSettings::u32MaxPlateHeight},
    {"maxPlateWidth", &LumatrekOcrSettings::u32MaxPlateWidth},
    {"minPlateHeight", &LumatrekOcrSettings::u32MinPlateHeight},
    {"minPlateWidth", &LumatrekOcrSettings::u32MinPlateWidth},
    {"zoomPlateWidth", &LumatrekOcrSettings::u32ZoomPlateWidth},
    {"minReliabilityForCharacters", &LumatrekOcrSettings::u32MinReliabilityForCharacters},
    {"minReliability", &LumatrekOcrSettings::u32MinReliability},
    {"minCharWidthStatic", &LumatrekOcrSettings::u32MinCharWidthStatic},
    {"minPlateWidthStatic8Char", &LumatrekOcrSettings::u32MinPlateWidthStatic8Char},
    {"minRecognitionStatic", &LumatrekOcrSettings::u32MinRecognitionStatic},
    {"minRecognition", &LumatrekOcrSettings::u32MinRecognition},
    {"maxNoPlateBeforeDecision", &LumatrekOcrSettings::u32MaxNoPlateBeforeDecision},
};

// The sensor type comes from the working copy sConfig. It decides which of the two union views
// below holds the sensor's settings.
uint32_t sensorType(const PXRLT_SetConfigRun *psRun)
{
    return psRun->sConfig.u32SensorType;
}

// Both views point into the same union uBody. Callers check sensorType before using one, as
// runEnslavement and runStream do.
LumatrekAnprConfig *anpr(PXRLT_SetConfigRun *psRun)
{
    return &psRun->sConfig.uBody.sAnpr;
}

LumatrekDgprConfig *dgpr(PXRLT_SetConfigRun *psRun)
{
    return &psRun->sConfig.uBody.sDgpr;
}

// ---- enslavement ----

// The mode asked by enabled and mode, from the configured one; -1 for an unsupported mode.
int32_t askedMode(PXRMsgElement *psEnslavement, int32_t i32Configured, int bDgpr)
{
    // The result is worked out from the configured mode in three steps. First, enabled="false"
    // gives 0. Second, enabled="true" on a configured 0 gives 1. Third, a named mode replaces the
    // result, but not when enabled is false. For example, configured 0 with enabled="true" and
    // mode="urbanFreeFlow" gives 4. With no attributes at all, the configured mode comes back
    // unchanged.
    int32_t i32Mode = i32Configured;
    int bEnabled = 1;
    const int bHasEnabled = PXRLT_takeBool(psEnslavement, "enabled", &bEnabled);
    if (bHasEnabled && !bEnabled)
        i32Mode = 0;
    else if (bHasEnabled && i32Mode == 0)
        i32Mode = 1;
    int32_t i32Asked = i32Mode;
    // takeChoice is evaluated before the enabled test, so a mode attribute is still read when
    // enabled="false" sets the result to 0.
    if (!PXRLT_takeChoice(psEnslavement, "mode", kEnslaveModes, &i32Asked) || (bHasEnabled && !bEnabled))
        return i32Mode;
    // Only the DGPR path can get -1, and only for "embedded". With bDgpr 0 this function never
    // returns a negative value.
    return bDgpr && i32Asked == 2 ? -1 : i32Asked;
}

// The sensor restarts its recognition after a new enslavement mode: wait for it to be ready.
int waitReady(PXRLT_SetConfigRun *psRun)
{
    // Polls the status every u32StatusPollMs until bit 0 of u32Status is set. It fails once
    // u32StatusWaitMs have passed since the first poll. A failed status read counts as not ready
    // and polling goes on.
    const uint32_t u32Start = SA_GetTickMs();
    for (;;) {
        LumatrekStatus sStatus;
        // Cleared on every round, so that a failed read cannot leave the ready bit from an earlier
        // round.
        memset(&sStatus, 0, sizeof(sStatus));
        if (LumatrekGetStatusV2(psRun->psCommand, &sStatus) == 0 && (sStatus.u32Status & 1u))
            return 1;
        if (SA_ElapsedTime(u32Start, SA_GetTickMs()) >= g_sTiming.u32StatusWaitMs)
            return PXRLT_runFail(psRun, "The sensor did not become ready after the enslavement change");
        SA_Sleep(g_sTiming.u32StatusPollMs);
    }
}

// True only when the connection's last error is LUMATREK_ERROR_NOT_SUPPORTED. Any other failure
// lets the caller keep retrying.
int notSupported(LumatrekHandle *psCommand)
{
    LumatrekErrorInfo sError;
    LumatrekGetLastError(psCommand, &sError);
    return sError.i32Code == LUMATREK_ERROR_NOT_SUPPORTED;
}

// With no parameter given, a sensor that has no enslavement parameters has none to keep: the new
// mode is all there is to write.
int readEnslaveParams(PXRLT_SetConfigRun *psRun, LumatrekRemoteEnslaveParams *psParams, int bGiven)
{
    // The read happens only once the sensor reports ready, because the new mode restarts its
    // recognition.
    LumatrekHandle *psCommand = psRun->psCommand;
    if (!waitReady(psRun))
        return 0;
    // The first two au32Received entries are cleared while LT_MUTEX_CONFIG is held, before the
    // first read is made.
    LT_lock(psCommand, LT_MUTEX_CONFIG);
    psCommand->au32Received[0] = 0;
    psCommand->au32Received[1] = 0;
    LT_unlock(psCommand, LT_MUTEX_CONFIG);
    for (int i = 0; i < kEnslaveReadTries; i++) {
        if (i > 0)
            SA_Sleep(g_sTiming.u32EnslaveReadGapMs);
        // On success psParams holds the sensor's values, and writeEnslaveParams lays the request
        // over them.
        if (LumatrekGetRemoteEnslaveParams(psCommand, psParams) == 0)
            return 1;
        // Accepting "not supported" only when nothing was given leaves psParams zeroed.
        // writeEnslaveParams then finds no attribute and writes nothing.
        if (!bGiven && notSupported(psCommand))
            return 1;
    }
    return PXRLT_runFail(psRun, "Unable to LumatrekGetRemoteEnslaveParams");
}

// The names here must match the attributes writeEnslaveParams takes. A name missing here would not
// make remoteEnslave read and write the parameters on its own.
const char *const kEnslaveParamNames[] = {"switchType", "maxTimeWithoutDecisionBeforeReinit_s",
                                          "timeToWaitBeforeElection_s", "plateHysteresis", "gainMax"};

// Only checks whether an attribute is present, without taking it, so the values are still there
// when writeEnslaveParams takes them.
int enslaveParamGiven(PXRMsgElement *psEnslavement)
{
    for (const char *pcszName : kEnslaveParamNames)
        if (PXRMsgElementAttributeValue(psEnslavement, pcszName))
            return 1;
    return 0;
}

int writeEnslaveParams(PXRLT_SetConfigRun *psRun, PXRMsgElement *psEnslavement, LumatrekRemoteEnslaveParams *psParams)
{
    // Each given attribute overwrites its field of the parameters read from the sensor. Fields
    // that were not given keep the values read. If no attribute is given at all, nothing is sent
    // and the result is success.
    int32_t i32Switch = (int32_t)psParams->u32SwitchType;
    // The switch type is named from g_asPxrltSwitchTypes (manual, infrared, whiteLight), not from
    // the autoExposure table kAutoSwitchTypes.
    int bGiven = PXRLT_takeChoice(psEnslavement, "switchType", g_asPxrltSwitchTypes, &i32Switch);
    psParams->u32SwitchType = (uint32_t)i32Switch;
    bGiven |= PXRLT_takeU32(psEnslavement, "maxTimeWithoutDecisionBeforeReinit_s", &psParams->u32MaxUndecidedS);
    bGiven |= PXRLT_takeU32(psEnslavement, "timeToWaitBeforeElection_s", &psParams->u32ElectionWaitS);
    bGiven |= PXRLT_takeU32(psEnslavement, "plateHysteresis", &psParams->u32PlateHysteresis);
    // gainMax is taken as 32 bits, starting from the held 16-bit value, so the field is replaced
    // only when the attribute is present.
    uint32_t u32Gain = psParams->u16MaxGain;
    if (PXRLT_takeU32(psEnslavement, "gainMax", &u32Gain)) {
        psParams->u16MaxGain = (uint16_t)u32Gain;
        bGiven = 1;
    }
    if (!bGiven)
        return 1;
    PXRLT_runTrace(psRun, "LumatrekSetRemoteEnslaveParams (enslave)");
    return PXRLT_runChecked(psRun, LumatrekSetRemoteEnslaveParams(psRun->psCommand, psParams));
}

// The parameters are written over what the sensor holds: after a new mode, once it is ready again.
int remoteEnslave(PXRLT_SetConfigRun *psRun, PXRMsgElement *psEnslavement, int32_t i32Mode, int bNewMode)
{
    // Three cases. If nothing was given and there is no new non-zero mode, nothing is done. If the
    // mode is non-zero, the code waits for the sensor, reads with retries, then writes. A new
    // non-zero mode with no parameters still waits until the sensor is ready.
    const int bGiven = enslaveParamGiven(psEnslavement);
    if (!bGiven && !(bNewMode && i32Mode != 0))
        return 1;
    LumatrekRemoteEnslaveParams sParams;
    memset(&sParams, 0, sizeof(sParams));
    if (i32Mode != 0)
        return readEnslaveParams(psRun, &sParams, bGiven) && writeEnslaveParams(psRun, psEnslavement, &sParams);
    // Enslavement off: the sensor is not restarting, one read tells. Parameters it cannot give
    // are not written from nothing, and the operator is told they were not set.
    if (LumatrekGetRemoteEnslaveParams(psRun->psCommand, &sParams) != 0)
        return PXRLT_runFail(psRun, "Unable to LumatrekGetRemoteEnslaveParams");
    return writeEnslaveParams(psRun, psEnslavement, &sParams);
}

// ANPR sensors get both the mode and the remote parameters. DGPR sensors get only the mode. Any
// other sensor type ignores the element and succeeds.
int runEnslavement(PXRLT_SetConfigRun *psRun, PXRMsgElement *psEnslavement)
{
    if (sensorType(psRun) == LUMATREK_SENSOR_ANPR) {
        const int32_t i32Configured = anpr(psRun)->u8EnslavementMode;
        const int32_t i32Mode = askedMode(psEnslavement, i32Configured, 0);
        if (i32Mode != i32Configured) {
            // The mode goes into the working copy first, so the ANPR write and any later write of
            // the whole ANPR configuration carry it.
            anpr(psRun)->u8EnslavementMode = (uint8_t)i32Mode;
            if (!PXRLT_runSetAnpr(psRun, "LumatrekSetANPRConfigV2 (enslave)"))
                return 0;
        }
        return remoteEnslave(psRun, psEnslavement, i32Mode, i32Mode != i32Configured);
    }
    if (sensorType(psRun) == LUMATREK_SENSOR_DGPR) {
        const int32_t i32Configured = dgpr(psRun)->u8EnslavementMode;
        const int32_t i32Mode = askedMode(psEnslavement, i32Configured, 1);
        if (i32Mode < 0)
            return PXRLT_runFail(psRun, "Embedded enslavement for DGPR is not supported");
        // An unchanged DGPR mode sends nothing. DGPR enslavement parameters are never read or
        // written here.
        if (i32Mode == i32Configured)
            return 1;
        dgpr(psRun)->u8EnslavementMode = (uint8_t)i32Mode;
        return PXRLT_runSetDgpr(psRun, "LumatrekSetDGPRConfig (enslave)");
    }
    return 1;
}

// ---- recognition settings ----

int sendKgv(PXRLT_SetConfigRun *psRun, PXRMsgElement *psTrigger, const char *pcszName, uint32_t u32Code)
{
    // These stay in the working copy.
    if (!PXRMsgElementAttributeValue(psTrigger, pcszName))
        return 1;
    // The attribute's number is cut to 32 bits and packed into a 4-byte payload with LT_putU32. It
    // is sent with the four-character code, and no reply buffer is asked for.
    const uint32_t u32Value = (uint32_t)PXRLT_attributeNumber(psTrigger, pcszName);
    uint8_t au8Payload[4];
    LT_putU32(au8Payload, 0, u32Value);
    return PXRLT_runChecked(
        psRun, LumatrekSendCommandKGV(psRun->psCommand, u32Code, au8Payload, sizeof(au8Payload), nullptr, 0));
}

// Read-modify-write: the activation record is fetched only when duplicateFilter or focusAuto is
// present, so fields the request does not name keep the sensor's values.
int runActivation(PXRLT_SetConfigRun *psRun, PXRMsgElement *psAnpr)
{
    if (!PXRMsgElementAttributeValue(psAnpr, "duplicateFilter") && !PXRMsgElementAttributeValue(psAnpr, "focusAuto"))
        return 1;
    LumatrekActivationConfig sActivation;
    memset(&sActivation, 0, sizeof(sActivation));
    if (LumatrekGetActivationConfig(psRun->psCommand, &sActivation) != 0)
        return PXRLT_runFail(psRun, "LumatrekGetActivationConfig failed");
    PXRLT_takeSwitch(psAnpr, "duplicateFilter", &sActivation.u32DuplicateFilter);
    PXRLT_takeSwitch(psAnpr, "focusAuto", &sActivation.u32AutomaticFocus);
    PXRLT_runTrace(psRun, "LumatrekSetActivationConfig");
    // The library keeps the record sent as the connection's copy.
    return PXRLT_runChecked(psRun, LumatrekSetActivationConfig(psRun->psCommand, &sActivation));
}

void takeContext(PXRLT_SetConfigRun *psRun, PXRMsgElement *psAnpr)
{
    // The context is taken into a buffer of the same size first, so a failed take leaves the run's
    // context as it was.
    char aszContext[sizeof(psRun->aszContext)];
    if (PXRLT_takeText(psAnpr, "context", aszContext, sizeof(aszContext)))
        memcpy(psRun->aszContext, aszContext, sizeof(aszContext));
    int bSquare = 0;
    // The suffix is appended only when squarePlates is true and the context is shorter than
    // kSquarePlatesRoom. A false or absent value appends nothing.
    if (PXRLT_takeBool(psAnpr, "squarePlates", &bSquare) && bSquare && strlen(psRun->aszContext) < kSquarePlatesRoom)
        strcat(psRun->aszContext, "|SQUARE_PLATES");
}

// The steps run in a fixed order: serial export, context and direction, the ANPR write,
// activation, trigger codes, database, then OCR. The first step that fails ends the section with
// 0.
int runAnpr(PXRLT_SetConfigRun *psRun, PXRMsgElement *psAnpr)
{
    if (sensorType(psRun) != LUMATREK_SENSOR_ANPR)
        return PXRLT_runFail(psRun, "This is not an ANPR sensor");
    if (!PXRLT_runSerial(psRun, psAnpr))
        return 0;
    takeContext(psRun, psAnpr);
    int32_t i32Direction = (int32_t)anpr(psRun)->u32Direction;
    PXRLT_takeChoice(psAnpr, "direction", g_asPxrltDirections, &i32Direction);
    anpr(psRun)->u32Direction = (uint32_t)i32Direction;
    if (!PXRLT_runSetAnpr(psRun, "LumatrekSetANPRConfigV2 (anpr)") || !runActivation(psRun, psAnpr))
        return 0;
    PXRMsgElement *psTrigger = PXRMsgElementFirstChild(psAnpr, "trigger");
    // Each trigger attribute is optional. The second one is sent only if the first one succeeded
    // or was absent.
    if (psTrigger && (!sendKgv(psRun, psTrigger, "reliabilityThreshold", LT_FOURCC('R', 'E', 'L', 'S')) ||
                      !sendKgv(psRun, psTrigger, "endPlateTimeout_ms", LT_FOURCC('E', 'N', 'D', 'S'))))
        return 0;
    PXRMsgElement *psDatabase = PXRMsgElementFirstChild(psAnpr, "database");
    if (psDatabase && !PXRLT_runDatabase(psRun, psDatabase))
        return 0;
    PXRMsgElement *psOcr = PXRMsgElementFirstChild(psAnpr, "ocr");
    return !psOcr || PXRLT_runOcr(psRun, psOcr);
}

int runDgpr(PXRLT_SetConfigRun *psRun, PXRMsgElement *psDgpr)
{
    if (sensorType(psRun) != LUMATREK_SENSOR_DGPR)
        return PXRLT_runFail(psRun, "This is not a DGPR sensor");
    if (!PXRLT_runSerial(psRun, psDgpr))
        return 0;
    // The DGPR settings are gathered into the working copy and sent in one PXRLT_runSetDgpr call,
    // which is skipped when the result matches what the sensor holds.
    LumatrekDgprConfig &sDgpr = *dgpr(psRun);
    int32_t i32Value = (int32_t)sDgpr.u32Direction;
    PXRLT_takeChoice(psDgpr, "direction", g_asPxrltDirections, &i32Value);
    sDgpr.u32Direction = (uint32_t)i32Value;
    int bDetection = 0;
    if (PXRLT_takeBool(psDgpr, "emptyPlatesDetection", &bDetection))
        sDgpr.u32EmptyPlatesDetection = (uint32_t)bDetection;
    i32Value = (int32_t)sDgpr.u32EmptyPlatesRatio;
    // Ratio names map to codes: low 10, average 6, high 4.
    PXRLT_takeChoice(psDgpr, "emptyPlatesDetectionRatio", g_asPxrltRatios, &i32Value);
    sDgpr.u32EmptyPlatesRatio = (uint32_t)i32Value;
    if (!PXRLT_runSetDgpr(psRun, "LumatrekSetDGPRConfig (dgpr)"))
        return 0;
    PXRMsgElement *psOcr = PXRMsgElementFirstChild(psDgpr, "ocr");
    return !psOcr || PXRLT_runOcr(psRun, psOcr);
}

int runClassification(PXRLT_SetConfigRun *psRun, PXRMsgElement *psClassification)
{
    // Only a VIDEO_EXTERNAL sensor accepts this element. A missing data child counts as success,
    // and nothing is sent.
    if (sensorType(psRun) != LUMATREK_SENSOR_VIDEO_EXTERNAL)
        return PXRLT_runFail(psRun, "This is not a classification sensor");
    PXRMsgElement *psData = PXRMsgElementFirstChild(psClassification, "data");
    if (!psData)
        return 1;
    PXRLT_runTrace(psRun, "LumatrekSetConfigurationData");
    // The data child's whole content is sent as configuration file 0, with its size taken from the
    // element.
    return PXRLT_runChecked(psRun, LumatrekSetConfigurationFile(psRun->psCommand, 0, PXRMsgElementContentSize(psData),
                                                                PXRMsgElementContent(psData)));
}

// An angle in degrees as tenths, the rest of the fraction cut off, whatever the locale.
int takeTenths(PXRMsgElement *psElement, const char *pcszName, int32_t *pi32Tenths)
{
    // Returns 0 only when the attribute is absent. Otherwise the attribute is removed and 1 is
    // returned, even when no digits were parsed, which gives 0.
    const char *pcszValue = PXRMsgElementAttributeValue(psElement, pcszName);
    if (!pcszValue)
        return 0;
    const char *pcszEnd = pcszValue + strlen(pcszValue);
    const char *pcszAt = pcszValue;
    while (pcszAt < pcszEnd && (*pcszAt == ' ' || *pcszAt == '\t'))
        pcszAt++;
    // The sign is taken off before from_chars. That way "-0.5" gives -5 rather than losing the
    // sign with a whole part of 0, and a leading '+' is accepted.
    const int bNegative = pcszAt < pcszEnd && *pcszAt == '-';
    if (pcszAt < pcszEnd && (*pcszAt == '-' || *pcszAt == '+'))
        pcszAt++;
    int32_t i32Whole = 0;
    const std::from_chars_result sWhole = std::from_chars(pcszAt, pcszEnd, i32Whole);
    int32_t i32Tenth = 0;
    // Only the first digit after the point counts. " -12.75" gives whole 12 and tenth 7, so -127.
    // "3" gives 30, and ".5" gives 5.
    if (sWhole.ptr + 1 < pcszEnd && *sWhole.ptr == '.' && sWhole.ptr[1] >= '0' && sWhole.ptr[1] <= '9')
        i32Tenth = sWhole.ptr[1] - '0';
    // Worked in 64 bits so that multiplying the whole part by 10 cannot overflow before the cast.
    const int64_t i64Tenths = (int64_t)i32Whole * 10 + i32Tenth;
    *pi32Tenths = (int32_t)(bNegative ? -i64Tenths : i64Tenths);
    PXRMsgElementRemoveAttribute(psElement, pcszName);
    return 1;
}

// Read-modify-write against a copy of the values read. Field of view is unsigned. Height is taken
// as a signed 64-bit number and stored as 32 bits. The angle is in tenths of a degree via
// takeTenths.
int runSpeed(PXRLT_SetConfigRun *psRun, PXRMsgElement *psSpeed)
{
    LumatrekSpeedParams sParams;
    memset(&sParams, 0, sizeof(sParams));
    if (LumatrekGetRemoteSpeedParams(psRun->psCommand, &sParams) != 0)
        return PXRLT_runFail(psRun, "LumatrekGetRemoteSpeedParams failed");
    const LumatrekSpeedParams sHeld = sParams;
    PXRLT_takeU32(psSpeed, "fieldOfView_cm", &sParams.u32FieldOfViewCm);
    int64_t i64Height = 0;
    if (PXRLT_takeNumber(psSpeed, "installationHeight_cm", &i64Height))
        sParams.i32HeightCm = (int32_t)i64Height;
    takeTenths(psSpeed, "installationAngle_degrees", &sParams.i32AngleTenthDegree);
    // Below protocol 4.11 the height and the angle are read as -1: written, that would replace
    // what the sensor holds, so settings as held are not written at all.
    if (sParams.u32FieldOfViewCm == sHeld.u32FieldOfViewCm && sParams.i32HeightCm == sHeld.i32HeightCm &&
        sParams.i32AngleTenthDegree == sHeld.i32AngleTenthDegree)
        return 1;
    PXRLT_runTrace(psRun, "LumatrekSetRemoteSpeedParams");
    return PXRLT_runChecked(psRun, LumatrekSetRemoteSpeedParams(psRun->psCommand, &sParams));
}

// The area and its enabled mode are read, overlaid with any given attributes, and written back on
// every call, with no comparison to the values read.
int runArea(PXRLT_SetConfigRun *psRun, PXRMsgElement *psArea)
{
    LumatrekAreaOfInterest sArea;
    memset(&sArea, 0, sizeof(sArea));
    uint32_t u32Mode = 0;
    if (LumatrekGetRemoteRecognitionAreaOfInterest(psRun->psCommand, &sArea, &u32Mode) != 0)
        return PXRLT_runFail(psRun, "LumatrekGetRemoteRecognitionAreaOfInterest failed");
    PXRLT_takeSwitch(psArea, "enabled", &u32Mode);
    PXRLT_takeSwitch(psArea, "excludingZone", &sArea.u32Excluding);
    PXRLT_takeU32(psArea, "x", &sArea.u32X);
    PXRLT_takeU32(psArea, "y", &sArea.u32Y);
    PXRLT_takeU32(psArea, "width", &sArea.u32Width);
    PXRLT_takeU32(psArea, "height", &sArea.u32Height);
    PXRLT_runTrace(psRun, "LumatrekSetRemoteRecognitionAreaOfInterest");
    return PXRLT_runChecked(psRun, LumatrekSetRemoteRecognitionAreaOfInterest(psRun->psCommand, &sArea, &u32Mode));
}

// ---- pictures and stream ----

uint32_t takeQuality(PXRMsgElement *psElement, uint32_t u32Compression)
{
    // Returns the compression to store. Without a quality attribute the current compression is
    // kept; with one the result is kJpegQualityBase minus the quality.
    uint32_t u32Quality = 0;
    return PXRLT_takeU32(psElement, "quality", &u32Quality) ? kJpegQualityBase - u32Quality : u32Compression;
}

// ANPR and DGPR change the working copy and go through their own writers, which skip a write that
// changes nothing. VIDEO writes a copy of the run's late-stack record with only the compression
// changed. Other sensor types ignore the element.
int runStillPicture(PXRLT_SetConfigRun *psRun, PXRMsgElement *psStill)
{
    if (sensorType(psRun) == LUMATREK_SENSOR_ANPR) {
        LumatrekAnprConfig &sAnpr = *anpr(psRun);
        int32_t i32Size = (int32_t)sAnpr.u32StillPictureSize;
        // Size names map to the codes in g_asPxrltStillSizes. An absent or unknown name leaves the
        // held code.
        PXRLT_takeChoice(psStill, "size", g_asPxrltStillSizes, &i32Size);
        int bEnabled = 1;
        if (PXRLT_takeBool(psStill, "enabled", &bEnabled) && !bEnabled)
            i32Size = (int32_t)kStillOff;
        sAnpr.u32StillPictureSize = (uint32_t)i32Size;
        sAnpr.u32JpegCompression = takeQuality(psStill, sAnpr.u32JpegCompression);
        return PXRLT_runSetAnpr(psRun, "LumatrekSetANPRConfigV2 (stillPicture)");
    }
    if (sensorType(psRun) == LUMATREK_SENSOR_DGPR) {
        LumatrekDgprConfig &sDgpr = *dgpr(psRun);
        int32_t i32Size = sDgpr.u8StillPictureSize;
        PXRLT_takeChoice(psStill, "size", g_asPxrltStillSizes, &i32Size);
        sDgpr.u8StillPictureSize = (uint8_t)i32Size;
        sDgpr.u32JpegCompression = takeQuality(psStill, sDgpr.u32JpegCompression);
        return PXRLT_runSetDgpr(psRun, "LumatrekSetDGPRConfig (stillPicture)");
    }
    // sLateStack is copied, so the run's own record is not updated by this write.
    if (sensorType(psRun) != LUMATREK_SENSOR_VIDEO)
        return 1;
    LumatrekLateStackConfig sLateStack = psRun->sLateStack;
    sLateStack.u32JpegCompression = takeQuality(psStill, sLateStack.u32JpegCompression);
    PXRLT_runTrace(psRun, "LumatrekSetRemoteLateStackConfig (stillPicture)");
    return PXRLT_runChecked(psRun, LumatrekSetRemoteLateStackConfig(psRun->psCommand, &sLateStack));
}

// The recognition stream of ANPR and DGPR sensors: bitrate and frame-skip code.
void recognitionStream(PXRMsgElement *psStream, uint32_t *pu32Bitrate, int32_t *pi32Skip)
{
    // codec and size are removed without being read, since the recognition stream here sets only a
    // bitrate and a frame-skip code.
    PXRMsgElementRemoveAttribute(psStream, "codec");
    PXRMsgElementRemoveAttribute(psStream, "size");
    PXRLT_takeU32(psStream, "bitrate", pu32Bitrate);
    int bEnabled = 1;
    if (PXRLT_takeBool(psStream, "enabled", &bEnabled)) {
        // A stream already on keeps its rate; one turned on starts at the full rate.
        if (!bEnabled || *pi32Skip == -1)
            *pi32Skip = bEnabled ? 0 : -1;
        if (!bEnabled)
            PXRMsgElementRemoveAttribute(psStream, "fps");
    }
    // A rate as shown keeps the code it was shown from.
    uint32_t u32Fps = 0;
    // A rate equal to the one PXRLT_skipCodeToFps25 shows for the current code leaves that code
    // alone. Any other rate is converted with PXRLT_fpsToSkipCode.
    if (PXRLT_takeU32(psStream, "fps", &u32Fps) && (int)u32Fps != PXRLT_skipCodeToFps25(*pi32Skip))
        *pi32Skip = PXRLT_fpsToSkipCode((int)u32Fps);
}

// A size and a rate as the tree shows them keep what they were shown from (704 x 576 shows as
// 720x288): both are taken out.
void videoAsShown(PXRMsgElement *psStream, const LumatrekMpegConfig *psMpeg)
{
    // The sensor's current size and rate are worked out as the tree shows them. If every given
    // size or fps matches, both are removed, so the MPEG settings keep their own values. One
    // mismatch leaves both for runVideoStream to apply.
    char aszShown[24];
    PXRLT_mpegShownSize(psMpeg, aszShown, sizeof(aszShown));
    const char *pcszSize = PXRMsgElementAttributeValue(psStream, "size");
    const char *pcszFps = PXRMsgElementAttributeValue(psStream, "fps");
    if ((pcszSize && !PXRMsgStringEqual(pcszSize, aszShown)) ||
        (pcszFps && PXRLT_attributeNumber(psStream, "fps") != PXRLT_mpegShownFps(psMpeg)))
        return;
    PXRMsgElementRemoveAttribute(psStream, "size");
    PXRMsgElementRemoveAttribute(psStream, "fps");
}

int runVideoStream(PXRLT_SetConfigRun *psRun, PXRMsgElement *psStream)
{
    // A codec change is written to the board first, so the gop check below sees the new codec.
    // kCodecs maps jpeg to 1 and mpeg to 0.
    int32_t i32Codec = (int32_t)psRun->sBoard.u32StreamCodec;
    if (PXRLT_takeChoice(psStream, "codec", kCodecs, &i32Codec)) {
        psRun->sBoard.u32StreamCodec = (uint32_t)i32Codec;
        PXRLT_runTrace(psRun, "LumatrekSetBoardConfig (stream)");
        if (!PXRLT_runChecked(psRun, LumatrekSetBoardConfig(psRun->psCommand, &psRun->sBoard)))
            return 0;
    }
    // Works on a copy of the MPEG settings; the run's sConfig is not updated by this section.
    LumatrekMpegConfig sMpeg = psRun->sConfig.uBody.sMpeg;
    videoAsShown(psStream, &sMpeg);
    const char *pcszSize = PXRMsgElementAttributeValue(psStream, "size");
    // Only these two size strings change the width and height. Any other size is removed below and
    // ignored.
    if (PXRMsgStringEqual(pcszSize, "720x288") || PXRMsgStringEqual(pcszSize, "352x288")) {
        sMpeg.u32Width = PXRMsgStringEqual(pcszSize, "720x288") ? 720 : 352;
        sMpeg.u32Height = 288;
    }
    PXRMsgElementRemoveAttribute(psStream, "size");
    PXRLT_takeU32(psStream, "bitrate", &sMpeg.u32Bitrate);
    uint32_t u32Fps = 0;
    if (PXRLT_takeU32(psStream, "fps", &u32Fps)) {
        // Checked after the size, so size 720x288 with fps 50 gives 720x576 and frame skip 0.
        if ((int)u32Fps == kFullRateFps && sMpeg.u32Width == kFullRateWidth) {
            sMpeg.u32Height = kFullRateHeight;
            sMpeg.u32FrameSkip = 0;
        } else {
            sMpeg.u32FrameSkip = (uint32_t)PXRLT_fpsToSkipCode((int)u32Fps);
        }
    }
    // The group of pictures means something only to the JPEG codec; with MPEG it is reported.
    if (psRun->sBoard.u32StreamCodec == 1)
        PXRLT_takeU32(psStream, "gop", &sMpeg.u32Gop);
    PXRLT_runTrace(psRun, "LumatrekSetMPEGConfigV2 (stream)");
    // The MPEG write is sent every time this section runs, whether or not any value changed.
    return PXRLT_runChecked(psRun, LumatrekSetMPEGConfigV2(psRun->psCommand, sMpeg.u32MpegMode, sMpeg.u32Width,
                                                           sMpeg.u32Height, sMpeg.u32Bitrate, sMpeg.u32Gop,
                                                           sMpeg.u32FrameSkip));
}

int runStream(PXRLT_SetConfigRun *psRun, PXRMsgElement *psStream)
{
    // ANPR and DGPR streams are set in the working copy and written through their sensor's writer.
    // Both video types go to runVideoStream. Any other type leaves the element untouched and
    // succeeds.
    switch (sensorType(psRun)) {
    case LUMATREK_SENSOR_ANPR:
        recognitionStream(psStream, &anpr(psRun)->u32StreamBitrate, &anpr(psRun)->i32StreamFrameSkip);
        return PXRLT_runSetAnpr(psRun, "LumatrekSetANPRConfigV2 (stream)");
    case LUMATREK_SENSOR_DGPR:
        recognitionStream(psStream, &dgpr(psRun)->u32StreamBitrate, &dgpr(psRun)->i32StreamFrameSkip);
        return PXRLT_runSetDgpr(psRun, "LumatrekSetDGPRConfig (stream)");
    case LUMATREK_SENSOR_VIDEO:
    case LUMATREK_SENSOR_VIDEO_EXTERNAL: return runVideoStream(psRun, psStream);
    default: return 1;
    }
}

int runAutoExposure(PXRLT_SetConfigRun *psRun, PXRMsgElement *psExposure)
{
    // Three independent settings, each sent as soon as it is taken, in order. A failure stops the
    // later ones. shutterPriority false selects manual mode with no values passed.
    LumatrekHandle *psCommand = psRun->psCommand;
    int bShutter = 0;
    if (PXRLT_takeBool(psExposure, "shutterPriority", &bShutter)) {
        // The library keeps the mode sent as the connection's shutter-priority copy.
        PXRLT_runTrace(psRun, bShutter ? "LumatrekSetShutterMode" : "LumatrekSetManualMode");
        if (!PXRLT_runChecked(psRun, bShutter ? LumatrekSetShutterMode(psCommand)
                                              : LumatrekSetManualMode(psCommand, nullptr, nullptr)))
            return 0;
    }
    int32_t i32Speed = -1;
    // Reaction speed names map to codes: slow 32, normal 16, fast 1. Starting at -1 and testing
    // for 0 or more means nothing is sent unless a code of 0 or more is taken.
    if (PXRLT_takeChoice(psExposure, "reactionSpeed", g_asPxrltReactionSpeeds, &i32Speed) && i32Speed >= 0) {
        PXRLT_runTrace(psRun, "LumatrekSetAEResponseSpeed");
        if (!PXRLT_runChecked(psRun, LumatrekSetAEResponseSpeed(psCommand, (uint32_t)i32Speed)))
            return 0;
    }
    int32_t i32Switch = -1;
    if (PXRLT_takeChoice(psExposure, "switchType", kAutoSwitchTypes, &i32Switch) && i32Switch >= 0) {
        PXRLT_runTrace(psRun, "LumatrekSetRemoteEnslaveSwitchType");
        if (!PXRLT_runChecked(psRun, LumatrekSetRemoteEnslaveSwitchType(psCommand, (uint32_t)i32Switch)))
            return 0;
    }
    return 1;
}

int enslaved(PXRLT_SetConfigRun *psRun)
{
    // ANPR and DGPR answer from the working copy, which already holds any mode written by
    // runEnslavement. Other types ask the camera state whether u32ManualMode holds switch value 1.
    switch (sensorType(psRun)) {
    case LUMATREK_SENSOR_ANPR: return anpr(psRun)->u8EnslavementMode != 0;
    case LUMATREK_SENSOR_DGPR: return dgpr(psRun)->u8EnslavementMode != 0;
    default: {
        // Unknown, iris and gain are sent rather than left out.
        static const size_t aszFields[] = {PXRLT_CAMERA_FIELD(u32ManualMode)};
        const PXRLT_CameraState sState = PXRLT_cameraState(psRun->psCommand, psRun->psLight, aszFields, 1);
        return PXRLT_stateHoldsSwitch(&sState, PXRLT_CAMERA_FIELD(u32ManualMode), 1);
    }
    }
}

// Settings the sensor holds already are not written: held values the setters refuse would fail
// a request that changes nothing.
int recognitionAsHeld(const PXRLT_SetConfigRun *psRun)
{
    // Byte comparison of the whole union together with the context strings. It relies on
    // recognitionWritten copying the whole union, so padding bytes match too.
    return memcmp(&psRun->sConfig.uBody, &psRun->sHeldConfig.uBody, sizeof(psRun->sConfig.uBody)) == 0 &&
           strcmp(psRun->aszContext, psRun->aszHeldContext) == 0;
}

// Called only after a successful set call, as the last term of the && chain. It returns 1 so that
// chain's result stays the set call's result.
int recognitionWritten(PXRLT_SetConfigRun *psRun)
{
    // Whole bytes, so that the comparison above sees no stale padding.
    memcpy(&psRun->sHeldConfig.uBody, &psRun->sConfig.uBody, sizeof(psRun->sConfig.uBody));
    memcpy(psRun->aszHeldContext, psRun->aszContext, sizeof(psRun->aszContext));
    return 1;
}

// Each section handler gets the run and the element of its own name, and returns 0 to stop the
// whole camera section.
typedef int (*CameraSection)(PXRLT_SetConfigRun *psRun, PXRMsgElement *psElement);

// Sections run in this order, whatever the order of elements in the request, and only the first
// child of each name is used. Enslavement runs first, so the ANPR and DGPR writes that follow
// carry the mode it set.
const struct {
    const char *pcszName;
    CameraSection rSection;
} kCameraSections[] = {
    {"enslavement", &runEnslavement},
    {"anpr", &runAnpr},
    {"areaOfInterest", &runArea},
    {"speed", &runSpeed},
    {"dgpr", &runDgpr},
    {"classification", &runClassification},
    {"stillPicture", &runStillPicture},
    {"stream", &runStream},
    {"autoExposure", &runAutoExposure},
};

} // namespace

// These tables are shared outside this file. Each one ends with a null name.
const PXRLT_Choice g_asPxrltSwitchTypes[] = {{"manual", 0}, {"infrared", 1}, {"whiteLight", 2}, {nullptr, 0}};
const PXRLT_Choice g_asPxrltRatios[] = {{"low", 10}, {"average", 6}, {"high", 4}, {nullptr, 0}};
const PXRLT_Choice g_asPxrltStillSizes[] = {{"720x288", 240}, {"352x288", 31}, {nullptr, 0}};
const PXRLT_Choice g_asPxrltReactionSpeeds[] = {{"slow", 32}, {"fast", 1}, {"normal", 16}, {nullptr, -1}};

// Linear search from the start, so when two names share a code the first one is returned. An
// unknown code gives nullptr.
const char *PXRLT_choiceName(const PXRLT_Choice *psTable, int32_t i32Code)
{
    for (const PXRLT_Choice *psChoice = psTable; psChoice->pcszName; psChoice++)
        if (psChoice->i32Code == i32Code)
            return psChoice->pcszName;
    return nullptr;
}

// Returns the live settings rather than a copy. Changing them alters every later wait and retry
// gap.
PXRLT_SetConfigTiming *PXRLT_setConfigTiming(void)
{
    return &g_sTiming;
}

// Restores the defaults, undoing any change made through PXRLT_setConfigTiming.
void PXRLT_resetSetConfigTiming(void)
{
    g_sTiming = kDefaultTiming;
}

// If nothing differs from the held copy, it returns 1 without a trace or a write. The context sent
// is the run's aszContext, not a field of the ANPR record. If the write fails, the held copy is
// not updated, so the next call compares against the older values.
int PXRLT_runSetAnpr(PXRLT_SetConfigRun *psRun, const char *pcszTrace)
{
    if (recognitionAsHeld(psRun))
        return 1;
    const LumatrekAnprConfig &sAnpr = *anpr(psRun);
    PXRLT_runTrace(psRun, "%s", pcszTrace);
    return PXRLT_runChecked(psRun, LumatrekSetANPRConfigV2(
                                       psRun->psCommand, sAnpr.aszUniqueName, sAnpr.u32JpegCompression,
                                       sAnpr.u32StillPictureSize, psRun->aszContext, sAnpr.u32Direction,
                                       sAnpr.u32StreamBitrate, sAnpr.i32StreamFrameSkip, sAnpr.u8EnslavementMode)) &&
           recognitionWritten(psRun);
}

// Same flow as PXRLT_runSetAnpr for the DGPR record. Its still size is the 8-bit field and is
// widened for the call.
int PXRLT_runSetDgpr(PXRLT_SetConfigRun *psRun, const char *pcszTrace)
{
    if (recognitionAsHeld(psRun))
        return 1;
    const LumatrekDgprConfig &sDgpr = *dgpr(psRun);
    PXRLT_runTrace(psRun, "%s", pcszTrace);
    return PXRLT_runChecked(psRun, LumatrekSetDGPRConfig(psRun->psCommand, sDgpr.u32Direction, sDgpr.u32StreamBitrate,
                                                         sDgpr.i32StreamFrameSkip, sDgpr.u8EnslavementMode,
                                                         sDgpr.u32JpegCompression, sDgpr.u8StillPictureSize,
                                                         sDgpr.u32EmptyPlatesDetection, sDgpr.u32EmptyPlatesRatio)) &&
           recognitionWritten(psRun);
}

// Only rs232Export is handled here. A missing serial child, an absent attribute or an unchanged
// mode all return 1 without a write.
int PXRLT_runSerial(PXRLT_SetConfigRun *psRun, PXRMsgElement *psParent)
{
    PXRMsgElement *psSerial = PXRMsgElementFirstChild(psParent, "serial");
    if (!psSerial)
        return 1;
    int32_t i32Mode = (int32_t)psRun->sBoard.u32SerialExportMode;
    PXRLT_takeChoice(psSerial, "rs232Export", kExportModes, &i32Mode);
    // The board configuration as held is not written back: a mode without a name would be refused.
    if ((uint32_t)i32Mode == psRun->sBoard.u32SerialExportMode)
        return 1;
    psRun->sBoard.u32SerialExportMode = (uint32_t)i32Mode;
    PXRLT_runTrace(psRun, "LumatrekSetBoardConfig");
    return PXRLT_runChecked(psRun, LumatrekSetBoardConfig(psRun->psCommand, &psRun->sBoard));
}

// Read-modify-write: any listed attribute is laid over the settings read, and the whole record is
// compared with the copy taken before. The write is made only if some byte changed.
int PXRLT_runOcr(PXRLT_SetConfigRun *psRun, PXRMsgElement *psOcr)
{
    LumatrekOcrSettings sOcr;
    memset(&sOcr, 0, sizeof(sOcr));
    if (LumatrekGetRemoteOcrSettings(psRun->psCommand, &sOcr) != 0)
        return PXRLT_runFail(psRun, "LumatrekGetRemoteOcrConfig failed");
    const LumatrekOcrSettings sHeld = sOcr;
    for (const auto &sField : kOcrFields)
        PXRLT_takeU32(psOcr, sField.pcszName, &(sOcr.*sField.pu32Field));
    // The sensor takes new OCR settings by making its command connection again, the lock with it:
    // the settings it holds already are not written back.
    if (memcmp(&sHeld, &sOcr, sizeof(sOcr)) == 0)
        return 1;
    PXRLT_runTrace(psRun, "LumatrekSetRemoteOcrConfig");
    return PXRLT_runChecked(psRun, LumatrekSetRemoteOcrSettings(psRun->psCommand, &sOcr));
}

// Runs each present section, stopping at the first failure. Enslavement is then worked out from
// the state those sections left, and only after that are the optics handled, with that result.
int PXRLT_runCamera(PXRLT_SetConfigRun *psRun, PXRMsgElement *psCamera)
{
    for (const auto &sSection : kCameraSections) {
        PXRMsgElement *psElement = PXRMsgElementFirstChild(psCamera, sSection.pcszName);
        if (psElement && !sSection.rSection(psRun, psElement))
            return 0;
    }
    const int bEnslaved = enslaved(psRun);
    PXRLT_runTrace(psRun, bEnslaved ? "Enslavement is enabled" : "Enslavement is disabled");
    PXRMsgElement *psOptics = PXRMsgElementFirstChild(psCamera, "optics");
    // A missing optics child is success. When it is present, its result is the camera section's
    // result.
    return !psOptics || PXRLT_runOptics(psRun, psOptics, bEnslaved);
}

} // extern "C"
