/* The bridge's shared translations between the legacy library's records and FYB values:
 * dates, sensor tests, names and value tables, frame rates, the ocr element, square plates. */
#include <stdio.h>
#include <string.h>

#include "Lumatrek_Internal.h"
#include "PXRLT_Internal.h"
#include "SA_Core.h"

namespace {

// The model number sits in the camera word from bit 24 up, and only six bits are kept: a word of
// 0x45200435 gives (0x45 & 0x3F) = 5.
const uint32_t kLedModelShift = 24;
const uint32_t kModelMask = 0x3Fu;
// Keeps the low 24 bits of the camera word, the part that PXRLT_hasFocusToSave compares with its
// two camera codes.
const uint32_t kCameraCodeMask = 0xFFFFFFu;

uint32_t ledModel(uint32_t u32CameraWord)
{
    return (u32CameraWord >> kLedModelShift) & kModelMask;
}

// True only for model 4 or 5 with an LED version of at least 170; model 5 with LED version 169
// gives 0.
int modelAndBuild(uint32_t u32CameraWord, uint32_t u32LedVersion)
{
    const uint32_t u32Model = ledModel(u32CameraWord);
    return (u32Model == 4 || u32Model == 5) && u32LedVersion >= 170;
}

// A whole token of a '|'-separated context, which PXRLT_removeSquarePlates matches exactly.
const char kSquarePlates[] = "SQUARE_PLATES";

} // namespace

