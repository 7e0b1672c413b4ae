/* The legacy library's core: its table of texts, time constants, wire fields, message header,
 * the handle record with its lifecycle, errors and connection state; nothing here leaves the library. */
#ifndef LUMATREK_INTERNAL_H
#define LUMATREK_INTERNAL_H

#include "Lumatrek.h"
#include "SA_Core.h"
#include "SA_Net.h"
#include "SA_Queue.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ==== the table of texts ==== */

/* Every text the library hands out or logs, in the table's order. */
#define LT_TEXT_LIST(X)                                                                                                \
    X(FILE_NAME, "lumatrekdll.dll")                                                                                    \
    X(DEFAULT_LOG, "lumatrekdll.log")                                                                                  \
    X(EMPTY, "")                                                                                                       \
    X(BAR, "|")                                                                                                        \
    X(UNKNOWN, "Unknown")                                                                                              \
    X(CRITICAL_STORED, "A critical error occured, waiting for destroy")                                                \
    X(STOPPED, "Lumatrek stopped, waiting for destroy")                                                                \
    X(UNKNOWN_STATUS, "Unknown status")                                                                                \
    X(NO_MAC, "MAC address not set")                                                                                   \
    X(NO_OCR_BASE, "No OCR base set")                                                                                  \
    X(I2C_ERROR, "Hardware error (I2C link)")                                                                          \
    X(UART_ERROR, "Hardware error (UART)")                                                                             \
    X(NO_MEMORY, "Cannot allocate memory")                                                                             \
    X(INVALID_ARGUMENT, "Invalid argument")                                                                            \
    X(NO_DECOMPRESSION, "Video decompression not supported")                                                           \
    X(TIMEOUT, "Timeout")                                                                                              \
    X(FULL, "Full")                                                                                                    \
    X(EMPTY_LIST, "Empty")                                                                                             \
    X(MUTEX_ERROR, "Cannot create error mutex")                                                                        \
    X(MUTEX_STATE, "Cannot create state mutex")                                                                        \
    X(MUTEX_TIME_SYNC, "Cannot create time synchronization mutex")                                                     \
    X(MUTEX_STREAM, "Cannot create stream mutex")                                                                      \
    X(MUTEX_STREAM_SOCKET, "Cannot create stream socket mutex")                                                        \
    X(MUTEX_NET_CALLBACK, "Cannot create network callback mutex")                                                      \
    X(MUTEX_TIME_CALLBACK, "Cannot create time callback mutex")                                                        \
    X(MUTEX_DISPLAY, "Cannot create display mutex")                                                                    \
    X(MUTEX_MM_RECOGNITION, "Cannot create MM recognition mutex")                                                      \
    X(MUTEX_MPEG, "Cannot create Mpeg mutex")                                                                          \
    X(MUTEX_REMOTE_ANPR, "Cannot create remote ANPR mutex")                                                            \
    X(MUTEX_REMOTE_DGPR, "Cannot create remote DGPR mutex")                                                            \
    X(MUTEX_PORT, "Cannot create port connection mutex")                                                               \
    X(MUTEX_FILE_WRITER, "Cannot create file writer mutex")                                                            \
    X(MUTEX_DROP, "Cannot create drop mutex")                                                                          \
    X(MUTEX_IO, "Cannot create IO mutex")                                                                              \
    X(MUTEX_CAMERA_CONFIG, "Cannot create camera config mutex")                                                        \
    X(MUTEX_FIRMWARE_DEBUG, "Cannot create firmware debug mutex")                                                      \
    X(MUTEX_STREAM_INFO, "Cannot create stream info mutex")                                                            \
    X(MUTEX_SPEED_CALLBACK, "Cannot create speed callback mutex")                                                      \
    X(EVENT_STATE, "Cannot create event state")                                                                        \
    X(COMMAND_QUEUE, "Cannot create command queue")                                                                    \
    X(TIME_COMMAND_QUEUE, "Cannot create time command queue")                                                          \
    X(NET_COMMAND_QUEUE, "Cannot create network commmand queue")                                                       \
    X(TIME_THREAD_CREATE, "Cannot create time synchronization thread")                                                 \
    X(COMMAND_THREAD_CREATE, "Cannot create command thread")                                                           \
    X(COMMAND_QUEUE_WRITE, "Cannot write to command queue")                                                            \
    X(COMMAND_THREAD_LATE, "Command thread did not terminate")                                                         \
    X(TIME_THREAD_LATE, "Time thread did not terminate")                                                               \
    X(INVALID_CONFIGURATION, "Invalid configuration detected")                                                         \
    X(UNSUPPORTED_DEVICE, "Unsupported device")                                                                        \
    X(NET_POOL, "Cannot create net pool")                                                                              \
    X(NET_QUEUE, "Cannot create net queue")                                                                            \
    X(DECOMPRESSION_THREAD_CREATE, "Cannot create decompression thread")                                               \
    X(DECOMPRESSION_THREAD_LATE, "Decompression thread did not terminate")                                             \
    X(NET_THREAD_CREATE, "Cannot create net thread")                                                                   \
    X(NET_COMMAND_THREAD_CREATE, "Cannot create net command thread")                                                   \
    X(NET_THREAD_LATE, "Net thread did not terminate")                                                                 \
    X(NET_COMMAND_THREAD_LATE, "Net command thread did not terminate")                                                 \
    X(CLOSING, "Lumatrek is closing")                                                                                  \
    X(STREAM_REQUIRED, "Stream must be created")                                                                       \
    X(EVENT_CALLBACK_REQUIRED, "Event callback must be installed first")                                               \
    X(CANNOT_SEND, "Cannot send command")                                                                              \
    X(COMMAND_NACKED, "Command nacked")                                                                                \
    X(COMMAND_NOT_SUPPORTED, "Command not supported")                                                                  \
    X(COMMAND_BUSY, "Command socket busy")                                                                             \
    X(COMMAND_DISCONNECTED, "Command socket disconnected")                                                             \
    X(STREAM_DISCONNECTED, "Stream socket disconnected")                                                               \
    X(TIME_DISCONNECTED, "Time socket disconnected")                                                                   \
    X(COMMAND_INVALID_ARGUMENT, "Command invalid argument")                                                            \
    X(COMMAND_INVALID_ANSWER, "Command invalid answer")                                                                \
    X(COMMAND_RS232_LOCKED, "Command RS232 locked")                                                                    \
    X(COMMAND_RS232_NOT_LOCKED, "Command RS232 not locked")                                                            \
    X(FLASH_CORRUPTED, "FLASH corrupted")                                                                              \
    X(FILE_CORRUPTED, "FILE corrupted")                                                                                \
    X(TOO_COLD, "Too cold, camera not started")                                                                        \
    X(READ_ONLY, "Read-only device")                                                                                   \
    X(NOT_PROVIDED, "Information not provided")                                                                        \
    X(PACKET_TOO_BIG, "Too big packet detected on socket")                                                             \
    X(LINGER, "Unable to set socket linger")                                                                           \
    X(NO_ADDRESS, "0.0.0.0")                                                                                           \
    X(STATUS_ACK, "ACK")                                                                                               \
    X(STATUS_NACK, "NACK")                                                                                             \
    X(STATUS_DISCONNECTED, "DISCONNECTED")                                                                             \
    X(STATUS_BUSY, "BUSY")                                                                                             \
    X(STATUS_EMPTY, "EMPTY")                                                                                           \
    X(STATUS_FULL, "FULL")                                                                                             \
    X(STATUS_NOTSUPPORTED, "NOTSUPPORTED")                                                                             \
    X(STATUS_INVALIDARGUMENT, "INVALIDARGUMENT")                                                                       \
    X(STATUS_INVALIDANSWER, "INVALIDANSWER")                                                                           \
    X(STATUS_RS232LOCKED, "RS232LOCKED")                                                                               \
    X(STATUS_RS232NOTLOCKED, "RS232NOTLOCKED")                                                                         \
    X(STATUS_TIMEOUT, "TIMEOUT")                                                                                       \
    X(STATUS_FLASHCORRUPTED, "FLASHCORRUPTED")                                                                         \
    X(STATUS_TOOCOLD, "TOOCOLD")                                                                                       \
    X(STATUS_FILECORRUPTED, "FILECORRUPTED")                                                                           \
    X(STATUS_READONLY, "READONLY")                                                                                     \
    X(STATUS_UNKNOWN, "UNKNOWN")                                                                                       \
    X(FN_INIT, "LumatrekInit")                                                                                         \
    X(FN_CREATE_COMMAND, "LumatrekCreateCommand")                                                                      \
    X(FN_CREATE_LIGHT_STREAM, "LumatrekCreateLightStream")                                                             \
    X(FN_DESTROY, "LumatrekDestroy")                                                                                   \
    X(FN_GET_STATE, "LumatrekGetState")                                                                                \
    X(FN_ERROR, "LumatrekError")                                                                                       \
    X(FN_UPDATE_UNICAST, "LumatrekUpdateUnicastDiscoverAddresses")                                                     \
    X(FN_SET_COMMAND_MODE, "LumatrekSetCommandMode")                                                                   \
    X(FN_GET_STATUS_V2, "LumatrekGetStatusV2")                                                                         \
    X(FN_REBOOT, "LumatrekReboot")                                                                                     \
    X(FN_SET_ZOOM, "LumatrekSetZoom")                                                                                  \
    X(FN_SET_IRIS, "LumatrekSetIris")                                                                                  \
    X(FN_SET_GAIN, "LumatrekSetGain")                                                                                  \
    X(FN_SET_SHUTTER, "LumatrekSetShutter")                                                                            \
    X(FN_SET_FOCUS, "LumatrekSetFocus")                                                                                \
    X(FN_SET_EXP_COMP, "LumatrekSetExpComp")                                                                           \
    X(FN_SET_AUTOFOCUS_ON, "LumatrekSetAutofocusOn")                                                                   \
    X(FN_SET_AUTOFOCUS_OFF, "LumatrekSetAutofocusOff")                                                                 \
    X(FN_SET_DISPLAY, "LumatrekSetDisplay")                                                                            \
    X(FN_SET_POWER, "LumatrekSetPower")                                                                                \
    X(FN_SET_MANUAL_MODE, "LumatrekSetManualMode")                                                                     \
    X(FN_SET_SHUTTER_MODE, "LumatrekSetShutterMode")                                                                   \
    X(FN_SET_IR_CUT, "LumatrekSetIRCut")                                                                               \
    X(FN_SAVE_FOCUS, "LumatrekSaveFocus")                                                                              \
    X(FN_STORE, "LumatrekStore")                                                                                       \
    X(FN_SET_MACRO_MODE, "LumatrekSetMacroMode")                                                                       \
    X(FN_GET_FOCUS_VALUES, "LumatrekGetFocusValues")                                                                   \
    X(FN_SET_CAMERA_SYNCHRO, "LumatrekSetCameraSynchro")                                                               \
    X(FN_SET_FLIP, "LumatrekSetFlip")                                                                                  \
    X(FN_SET_AE_RESPONSE_SPEED, "psszFunctionLumatrekSetAEResponseSpeed")                                              \
    X(FN_SET_BRACKETING_CONFIG, "LumatrekSetBracketingConfig")                                                         \
    X(FN_GET_BRACKETING_CONFIG, "LumatrekGetBracketingConfig")                                                         \
    X(FN_SET_ECO_MODE, "LumatrekSetEcoMode")                                                                           \
    X(FN_GET_LED_EXTERNAL_TRIGGER_CONFIG, "LumatrekGetLedExternalTriggerConfig")                                       \
    X(FN_SET_LED_EXTERNAL_TRIGGER_CONFIG, "LumatrekSetLedExternalTriggerConfig")                                       \
    X(FN_SWITCH_AND_LOCK_RS232, "LumatrekSwitchAndLockRS232")                                                          \
    X(FN_UNLOCK_RS232, "LumatrekUnlockRS232")                                                                          \
    X(FN_WRITE_RS232, "LumatrekWriteRS232")                                                                            \
    X(FN_READ_RS232_SIZE, "LumatrekReadRS232Size")                                                                     \
    X(FN_READ_RS232_TERMINATOR, "LumatrekReadRS232Terminator")                                                         \
    X(FN_SET_OUTPUT, "LumatrekSetOutput")                                                                              \
    X(FN_GET_IO_STATE, "LumatrekGetIoState")                                                                           \
    X(FN_SET_IO_MODE, "LumatrekSetIoMode")                                                                             \
    X(FN_SET_OPEN_BARRIER, "LumatrekSetOpenBarrier")                                                                   \
    X(FN_ADD_TO_DATA_BASE, "LumatrekAddToDataBase")                                                                    \
    X(FN_REMOVE_FROM_DATA_BASE, "LumatrekRemoveFromDataBase")                                                          \
    X(FN_UPDATE_DATA_BASE, "LumatrekUpdateDataBase")                                                                   \
    X(FN_ERASE_DATA_BASE, "LumatrekEraseDataBase")                                                                     \
    X(FN_GET_DATA_BASE_SIZE, "LumatrekGetDataBaseSize")                                                                \
    X(FN_ENUM_DATA_BASE, "LumatrekEnumDataBase")                                                                       \
    X(FN_GET_DATA_BASE_CONFIG, "LumatrekGetDataBaseConfig")                                                            \
    X(FN_SET_DATA_BASE_CONFIG, "LumatrekSetDataBaseConfig")                                                            \
    X(FN_GET_CONFIG, "LumatrekGetConfig")                                                                              \
    X(FN_SET_MPEG_CONFIG_V2, "LumatrekSetMPEGConfigV2")                                                                \
    X(FN_SET_ANPR_CONFIG_V2, "LumatrekSetANPRConfigV2")                                                                \
    X(FN_SET_DGPR_CONFIG, "LumatrekSetDGPRConfig")                                                                     \
    X(FN_GET_REMOTE_OCR_SETTINGS, "LumatrekGetRemoteOcrSettings")                                                      \
    X(FN_SET_REMOTE_OCR_SETTINGS, "LumatrekSetRemoteOcrSettings")                                                      \
    X(FN_SET_REMOTE_LATE_STACK_CONFIG, "LumatrekSetRemoteLateStackConfig")                                             \
    X(FN_GET_REMOTE_SPEED_PARAMS, "LumatrekGetRemoteSpeedParams")                                                      \
    X(FN_SET_REMOTE_SPEED_PARAMS, "LumatrekSetRemoteSpeedParams")                                                      \
    X(FN_GET_REMOTE_RECOGNITION_AREA_OF_INTEREST, "LumatrekGetRemoteRecognitionAreaOfInterest")                        \
    X(FN_SET_REMOTE_RECOGNITION_AREA_OF_INTEREST, "LumatrekSetRemoteRecognitionAreaOfInterest")                        \
    X(FN_SET_CONFIGURATION_FILE, "LumatrekSetConfigurationFile")                                                       \
    X(FN_GET_ACTIVATION_CONFIG, "LumatrekGetActivationConfig")                                                         \
    X(FN_SET_ACTIVATION_CONFIG, "LumatrekSetActivationConfig")                                                         \
    X(FN_GET_BOARD_CONFIG, "LumatrekGetBoardConfig")                                                                   \
    X(FN_SET_BOARD_CONFIG, "LumatrekSetBoardConfig")                                                                   \
    X(FN_GET_CARD_CLASS, "LumatrekGetCardClass")                                                                       \
    X(FN_SEND_COMMAND_KGV, "LumatrekSendCommandKGV")                                                                   \
    X(FN_SET_IP_CONFIG_V3, "LumatrekSetIPConfigV3")                                                                    \
    X(FN_SET_UNIQUE_NAME, "LumatrekSetUniqueName")                                                                     \
    X(FN_SUBSCRIBE_UNICAST_DISCOVER, "LumatrekSubscribeUnicastDiscover")                                               \
    X(FN_UNSUBSCRIBE_UNICAST_DISCOVER, "LumatrekUnsubscribeUnicastDiscover")                                           \
    X(FN_GET_SUBSCRIBED_UNICAST_DISCOVER, "LumatrekGetSubscribedUnicastDiscover")                                      \
    X(FN_GET_MASTER_PARAMETERS, "LumatrekGetMasterParameters")                                                         \
    X(FN_SET_MASTER_PARAMETERS, "LumatrekSetMasterParameters")                                                         \
    X(FN_RESET_MASTER_SLAVE_PARAMETERS, "LumatrekResetMasterSlaveParameters")                                          \
    X(FN_GET_REMOTE_ENSLAVE_PARAMS, "LumatrekGetRemoteEnslaveParams")                                                  \
    X(FN_SET_REMOTE_ENSLAVE_PARAMS, "LumatrekSetRemoteEnslaveParams")                                                  \
    X(FN_SET_REMOTE_ENSLAVE_SWITCH_TYPE, "LumatrekSetRemoteEnslaveSwitchType")                                         \
    X(FN_GET_CURRENT_LOG_INFO_V2, "LumatrekGetCurrentLogInfoV2")                                                       \
    X(FN_GET_IMAGE, "LumatrekGetImage")                                                                                \
    X(FN_GET_IMAGE_V2, "LumatrekGetImageV2")                                                                           \
    X(FN_SET_STREAM_STATE, "LumatrekSetStreamState")                                                                   \
    X(FN_SEND_STREAM_COMMAND_KGV, "SendStreamCommandKGV")                                                              \
    X(FN_GET_INTERNAL_STATUS, "LumatrekGetInternalStatus")                                                             \
    X(FN_GET_INTERNAL_CONFIG, "LumatrekGetInternalConfig")                                                             \
    X(FN_GET_INTERNAL_CAMERA_CONFIG, "LumatrekGetInternalCameraConfig")                                                \
    X(FN_PROCESS_TIME_COMMANDS, "ProcessTimeCommands")                                                                 \
    X(FN_SEND_STREAM_COMMAND, "LumatrekSendStreamCommand")                                                             \
    X(FN_SEND_TIME_COMMAND, "SendTimeCommand")                                                                         \
    X(FN_REBOOT_ON_TIME_SOCKET, "RebootOnTimeSocket")                                                                  \
    X(THREAD_COMMAND, "CommandThread")                                                                                 \
    X(THREAD_NET, "NetThread")                                                                                         \
    X(THREAD_RECEIVE, "ReceiveThread")                                                                                 \
    X(THREAD_TIME, "TimeThread")                                                                                       \
    X(THREAD_NET_COMMAND, "NetCmdThread")                                                                              \
    X(FN_RECEIVE_PACKET, "ReceivePacket")                                                                              \
    X(FN_ADD_STREAM, "LumatrekAddStreamInternal")                                                                      \
    X(FN_ADD_CONFIG_CALLBACK, "LumatrekAddConfigCallback")                                                             \
    X(FN_ADD_CONFIG_CALLBACK_EX, "LumatrekAddConfigCallbackEx")                                                        \
    X(FN_ADD_EVENT_CALLBACK, "LumatrekAddEventCallback")                                                               \
    X(FN_ADD_XPEG_CALLBACK, "LumatrekAddXpegCallback")                                                                 \
    X(FN_ADD_IO_CALLBACK, "LumatrekAddIoCallback")                                                                     \
    X(FN_ADD_SPEED_CALLBACK, "LumatrekAddSpeedCallback")                                                               \
    X(FN_ADD_REMOTE_RECOGNITION, "LumatrekAddRemoteRecognition")                                                       \
    X(FN_ADD_REMOTE_DG_RECOGNITION, "LumatrekAddRemoteDGRecognition")

