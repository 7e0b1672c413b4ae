/* The legacy library's command set: command numbers, guards and availability, the tables of
 * each area, and the helpers of both the command thread and the public calls. */
#ifndef LUMATREK_COMMANDSET_H
#define LUMATREK_COMMANDSET_H

#include "Lumatrek_Internal.h"
#include "Lumatrek_Channel.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ==== the command set ==== */

/* Command numbers of the requests. */
enum {
    LT_CMD_GET_STATUS = 1,
    LT_CMD_GET_CONFIG = 2,
    LT_CMD_SET_ZOOM = 10,
    LT_CMD_SET_IRIS = 11,
    LT_CMD_SET_GAIN = 12,
    LT_CMD_SET_SHUTTER = 13,
    LT_CMD_SET_FOCUS = 14,
    LT_CMD_SET_EXP_COMP = 15,
    LT_CMD_SET_AUTOFOCUS = 16,
    LT_CMD_SET_DISPLAY = 17,
    LT_CMD_SET_POWER = 18,
    LT_CMD_SET_MANUAL_MODE = 19,
    LT_CMD_SET_IR_CUT = 20,
    LT_CMD_SAVE_FOCUS = 21,
    LT_CMD_STORE = 22,
    LT_CMD_WRITE_RS232 = 25,
    LT_CMD_READ_RS232_SIZE = 26,
    LT_CMD_READ_RS232_TERMINATOR = 27,
    LT_CMD_SET_MPEG = 50,
    LT_CMD_SET_ANPR = 51,
    LT_CMD_REBOOT = 53,
    LT_CMD_SET_REMOTE_OCR = 60,
    LT_CMD_SET_OUTPUT = 61,
    LT_CMD_SET_BOARD = 62,
    LT_CMD_GET_BOARD = 63,
    LT_CMD_SET_MACRO_MODE = 66,
    LT_CMD_SET_IP = 68,
    LT_CMD_LOCK_RS232 = 70,
    LT_CMD_UNLOCK_RS232 = 71,
    LT_CMD_ADD_PLATE = 77,
    LT_CMD_REMOVE_PLATE = 78,
    LT_CMD_DATABASE_SIZE = 79,
    LT_CMD_ENUM_DATABASE = 80,
    LT_CMD_UPDATE_DATABASE = 81,
    LT_CMD_ERASE_DATABASE = 82,
    LT_CMD_GET_DATABASE_CONFIG = 83,
    LT_CMD_SET_DATABASE_CONFIG = 84,
    LT_CMD_GET_FOCUS_VALUES = 86,
    LT_CMD_GET_REMOTE_OCR = 94,
    LT_CMD_SET_UNIQUE_NAME = 97,
    LT_CMD_SET_REMOTE_ENSLAVE = 98,
    LT_CMD_GET_REMOTE_ENSLAVE = 99,
    LT_CMD_SUBSCRIBE_UNICAST = 102,
    LT_CMD_UNSUBSCRIBE_UNICAST = 103,
    LT_CMD_GET_UNICAST = 105,
    LT_CMD_SET_MASTER = 107,
    LT_CMD_GET_MASTER = 108,
    LT_CMD_OPEN_BARRIER = 109,
    LT_CMD_SET_CAMERA_SYNCHRO = 112,
    LT_CMD_RESET_MASTER_SLAVE = 116,
    LT_CMD_GET_CARD_CLASS = 117,
    LT_CMD_SET_LATE_STACK = 120,
    LT_CMD_GET_SPEED = 124,
    LT_CMD_SET_SPEED = 125,
    LT_CMD_SET_FLIP = 126,
    LT_CMD_SET_DGPR = 130,
    LT_CMD_GET_IO_STATE = 133,
    LT_CMD_SET_ACTIVATION = 134,
    LT_CMD_GET_ACTIVATION = 135,
    LT_CMD_SET_AREA = 140,
    LT_CMD_GET_AREA = 141,
    LT_CMD_GET_LED_TRIGGER = 142,
    LT_CMD_SET_LED_TRIGGER = 143,
    LT_CMD_SET_AE_SPEED = 150,
    LT_CMD_SET_CONFIGURATION_FILE = 151,
    LT_CMD_SET_BRACKETING = 156,
    LT_CMD_GET_BRACKETING = 157,
    LT_CMD_SET_ECO_MODE = 158,
    LT_CMD_SEND_KGV = 160,
    LT_CMD_STREAM_KGV = 161,
    LT_CMD_READ_CAMERA = 170
};
/* Commands of the stream and time queues. */
#define LT_STREAM_CMD_LOG_INFO 1
#define LT_STREAM_CMD_IMAGE 2
#define LT_STREAM_CMD_STATE 3
#define LT_TIME_CMD_REBOOT 1

/* Guards the command thread applies before a command, in this order. */
#define LT_GUARD_COLD 0x1u
#define LT_GUARD_BUSY 0x2u
#define LT_GUARD_RS232 0x4u
#define LT_GUARD_UNLOCKED 0x8u

/* What a command needs of the sensor: a protocol version, one of some sensor types (or one of
 * the types that need no version), and a camera. */
typedef enum LT_Equipment {
    LT_NEEDS_NOTHING,
    LT_NEEDS_CAMERA,      /* camera word not 0 */
    LT_NEEDS_CAMERA_CODE, /* camera code not 0 */
    LT_NEEDS_IR_CUT,      /* one of the two cameras with an IR-cut filter */
    LT_NEEDS_LEDS,
    LT_NEEDS_BOARD /* LED board id not 0 */
} LT_Equipment;

