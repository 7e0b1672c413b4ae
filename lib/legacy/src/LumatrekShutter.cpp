/* Where the LEDs fire inside the camera's exposure, and how strongly, for a shutter setting
 * and the handle's LED board. */
#include "Lumatrek_Internal.h"
#include "Lumatrek_Convert.h"

#include <cstddef>

namespace {

// Exposure time in microseconds by shutter setting.
const uint32_t kExposureUs[] = {20000, 20000, 20000, 20000, 20000, 20000, 20000, 13400, 10000, 8400, 6700,
                                4700,  3400,  2400,  1700,  1000,  800,   600,   400,   300,   200,  100};
// A frame lasts 20000 us, so shutter settings 0 to 6 expose for the whole frame.
const uint32_t kFrameUs = 20000;
// Exposures up to this length get a power limit of 2000 instead of 1000.
const uint32_t kShortExposureUs = 1000;

uint32_t boardClass(LumatrekHandle *psHandle)
{
    const uint32_t u32CameraWord = psHandle ? psHandle->sConfig.u32CameraWord : 0;
    // From protocol 2.2 the class is bits 24 to 29 of the camera word; before that any nonzero
    // camera word counts as class 0x2000000, and zero as an unknown class.
    if (LT_protocolAtLeast(psHandle, 2, 2))
        return u32CameraWord & 0x3F000000u;
    return u32CameraWord != 0 ? 0x2000000u : 0;
}

} // namespace

extern "C" {

int LT_shutterKnown(uint32_t u32Shutter)
{
    // Valid settings are 0 to 21, one per table entry.
    return u32Shutter < sizeof(kExposureUs) / sizeof(kExposureUs[0]);
}

int LT_heldShutter(LumatrekHandle *psHandle, uint32_t *pu32Shutter)
{
    // The known-words mask has one bit per 32-bit word of LumatrekCameraConfig; this is the bit of
    // the shutter's word.
    const uint32_t u32Bit = 1u << (offsetof(LumatrekCameraConfig, u32Shutter) / sizeof(uint32_t));
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    *pu32Shutter = psHandle->sCamera.u32Shutter;
    // The shutter is handed back even when unknown; the result says whether a whole read or an
    // individually known word backs it.
    const int bKnown = psHandle->bCameraKnown || (psHandle->u32CameraWordsKnown & u32Bit) != 0;
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    return bKnown;
}

int GetShutterTiming(LumatrekHandle *psHandle, uint32_t u32Shutter, uint32_t *pu32LedStart, uint32_t *pu32LedEnd,
                     uint32_t *pu32PowerLimit)
{
    if (u32Shutter >= sizeof(kExposureUs) / sizeof(kExposureUs[0]))
        return 0;
    // For setting 7, 13400 us: the default class gives start 13400, end 6600 and limit 1000, while
    // class 0x1000000 gives start 13700 and end 6400.
    const uint32_t u32Exposure = kExposureUs[u32Shutter];
    uint32_t u32Start = u32Exposure;
    uint32_t u32End = kFrameUs - u32Exposure;
    int bKnown = 1;
    switch (boardClass(psHandle)) {
    case 0x1000000u:
        u32Start = u32Exposure + 300;
        u32End = 19800 - u32Exposure;
        break;
    case 0x2000000u: break;
    case 0x3000000u:
    case 0x4000000u:
    case 0x5000000u:
    case 0x6000000u:
        u32Start = u32Exposure + 200;
        u32End = 19600 - u32Exposure;
        break;
    // An unknown class still fills the outputs with the default window, but returns 0.
    default: bKnown = 0; break;
    }
    if (pu32LedStart)
        *pu32LedStart = u32Start;
    if (pu32LedEnd)
        *pu32LedEnd = u32End;
    if (pu32PowerLimit)
        *pu32PowerLimit = u32Exposure <= kShortExposureUs ? 2000 : 1000;
    return bKnown;
}

} // extern "C"