typedef enum LT_TextId {
#define LT_TEXT_ID(name, text) LT_TEXT_##name,
    LT_TEXT_LIST(LT_TEXT_ID)
#undef LT_TEXT_ID
        LT_TEXT_COUNT
} LT_TextId;

/* The table's text of that entry; never null. */
const char *LT_text(LT_TextId eId);
/* The printed name of a command status ("ACK", "NACK"... "UNKNOWN" for any other value). */
const char *LT_statusName(int32_t i32Status);

/* ==== time constants ==== */

/* Every wait of the library in one record with its defaults; tests shorten it. */
typedef struct LT_Timing {
    uint32_t u32ConnectTimeoutMs;   /* each socket's connect */
    uint32_t u32PauseStepMs;        /* a pause is taken in steps that look at the stop and the deadline */
    uint32_t u32ReconnectPauseMs;   /* after a failed connect */
    uint32_t u32CommandRetryGapMs;  /* least time between two command connections */
    uint32_t u32CameraRetryMs;      /* before reading a configuration with no camera again */
    uint32_t u32ReadSliceMs;        /* header reads and queue polls, between looks at the flag */
    uint32_t u32TransferTimeoutMs;  /* body reads and every write */
    uint32_t u32SlowTransferMs;     /* commands the sensor takes long to apply */
    uint32_t u32TimeReplySlices;    /* read slices a time reply may take */
    uint32_t u32TimeSamplePauses;   /* pause steps between two clock samples */
    uint32_t u32CommandKeepAliveMs; /* idle command connection */
    uint32_t u32StreamKeepAliveMs;  /* stream connection */
    uint32_t u32LongJoinMs;         /* command, time and network threads at the end */
    uint32_t u32ShortJoinMs;        /* stream-command and dispatch threads at the end */
} LT_Timing;

