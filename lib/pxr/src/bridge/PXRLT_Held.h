/* What the bridge believes the sensor's camera holds, and where each belief comes from.
 *
 * Two pictures of the sensor feed it, each kept by the legacy library in its own handle:
 * - the command connection's: the camera settings read when the lock was taken (or read again),
 *   then each write the sensor acknowledged;
 * - the light connection's: the last camera packet the sensor pushed, which it does on every
 *   change, its own ones too (the enslavement's IR-cut filter, iris, gain and shutter at dusk and
 *   dawn, a focus detection that ends).
 * Neither alone is the sensor: the command connection hears nothing of the sensor's own changes,
 * and a packet the sensor sent before an acknowledged write may arrive after it. A picture has a
 * field when it read the block, or, on the command connection whose read was refused, when it read
 * the block earlier or the sensor acknowledged the field since. A value counts as held only when every picture that has the
 * field shows it; where they disagree, or none has it, it is unknown and a write is sent. A
 * redundant write costs one command, a dropped one the operator's change.
 *
 * A decision that rests on the sensor's state (the IR-cut position in use, the focus in use, a
 * focus detection or the enslavement running) reads the camera again on the command connection
 * when the pictures disagree, then decides from that read; a field still unknown after it is told
 * to the decision, which then writes rather than leave a write out. */
#ifndef PXRLT_HELD_H
#define PXRLT_HELD_H

#include <stddef.h>
#include <stdint.h>

#include "Lumatrek.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A field of the camera settings (every one a 32-bit word), by its place in the record. */
#define PXRLT_CAMERA_FIELD(name) offsetof(LumatrekCameraConfig, name)
/* A field's bit in the masks below. */
#define PXRLT_FIELD_BIT(szField) (1u << ((szField) / sizeof(uint32_t)))

typedef struct PXRLT_HeldCamera {
    LumatrekCameraConfig sCommand; /* the command connection's picture */
    uint32_t u32CommandHas;        /* its fields read or acknowledged */
    LumatrekCameraConfig sLight;   /* the light connection's last camera packet */
    uint32_t u32LightHas;          /* every field once a packet came */
} PXRLT_HeldCamera;

/* The camera settings for a decision, and which of the fields asked for are known. */
typedef struct PXRLT_CameraState {
    LumatrekCameraConfig sCamera;
    uint32_t u32Known;
} PXRLT_CameraState;

/* Both pictures as they are now; either handle may be null (then it has nothing). */
void PXRLT_readHeldCamera(LumatrekHandle *psCommand, LumatrekHandle *psLight, PXRLT_HeldCamera *psHeld);
/* 1 when every picture that has the field shows that value and one has it, with the value. */
int PXRLT_knownField(const PXRLT_HeldCamera *psHeld, size_t szField, uint32_t *pu32Value);
/* 1 when the sensor is known to hold the value; a switch compares on or off. */
int PXRLT_holdsValue(LumatrekHandle *psCommand, LumatrekHandle *psLight, size_t szField, uint32_t u32Value);
int PXRLT_holdsSwitch(LumatrekHandle *psCommand, LumatrekHandle *psLight, size_t szField, int bOn);
/* The sensor's camera settings for a decision on those fields: when a picture disagrees on one of
 * them, or none has it, the command connection reads the camera again first. A field the read
 * leaves unknown (refused, or failed) has no bit in u32Known. */
PXRLT_CameraState PXRLT_cameraState(LumatrekHandle *psCommand, LumatrekHandle *psLight, const size_t *pszFields,
                                    size_t szCount);
/* 1 when the state knows the field; a decision sets in it what the sensor acknowledged since. */
int PXRLT_stateHas(const PXRLT_CameraState *psState, size_t szField);
void PXRLT_stateSet(PXRLT_CameraState *psState, size_t szField, uint32_t u32Value);
/* 1 when the state knows the field and holds that value there (a switch: on or off alike). */
int PXRLT_stateHolds(const PXRLT_CameraState *psState, size_t szField, uint32_t u32Value);
int PXRLT_stateHoldsSwitch(const PXRLT_CameraState *psState, size_t szField, int bOn);

#ifdef __cplusplus
}
#endif

#endif
