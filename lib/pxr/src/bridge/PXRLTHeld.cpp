/* What the bridge believes the sensor's camera holds: see PXRLT_Held.h. */
#include <string.h>

#include "Lumatrek_Internal.h"
#include "PXRLT_Held.h"

extern "C" {

namespace {

// One handle's picture: its camera settings and whether it has them, each under its own mutex.
int readPicture(LumatrekHandle *psHandle, LumatrekCameraConfig *psCamera)
{
    memset(psCamera, 0, sizeof(*psCamera));
    if (!psHandle)
        return 0;
    // A command connection's flags of received blocks are cleared when the enslavement starts; its
    // camera stays known until a read of it is refused.
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    const int bHas =
        LT_hasCommandChannel(psHandle) ? psHandle->bCameraKnown != 0 : LT_isHeld(psHandle, LT_RECEIVED_CAMERA);
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    *psCamera = psHandle->sCamera;
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    return bHas;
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

} // namespace

void PXRLT_readHeldCamera(LumatrekHandle *psCommand, LumatrekHandle *psLight, PXRLT_HeldCamera *psHeld)
{
    psHeld->bCommandHas = readPicture(psCommand, &psHeld->sCommand);
    psHeld->bLightHas = readPicture(psLight, &psHeld->sLight);
}

int PXRLT_knownField(const PXRLT_HeldCamera *psHeld, size_t szField, uint32_t *pu32Value)
{
    const uint32_t u32Command = fieldOf(psHeld->sCommand, szField);
    const uint32_t u32Light = fieldOf(psHeld->sLight, szField);
    if (psHeld->bCommandHas && psHeld->bLightHas && u32Command != u32Light)
        return 0;
    *pu32Value = psHeld->bCommandHas ? u32Command : u32Light;
    return psHeld->bCommandHas || psHeld->bLightHas;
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
    const int bCommand = fieldOf(sHeld.sCommand, szField) != 0;
    const int bLight = fieldOf(sHeld.sLight, szField) != 0;
    if (!sHeld.bCommandHas && !sHeld.bLightHas)
        return 0;
    return (!sHeld.bCommandHas || bCommand == (bOn != 0)) && (!sHeld.bLightHas || bLight == (bOn != 0));
}

LumatrekCameraConfig PXRLT_cameraState(LumatrekHandle *psCommand, LumatrekHandle *psLight, const size_t *pszFields,
                                       size_t szCount)
{
    PXRLT_HeldCamera sHeld;
    PXRLT_readHeldCamera(psCommand, psLight, &sHeld);
    int bKnown = 1;
    for (size_t i = 0; i < szCount; i++) {
        uint32_t u32Value = 0;
        bKnown = bKnown && PXRLT_knownField(&sHeld, pszFields[i], &u32Value);
    }
    if (bKnown)
        return sHeld.bCommandHas ? sHeld.sCommand : sHeld.sLight;
    if (psCommand && LT_refreshCamera(psCommand) == 0) {
        readPicture(psCommand, &sHeld.sCommand);
        return sHeld.sCommand;
    }
    return sHeld.bLightHas ? sHeld.sLight : sHeld.sCommand;
}

} // extern "C"