/* The process-wide record, with the defaults until a test changes it. */
LT_Timing *LT_timing(void);
/* Puts the defaults back. */
void LT_resetTiming(void);

/* ==== little-endian fields of wire blocks ==== */

static inline uint16_t LT_getU16(const uint8_t *pu8Block, size_t szOffset)
{
    return (uint16_t)(pu8Block[szOffset] | (pu8Block[szOffset + 1] << 8));
}
static inline uint32_t LT_getU32(const uint8_t *pu8Block, size_t szOffset)
{
    return (uint32_t)pu8Block[szOffset] | ((uint32_t)pu8Block[szOffset + 1] << 8) |
           ((uint32_t)pu8Block[szOffset + 2] << 16) | ((uint32_t)pu8Block[szOffset + 3] << 24);
}
static inline void LT_putU16(uint8_t *pu8Block, size_t szOffset, uint16_t u16Value)
{
    pu8Block[szOffset] = (uint8_t)u16Value;
    pu8Block[szOffset + 1] = (uint8_t)(u16Value >> 8);
}
static inline void LT_putU32(uint8_t *pu8Block, size_t szOffset, uint32_t u32Value)
{
    LT_putU16(pu8Block, szOffset, (uint16_t)u32Value);
    LT_putU16(pu8Block, szOffset + 2, (uint16_t)(u32Value >> 16));
}
/* Copies a text of a wire field of u32FieldSize bytes into a record field of szSize bytes:
 * up to the field's zero or end, cut to fit, always terminated. */
