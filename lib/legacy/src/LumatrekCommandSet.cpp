/* The command set's common machinery: the tables of the areas, availability and guards
 * before a command runs, the cache of blocks the commands keep, and the shape every public
 * command function shares. */
#include "Lumatrek_Internal.h"
#include "Lumatrek_Channel.h"
#include "Lumatrek_CommandSet.h"

#include <cstddef>
#include <cstring>

namespace {

// LT_findCommand searches the tables in this order, and each table ends with an entry numbered 0.
// A number present in two tables resolves to the earlier table.
const LT_Command *const kTables[] = {g_asCameraCommands, g_asSerialCommands, g_asDeviceCommands, g_asDataBaseCommands,
                                     g_asRecordCommands};

const uint32_t kIrCutCameras[] = {0x200435u, 0x20044Fu};

// Each requirement is checked against the handle's configuration as it is now; a value not in the
// switch counts as not equipped.
int equipped(const LumatrekHandle *psHandle, LT_Equipment eEquipment)
{
    switch (eEquipment) {
    case LT_NEEDS_NOTHING: return 1;
    case LT_NEEDS_CAMERA: return psHandle->sConfig.u32CameraWord != 0;
    case LT_NEEDS_CAMERA_CODE: return LT_cameraCode(psHandle) != 0;
    case LT_NEEDS_IR_CUT: return LT_isIrCutCamera(psHandle);
    case LT_NEEDS_LEDS: return LT_hasLeds(psHandle);
    case LT_NEEDS_BOARD: return LT_boardId(psHandle) != 0;
    }
    return 0;
}

// The first guard that trips gives its status; 0 when none does.
int32_t trippedGuard(LumatrekHandle *psHandle, uint32_t u32Guards, const LumatrekCommandRequest *psRequest)
{
    // All three conditions are read in one hold of the state mutex, so the guards see one
    // consistent state. They are then tested in a fixed order: cold, busy, locked, not locked.
    // Example: guards COLD|BUSY on a sensor that is both cold and busy give TOOCOLD. A request
    // with u32BusyOverride set ignores busy.
    LT_lock(psHandle, LT_MUTEX_STATE);
    const int bCold = psHandle->bTooCold;
    const int bBusy = psHandle->sState.u32Global == LUMATREK_STATE_BUSY && psRequest->u32BusyOverride == 0;
    const int bLocked = psHandle->bRs232Locked;
    LT_unlock(psHandle, LT_MUTEX_STATE);
    if ((u32Guards & LT_GUARD_COLD) && bCold)
        return LT_STATUS_TOOCOLD;
    if ((u32Guards & LT_GUARD_BUSY) && bBusy)
        return LT_STATUS_BUSY;
    if ((u32Guards & LT_GUARD_RS232) && bLocked)
        return LT_STATUS_RS232LOCKED;
    if ((u32Guards & LT_GUARD_UNLOCKED) && !bLocked)
        return LT_STATUS_RS232NOTLOCKED;
    return 0;
}

// A sensor that accepts a command is no longer busy, unless its status word says so.
void acceptedCommand(LumatrekHandle *psHandle)
{
    // Only a busy condition raised by a reply is cleared; bBusyByReply tells it apart from one
    // that the status word raised.
    if (SA_AtomicLoad(&psHandle->bBusyByReply)) {
        SA_AtomicStore(&psHandle->bBusyByReply, 0);
        SetConnectionState(psHandle, LT_CONDITION_BUSY, 0);
    }
}

uint32_t refusedCallResult(int32_t i32Code)
{
    // The result callers get when CheckHandle refuses the handle depends on the error code it set:
    // invalid argument gives -7, stopped gives -2, anything else -1.
    switch (i32Code) {
    case LUMATREK_ERROR_INVALID_ARGUMENT: return uint32_t(-7);
    case LUMATREK_ERROR_STOPPED: return uint32_t(-2);
    default: return uint32_t(-1);
    }
}

} // namespace

