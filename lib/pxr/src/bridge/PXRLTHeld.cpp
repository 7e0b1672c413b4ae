/* What the bridge believes the sensor's camera holds: see PXRLT_Held.h. */
#include <string.h>

#include "Lumatrek_Internal.h"
#include "PXRLT_Held.h"

extern "C" {

namespace {

// One handle's picture: its camera settings and the fields it has, each under its own mutex.
uint32_t readPicture(LumatrekHandle *psHandle, LumatrekCameraConfig *psCamera)
{
    memset(psCamera, 0, sizeof(*psCamera));
    if (!psHandle)
        return 0;
    // A command connection's flags of received blocks are cleared when the enslavement starts; its
    // camera stays known until a read of it is refused, then only the words acknowledged since.
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    const int bWhole =
        LT_hasCommandChannel(psHandle) ? psHandle->bCameraKnown != 0 : LT_isHeld(psHandle, LT_RECEIVED_CAMERA);
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    *psCamera = psHandle->sCamera;
    const uint32_t u32Words = psHandle->u32CameraWordsKnown;
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    return bWhole ? LT_CAMERA_WORDS_ALL : u32Words;
}

uint32_t fieldOf(const LumatrekCameraConfig &sCamera, size_t szField)
{
    uint32_t u32Value = 0;
    memcpy(&u32Value, reinterpret_cast<const uint8_t *>(&sCamera) + szField, sizeof(u32Value));
    return u32Value;
}

int knownAs(LumatrekHandle *psCommand, LumatrekHandle *psLight, size_t szField, uint32_t *pu32Value)
{
    PXRLT_HeldCamera sHeld;
    PXRLT_readHeldCamera(psCommand, psLight, &sHeld);
    return PXRLT_knownField(&sHeld, szField, pu32Value);
}

// The fields asked for that the pictures know, with their values.
PXRLT_CameraState knownState(LumatrekHandle *psCommand, LumatrekHandle *psLight, const size_t *pszFields,
                             size_t szCount)
{
    PXRLT_HeldCamera sHeld;
    PXRLT_readHeldCamera(psCommand, psLight, &sHeld);
    PXRLT_CameraState sState;
    memset(&sState, 0, sizeof(sState));
    for (size_t i = 0; i < szCount; i++) {
        uint32_t u32Value = 0;
        if (PXRLT_knownField(&sHeld, pszFields[i], &u32Value))
            PXRLT_stateSet(&sState, pszFields[i], u32Value);
    }
    return sState;
}

uint32_t bitsOf(const size_t *pszFields, size_t szCount)
{
    uint32_t u32Bits = 0;
    for (size_t i = 0; i < szCount; i++)
        u32Bits |= PXRLT_FIELD_BIT(pszFields[i]);
    return u32Bits;
}

} // namespace

void PXRLT_readHeldCamera(LumatrekHandle *psCommand, LumatrekHandle *psLight, PXRLT_HeldCamera *psHeld)
{
    psHeld->u32CommandHas = readPicture(psCommand, &psHeld->sCommand);
    psHeld->u32LightHas = readPicture(psLight, &psHeld->sLight);
}

int PXRLT_knownField(const PXRLT_HeldCamera *psHeld, size_t szField, uint32_t *pu32Value)
{
    const int bCommand = (psHeld->u32CommandHas & PXRLT_FIELD_BIT(szField)) != 0;
    const int bLight = (psHeld->u32LightHas & PXRLT_FIELD_BIT(szField)) != 0;
    const uint32_t u32Command = fieldOf(psHeld->sCommand, szField);
    const uint32_t u32Light = fieldOf(psHeld->sLight, szField);
    if (bCommand && bLight && u32Command != u32Light)
        return 0;
    *pu32Value = bCommand ? u32Command : u32Light;
    return bCommand || bLight;
}

int PXRLT_holdsValue(LumatrekHandle *psCommand, LumatrekHandle *psLight, size_t szField, uint32_t u32Value)
{
    uint32_t u32Held = 0;
    return knownAs(psCommand, psLight, szField, &u32Held) && u32Held == u32Value;
}

int PXRLT_holdsSwitch(LumatrekHandle *psCommand, LumatrekHandle *psLight, size_t szField, int bOn)
{
    // A switch one picture shows as 1 and the other as another non-zero word is on in both.
    PXRLT_HeldCamera sHeld;
    PXRLT_readHeldCamera(psCommand, psLight, &sHeld);
    const int bCommandHas = (sHeld.u32CommandHas & PXRLT_FIELD_BIT(szField)) != 0;
    const int bLightHas = (sHeld.u32LightHas & PXRLT_FIELD_BIT(szField)) != 0;
    const int bCommand = fieldOf(sHeld.sCommand, szField) != 0;
    const int bLight = fieldOf(sHeld.sLight, szField) != 0;
    if (!bCommandHas && !bLightHas)
        return 0;
    return (!bCommandHas || bCommand == (bOn != 0)) && (!bLightHas || bLight == (bOn != 0));
}

PXRLT_CameraState PXRLT_cameraState(LumatrekHandle *psCommand, LumatrekHandle *psLight, const size_t *pszFields,
                                    size_t szCount)
{
    const uint32_t u32Asked = bitsOf(pszFields, szCount);
    const PXRLT_CameraState sState = knownState(psCommand, psLight, pszFields, szCount);
    if (sState.u32Known == u32Asked || !psCommand)
        return sState;
    if (LT_refreshCamera(psCommand) == 0) {
        // The read is newer than any packet: a late one may still disagree with it.
        PXRLT_CameraState sRead;
        sRead.u32Known = readPicture(psCommand, &sRead.sCamera) & u32Asked;
        return sRead;
    }
    return knownState(psCommand, psLight, pszFields, szCount);
}

int PXRLT_stateHas(const PXRLT_CameraState *psState, size_t szField)
{
    return (psState->u32Known & PXRLT_FIELD_BIT(szField)) != 0;
}

void PXRLT_stateSet(PXRLT_CameraState *psState, size_t szField, uint32_t u32Value)
{
    memcpy(reinterpret_cast<uint8_t *>(&psState->sCamera) + szField, &u32Value, sizeof(u32Value));
    psState->u32Known |= PXRLT_FIELD_BIT(szField);
}

int PXRLT_stateHolds(const PXRLT_CameraState *psState, size_t szField, uint32_t u32Value)
{
    return PXRLT_stateHas(psState, szField) && fieldOf(psState->sCamera, szField) == u32Value;
}

int PXRLT_stateHoldsSwitch(const PXRLT_CameraState *psState, size_t szField, int bOn)
{
    return PXRLT_stateHas(psState, szField) && (fieldOf(psState->sCamera, szField) != 0) == (bOn != 0);
}

} // extern "C"