void LT_copyText(char *pszDestination, size_t szSize, const uint8_t *pu8Field, uint32_t u32FieldSize);

/* ==== message header, requests, statuses ==== */

#define LT_HEADER_SIZE 8
/* A four-character code as the u32 whose little-endian bytes are the characters. */
#define LT_FOURCC(a, b, c, d)                                                                                          \
    ((uint32_t)(uint8_t)(a) | ((uint32_t)(uint8_t)(b) << 8) | ((uint32_t)(uint8_t)(c) << 16) |                         \
     ((uint32_t)(uint8_t)(d) << 24))

/* Frames every message on the three connections: payload length, then the code. */
typedef struct LumatrekMessageHeader {
    uint32_t u32Length;
    uint32_t u32Code;
} LumatrekMessageHeader;

void LT_encodeHeader(const LumatrekMessageHeader *psHeader, uint8_t au8Bytes[LT_HEADER_SIZE]);
void LT_decodeHeader(const uint8_t au8Bytes[LT_HEADER_SIZE], LumatrekMessageHeader *psHeader);

/* Command statuses. */
#define LT_STATUS_ACK 0
#define LT_STATUS_NACK (-1)
#define LT_STATUS_DISCONNECTED (-2)
#define LT_STATUS_BUSY (-3)
#define LT_STATUS_EMPTY (-4)
#define LT_STATUS_FULL (-5)
#define LT_STATUS_NOTSUPPORTED (-6)
#define LT_STATUS_INVALIDARGUMENT (-7)
#define LT_STATUS_INVALIDANSWER (-8)
#define LT_STATUS_RS232LOCKED (-9)
#define LT_STATUS_RS232NOTLOCKED (-10)
#define LT_STATUS_TIMEOUT (-11)
#define LT_STATUS_CLOSING (-12)
#define LT_STATUS_FLASHCORRUPTED (-13)
#define LT_STATUS_TOOCOLD (-14)
#define LT_STATUS_FILECORRUPTED (-15)
#define LT_STATUS_READONLY (-16)