typedef struct LT_Availability {
    int16_t i16Major, i16Minor;
    uint32_t u32Types;           /* bits (1 << type); 0: any type */
    uint32_t u32TypesAnyVersion; /* types that pass without the version */
    LT_Equipment eEquipment;
} LT_Availability;

/* Runs a request on the command thread: sets its status, returns 0 when the connection is lost. */
typedef int (*LT_CommandRun)(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekCommandRequest *psRequest);

typedef struct LT_Command {
    uint32_t u32Number;
    uint32_t u32Guards;
    LT_Availability sAvailable;
    LT_CommandRun rRun;
} LT_Command;

/* The command of that number, or null. */
const LT_Command *LT_findCommand(uint32_t u32Number);
int LT_isAvailable(LumatrekHandle *psHandle, const LT_Availability *psAvailability);
/* Guards and availability, then the command; the request's status says how it went. */
int LT_runRequest(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekCommandRequest *psRequest);

/* The command tables of each area, each ended by a command of number 0. */
extern const LT_Command g_asCameraCommands[];
extern const LT_Command g_asSerialCommands[];
extern const LT_Command g_asDeviceCommands[];
extern const LT_Command g_asDataBaseCommands[];
extern const LT_Command g_asRecordCommands[];

/* A command's result that ends the command thread (after a failure it cannot go on from). */
#define LT_RUN_END (-1)

/* A cached block: where the handle keeps its record, under which mutex, with the bit that
 * says it is held, and its wire form each way (either converter may be null). */
typedef int (*LT_Convert)(LumatrekHandle *psHandle, void *pRecord, const uint8_t *pu8Wire, uint32_t u32WireSize);
typedef void (*LT_Pack)(LumatrekHandle *psHandle, uint8_t *pu8Wire, const void *pRecord);
typedef struct LT_StoredBlock {
    uint32_t u32WireCode;
    uint32_t u32WireSize;
    uint32_t u32Bit;
    size_t szOffset;
    uint32_t u32RecordSize;
    LT_MutexId eMutex;
    LT_Convert rConvert;
    LT_Pack rPack;
} LT_StoredBlock;

/* The handle's field at that offset. */
void *LT_field(LumatrekHandle *psHandle, size_t szOffset);

/* Command thread side; each returns as a command run does. */
/* Arguments that do not fit the command: status -7, no traffic. */
int LT_refuseArguments(LumatrekCommandRequest *psRequest);
/* The code with the request's payload (or none), acknowledged. */
int LT_runPlain(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekCommandRequest *psRequest, uint32_t u32Code);
/* The request's u32 with the code; acknowledged, it is stored at the offset (and the bit set). */
int LT_runWordSet(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekCommandRequest *psRequest, uint32_t u32Code,
                  size_t szOffset, LT_MutexId eMutex, uint32_t u32Bit);
/* The stored block once held, else read from the sensor, stored and given. */
int LT_runStoredRead(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekCommandRequest *psRequest,
                     const LT_StoredBlock *psBlock);
/* The request's record packed and sent; acknowledged, it is stored and its bit set. */
int LT_runStoredWrite(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekCommandRequest *psRequest,
                      const LT_StoredBlock *psBlock);
/* The request's u32 payload, or 0 when it has none of 4 bytes. */
int LT_payloadWord(const LumatrekCommandRequest *psRequest, uint32_t *pu32Value);
void LT_replyBytes(LumatrekCommandRequest *psRequest, const void *pData, uint32_t u32Size);

/* Public call side. */
/* Reports the record when it holds an error, then gives the result. */
int32_t LT_finishCall(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, int32_t i32Result);
/* -20 "Invalid argument", reported; -1. */
int32_t LT_rejectArgument(LumatrekHandle *psHandle, LumatrekErrorInfo *psError);
/* The command with its payload and reply buffer, reported. */
int32_t LT_send(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, uint32_t u32Command, const void *pPayload,
                uint32_t u32Size, void *pReply, uint32_t u32ReplySize);
/* A command with one u32 in the range. */
int32_t LT_sendWord(LumatrekHandle *psHandle, LT_TextId eFunction, uint32_t u32Command, uint32_t u32Value,
                    uint32_t u32Min, uint32_t u32Max);
/* A command with no payload and no reply. */
int32_t LT_sendPlain(LumatrekHandle *psHandle, LT_TextId eFunction, uint32_t u32Command);
/* On a handle without command connection (or one that cannot be used), answers the call:
 * the stored block when held, else -290; 1 when it answered, with the result. */
int LT_answerFromStore(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, const LT_StoredBlock *psBlock, void *pOut,
                       int32_t *pi32Result);
/* A block read: the output checked, the stored block on a stream handle, else the command. */
int32_t LT_readBlock(LumatrekHandle *psHandle, LT_TextId eFunction, uint32_t u32Command, const LT_StoredBlock *psBlock,
                     void *pOut);
/* A record write: the record checked by the test (may be null), then the command. */
int32_t LT_writeRecord(LumatrekHandle *psHandle, LT_TextId eFunction, uint32_t u32Command, const void *pRecord,
                       uint32_t u32Size, int (*rValid)(const void *pRecord));

#ifdef __cplusplus
}
#endif

#endif