extern "C" {

// A value's code is its position in the table, so "1/100" is code 2. Each table ends with an empty
// string, which PXRLT_valueName and PXRLT_valueCode take as the end, so it must stay last.
const char *const g_apcszPxrltShutter[] = {"1/50",   "1/75",   "1/100",  "1/120",   "1/150",  "1/215",
                                           "1/300",  "1/425",  "1/600",  "1/1000",  "1/1250", "1/1750",
                                           "1/2500", "1/3500", "1/6000", "1/10000", ""};
const char *const g_apcszPxrltIris[] = {"Closed", "F22", "F19",  "F16",  "F14",  "F11", "F9.6", "F8",   "F6.8", "F5.6",
                                        "F4.8",   "F4",  "F3.4", "F2.8", "F2.4", "F2",  "F1.6", "F1.4", ""};
const char *const g_apcszPxrltGain[] = {"-3.0 db", "0 db",  "2 db",  "4 db",  "6 db",  "8 db",
                                        "10 db",   "12 db", "14 db", "16 db", "18 db", "20 db",
                                        "22 db",   "24 db", "26 db", "28 db", ""};

// Zeroing first means a null handle gives all-zero facts: firmware unknown, model 0, board 0. The
// two groups are read under different mutexes one after the other, so each group is consistent in
// itself but the groups may come from different moments.
void PXRLT_readFacts(LumatrekHandle *psHandle, PXRLT_SensorFacts *psFacts)
{
    memset(psFacts, 0, sizeof(*psFacts));
    if (!psHandle)
        return;
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    psFacts->u32SensorType = psHandle->sConfig.u32SensorType;
    psFacts->u32CameraWord = psHandle->sConfig.u32CameraWord;
    psFacts->bFirmwareKnown = LT_isHeld(psHandle, LT_RECEIVED_VERSION);
    psFacts->au16Firmware[0] = psHandle->sVersion.u16FirmwareMajor;
    psFacts->au16Firmware[1] = psHandle->sVersion.u16FirmwareMinor;
    psFacts->au16Firmware[2] = psHandle->sVersion.u16FirmwareRevision;
    // Flip is read with the camera settings only from protocol 4.3 on.
    psFacts->bHasFlip = LT_isHeld(psHandle, LT_RECEIVED_CAMERA) && LT_protocolAtLeast(psHandle, 4, 3);
    // The secondary flag comes with the command connection only; a light handle never has it.
    psFacts->bSecondary = 0;
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
    // The LED card is written with the camera settings, under their mutex.
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    psFacts->u32BoardId = psHandle->sCamera.u32BoardId;
    psFacts->u32LedVersion = psHandle->u32LedCard;
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
}

int64_t PXRLT_tickToEpochAt(uint32_t u32NowTick, uint64_t u64NowEpochMs, uint32_t u32Tick)
{
    // A signed difference keeps a tick taken just before the wrap in the recent past.
    const int32_t i32Age = (int32_t)(u32NowTick - u32Tick);
    // Example: a tick of 0xFFFFFFF0 read at tick 100 gives an age of 116, so the result is 116 ms
    // before the current epoch time. A tick ahead of now gives a negative age and a future time.
    // Ages beyond 2^31 ms either way come out wrong.
    return (int64_t)u64NowEpochMs - i32Age;
}

uint32_t PXRLT_epochToTickAt(uint32_t u32NowTick, uint64_t u64NowEpochMs, int64_t i64EpochMs)
{
    // The inverse of PXRLT_tickToEpochAt: the millisecond offset is cut to 32 bits and added with
    // wraparound. Example: 500 ms before now at tick 100 gives 0xFFFFFE70.
    return u32NowTick + (uint32_t)(uint64_t)(i64EpochMs - (int64_t)u64NowEpochMs);
}

// The tick and the clock are read one after the other, so any time between the two reads enters
// the result. The handle is not consulted.
int64_t PXRLT_sensorTimeToEpochMs(LumatrekHandle *, uint32_t u32Tick)
{
    return PXRLT_tickToEpochAt(SA_GetTickMs(), SA_GetTimeMs(), u32Tick);
}

uint32_t PXRLT_epochMsToSensorTime(LumatrekHandle *, int64_t i64EpochMs)
{
    return PXRLT_epochToTickAt(SA_GetTickMs(), SA_GetTimeMs(), i64EpochMs);
}

// The first component that differs decides, so firmware 6.1.3 reaches 6.0.11 because minor 1 > 0.
// Equal versions give 1, and unknown firmware always gives 0.
int PXRLT_firmwareAtLeastFacts(const PXRLT_SensorFacts *psFacts, uint16_t u16Major, uint16_t u16Minor,
                               uint16_t u16Patch)
{
    if (!psFacts->bFirmwareKnown)
        return 0;
    const uint16_t au16Wanted[3] = {u16Major, u16Minor, u16Patch};
    for (int i = 0; i < 3; ++i)
        if (psFacts->au16Firmware[i] != au16Wanted[i])
            return psFacts->au16Firmware[i] > au16Wanted[i];
    return 1;
}

// Reads the facts afresh on each call. Callers that need several checks can read them once and use
// the Facts variants.
int PXRLT_firmwareAtLeast(LumatrekHandle *psHandle, uint16_t u16Major, uint16_t u16Minor, uint16_t u16Patch)
{
    PXRLT_SensorFacts sFacts;
    PXRLT_readFacts(psHandle, &sFacts);
    return PXRLT_firmwareAtLeastFacts(&sFacts, u16Major, u16Minor, u16Patch);
}

// Row i holds the version for gate i, so the rows must follow PXRLT_FirmwareGate and there must be
// PXRLT_FIRMWARE_GATE_COUNT of them. Two gates share 6.4.0.
const uint16_t g_aau16PxrltFirmwareGates[PXRLT_FIRMWARE_GATE_COUNT][3] = {
    {6, 0, 11}, {6, 1, 3}, {6, 1, 4}, {6, 2, 4}, {6, 4, 0}, {6, 4, 0}, {7, 6, 0},
};

int PXRLT_firmwareReachesFacts(const PXRLT_SensorFacts *psFacts, PXRLT_FirmwareGate eGate)
{
    // eGate indexes the table unchecked, so it must be below PXRLT_FIRMWARE_GATE_COUNT.
    const uint16_t *pu16Version = g_aau16PxrltFirmwareGates[eGate];
    return PXRLT_firmwareAtLeastFacts(psFacts, pu16Version[0], pu16Version[1], pu16Version[2]);
}

int PXRLT_firmwareReaches(LumatrekHandle *psHandle, PXRLT_FirmwareGate eGate)
{
    PXRLT_SensorFacts sFacts;
    PXRLT_readFacts(psHandle, &sFacts);
    return PXRLT_firmwareReachesFacts(&sFacts, eGate);
}

int PXRLT_checkModelAndBuild(LumatrekHandle *psHandle)
{
    PXRLT_SensorFacts sFacts;
    PXRLT_readFacts(psHandle, &sFacts);
    return modelAndBuild(sFacts.u32CameraWord, sFacts.u32LedVersion);
}

int PXRLT_checkModelValue(const LumatrekConfig *psConfig, uint32_t u32LedVersion)
{
    // A null configuration gives 0.
    return psConfig && modelAndBuild(psConfig->u32CameraWord, u32LedVersion);
}

int PXRLT_checkPindrel2LevelFacts(const PXRLT_SensorFacts *psFacts)
{
    // All three must hold: model exactly 5, firmware at the ECO_MODE gate or later, and an LED
    // version strictly above 182, so 182 itself fails.
    return ledModel(psFacts->u32CameraWord) == 5 && PXRLT_firmwareReachesFacts(psFacts, PXRLT_FIRMWARE_ECO_MODE) &&
           psFacts->u32LedVersion > 182;
}

int PXRLT_checkPindrel2Level(LumatrekHandle *psHandle)
{
    PXRLT_SensorFacts sFacts;
    PXRLT_readFacts(psHandle, &sFacts);
    return PXRLT_checkPindrel2LevelFacts(&sFacts);
}

int PXRLT_hasFlip(LumatrekHandle *psHandle)
{
    PXRLT_SensorFacts sFacts;
    PXRLT_readFacts(psHandle, &sFacts);
    return sFacts.bHasFlip;
}

int PXRLT_hasFocusToSave(const LumatrekConfig *psConfig)
{
    if (!psConfig)
        return 0;
    const uint32_t u32Camera = psConfig->u32CameraWord & kCameraCodeMask;
    // Both camera codes are compared without the model bits, and a DGPR sensor never qualifies.
    // With zeroed config the code is 0, matching neither.
    return (u32Camera == 0x200435u || u32Camera == 0x20044Fu) && psConfig->u32SensorType != LUMATREK_SENSOR_DGPR;
}

const char *PXRLT_equipmentNameFor(uint32_t u32BoardId, int bSecondary)
{
    // Model m names entry m-1, and the entry count bounds the check below.
    static const char *const apcszNames[] = {"Lumatek2",           "Lumatek",  "Pindrel",
                                             "Lumatek3 (primary)", "Pindrel2", "Sabrel"};
    // The board identifier comes with the camera settings already taken out of the camera word.
    const uint32_t u32Model = u32BoardId & kModelMask;
    // Example: board id 0x45 keeps 5 and gives "Pindrel2". Model 0 or above 6 falls through to the
    // fallback names.
    if (u32Model >= 1 && u32Model <= sizeof(apcszNames) / sizeof(apcszNames[0]))
        return apcszNames[u32Model - 1];
    return bSecondary ? "Lumatek3 (secondary)" : "KGV sensor";
}

const char *PXRLT_equipmentName(LumatrekHandle *psHandle)
{
    PXRLT_SensorFacts sFacts;
    PXRLT_readFacts(psHandle, &sFacts);
    // PXRLT_readFacts always sets bSecondary to 0, so this path gives "KGV sensor" for unlisted
    // models.
    return PXRLT_equipmentNameFor(sFacts.u32BoardId, sFacts.bSecondary);
}

// The walk stops at the empty entry, so a position past the end gives null without reading beyond
// the table. Iris position 0 gives "Closed", and position 18, the terminator, gives null.
const char *PXRLT_valueName(const char *const *ppcszTable, int32_t i32Position)
{
    if (i32Position < 0)
        return nullptr;
    for (int32_t i = 0; ppcszTable[i][0]; ++i)
        if (i == i32Position)
            return ppcszTable[i];
    return nullptr;
}

// The match is exact and case-sensitive and returns the position, so "F4" in the iris table gives
// 11. A null or unknown name gives -1, and the empty terminator can never match.
int32_t PXRLT_valueCode(const char *const *ppcszTable, const char *pcszName)
{
    if (!pcszName)
        return -1;
    for (int32_t i = 0; ppcszTable[i][0]; ++i)
        if (strcmp(ppcszTable[i], pcszName) == 0)
            return i;
    return -1;
}

// Only the listed rates have a code, and every other rate gives 0. Each listed rate survives a
// round trip through PXRLT_skipCodeToFps25: 6 gives code 3, which gives 6, and 1 gives 24, which
// falls past the table and gives 1.
int PXRLT_fpsToSkipCode(int iFps)
{
    switch (iFps) {
    case 1: return 24;
    case 2: return 12;
    case 3: return 7;
    case 4: return 5;
    case 5: return 4;
    case 6: return 3;
    case 8: return 2;
    case 12: return 1;
    default: return 0;
    }
}

// Codes -1 and 0 mean 25 fps. Any code above 15 or below -1 gives 1.
int PXRLT_skipCodeToFps25(int iCode)
{
    if (iCode == -1 || iCode == 0)
        return 25;
    static const int aiFps[] = {12, 8, 6, 5, 4, 4, 3, 3, 2, 2, 2, 2, 2, 2, 2};
    if (iCode >= 1 && iCode <= 15)
        return aiFps[iCode - 1];
    return 1;
}

// Codes 0 to 18 read the table, so code 3 gives 12. Negative and higher codes give 2.
int PXRLT_skipCodeToFps50(int iCode)
{
    static const int aiFps[] = {50, 25, 17, 12, 8, 8, 8, 6, 6, 5, 5, 4, 4, 4, 3, 3, 3, 3, 3};
    if (iCode >= 0 && iCode <= 18)
        return aiFps[iCode];
    return 2;
}

void PXRLT_mpegShownSize(const LumatrekMpegConfig *psMpeg, char *pszSize, size_t szSize)
{
    // A height of 576 is shown as 720x288 whatever the width, and the same height selects the 50
    // table in PXRLT_mpegShownFps. snprintf truncates to szSize.
    if (psMpeg->u32Height == 576)
        snprintf(pszSize, szSize, "720x288");
    else
        snprintf(pszSize, szSize, "%ux%u", psMpeg->u32Width, psMpeg->u32Height);
}

int PXRLT_mpegShownFps(const LumatrekMpegConfig *psMpeg)
{
    return psMpeg->u32Height == 576 ? PXRLT_skipCodeToFps50((int)psMpeg->u32FrameSkip)
                                    : PXRLT_skipCodeToFps25((int)psMpeg->u32FrameSkip);
}

// The caller owns the returned element. Null comes back for null settings, a failed creation, or
// any attribute that fails, and in the last case the element is destroyed first, so no partial
// element escapes.
PXRMsgElement *PXRLT_createOcrElement(const LumatrekOcrSettings *psOcr, uint32_t u32SensorType)
{
    if (!psOcr)
        return nullptr;
    PXRMsgElement *psOcrElement = PXRMsgElementCreate("ocr");
    if (!psOcrElement)
        return nullptr;
    // Pairs each attribute name with its value so one loop sets all twelve in this order, or
    // eleven for DGPR.
    const struct {
        const char *pcszName;
        uint32_t u32Value;
    } asAttributes[] = {
        {"minPlateWidth", psOcr->u32MinPlateWidth},
        {"maxPlateWidth", psOcr->u32MaxPlateWidth},
        {"minPlateHeight", psOcr->u32MinPlateHeight},
        {"maxPlateHeight", psOcr->u32MaxPlateHeight},
        {"zoomPlateWidth", psOcr->u32ZoomPlateWidth},
        {"minReliability", psOcr->u32MinReliability},
        {"minReliabilityForCharacters", psOcr->u32MinReliabilityForCharacters},
        {"minCharWidthStatic", psOcr->u32MinCharWidthStatic},
        {"minPlateWidthStatic8Char", psOcr->u32MinPlateWidthStatic8Char},
        {"minRecognitionStatic", psOcr->u32MinRecognitionStatic},
        {"minRecognition", psOcr->u32MinRecognition},
        {"maxNoPlateBeforeDecision", psOcr->u32MaxNoPlateBeforeDecision},
    };
    for (const auto &sAttribute : asAttributes) {
        // A DGPR sensor has no character reliability.
        if (u32SensorType == LUMATREK_SENSOR_DGPR && strcmp(sAttribute.pcszName, "minReliabilityForCharacters") == 0)
            continue;
        if (!PXRMsgElementSetAttributeUInt(psOcrElement, sAttribute.pcszName, sAttribute.u32Value)) {
            PXRMsgElementDestroy(psOcrElement);
            return nullptr;
        }
    }
    return psOcrElement;
}

// Removes the first whole token SQUARE_PLATES in place, with one separator. "A|SQUARE_PLATES|B"
// becomes "A|B", "A|SQUARE_PLATES" becomes "A", and "SQUARE_PLATES" becomes "". "SQUARE_PLATES2"
// stays.
void PXRLT_removeSquarePlates(char *pszContext, int *pbFound)
{
    // Cleared before the null check, so the flag is defined on every return.
    if (pbFound)
        *pbFound = 0;
    if (!pszContext)
        return;
    const size_t uLength = strlen(kSquarePlates);
    for (char *pcToken = pszContext; *pcToken;) {
        char *pcEnd = strchr(pcToken, '|');
        const size_t uTokenLength = pcEnd ? (size_t)(pcEnd - pcToken) : strlen(pcToken);
        if (uTokenLength == uLength && strncmp(pcToken, kSquarePlates, uLength) == 0) {
            // Take the separator after the token, else the one before it.
            char *pcFrom = pcToken;
            char *pcTo = pcToken + uTokenLength;
            if (*pcTo == '|')
                ++pcTo;
            else if (pcFrom > pszContext)
                --pcFrom;
            // The ranges overlap, hence memmove. The +1 carries the terminator along.
            memmove(pcFrom, pcTo, strlen(pcTo) + 1);
            if (pbFound)
                *pbFound = 1;
            return;
        }
        // The last token has no separator after it, so the search ends here.
        if (!pcEnd)
            return;
        pcToken = pcEnd + 1;
    }
}

} // extern "C"