/* Work handed by a public function to one of the handle's channel threads; it lives on the
 * caller's stack. */
typedef struct LumatrekCommandRequest {
    uint32_t u32Command;
    uint32_t u32Argument;
    uint32_t u32WaitReply;
    uint32_t u32BusyOverride;
    const void *pPayload;
    uint32_t u32PayloadSize;
    int32_t i32Status; /* FULL until a channel takes it, then the command status */
    LumatrekErrorInfo *psError;
    void *pReply;
    uint32_t u32ReplySize;
    uint32_t au32Timing[6];
} LumatrekCommandRequest;

/* A request for the command with its payload and reply buffer: status FULL, waits for its
 * reply, everything else zero. */
void InitCommandRequest(LumatrekCommandRequest *psRequest, LumatrekErrorInfo *psError, uint32_t u32Command,
                        uint32_t u32Argument, const void *pPayload, uint32_t u32PayloadSize, void *pReply,
                        uint32_t u32ReplySize);
/* Answers every request waiting in the queue with the status, without waiting. */
void LT_answerWaitingRequests(SA_WaitQueueData psQueue, int32_t i32Status);

/* ==== the handle ==== */

/* The handle's mutexes, in their order of creation. */
typedef enum LT_MutexId {
    LT_MUTEX_ERROR,
    LT_MUTEX_STATE,
    LT_MUTEX_TIME_SYNC,
    LT_MUTEX_STREAM,
    LT_MUTEX_STREAM_SOCKET,
    LT_MUTEX_NET_CALLBACK,
    LT_MUTEX_TIME_CALLBACK,
    LT_MUTEX_DISPLAY,
    LT_MUTEX_MM_RECOGNITION,
    LT_MUTEX_MPEG,
    LT_MUTEX_REMOTE_ANPR,
    LT_MUTEX_REMOTE_DGPR,
    LT_MUTEX_PORT,
    LT_MUTEX_FILE_WRITER,
    LT_MUTEX_DROP,
    LT_MUTEX_IO,
    LT_MUTEX_CAMERA_CONFIG,
    LT_MUTEX_FIRMWARE_DEBUG,
    LT_MUTEX_CONFIG, /* the block cache and the configuration callbacks */
    LT_MUTEX_SPEED_CALLBACK,
    LT_MUTEX_COUNT
} LT_MutexId;

/* Creation flags. */
#define LT_CREATE_COMMAND 0
#define LT_CREATE_STREAM 1
#define LT_CREATE_TIME 2

#define LT_DEFAULT_COMMAND_PORT 11011
#define LT_DEFAULT_TIME_PORT 10000
#define LT_DEFAULT_STREAM_PORT 10001
#define LT_COMMAND_QUEUE_SIZE 64
#define LT_TIME_COMMAND_QUEUE_SIZE 4
#define LT_STREAM_MASK 0x1FFFFFFFu
#define LT_DATA_SLOTS 3
#define LT_VERSION_TEXT_SIZE 256

/* Sockets and conditions of SetConnectionState. */
#define LT_SOCKET_TIME 1
#define LT_SOCKET_STREAM 2
#define LT_SOCKET_COMMAND 3
#define LT_CONDITION_RS232_LOCKED 5
#define LT_CONDITION_TOO_COLD 6
#define LT_CONDITION_BUSY 7
#define LT_SOCKET_CONNECTED 2

