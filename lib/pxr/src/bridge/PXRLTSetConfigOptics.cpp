/* The optics of setConfig: zoom, shutter, exposure, iris and gain, flip, focus modes, display,
 * and the focus values kept for each position of the IR-cut filter. Every change but the flip
 * marks the optics to be stored in the sensor when the command connection closes. */
#include <string.h>

#include "PXRLT_Held.h"
#include "PXRLT_SetConfig.h"

extern "C" {

namespace {

typedef int32_t (*WordSetter)(LumatrekHandle *psHandle, uint32_t u32Value);

int32_t setShutter(LumatrekHandle *psHandle, uint32_t u32Value)
{
    return LumatrekSetShutter(psHandle, u32Value, nullptr, nullptr);
}

void opticsChanged(PXRLT_SetConfigRun *psRun)
{
    psRun->psPxr->psBridge->bOpticsChanged = 1;
}

// A traced setter of one value; the optics count as changed once it is sent.
int sendWord(PXRLT_SetConfigRun *psRun, const char *pcszTrace, WordSetter rSetter, uint32_t u32Value)
{
    PXRLT_runTrace(psRun, "%s", pcszTrace);
    if (!PXRLT_runChecked(psRun, rSetter(psRun->psCommand, u32Value)))
        return 0;
    opticsChanged(psRun);
    return 1;
}

// Each setter below leaves out a value the sensor is known to hold: one the library refuses would
// fail a request that changes nothing.
int holds(const PXRLT_SetConfigRun *psRun, size_t szField, uint32_t u32Value)
{
    return PXRLT_holdsValue(psRun->psCommand, psRun->psLight, szField, u32Value);
}

int holdsSwitch(const PXRLT_SetConfigRun *psRun, size_t szField, int bOn)
{
    return PXRLT_holdsSwitch(psRun->psCommand, psRun->psLight, szField, bOn);
}

// The IR-cut position and the focus in use, and whether a focus detection runs, as the sensor
// holds them now: the focus writes rest on them.
PXRLT_CameraState focusState(const PXRLT_SetConfigRun *psRun)
{
    static const size_t aszFields[] = {PXRLT_CAMERA_FIELD(u32IrCut), PXRLT_CAMERA_FIELD(u32Focus),
                                       PXRLT_CAMERA_FIELD(u32Autofocus)};
    return PXRLT_cameraState(psRun->psCommand, psRun->psLight, aszFields, sizeof(aszFields) / sizeof(aszFields[0]));
}

int sendNumber(PXRLT_SetConfigRun *psRun, PXRMsgElement *psOptics, const char *pcszName, const char *pcszTrace,
               WordSetter rSetter, size_t szField)
{
    uint32_t u32Value = 0;
    return !PXRLT_takeU32(psOptics, pcszName, &u32Value) || holds(psRun, szField, u32Value) ||
           sendWord(psRun, pcszTrace, rSetter, u32Value);
}

// A value of a camera table, by its exact name.
int sendTableValue(PXRLT_SetConfigRun *psRun, PXRMsgElement *psOptics, const char *pcszName,
                   const char *const *ppcszTable, uint32_t u32FirstCode, const char *pcszInvalid, const char *pcszTrace,
                   WordSetter rSetter, size_t szField)
{
    const char *pcszValue = PXRMsgElementAttributeValue(psOptics, pcszName);
    if (!pcszValue)
        return 1;
    const int32_t i32Position = PXRLT_valueCode(ppcszTable, pcszValue);
    if (i32Position < 0)
        return PXRLT_runFail(psRun, pcszInvalid);
    PXRMsgElementRemoveAttribute(psOptics, pcszName);
    const uint32_t u32Code = (uint32_t)i32Position + u32FirstCode;
    return holds(psRun, szField, u32Code) || sendWord(psRun, pcszTrace, rSetter, u32Code);
}

// Iris and gain belong to the enslavement while it runs.
int sendUnlessEnslaved(PXRLT_SetConfigRun *psRun, PXRMsgElement *psOptics, int bEnslaved, const char *pcszName,
                       const char *const *ppcszTable, const char *pcszInvalid, const char *pcszTrace,
                       const char *pcszIgnored, WordSetter rSetter, size_t szField)
{
    if (!PXRMsgElementAttributeValue(psOptics, pcszName))
        return 1;
    if (bEnslaved) {
        PXRLT_runTrace(psRun, "%s", pcszIgnored);
        PXRMsgElementRemoveAttribute(psOptics, pcszName);
        return 1;
    }
    return sendTableValue(psRun, psOptics, pcszName, ppcszTable, 0, pcszInvalid, pcszTrace, rSetter, szField);
}

int sendBool(PXRLT_SetConfigRun *psRun, PXRMsgElement *psOptics, const char *pcszName, const char *pcszTrace,
             WordSetter rSetter, size_t szField)
{
    int bValue = 0;
    return !PXRLT_takeBool(psOptics, pcszName, &bValue) || holdsSwitch(psRun, szField, bValue) ||
           sendWord(psRun, pcszTrace, rSetter, (uint32_t)bValue);
}

int runFlip(PXRLT_SetConfigRun *psRun, PXRMsgElement *psOptics)
{
    int bFlip = 0;
    if (!PXRLT_takeBool(psOptics, "flip", &bFlip) || !PXRLT_hasFlip(psRun->psLight) ||
        holdsSwitch(psRun, PXRLT_CAMERA_FIELD(u32Flip), bFlip))
        return 1;
    PXRLT_runTrace(psRun, "LumatrekSetFlip");
    return PXRLT_runChecked(psRun, LumatrekSetFlip(psRun->psCommand, (uint32_t)bFlip));
}

int runAutofocus(PXRLT_SetConfigRun *psRun, PXRMsgElement *psOptics)
{
    int bOn = 0;
    if (!PXRLT_takeBool(psOptics, "autofocus", &bOn) || holdsSwitch(psRun, PXRLT_CAMERA_FIELD(u32Autofocus), bOn))
        return 1;
    PXRLT_runTrace(psRun, bOn ? "LumatrekSetAutofocusOn" : "LumatrekSetAutofocusOff");
    if (!PXRLT_runChecked(psRun, bOn ? LumatrekSetAutofocusOn(psRun->psCommand)
                                     : LumatrekSetAutofocusOff(psRun->psCommand, nullptr)))
        return 0;
    opticsChanged(psRun);
    return 1;
}

// The focus of the other filter position: switch to it, set and save its focus, switch back and
// return to the focus in use.
int focusOtherPosition(PXRLT_SetConfigRun *psRun, uint32_t u32Position, uint32_t u32Focus, uint32_t u32InUse)
{
    const char *pcszOn = u32Position ? "   LumatrekSetIRCut on" : "   LumatrekSetIRCut off";
    const char *pcszBack = u32Position ? "   LumatrekSetIRCut off" : "   LumatrekSetIRCut on";
    LumatrekHandle *psCommand = psRun->psCommand;
    PXRLT_runTrace(psRun, "%s", pcszOn);
    if (!PXRLT_runChecked(psRun, LumatrekSetIRCut(psCommand, u32Position)))
        return 0;
    PXRLT_runTrace(psRun, "   LumatrekSetFocus");
    if (!PXRLT_runChecked(psRun, LumatrekSetFocus(psCommand, u32Focus)))
        return 0;
    PXRLT_runTrace(psRun, "   LumatrekSaveFocus");
    if (!PXRLT_runChecked(psRun, LumatrekSaveFocus(psCommand)))
        return 0;
    PXRLT_runTrace(psRun, "%s", pcszBack);
    if (!PXRLT_runChecked(psRun, LumatrekSetIRCut(psCommand, u32Position ? 0 : 1)))
        return 0;
    PXRLT_runTrace(psRun, "   LumatrekSetFocus back to current focus");
    return PXRLT_runChecked(psRun, LumatrekSetFocus(psCommand, u32InUse));
}

const size_t kIrCutField = PXRLT_CAMERA_FIELD(u32IrCut);
const size_t kFocusField = PXRLT_CAMERA_FIELD(u32Focus);

// The filter's position a request asks for, taken from it; 0 when it asks for none.
int takeFilter(PXRMsgElement *psOptics, uint32_t *pu32Wanted)
{
    const char *pcszValue = PXRMsgElementAttributeValue(psOptics, "irCutFilter");
    if (!pcszValue)
        return 0;
    *pu32Wanted = PXRMsgStringEqual(pcszValue, "on") ? 1 : 0;
    PXRMsgElementRemoveAttribute(psOptics, "irCutFilter");
    return 1;
}

// The filter switched: the focus in use saved for the position it leaves, the one saved for the
// new position set. The state then holds both.
int switchFilter(PXRLT_SetConfigRun *psRun, uint32_t u32Wanted, PXRLT_CameraState *psState)
{
    LumatrekHandle *psCommand = psRun->psCommand;
    PXRLT_runTrace(psRun, "LumatrekSaveFocus");
    if (!PXRLT_runChecked(psRun, LumatrekSaveFocus(psCommand)))
        return 0;
    uint32_t au32Focus[2] = {0, 0};
    PXRLT_runTrace(psRun, "LumatrekGetFocusValues");
    if (!PXRLT_runChecked(psRun, LumatrekGetFocusValues(psCommand, &au32Focus[0], &au32Focus[1])))
        return 0;
    PXRLT_runTrace(psRun, "LumatrekSetIRCut");
    if (!PXRLT_runChecked(psRun, LumatrekSetIRCut(psCommand, u32Wanted)))
        return 0;
    PXRLT_stateSet(psState, kIrCutField, u32Wanted);
    psState->u32Known &= ~PXRLT_FIELD_BIT(kFocusField);
    opticsChanged(psRun);
    if (PXRLT_commandFocusAuto(psCommand))
        return 1;
    const uint32_t u32Focus = u32Wanted ? au32Focus[0] : au32Focus[1];
    PXRLT_runTrace(psRun, "LumatrekSetFocus");
    if (!PXRLT_runChecked(psRun, LumatrekSetFocus(psCommand, u32Focus)))
        return 0;
    PXRLT_stateSet(psState, kFocusField, u32Focus);
    return 1;
}

// A focus value is for one position of the filter: with the position unknown, the one the request
// asks for is set first; with none asked, no focus value can be placed.
int knowFilter(PXRLT_SetConfigRun *psRun, PXRMsgElement *psOptics, PXRLT_CameraState *psState)
{
    if (PXRLT_stateHas(psState, kIrCutField))
        return 1;
    uint32_t u32Wanted = 0;
    if (!takeFilter(psOptics, &u32Wanted))
        return PXRLT_runFail(psRun, "The IR-cut filter's position could not be read: focus values not written");
    return switchFilter(psRun, u32Wanted, psState);
}

// The focus of the position the filter is in: the one in use, left out when it is known.
int focusInUse(PXRLT_SetConfigRun *psRun, PXRLT_CameraState *psState, uint32_t u32Position, uint32_t u32Focus)
{
    if (PXRLT_stateHolds(psState, kFocusField, u32Focus))
        return 1;
    PXRLT_runTrace(psRun, u32Position ? "LumatrekSetFocus (focusIRCutOn: irCut is already on)"
                                      : "LumatrekSetFocus (focusIRCutOff: irCut is already off)");
    if (!PXRLT_runChecked(psRun, LumatrekSetFocus(psRun->psCommand, u32Focus)))
        return 0;
    PXRLT_stateSet(psState, kFocusField, u32Focus);
    return 1;
}

// The focus of the other position, compared with the one the sensor stored for it. The focus in
// use is set again afterwards: unknown, it is stored first and read back, as the release stores
// it anyway once the optics changed.
int focusStored(PXRLT_SetConfigRun *psRun, PXRLT_CameraState *psState, uint32_t u32Position, uint32_t u32Focus)
{
    const int bInUseKnown = PXRLT_stateHas(psState, kFocusField);
    if (!bInUseKnown) {
        PXRLT_runTrace(psRun, "LumatrekSaveFocus");
        if (!PXRLT_runChecked(psRun, LumatrekSaveFocus(psRun->psCommand)))
            return 0;
    }
    uint32_t au32Stored[2] = {0, 0};
    if (!PXRLT_runChecked(psRun, LumatrekGetFocusValues(psRun->psCommand, &au32Stored[0], &au32Stored[1])))
        return 0;
    if (!bInUseKnown)
        PXRLT_stateSet(psState, kFocusField, au32Stored[u32Position ? 1 : 0]);
    if (au32Stored[u32Position ? 0 : 1] == u32Focus)
        return 1;
    const uint32_t u32InUse = psState->sCamera.u32Focus;
    PXRLT_runTrace(psRun,
                   u32Position ? "focusIRCutOn: irCut is off, current focus is %u"
                               : "focusIRCutOn: irCut is on, current focus is %u",
                   u32InUse);
    return focusOtherPosition(psRun, u32Position, u32Focus, u32InUse);
}

int focusFor(PXRLT_SetConfigRun *psRun, PXRMsgElement *psOptics, uint32_t u32Position, PXRLT_CameraState *psState)
{
    const char *pcszName = u32Position ? "focusIRCutOn" : "focusIRCutOff";
    uint32_t u32Focus = 0;
    if (!PXRLT_takeU32(psOptics, pcszName, &u32Focus))
        return 1;
    if ((psState->sCamera.u32IrCut != 0) == (u32Position != 0))
        return focusInUse(psRun, psState, u32Position, u32Focus);
    return focusStored(psRun, psState, u32Position, u32Focus);
}

int runFocusValues(PXRLT_SetConfigRun *psRun, PXRMsgElement *psOptics)
{
    if (!PXRMsgElementAttributeValue(psOptics, "focusIRCutOn") &&
        !PXRMsgElementAttributeValue(psOptics, "focusIRCutOff"))
        return 1;
    if (PXRLT_commandFocusAuto(psRun->psCommand)) {
        PXRLT_runTrace(psRun, "FocusAuto is enabled, focus values are ignored");
        PXRMsgElementRemoveAttribute(psOptics, "focusIRCutOn");
        PXRMsgElementRemoveAttribute(psOptics, "focusIRCutOff");
        return 1;
    }
    opticsChanged(psRun);
    if (!PXRLT_hasFocusToSave(&psRun->sConfig)) {
        uint32_t u32Focus = 0;
        if (!PXRLT_takeU32(psOptics, "focusIRCutOff", &u32Focus))
            return 1;
        const PXRLT_CameraState sState = focusState(psRun);
        if (PXRLT_stateHolds(&sState, kFocusField, u32Focus))
            return 1;
        PXRLT_runTrace(psRun, "LumatrekSetFocus (focusIRCutOn : noIRcut)");
        return PXRLT_runChecked(psRun, LumatrekSetFocus(psRun->psCommand, u32Focus));
    }
    PXRLT_CameraState sState = focusState(psRun);
    if (!knowFilter(psRun, psOptics, &sState))
        return 0;
    // The other position's write returns to the focus in use: unknown, the position in use goes first.
    const uint32_t u32First = PXRLT_stateHas(&sState, kFocusField) || sState.sCamera.u32IrCut != 0 ? 1 : 0;
    return focusFor(psRun, psOptics, u32First, &sState) && focusFor(psRun, psOptics, 1 - u32First, &sState);
}

int runIrCut(PXRLT_SetConfigRun *psRun, PXRMsgElement *psOptics)
{
    uint32_t u32Wanted = 0;
    if (!takeFilter(psOptics, &u32Wanted) || !PXRLT_hasFocusToSave(&psRun->sConfig))
        return 1;
    PXRLT_CameraState sState = focusState(psRun);
    if (PXRLT_stateHoldsSwitch(&sState, kIrCutField, (int)u32Wanted))
        return 1;
    return switchFilter(psRun, u32Wanted, &sState);
}

} // namespace

int PXRLT_runOptics(PXRLT_SetConfigRun *psRun, PXRMsgElement *psOptics, int bEnslaved)
{
    return sendNumber(psRun, psOptics, "zoom", "LumatrekSetZoom", &LumatrekSetZoom, PXRLT_CAMERA_FIELD(u32Zoom)) &&
           sendTableValue(psRun, psOptics, "shutter", g_apcszPxrltShutter, PXRLT_SHUTTER_FIRST_CODE,
                          "Invalid shutter value!", "LumatrekSetShutter", &setShutter,
                          PXRLT_CAMERA_FIELD(u32Shutter)) &&
           sendNumber(psRun, psOptics, "expComp", "LumatrekSetExpComp", &LumatrekSetExpComp,
                      PXRLT_CAMERA_FIELD(i32ExposureCompensation)) &&
           sendUnlessEnslaved(psRun, psOptics, bEnslaved, "iris", g_apcszPxrltIris, "Invalid iris value!",
                              "LumatrekSetIris", "Iris ignored : enslavement is enabled", &LumatrekSetIris,
                              PXRLT_CAMERA_FIELD(u32Iris)) &&
           sendUnlessEnslaved(psRun, psOptics, bEnslaved, "gain", g_apcszPxrltGain, "Invalid gain value!",
                              "LumatrekSetGain", "Gain ignored : enslavement is enabled", &LumatrekSetGain,
                              PXRLT_CAMERA_FIELD(u32Gain)) &&
           runFlip(psRun, psOptics) && runAutofocus(psRun, psOptics) &&
           sendBool(psRun, psOptics, "infoDisplay", "LumatrekSetDisplay", &LumatrekSetDisplay,
                    PXRLT_CAMERA_FIELD(u32InfoDisplay)) &&
           sendBool(psRun, psOptics, "macro", "LumatrekSetMacroMode", &LumatrekSetMacroMode,
                    PXRLT_CAMERA_FIELD(u32MacroMode)) &&
           runFocusValues(psRun, psOptics) && runIrCut(psRun, psOptics);
}

} // extern "C"
