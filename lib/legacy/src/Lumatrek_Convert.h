/* The configuration records of the legacy library and the converters between them and their
 * wire blocks; nothing here leaves the library. */
#ifndef LUMATREK_CONVERT_H
#define LUMATREK_CONVERT_H

#include "Lumatrek_Internal.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ==== configuration records and converters ==== */

/* Wire sizes of the configuration forms and of the fixed blocks the converters read. */
#define LT_WIRE_ANPR_CONFIG 468
#define LT_WIRE_DGPR_CONFIG 136
#define LT_WIRE_SIGNATURE_CONFIG 468
#define LT_WIRE_VIDEO_CONFIG 112
#define LT_WIRE_VERSION 16
#define LT_WIRE_BOARD 16
#define LT_WIRE_CAMERA 48
#define LT_WIRE_MPEG 20
#define LT_WIRE_OCR 48
#define LT_WIRE_MEASURES 12
#define LT_WIRE_LATE_STACK 6
#define LT_WIRE_UNICAST_ENTRY 28
#define LT_WIRE_DATABASE 13
#define LT_WIRE_SPEED 12
#define LT_WIRE_KEPT_TYPE 28
#define LT_WIRE_AREA 20
#define LT_WIRE_LED 24
#define LT_WIRE_KEPT_SHORTS 6
#define LT_WIRE_MASTER_ADDRESSES 56
#define LT_WIRE_KEPT_WORDS 12
#define LT_WIRE_ACTIVATION 5
#define LT_WIRE_MASTER_PARAMETERS 25
#define LT_WIRE_SLAVE_PARAMETERS 12
#define LT_WIRE_KEPT_WORD 4
#define LT_WIRE_REMOTE_ENSLAVE 18
#define LT_WIRE_SIGNATURE_PICTURE 16
#define LT_WIRE_LED_TRIGGER 20

#define LT_VIDEO_CODE 0xAAADu

/* The values the camera converter takes beside the camera block. */
typedef struct LT_CameraExtra {
    uint32_t u32SynchroMode;
    uint32_t u32Flip;
    uint32_t u32AeResponseSpeed;
    uint32_t u32BoardFlag;
    uint32_t u32BoardId;
} LT_CameraExtra;

/* Each converter reads a wire block of at least its size and returns 1; a shorter block
 * returns 0 and leaves the record as it was. */
int ConvertAnprConfig(LumatrekHandle *psHandle, LumatrekConfig *psRecord, uint32_t *pu32LedLimit,
                      const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertDgprConfig(LumatrekHandle *psHandle, LumatrekConfig *psRecord, uint32_t *pu32LedLimit,
                      const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertSignatureConfig(LumatrekHandle *psHandle, LumatrekConfig *psRecord, uint32_t *pu32LedLimit,
                           const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertVideoConfig(uint32_t u32WireCode, LumatrekConfig *psRecord, uint32_t *pu32LedLimit, const uint8_t *pu8Wire,
                       uint32_t u32WireSize);
int ConvertVersionRecord(LumatrekSensorVersion *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int32_t SensorTypeFromCode(uint32_t u32Code);
int ConvertBoardConfig(LumatrekHandle *psHandle, LumatrekBoardConfig *psRecord, const uint8_t *pu8Wire,
                       uint32_t u32WireSize);
void BoardConfigToWire(LumatrekHandle *psHandle, uint8_t au8Wire[LT_WIRE_BOARD], const LumatrekBoardConfig *psRecord);
/* The camera block (48 bytes) and the extra values are each optional. */
int ConvertCameraConfig(LumatrekHandle *psHandle, LumatrekCameraConfig *psRecord, const uint8_t *pu8Wire,
                        uint32_t u32WireSize, const LT_CameraExtra *psExtra);
void MpegConfigToWire(LumatrekHandle *psHandle, uint8_t au8Wire[LT_WIRE_MPEG], const LumatrekMpegConfig *psRecord);

int ConvertOcrSettings(LumatrekOcrSettings *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertMeasures(LumatrekMeasures *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertLateStackConfig(LumatrekLateStackConfig *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertDataBaseConfig(LumatrekDataBaseConfig *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertSpeedParams(LumatrekHandle *psHandle, LumatrekSpeedParams *psRecord, const uint8_t *pu8Wire,
                       uint32_t u32WireSize);
int ConvertKeptTypeRecord(LumatrekKeptTypeRecord *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertAreaOfInterest(LumatrekAreaOfInterest *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertLedRecord(LumatrekLedRecord *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertKeptShorts(LumatrekKeptShorts *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertMasterAddresses(LumatrekMasterAddresses *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertKeptWords(LumatrekKeptWords *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertActivationConfig(LumatrekActivationConfig *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertMasterParameters(LumatrekMasterParameters *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertSlaveParameters(LumatrekSlaveParameters *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertKeptWord(uint32_t *pu32Record, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertRemoteEnslaveParams(LumatrekRemoteEnslaveParams *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertSignaturePictureSize(LumatrekSignaturePictureSize *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
int ConvertLedExternalTriggerConfig(LumatrekLedExternalTriggerConfig *psRecord, const uint8_t *pu8Wire,
                                    uint32_t u32WireSize);

/* 0, 2000 or 4000 by the camera word's LED board and colour. */
uint32_t LedCurrentLimit(uint32_t u32CameraWord);
/* Image event status of a sensor's answer: 0 taken, 2 too early, 3 too late, -1 other. */
int32_t ImageAnswerStatus(int32_t i32Answer);
/* Status-word bits by the sensor type of the configuration record. */
uint32_t TooColdBit(LumatrekHandle *psHandle, uint32_t u32Status);
uint32_t UnexpectedStatusBits(LumatrekHandle *psHandle, uint32_t u32Status);
/* Reads and drops the bytes; 1 when all were read. */
int SkipSocketBytes(SA_Socket psSocket, uint32_t u32Count);
/* Frees the kept text and keeps a copy of the new one (null: none, or no memory). */
void SaveString(char **ppszKept, const char *pcszNew);
/* Replaces the handle's subscriptions with the count entries of the wire list (u32WireSize
 * bytes); 1, or 0 with the record filled. The caller holds the configuration mutex. */
int LumatrekUpdateUnicastDiscoverAddresses(LumatrekHandle *psHandle, const uint8_t *pu8Wire, uint32_t u32Count,
                                           uint32_t u32WireSize, LumatrekErrorInfo *psError);

/* LED window and power limit for a shutter setting: 1 when the setting and the board class
 * are known. Each output may be null. */
/* 1 when the shutter table has the setting. */
int LT_shutterKnown(uint32_t u32Shutter);
/* 1 with the shutter when the command connection knows it: read with the camera, or acknowledged
 * since. Called on the command thread, the only one that changes whether the camera is known. */
int LT_heldShutter(LumatrekHandle *psHandle, uint32_t *pu32Shutter);
int GetShutterTiming(LumatrekHandle *psHandle, uint32_t u32Shutter, uint32_t *pu32LedStart, uint32_t *pu32LedEnd,
                     uint32_t *pu32PowerLimit);

/* The sensor description from its 488-byte block, with the handle's address. */
#define LT_WIRE_DESCRIPTION 488
int ConvertSensorDescription(LumatrekHandle *psHandle, LumatrekSensorDescription *psRecord, const uint8_t *pu8Wire,
                             uint32_t u32WireSize);
#define LT_WIRE_RECORDER_CONFIG 32
int ConvertRecorderConfig(LumatrekConfig *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);

#ifdef __cplusplus
}
#endif

#endif