/* One of the handle's threads: its record and what it runs. */
typedef struct LT_ThreadSlot {
    SA_Thread psThread;
    void (*rRoutine)(LumatrekHandle *psHandle);
    LumatrekHandle *psHandle;
} LT_ThreadSlot;

/* A block of a size the sensor decides. */
typedef struct LT_DataBlock {
    uint8_t *pu8Data;
    uint32_t u32Size;
} LT_DataBlock;

/* Bits of the first received-flag word, by block. */
#define LT_RECEIVED_VERSION_TEXT 0x1u
#define LT_RECEIVED_VERSION 0x2u
#define LT_RECEIVED_DESCRIPTION 0x4u
#define LT_RECEIVED_CONFIG 0x8u
#define LT_RECEIVED_BOARD 0x10u
#define LT_RECEIVED_MASTER_ADDRESSES 0x20u
#define LT_RECEIVED_CAMERA 0x40u
#define LT_RECEIVED_OCR 0x80u
#define LT_RECEIVED_MEASURES 0x100u
#define LT_RECEIVED_KEPT_WORDS 0x200u
#define LT_RECEIVED_SPEED 0x800u
#define LT_RECEIVED_MASTER_PARAMETERS 0x1000u
#define LT_RECEIVED_SLAVE_PARAMETERS 0x2000u
#define LT_RECEIVED_LATE_STACK 0x8000u
#define LT_RECEIVED_KEPT_WORD 0x10000u
#define LT_RECEIVED_INPUTS 0x20000u
#define LT_RECEIVED_REMOTE_ENSLAVE 0x40000u
#define LT_RECEIVED_UNICAST 0x80000u
#define LT_RECEIVED_DATABASE 0x100000u
#define LT_RECEIVED_KEPT_TYPE 0x200000u
#define LT_RECEIVED_ACTIVATION 0x400000u
#define LT_RECEIVED_SIGNATURE_PICTURE 0x800000u
#define LT_RECEIVED_AREA 0x1000000u
#define LT_RECEIVED_LED 0x2000000u
#define LT_RECEIVED_KEPT_SHORTS 0x4000000u
#define LT_RECEIVED_LED_TRIGGER 0x8000000u
#define LT_RECEIVED_EXTERNAL 0x10000000u
#define LT_RECEIVED_BRACKETING 0x20000000u
#define LT_RECEIVED_ECO 0x40000000u
#define LT_RECEIVED_FOCUS 0x80000000u
/* Bits of the second word. */
#define LT_RECEIVED_REBOOTS 0x1u
#define LT_RECEIVED_RELIABILITY 0x2u
#define LT_RECEIVED_PLATE_END 0x4u
#define LT_RECEIVED_END_OF_CONFIG 0x80000000u

struct LumatrekHandle {
    /* Lifecycle: both atomic. The references are the owner's and one per live thread; the
     * last one to let go frees the handle, so a late thread never runs on freed memory. */
    int32_t i32Running;
    int32_t i32References;

    /* Connection parameters, under the port mutex. */
    char *pszHost;
    uint32_t u32CommandPort;
    uint32_t u32TimePort;
    uint32_t u32StreamPort;
    uint32_t u32StreamPortOverride;
    uint32_t u32StreamPortInUse; /* shown in log lines */
    int32_t bHasStream;
    int32_t bHasTime;
    int32_t bCommandOnly;
    uint32_t u32RunState;

    /* Errors, under the error mutex. */
    LumatrekErrorInfo sLastError;
    LumatrekErrorCallback rErrorCallback;
    void *pErrorUser;

    /* Connection state, under the state mutex. */
    LumatrekConnectionState sState;
    int32_t bBusy;
    int32_t bRs232Locked;
    int32_t bTooCold;
    SA_Event hReadyEvent; /* manual reset: set exactly while the global state is ready */
    LumatrekConnectionStateCallback rStateCallback;
    void *pStateUser;

    /* Command area. The wait time-out, the flags and the count of callers inside a queue
     * hand-off are atomic; the reconnection counter is under the port mutex. */
    SA_WaitQueueData psCommandQueue;
    SA_WaitQueueData psTimeCommandQueue;
    SA_WaitQueueData psStreamCommandQueue; /* made by the stream set-up */
    LT_ThreadSlot sCommandThread;
    uint32_t u32CommandTimeoutMs;
    int32_t bCommandMode;
    int32_t i32Submitting;
    int32_t bChannelConnected;
    int32_t bCommandReconnect;
    int32_t bAddressChanged;
    int32_t bTimeReconnect;
    int32_t bBusyByReply; /* the busy flag came from a reply, not from the status word */
    uint32_t u32Reconnections;
    /* Set by LT_setDeadline, atomic: the tick past which no wait of the handle lasts. */
    uint32_t u32DeadlineTick;
    int32_t bDeadline;
    /* Set by LT_setReplyAllowance, atomic: 0, or how long the command connection waits for the
     * sensor. When that connection last sent or heard from it, on its thread only. */
    uint32_t u32ReplyAllowanceMs;
    uint32_t u32HeardTick;
    /* The camera settings were read from the sensor: a read refused, or put off while too cold,
     * leaves them unknown until a read succeeds; under the configuration mutex. */
    int32_t bCameraKnown;
    /* Bit i: the camera settings' word i is known while the block is not: the sensor acknowledged
     * it, or gave it alone, since the block was last read whole; a read refused after a whole one
     * keeps all. Under the camera configuration mutex. */
    uint32_t u32CameraWordsKnown;