extern "C" {

uint32_t LT_cameraCode(const LumatrekHandle *psHandle)
{
    // The low 24 bits of the camera word. Example: word 0x05123456 gives code 0x123456, and
    // LT_boardId gives 5.
    return psHandle->sConfig.u32CameraWord & 0xFFFFFFu;
}

uint32_t LT_boardId(const LumatrekHandle *psHandle)
{
    // Bits 24 to 29 of the camera word.
    return (psHandle->sConfig.u32CameraWord >> 24) & 0x3Fu;
}

int LT_hasLeds(const LumatrekHandle *psHandle)
{
    // Before protocol 2.2, any nonzero camera word counts as having LEDs. From 2.2 on, the board
    // id must be nonzero.
    if (!LT_protocolAtLeast(psHandle, 2, 2))
        return psHandle->sConfig.u32CameraWord != 0;
    return LT_boardId(psHandle) != 0;
}

int LT_isIrCutCamera(const LumatrekHandle *psHandle)
{
    const uint32_t u32Code = LT_cameraCode(psHandle);
    return u32Code == kIrCutCameras[0] || u32Code == kIrCutCameras[1];
}

void LT_setHeld(LumatrekHandle *psHandle, uint32_t u32Bit)
{
    // The held bits live in the first received word. Callers hold the block's mutex around these.
    // LT_isHeld needs every bit of the mask.
    psHandle->au32Received[0] |= u32Bit;
}

void LT_clearHeld(LumatrekHandle *psHandle, uint32_t u32Bit)
{
    psHandle->au32Received[0] &= ~u32Bit;
}

int LT_isHeld(const LumatrekHandle *psHandle, uint32_t u32Bit)
{
    return (psHandle->au32Received[0] & u32Bit) == u32Bit;
}

int LT_hasCommandChannel(const LumatrekHandle *psHandle)
{
    // A handle with a stream has no command channel, and it answers stored blocks only from the
    // cache in LT_answerFromStore.
    return !psHandle->bHasStream;
}

int32_t LT_refusedCall(const LumatrekErrorInfo *psError)
{
    return int32_t(refusedCallResult(psError->i32Code));
}

void *LT_field(LumatrekHandle *psHandle, size_t szOffset)
{
    // The offset is counted in bytes from the start of the handle, as the tables' offsetof values
    // are.
    return reinterpret_cast<uint8_t *>(psHandle) + szOffset;
}

void LT_knowCameraWord(LumatrekHandle *psHandle, size_t szOffset)
{
    const size_t szCamera = offsetof(LumatrekHandle, sCamera);
    // Only offsets inside sCamera mark a word. Example: offset sCamera + 8 is word 2 and sets bit
    // 1u << 2. The 76-byte record has 19 words, which fit the 32 bits.
    if (szOffset >= szCamera && szOffset < szCamera + sizeof(LumatrekCameraConfig))
        psHandle->u32CameraWordsKnown |= 1u << ((szOffset - szCamera) / sizeof(uint32_t));
}

const LT_Command *LT_findCommand(uint32_t u32Number)
{
    for (const LT_Command *psTable : kTables) {
        // Each table ends at number 0, so number 0 itself can never be found. An unknown number
        // gives null.
        for (const LT_Command *psCommand = psTable; psCommand->u32Number != 0; psCommand++) {
            if (psCommand->u32Number == u32Number)
                return psCommand;
        }
    }
    return nullptr;
}

int LT_isAvailable(LumatrekHandle *psHandle, const LT_Availability *psAvailability)
{
    const uint32_t u32Type = psHandle->sConfig.u32SensorType;
    // The sensor type becomes one bit. Types 32 and above get no bit, so they match neither mask.
    const uint32_t u32TypeBit = u32Type < 32 ? 1u << u32Type : 0;
    const int bAnyVersion = (psAvailability->u32TypesAnyVersion & u32TypeBit) != 0;
    // Major and minor both 0 means any protocol version, and a types mask of 0 means any type. A
    // type listed in u32TypesAnyVersion skips both of those checks, but the equipment is always
    // required. Example: type 3, mask 0x8, needs 4.2, protocol 4.1: unavailable unless bit 3 is in
    // the any-version mask.
    const int bVersion = (psAvailability->i16Major == 0 && psAvailability->i16Minor == 0) ||
                         LT_protocolAtLeast(psHandle, psAvailability->i16Major, psAvailability->i16Minor);
    const int bType = psAvailability->u32Types == 0 || (psAvailability->u32Types & u32TypeBit) != 0;
    return (bAnyVersion || (bVersion && bType)) && equipped(psHandle, psAvailability->eEquipment);
}

int LT_runRequest(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekCommandRequest *psRequest)
{
    // Statuses by outcome: an unknown command gives NACK, a tripped guard gives the guard's
    // status, and an unavailable command keeps NOTSUPPORTED. In these cases nothing is sent and 1
    // is returned, so the connection stays usable.
    psRequest->i32Status = LT_STATUS_NOTSUPPORTED;
    const LT_Command *psCommand = LT_findCommand(psRequest->u32Command);
    if (!psCommand) {
        psRequest->i32Status = LT_STATUS_NACK;
        return 1;
    }
    const int32_t i32Guard = trippedGuard(psHandle, psCommand->u32Guards, psRequest);
    if (i32Guard != 0) {
        psRequest->i32Status = i32Guard;
        return 1;
    }
    if (!LT_isAvailable(psHandle, &psCommand->sAvailable))
        return 1;
    // The handler starts from NACK, so one that never sets a status reports NACK. Only an ACK
    // clears a busy condition raised by a reply.
    psRequest->i32Status = LT_STATUS_NACK;
    const int iResult = psCommand->rRun(psHandle, psLink, psRequest);
    if (psRequest->i32Status == LT_STATUS_ACK)
        acceptedCommand(psHandle);
    return iResult;
}

int LT_refuseArguments(LumatrekCommandRequest *psRequest)
{
    // Returns 1 because a refused argument leaves the connection usable.
    psRequest->i32Status = LT_STATUS_INVALIDARGUMENT;
    return 1;
}

int LT_payloadWord(const LumatrekCommandRequest *psRequest, uint32_t *pu32Value)
{
    // The payload must be exactly one 32-bit word. memcpy reads it whatever its alignment.
    if (!psRequest->pPayload || psRequest->u32PayloadSize != sizeof(uint32_t))
        return 0;
    memcpy(pu32Value, psRequest->pPayload, sizeof(uint32_t));
    return 1;
}

void LT_replyBytes(LumatrekCommandRequest *psRequest, const void *pData, uint32_t u32Size)
{
    // A reply buffer that is null or too small gets nothing, and no error is set.
    if (psRequest->pReply && psRequest->u32ReplySize >= u32Size)
        memcpy(psRequest->pReply, pData, u32Size);
}

int LT_runPlain(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekCommandRequest *psRequest, uint32_t u32Code)
{
    return ExchangeCommand(psHandle, psLink, u32Code, psRequest->pPayload, psRequest->u32PayloadSize,
                           LT_timing()->u32TransferTimeoutMs, &psRequest->i32Status);
}

int LT_runWordSet(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekCommandRequest *psRequest, uint32_t u32Code,
                  size_t szOffset, LT_MutexId eMutex, uint32_t u32Bit)
{
    uint32_t u32Value = 0;
    // The cached field, its held bit and its camera-word bit change only after the sensor acks.
    // They change under the mutex the caller names.
    if (!LT_payloadWord(psRequest, &u32Value))
        return LT_refuseArguments(psRequest);
    uint8_t au8Wire[4];
    LT_putU32(au8Wire, 0, u32Value);
    const int iUsable = ExchangeCommand(psHandle, psLink, u32Code, au8Wire, sizeof(au8Wire),
                                        LT_timing()->u32TransferTimeoutMs, &psRequest->i32Status);
    if (psRequest->i32Status == LT_STATUS_ACK) {
        LT_lock(psHandle, eMutex);
        memcpy(LT_field(psHandle, szOffset), &u32Value, sizeof(u32Value));
        LT_setHeld(psHandle, u32Bit);
        LT_knowCameraWord(psHandle, szOffset);
        LT_unlock(psHandle, eMutex);
    }
    return iUsable;
}

int LT_runStoredRead(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekCommandRequest *psRequest,
                     const LT_StoredBlock *psBlock)
{
    // The reply buffer is checked before anything else, so a too-small buffer is refused even when
    // the block is already cached.
    if (!psRequest->pReply || psRequest->u32ReplySize < psBlock->u32RecordSize)
        return LT_refuseArguments(psRequest);
    void *pStored = LT_field(psHandle, psBlock->szOffset);
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    const int bHeld = LT_isHeld(psHandle, psBlock->u32Bit);
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
    int iUsable = 1;
    // A held block is answered from the cache with no exchange. Otherwise the wire block is read,
    // converted into the cache and marked held. A wire block over 64 bytes is refused as an
    // invalid argument.
    if (!bHeld) {
        uint8_t au8Wire[64];
        if (psBlock->u32WireSize > sizeof(au8Wire))
            return LT_refuseArguments(psRequest);
        iUsable = ExchangeCommandRead(psHandle, psLink, psBlock->u32WireCode, nullptr, 0, au8Wire, psBlock->u32WireSize,
                                      LT_timing()->u32TransferTimeoutMs, &psRequest->i32Status);
        // A read that is not acked returns with the sensor's status. The cache and held bit are
        // then left as they were.
        if (psRequest->i32Status != LT_STATUS_ACK)
            return iUsable;
        LT_lock(psHandle, LT_MUTEX_CONFIG);
        psBlock->rConvert(psHandle, pStored, au8Wire, psBlock->u32WireSize);
        LT_setHeld(psHandle, psBlock->u32Bit);
        LT_unlock(psHandle, LT_MUTEX_CONFIG);
    }
    // ACK is set here so that a cache hit reports success too.
    psRequest->i32Status = LT_STATUS_ACK;
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    LT_replyBytes(psRequest, pStored, psBlock->u32RecordSize);
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
    return iUsable;
}

int LT_runStoredWrite(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekCommandRequest *psRequest,
                      const LT_StoredBlock *psBlock)
{
    uint8_t au8Wire[64] = {};
    // The payload must be exactly the record size. It is packed into a zeroed 64-byte wire buffer.
    if (!psRequest->pPayload || psRequest->u32PayloadSize != psBlock->u32RecordSize ||
        psBlock->u32WireSize > sizeof(au8Wire))
        return LT_refuseArguments(psRequest);
    psBlock->rPack(psHandle, au8Wire, psRequest->pPayload);
    const int iUsable = ExchangeCommand(psHandle, psLink, psBlock->u32WireCode, au8Wire, psBlock->u32WireSize,
                                        LT_timing()->u32TransferTimeoutMs, &psRequest->i32Status);
    // On ACK the cache takes the caller's record bytes as given, not a read back from the sensor,
    // and the block is marked held.
    if (psRequest->i32Status == LT_STATUS_ACK) {
        LT_lock(psHandle, LT_MUTEX_CONFIG);
        memcpy(LT_field(psHandle, psBlock->szOffset), psRequest->pPayload, psBlock->u32RecordSize);
        LT_setHeld(psHandle, psBlock->u32Bit);
        LT_unlock(psHandle, LT_MUTEX_CONFIG);
    }
    return iUsable;
}

int32_t LT_finishCall(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, int32_t i32Result)
{
    // The error is reported only when a code was set. The result passes through unchanged.
    if (psError->i32Code != 0)
        LumatrekError(psHandle, psError);
    return i32Result;
}

int32_t LT_rejectArgument(LumatrekHandle *psHandle, LumatrekErrorInfo *psError)
{
    LT_setError(psError, LUMATREK_ERROR_INVALID_ARGUMENT, LT_TEXT_INVALID_ARGUMENT, 0);
    return LT_finishCall(psHandle, psError, -1);
}

int32_t LT_send(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, uint32_t u32Command, const void *pPayload,
                uint32_t u32Size, void *pReply, uint32_t u32ReplySize)
{
    // The call hold lives for the whole send and report. Commands sent this way carry argument 0
    // and always wait for the reply.
    const LT_CallHold sHold(psHandle);
    const int32_t i32Result = SendCommand(psHandle, psError, u32Command, 0, 1, u32Size, pPayload, u32ReplySize, pReply);
    return LT_finishCall(psHandle, psError, i32Result);
}

int32_t LT_sendWord(LumatrekHandle *psHandle, LT_TextId eFunction, uint32_t u32Command, uint32_t u32Value,
                    uint32_t u32Min, uint32_t u32Max)
{
    LumatrekErrorInfo sError;
    LT_initError(&sError, LT_text(eFunction), 1);
    // The bounds are inclusive. Example: min 1, max 10: value 0 or 11 is rejected and nothing is
    // sent. The value goes out as four host-order bytes, the form LT_payloadWord reads.
    if (u32Value < u32Min || u32Value > u32Max)
        return LT_rejectArgument(psHandle, &sError);
    return LT_send(psHandle, &sError, u32Command, &u32Value, sizeof(u32Value), nullptr, 0);
}

int32_t LT_sendPlain(LumatrekHandle *psHandle, LT_TextId eFunction, uint32_t u32Command)
{
    LumatrekErrorInfo sError;
    LT_initError(&sError, LT_text(eFunction), 1);
    return LT_send(psHandle, &sError, u32Command, nullptr, 0, nullptr, 0);
}

int LT_answerFromStore(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, const LT_StoredBlock *psBlock, void *pOut,
                       int32_t *pi32Result)
{
    // Returns 1 when it has answered, with the result in *pi32Result, and 0 when the caller must
    // send the command. A refused handle is answered here.
    if (!CheckHandle(psHandle, psError)) {
        *pi32Result = LT_finishCall(psHandle, psError, LT_refusedCall(psError));
        return 1;
    }
    if (LT_hasCommandChannel(psHandle))
        return 0;
    // Without a command channel, only the cache can answer. A block not yet held gives error -290
    // with LT_TEXT_NOT_PROVIDED and result -1.
    LT_lock(psHandle, psBlock->eMutex);
    const int bHeld = LT_isHeld(psHandle, psBlock->u32Bit);
    if (bHeld)
        memcpy(pOut, LT_field(psHandle, psBlock->szOffset), psBlock->u32RecordSize);
    LT_unlock(psHandle, psBlock->eMutex);
    if (!bHeld)
        LT_setError(psError, -290, LT_TEXT_NOT_PROVIDED, 0);
    *pi32Result = LT_finishCall(psHandle, psError, bHeld ? 0 : -1);
    return 1;
}

int32_t LT_readBlock(LumatrekHandle *psHandle, LT_TextId eFunction, uint32_t u32Command, const LT_StoredBlock *psBlock,
                     void *pOut)
{
    const LT_CallHold sHold(psHandle);
    LumatrekErrorInfo sError;
    LT_initError(&sError, LT_text(eFunction), 1);
    if (!pOut)
        return LT_rejectArgument(psHandle, &sError);
    int32_t i32Result = 0;
    if (LT_answerFromStore(psHandle, &sError, psBlock, pOut, &i32Result))
        return i32Result;
    // The reply size asked for is the block's record size, so pOut must hold a whole record.
    return LT_send(psHandle, &sError, u32Command, nullptr, 0, pOut, psBlock->u32RecordSize);
}

int32_t LT_writeRecord(LumatrekHandle *psHandle, LT_TextId eFunction, uint32_t u32Command, const void *pRecord,
                       uint32_t u32Size, int (*rValid)(const void *pRecord))
{
    LumatrekErrorInfo sError;
    LT_initError(&sError, LT_text(eFunction), 1);
    // The validator is optional. u32Size is passed as given and not compared with anything.
    if (!pRecord || (rValid && !rValid(pRecord)))
        return LT_rejectArgument(psHandle, &sError);
    return LT_send(psHandle, &sError, u32Command, pRecord, u32Size, nullptr, 0);
}

} // extern "C"