    /* Time area; the reference and the monotonic result under the time synchronisation mutex. */
    LT_ThreadSlot sTimeThread;
    uint32_t u32ReferenceSendTick;
    uint32_t u32ReferenceSensorTime;
    uint32_t u32ReferenceRoundTrip;
    int32_t bClockValid;
    int32_t bTimeSync; /* 0 for a recorder, which keeps no clock */
    int32_t bMonotonicUsed;
    uint32_t u32LastMonotonic;

    /* Stream area. */
    uint32_t u32StreamOption;
    uint32_t u32StreamEnabled;
    uint32_t u32StreamMask;
    struct LT_Stream *psStream; /* made by the stream set-up, freed with the handle */

    /* Block cache, under the configuration mutex (the camera under its own). */
    LumatrekSensorVersion sVersion;
    LumatrekConfig sConfig;
    LumatrekCameraConfig sCamera;
    LumatrekBoardConfig sBoard;
    LumatrekActivationConfig sActivation;
    uint32_t u32Status;
    uint32_t u32DiscoverCount;
    LumatrekDiscoverAddress *psDiscover;
    LT_DataBlock asData[LT_DATA_SLOTS];
    uint32_t au32Received[2]; /* the first word is the cache-valid mask of the blocks held */
    uint32_t u32MaxLedCurrent;
    char aszVersionText[LT_VERSION_TEXT_SIZE + 1];
    uint32_t u32RebootCount;
    uint8_t au8Mac[6];
    uint32_t u32CardClass;
    char aszUniqueName[32];
    LumatrekMasterAddresses sMasterAddresses;
    LumatrekSensorDescription sDescription;
    uint32_t u32MaxZoom;
    uint32_t u32LedCard;
    uint32_t u32SaveCameraOnDisconnect;
    int32_t bResetFrameCounters; /* set when the stream's frame rate changed */
    LumatrekOcrSettings sOcr;
    LumatrekSpeedParams sSpeed;
    LumatrekMasterParameters sMasterParameters;
    LumatrekLateStackConfig sLateStack;
    LumatrekRemoteEnslaveParams sRemoteEnslave;
    LumatrekDataBaseConfig sDataBase;
    LumatrekAreaOfInterest sArea;
    LumatrekLedExternalTriggerConfig sLedTrigger;
    uint8_t au8IoState[8];
    uint32_t au32Bracketing[2];
    uint32_t u32EcoMode;

    /* Counters, under the drop mutex. */
    uint32_t u32Disconnections;
    uint32_t u32Drops;

    SA_Mutex ahMutex[LT_MUTEX_COUNT];
};

/* 1 while the handle runs. */
int LT_isRunning(LumatrekHandle *psHandle);
/* Asks the handle's threads to end ahead of its destruction, which then has less to wait for. */
void LT_stop(LumatrekHandle *psHandle);
/* Waits the time in pause steps, ended by the handle's stop or deadline; 1 when the handle may go
 * on afterwards, 0 when it is ending and the thread should end. */
int LT_pause(LumatrekHandle *psHandle, uint32_t u32Ms);
/* From now on no wait of the handle lasts past the tick (SA_GetTickMs): its queued commands,
 * their transfers on the command connection, its connects and pauses (whose threads then end), the
 * joins and the stream socket's close of its destruction. A thread still running then is left to
 * end alone. Moved by a later call. */
void LT_setDeadline(LumatrekHandle *psHandle, uint32_t u32Tick);
/* The wait cut to what is left before the deadline (0 once it passed); as given without one. */
uint32_t LT_limitWait(LumatrekHandle *psHandle, uint32_t u32Ms);
/* 1 once the handle has a deadline. */
int LT_hasDeadline(LumatrekHandle *psHandle);
/* 1 once the handle stopped or its deadline passed: what it still waits for is cut. */
int LT_isEnding(LumatrekHandle *psHandle);
/* From now on every command of the command connection must be answered within the allowance,
 * counted from when it is sent and again from each part of its answer heard: a sensor silent
 * longer ends the connection as lost. A connection lost then is not made again, and every command
 * after it is refused at once (-2): what is left to send is given up. */
void LT_setReplyAllowance(LumatrekHandle *psHandle, uint32_t u32Ms);
/* One connect of the handle's own within the connect time-out, ended by the handle's stop or
 * deadline (seen within 0.1 s); none to port 0 or above 65535. The socket, or null. */
SA_Socket LT_connect(LumatrekHandle *psHandle, const char *pcszHost, uint32_t u32Port,
                     const uint32_t *pu32ReceiveBufferSize);
void LT_lock(LumatrekHandle *psHandle, LT_MutexId eMutex);
void LT_unlock(LumatrekHandle *psHandle, LT_MutexId eMutex);
/* Protocol version of the version record at least major.minor. */
int LT_protocolAtLeast(const LumatrekHandle *psHandle, int16_t i16Major, int16_t i16Minor);

/* Library reference: the first start installs the handlers, LumatrekRelease gives it back.
 * A given record is overwritten with a cleared one named "LumatrekInit". */
int LumatrekInit(LumatrekErrorInfo *psError);
void LumatrekRelease(void);
/* Number of library references held. */
int32_t LT_libraryReferences(void);

/* Creation with the flags above, and the whole teardown of a handle, built or half built. */
LumatrekHandle *LumatrekCreateInternal(const char *pcszConnection, uint32_t u32Flags,
                                       LumatrekConnectionStateCallback rState, void *pStateUser,
                                       LumatrekErrorCallback rError, void *pErrorUser, LumatrekErrorInfo *psError);
void LumatrekDestroyInternal(LumatrekHandle *psHandle);
/* Reads "host[:command,stream,time]" into the handle's host and ports; 0 without memory. */
int ParseAddress(LumatrekHandle *psHandle, const char *pcszConnection);

/* A reference on the handle: the handle is freed when the last is given back. A caller that
 * waits on one of the handle's queues holds one, so that the queue outlives its wait. */
void LT_retain(LumatrekHandle *psHandle);
void LT_release(LumatrekHandle *psHandle);
/* Hands the request to the queue's thread and waits, holding a reference; the queue's
 * result (0 replied, 1 time-out, -1 refused). */
int LT_submitRequest(LumatrekHandle *psHandle, SA_WaitQueueData psQueue, LumatrekCommandRequest *psRequest,
                     uint32_t u32TimeoutMs);

/* Starts the routine on its own thread with a reference on the handle; 1, or 0 when the
 * thread could not be made. The routine returns when the handle stops running. */
int LT_startThread(LumatrekHandle *psHandle, LT_ThreadSlot *psSlot, void (*rRoutine)(LumatrekHandle *),
                   int32_t i32Priority, const char *pcszName);
/* Waits up to the limit for the slot's thread; a late one is reported with the text
 * (critical) and forgotten. 1 when it ended in time or there was none. */
int LT_joinThread(LumatrekHandle *psHandle, LT_ThreadSlot *psSlot, uint32_t u32LimitMs, LT_TextId eLateText,
                  LumatrekErrorInfo *psError);

/* ==== errors ==== */

/* A cleared record of that function and type. */
void LT_initError(LumatrekErrorInfo *psError, const char *pcszFunction, int32_t i32Type);
/* Fills code, text and critical. */
void LT_setError(LumatrekErrorInfo *psError, int32_t i32Code, LT_TextId eText, int32_t bCritical);
/* Logs, calls the error callback, stores or stops, then clears the caller's record. */
void LumatrekError(LumatrekHandle *psHandle, LumatrekErrorInfo *psError);
void ReportError(LumatrekHandle *psHandle, const char *pcszFunction, int32_t i32Type, int32_t i32Code,
                 const char *pcszText, int32_t bCritical);
/* 1 when the handle may be used; otherwise the record holds why. */
int CheckHandle(LumatrekHandle *psHandle, LumatrekErrorInfo *psError);
/* The opening of every public function: a fresh record of that function, then the check,
 * whose failure is reported. 1 when the call may go on. */
int LT_enterCall(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, LT_TextId eFunction);
/* A dated log line "function: host,command port,stream port: " and the text. */
void LT_log(LumatrekHandle *psHandle, const char *pcszFunction, const char *pcszFormat, ...)
    __attribute__((format(printf, 3, 4)));

/* ==== connection state ==== */

void SetConnectionState(LumatrekHandle *psHandle, uint32_t u32Which, uint32_t u32Value);
/* Everything not connected, conditions cleared, and the callback called whatever changed. */
void LT_resetConnectionState(LumatrekHandle *psHandle);
/* 0 ready, -21 time-out, -7 wait error, -20 null handle. */
int32_t WaitReady(LumatrekHandle *psHandle, uint32_t u32TimeoutMs);

/* ==== the handle's state, read by every area ==== */

/* Camera code and LED board id of the camera word, and whether the sensor has LEDs. */
uint32_t LT_cameraCode(const LumatrekHandle *psHandle);
uint32_t LT_boardId(const LumatrekHandle *psHandle);
int LT_hasLeds(const LumatrekHandle *psHandle);
int LT_isIrCutCamera(const LumatrekHandle *psHandle);
/* The camera settings of a command handle read again from the sensor, so that a decision rests on
 * what it holds now; 0, or the command's error. */
int32_t LT_refreshCamera(LumatrekHandle *psHandle);

/* Marks the handle's field at that offset, when it is a word of the camera settings, as known
 * from the sensor; the caller holds the camera configuration mutex. */
void LT_knowCameraWord(LumatrekHandle *psHandle, size_t szOffset);
/* Both LED powers as the sensor holds them, known. */
void LT_storeLedPowers(LumatrekHandle *psHandle, uint32_t u32Power1, uint32_t u32Power2);
/* All camera words known for a block read whole. */
#define LT_CAMERA_WORDS_ALL ((1u << (sizeof(LumatrekCameraConfig) / sizeof(uint32_t))) - 1u)

/* Mask bits of the cache, under the configuration mutex. */
void LT_setHeld(LumatrekHandle *psHandle, uint32_t u32Bit);
void LT_clearHeld(LumatrekHandle *psHandle, uint32_t u32Bit);
int LT_isHeld(const LumatrekHandle *psHandle, uint32_t u32Bit);
/* 1 when the handle has a command connection. */
int LT_hasCommandChannel(const LumatrekHandle *psHandle);
/* The caller's value of a public call that could not start (null handle -7, stopped -2,
 * critical -1). */
int32_t LT_refusedCall(const LumatrekErrorInfo *psError);
/* The stream side's event callback is installed. */
int LT_hasEventCallback(LumatrekHandle *psHandle);

#ifdef __cplusplus
}

/* Keeps the handle for a whole public call: a call answered as closing while the handle is
 * destroyed still reports on it. */
class LT_CallHold
{
public:
    explicit LT_CallHold(LumatrekHandle *psHandle) : m_psHandle(psHandle)
    {
        if (m_psHandle)
            LT_retain(m_psHandle);
    }
    ~LT_CallHold()
    {
        if (m_psHandle)
            LT_release(m_psHandle);
    }
    LT_CallHold(const LT_CallHold &) = delete;
    LT_CallHold &operator=(const LT_CallHold &) = delete;

private:
    LumatrekHandle *m_psHandle;
};
#endif

#endif
