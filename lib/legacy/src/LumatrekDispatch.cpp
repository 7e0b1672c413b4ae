/* The stream's dispatch: each packet read by reception becomes a cached block, a record or an
 * event, handed to the callbacks; also the replay of the cached blocks. */
#include "Lumatrek_Internal.h"
#include "Lumatrek_Convert.h"
#include "Lumatrek_Stream.h"

#include <stddef.h>
#include <string.h>

namespace {

const uint32_t kAny = 0xFFFFFFFFu;
const uint32_t kTextPacket = 273;
const uint32_t kStatusPacket = 43691;
const uint32_t kDescriptionPacket = 43761;
// Byte offset of the one-byte card class inside a description packet, which LT_dispatchEntry only
// hands on at exactly LT_WIRE_DESCRIPTION bytes.
const size_t kDescriptionCardClassAt = 466;
const uint32_t kEndOfConfig = 21862;
const uint32_t kGexi = LT_FOURCC('G', 'E', 'X', 'I');
const uint32_t kKgvc = LT_FOURCC('K', 'G', 'V', 'C');
// Header lengths before the first JPEG of a recognition packet: 64 bytes in general, 88 for a KGVC
// packet, whose longer header also holds the first image's length at offset 64 and the context
// image's time at 68.
const uint32_t kRecognitionImage = 64;
const uint32_t kKgvcImage = 88;

// Where a cached block lives: the handle or the stream area.
typedef void *(*BlockAt)(LumatrekHandle *psHandle);
// Converts a wire payload of u32Size bytes into its block; a nonzero result is what lets
// dispatchConfig set the block's received bit and deliver it.
typedef int (*Convert)(LumatrekHandle *psHandle, const uint8_t *pu8Wire, uint32_t u32Size);

// One cached configuration block: the bEx and u32Type pair names it in records, u32Bit is its flag
// in au32Received[0], and rAt with u32Size locate the bytes copied into a record.
struct CachedBlock {
    // Nonzero for blocks reported through the Ex configuration callback; type numbers are counted
    // separately for each value, so Ex type 4 and plain type 4 are different blocks.
    int bEx;
    uint32_t u32Type;
    uint32_t u32Bit;
    BlockAt rAt;
    uint32_t u32Size;
};

// Each macro expands to two initializers, the accessor lambda and the field's size, filling rAt
// and u32Size of one row; STREAM_BLOCK reaches the field through psStream.
#define HANDLE_BLOCK(field) [](LumatrekHandle *h) -> void * { return &h->field; }, sizeof(LumatrekHandle::field)
#define STREAM_BLOCK(field) [](LumatrekHandle *h) -> void * { return &h->psStream->field; }, sizeof(LT_Stream::field)

// In the order of the replay.
const CachedBlock kBlocks[] = {
    {0, 2, LT_RECEIVED_VERSION_TEXT, HANDLE_BLOCK(aszVersionText)},
    {0, 3, LT_RECEIVED_VERSION, HANDLE_BLOCK(sVersion)},
    {0, 4, LT_RECEIVED_CONFIG, HANDLE_BLOCK(sConfig)},
    {0, 5, LT_RECEIVED_DESCRIPTION, HANDLE_BLOCK(sDescription)},
    {0, 6, LT_RECEIVED_CAMERA, HANDLE_BLOCK(sCamera)},
    {0, 7, LT_RECEIVED_OCR, HANDLE_BLOCK(sOcr)},
    {0, 8, LT_RECEIVED_MEASURES, STREAM_BLOCK(sMeasures)},
    {0, 9, LT_RECEIVED_LATE_STACK, HANDLE_BLOCK(sLateStack)},
    {0, 10, LT_RECEIVED_UNICAST, HANDLE_BLOCK(u32DiscoverCount)},
    {0, 11, LT_RECEIVED_DATABASE, HANDLE_BLOCK(sDataBase)},
    {0, 12, LT_RECEIVED_SPEED, HANDLE_BLOCK(sSpeed)},
    {0, 14, LT_RECEIVED_AREA, HANDLE_BLOCK(sArea)},
    {0, 15, LT_RECEIVED_LED, STREAM_BLOCK(sLed)},
    {0, 16, LT_RECEIVED_KEPT_SHORTS, STREAM_BLOCK(sKeptShorts)},
    {1, 1, LT_RECEIVED_BOARD, HANDLE_BLOCK(sBoard)},
    {1, 2, LT_RECEIVED_MASTER_ADDRESSES, HANDLE_BLOCK(sMasterAddresses)},
    {1, 3, LT_RECEIVED_KEPT_WORDS, STREAM_BLOCK(sKeptWords)},
    {1, 5, LT_RECEIVED_MASTER_PARAMETERS, HANDLE_BLOCK(sMasterParameters)},
    {1, 6, LT_RECEIVED_SLAVE_PARAMETERS, STREAM_BLOCK(sSlaveParameters)},
    {1, 7, LT_RECEIVED_KEPT_WORD, STREAM_BLOCK(u32KeptWord)},
    {1, 8, LT_RECEIVED_REMOTE_ENSLAVE, HANDLE_BLOCK(sRemoteEnslave)},
    {1, 4, LT_RECEIVED_ACTIVATION, HANDLE_BLOCK(sActivation)},
    {1, 9, LT_RECEIVED_SIGNATURE_PICTURE, STREAM_BLOCK(sSignaturePicture)},
    // Delivered on arrival only.
    {0, 13, LT_RECEIVED_KEPT_TYPE, STREAM_BLOCK(sKeptType)},
    {1, 17, LT_RECEIVED_LED_TRIGGER, HANDLE_BLOCK(sLedTrigger)},
    {1, 19, LT_RECEIVED_BRACKETING, HANDLE_BLOCK(au32Bracketing)},
    {1, 20, LT_RECEIVED_ECO, HANDLE_BLOCK(u32EcoMode)},
    {1, 21, LT_RECEIVED_FOCUS, STREAM_BLOCK(au32Focus)},
};
// Only the first 23 rows of kBlocks, up to the signature picture, are replayed; the five rows
// after them are delivered when their packet arrives and never by LT_replayConfig.
const size_t kReplayed = 23;

// Linear search over every row, replayed or not, by the bEx and type pair; null when no row
// matches.
const CachedBlock *findBlock(int bEx, uint32_t u32Type)
{
    for (const CachedBlock &sBlock : kBlocks) {
        if (sBlock.bEx == bEx && sBlock.u32Type == u32Type)
            return &sBlock;
    }
    return nullptr;
}

// Calls the configuration callback (or the Ex one) with a record; under the configuration mutex.
void callConfig(LumatrekHandle *psHandle, int bEx, LumatrekConfigRecord *psRecord)
{
    const LT_Slot sSlot = LT_openSlot(psHandle, bEx ? &psHandle->psStream->sConfigEx : &psHandle->psStream->sConfig);
    if (sSlot.rCallback)
        reinterpret_cast<LumatrekConfigCallback>(sSlot.rCallback)(psHandle, psRecord, sSlot.pUser);
}

// Builds a zeroed record of the block's type and copies the block into its union, cut to the
// union's size, so a shorter block leaves the rest of the union zero; every caller already holds
// the configuration mutex.
void deliverCached(LumatrekHandle *psHandle, const CachedBlock *psBlock)
{
    LumatrekConfigRecord sRecord;
    memset(&sRecord, 0, sizeof(sRecord));
    sRecord.u32Type = psBlock->u32Type;
    const uint32_t u32Size = psBlock->u32Size < sizeof(sRecord.uBlock) ? psBlock->u32Size : sizeof(sRecord.uBlock);
    // The camera block is also written by the command side, under its own mutex.
    const int bCamera = !psBlock->bEx && psBlock->u32Type == 6;
    if (bCamera)
        LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    // The camera mutex is taken here inside the configuration mutex, so code needing both takes
    // them in that order; dispatchCamera releases the camera mutex before it takes the
    // configuration one.
    memcpy(&sRecord.uBlock, psBlock->rAt(psHandle), u32Size);
    if (bCamera)
        LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    callConfig(psHandle, psBlock->bEx, &sRecord);
}

// Sends a record carrying u32Count 32-bit words instead of a cached block, for values with no row
// in kBlocks: the status word, a data slot number, the reboot block, reliability and plate end.
void deliverWords(LumatrekHandle *psHandle, int bEx, uint32_t u32Type, const uint32_t *pu32Words, uint32_t u32Count)
{
    LumatrekConfigRecord sRecord;
    memset(&sRecord, 0, sizeof(sRecord));
    sRecord.u32Type = u32Type;
    // Copies u32Count * 4 bytes; the reboot block, for example, goes out as 65 words, its 260
    // bytes.
    memcpy(sRecord.uBlock.au32Words, pu32Words, u32Count * 4);
    callConfig(psHandle, bEx, &sRecord);
}

// A configuration packet: converted into its block, its bit set, delivered.
struct ConfigPacket {
    // Packet id matched by LT_dispatchEntry; once the id matches, the packet is consumed even if
    // its size differs from u32Size, and then nothing is converted.
    uint32_t u32Id;
    uint32_t u32Size;
    // With u32Type, names the kBlocks row whose bit is set and whose record is delivered after a
    // successful conversion; a pair with no row would convert but set no bit and deliver nothing.
    int bEx;
    uint32_t u32Type;
    Convert rConvert;
};

// A captureless lambda, so it converts to the Convert pointer; n is the packet size, already
// checked against the row, and (void)n covers the rows that never pass it, such as the bracketing
// copy.
#define CONVERT(expr)                                                                                                  \
    [](LumatrekHandle *h, const uint8_t *w, uint32_t n) -> int {                                                       \
        (void)n;                                                                                                       \
        return expr;                                                                                                   \
    }

// Several ids fill the same plain type 4 block, each of the five LT_convertConfigForm rows passing
// its own form number; the last three rows store raw words through a comma expression that yields
// 1.
const ConfigPacket kConfigPackets[] = {
    {274, 16, 0, 3, CONVERT(ConvertVersionRecord(&h->sVersion, w, n))},
    {278, 52, 0, 13, CONVERT(ConvertKeptTypeRecord(&h->psStream->sKeptType, w, n))},
    {34953, 136, 0, 4, CONVERT(LT_convertConfigForm(h, 0x8889, w, n))},
    {43693, 112, 0, 4, CONVERT(LT_convertConfigForm(h, 0xAAAD, w, n))},
    {43766, 112, 0, 4, CONVERT(LT_convertConfigForm(h, 0xAAF6, w, n))},
    {43694, 468, 0, 4, CONVERT(LT_convertConfigForm(h, 0xAAAE, w, n))},
    {43763, 468, 0, 4, CONVERT(LT_convertConfigForm(h, 0xAAF3, w, n))},
    {21854, 48, 0, 7, CONVERT(ConvertOcrSettings(&h->sOcr, w, n))},
    {43747, 12, 0, 8, CONVERT(ConvertMeasures(&h->psStream->sMeasures, w, n))},
    {26230, 24, 0, 9, CONVERT(ConvertLateStackConfig(&h->sLateStack, w, n))},
    {43746, 20, 0, 11, CONVERT(ConvertDataBaseConfig(&h->sDataBase, w, n))},
    {26221, 24, 0, 12, CONVERT(ConvertSpeedParams(h, &h->sSpeed, w, n))},
    {21858, 44, 0, 14, CONVERT(ConvertAreaOfInterest(&h->sArea, w, n))},
    {49410, 56, 0, 15, CONVERT(ConvertLedRecord(&h->psStream->sLed, w, n))},
    {49412, 20, 0, 16, CONVERT(ConvertKeptShorts(&h->psStream->sKeptShorts, w, n))},
    {65527, 16, 1, 1, CONVERT(ConvertBoardConfig(h, &h->sBoard, w, n))},
    {26231, 72, 1, 2, CONVERT(ConvertMasterAddresses(&h->sMasterAddresses, w, n))},
    {49152, 20, 1, 3, CONVERT(ConvertKeptWords(&h->psStream->sKeptWords, w, n))},
    {30587, 36, 1, 4, CONVERT(ConvertActivationConfig(&h->sActivation, w, n))},
    {26223, 40, 1, 5, CONVERT(ConvertMasterParameters(&h->sMasterParameters, w, n))},
    {26225, 24, 1, 6, CONVERT(ConvertSlaveParameters(&h->psStream->sSlaveParameters, w, n))},
    {30585, 28, 1, 7, CONVERT(ConvertKeptWord(&h->psStream->u32KeptWord, w, n))},
    {13108, 20, 1, 8, CONVERT(ConvertRemoteEnslaveParams(&h->sRemoteEnslave, w, n))},
    {21861, 40, 1, 9, CONVERT(ConvertSignaturePictureSize(&h->psStream->sSignaturePicture, w, n))},
    {49168, 28, 1, 17, CONVERT(ConvertLedExternalTriggerConfig(&h->sLedTrigger, w, n))},
    {49163, 8, 1, 19, CONVERT((memcpy(h->au32Bracketing, w, 8), 1))},
    {49174, 4, 1, 20, CONVERT((h->u32EcoMode = LT_getU32(w, 0), 1))},
    {65529, 8, 1, 21, CONVERT((memcpy(h->psStream->au32Focus, w, 8), 1))},
};

// Conversion, bit and delivery all happen under the configuration mutex, so LT_replayConfig on
// another thread cannot interleave with them; a failed conversion leaves the bit as it was and
// delivers nothing.
void dispatchConfig(LumatrekHandle *psHandle, const ConfigPacket &sPacket, const LT_PacketEntry *psEntry)
{
    const CachedBlock *psBlock = findBlock(sPacket.bEx, sPacket.u32Type);
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    if (sPacket.rConvert(psHandle, psEntry->pu8Data, psEntry->u32Size) && psBlock) {
        psHandle->au32Received[0] |= psBlock->u32Bit;
        // The plain type 4 block is the configuration; the maximum zoom is recomputed from it
        // before the callback sees the record.
        if (sPacket.u32Type == 4 && !sPacket.bEx)
            LT_setMaxZoom(psHandle);
        deliverCached(psHandle, psBlock);
    }
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
}

void dispatchText(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry)
{
    const uint32_t u32Size = psEntry->u32Size;
    // The text is dropped when empty, longer than LT_VERSION_TEXT_SIZE, or without a zero byte
    // anywhere in it; five bytes "1.2.3" with no terminator are ignored.
    if (u32Size == 0 || u32Size > LT_VERSION_TEXT_SIZE || !memchr(psEntry->pu8Data, 0, u32Size))
        return;
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    LT_copyText(psHandle->aszVersionText, sizeof(psHandle->aszVersionText), psEntry->pu8Data, psEntry->u32Size);
    psHandle->au32Received[0] |= LT_RECEIVED_VERSION_TEXT;
    // The text is cached as the plain type 2 block, the first row of kBlocks, so it is also the
    // first block replayed.
    deliverCached(psHandle, findBlock(0, 2));
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
}

// The status rule: the too-cold condition, then (when it changed) the report and delivery.
void applyStatus(LumatrekHandle *psHandle, uint32_t u32Status, int bOnlyWhenChanged)
{
    LT_Stream *psStream = psHandle->psStream;
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    // bStatusSeen makes the first status count as a change even when it equals the u32Status
    // already in the handle.
    const int bSame = psStream->bStatusSeen && psHandle->u32Status == u32Status;
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
    // A status packet passes bOnlyWhenChanged 1 and stops here on a repeat; a description passes
    // 0, so its status always goes through the too-cold check below.
    if (bSame && bOnlyWhenChanged)
        return;
    const int bCold = TooColdBit(psHandle, u32Status) != 0;
    LT_lock(psHandle, LT_MUTEX_STATE);
    const int bWasCold = psHandle->bTooCold != 0;
    LT_unlock(psHandle, LT_MUTEX_STATE);
    // SetConnectionState is called only on a transition of the too-cold condition, compared with
    // bTooCold as read under the state mutex.
    if (bCold != bWasCold)
        SetConnectionState(psHandle, LT_CONDITION_TOO_COLD, bCold ? LUMATREK_STATE_TOO_COLD : 0);
    // A repeated status from a description stops here after the cold check: nothing is stored,
    // reported or delivered, so two descriptions with the same status give one status record.
    if (bSame)
        return;
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    psHandle->u32Status = u32Status;
    psStream->bStatusSeen = 1;
    // Unknown bits are logged and reported with code -30, yet the status is still stored and
    // delivered.
    if (UnexpectedStatusBits(psHandle, u32Status)) {
        LT_log(psHandle, LT_text(LT_TEXT_THREAD_RECEIVE), "STATUS UNKNOWN status=0x%x\n", u32Status);
        ReportError(psHandle, LT_text(LT_TEXT_THREAD_RECEIVE), 1, -30, LT_text(LT_TEXT_UNKNOWN_STATUS), 0);
    }
    // The status goes out as plain type 1 with one word; it has no kBlocks row, so a replay never
    // repeats it.
    deliverWords(psHandle, 0, 1, &u32Status, 1);
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
}

void dispatchDescription(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry)
{
    const uint8_t *pu8Wire = psEntry->pu8Data;
    // Called before taking the description lock, since applyStatus takes and releases the
    // configuration mutex itself; the status word sits at byte 84.
    applyStatus(psHandle, LT_getU32(pu8Wire, 84), 0);
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    // Besides the converted description, the packet supplies the MAC from byte 2, the unique name
    // from the 32 bytes at 44 and the card class byte, all cached in the handle before delivery.
    ConvertSensorDescription(psHandle, &psHandle->sDescription, pu8Wire, psEntry->u32Size);
    psHandle->au32Received[0] |= LT_RECEIVED_DESCRIPTION;
    memcpy(psHandle->au8Mac, pu8Wire + 2, sizeof(psHandle->au8Mac));
    LT_copyText(psHandle->aszUniqueName, sizeof(psHandle->aszUniqueName), pu8Wire + 44, 32);
    psHandle->u32CardClass = pu8Wire[kDescriptionCardClassAt];
    deliverCached(psHandle, findBlock(0, 5));
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
}

// ---- events ----

struct Payload {
    // Points into the entry being dispatched; it is the context handed to the fill functions
    // through LT_deliverEvent.
    const uint8_t *pu8Data;
    uint32_t u32Size;
};

// Copies a JPEG into a new SA_Malloc buffer: 1 with a null pointer and size 0 for an empty image,
// 0 when allocation fails (outputs left null and 0), otherwise 1 with both set.
int copyJpeg(uint8_t **ppu8Jpeg, uint32_t *pu32Size, const uint8_t *pu8From, uint32_t u32Size)
{
    *pu32Size = 0;
    *ppu8Jpeg = nullptr;
    if (u32Size == 0)
        return 1;
    *ppu8Jpeg = static_cast<uint8_t *>(SA_Malloc(u32Size));
    if (!*ppu8Jpeg)
        return 0;
    memcpy(*ppu8Jpeg, pu8From, u32Size);
    *pu32Size = u32Size;
    return 1;
}

// Event images carry option 1, unlike recognition images, which take the handle's u32StreamOption.
int fillImage(LumatrekImage *psImage, uint32_t u32Time, const uint8_t *pu8Jpeg, uint32_t u32Size)
{
    psImage->u32Time = u32Time;
    psImage->u32Option = 1;
    return copyJpeg(&psImage->pu8Jpeg, &psImage->u32JpegSize, pu8Jpeg, u32Size);
}

// Nonzero when the payload holds at least u32Count 32-bit words; wordsAt(s, 3) needs 12 bytes.
int wordsAt(const Payload &sPayload, uint32_t u32Count)
{
    return sPayload.u32Size >= u32Count * 4;
}

int fillPicture(LumatrekEvent *psEvent, const void *pContext)
{
    const Payload &s = *static_cast<const Payload *>(pContext);
    return fillImage(&psEvent->uData.sImage, LT_getU32(s.pu8Data, 0), s.pu8Data + 4, s.u32Size - 4);
}

// Request number at 4 and mapped status at 8 are always filled; the image, time at 0 and JPEG from
// byte 20, only when the status is 0 and there are at least 20 bytes, so a 16-byte answer with
// status 0 has no image.
int fillAnswer(LumatrekEvent *psEvent, const void *pContext)
{
    const Payload &s = *static_cast<const Payload *>(pContext);
    psEvent->uData.sAnswer.u32Request = LT_getU32(s.pu8Data, 4);
    psEvent->uData.sAnswer.i32Status = ImageAnswerStatus(int32_t(LT_getU32(s.pu8Data, 8)));
    if (psEvent->uData.sAnswer.i32Status != 0 || s.u32Size < 20)
        return 1;
    return fillImage(&psEvent->uData.sAnswer.sImage, LT_getU32(s.pu8Data, 0), s.pu8Data + 20, s.u32Size - 20);
}

// Two words, time at 0 and value at 4; dispatchEvent checks that both are present.
int fillTimed(LumatrekEvent *psEvent, const void *pContext)
{
    const Payload &s = *static_cast<const Payload *>(pContext);
    psEvent->uData.sTimed.u32Time = LT_getU32(s.pu8Data, 0);
    psEvent->uData.sTimed.u32Value = LT_getU32(s.pu8Data, 4);
    return 1;
}

int fillRunStateWord(LumatrekEvent *psEvent, const void *pContext)
{
    psEvent->uData.u32RunState = LT_getU32(static_cast<const Payload *>(pContext)->pu8Data, 0);
    return 1;
}

// Copies at most LUMATREK_TRIGGER_ANSWER_SIZE bytes; a longer payload is cut, and an empty one
// copies nothing but still counts as filled.
int fillTrigger(LumatrekEvent *psEvent, const void *pContext)
{
    const Payload &s = *static_cast<const Payload *>(pContext);
    const uint32_t u32Size = s.u32Size < LUMATREK_TRIGGER_ANSWER_SIZE ? s.u32Size : LUMATREK_TRIGGER_ANSWER_SIZE;
    if (u32Size)
        memcpy(psEvent->uData.au8Trigger, s.pu8Data, u32Size);
    return 1;
}

// Context for fillFailure: the kind of request that failed, 1, 2 or 3 as chosen in
// dispatchFailure, and the word that follows the code.
struct Failure {
    uint32_t u32Kind;
    uint32_t u32Value;
};

// Every failure event carries code -215 with the kind and value from the context.
int fillFailure(LumatrekEvent *psEvent, const void *pContext)
{
    const Failure &s = *static_cast<const Failure *>(pContext);
    psEvent->uData.sFailure.i32Code = -215;
    psEvent->uData.sFailure.u32Kind = s.u32Kind;
    psEvent->uData.sFailure.u32Value = s.u32Value;
    return 1;
}

// The 16-byte payload starts with the code of the failed request and its value word; codes other
// than the two log codes, GETI and GEXI return 1 with no event, meaning no memory ran out.
int dispatchFailure(LumatrekHandle *psHandle, const Payload &sPayload)
{
    const uint32_t u32Code = LT_getU32(sPayload.pu8Data, 0);
    Failure sFailure = {0, LT_getU32(sPayload.pu8Data, 4)};
    if (u32Code == LT_STREAM_LOG_PUSHED || u32Code == LT_STREAM_LOG_REQUEST)
        sFailure.u32Kind = 3;
    else if (u32Code == LT_FOURCC('G', 'E', 'T', 'I'))
        sFailure.u32Kind = 1;
    else if (u32Code == kGexi)
        sFailure.u32Kind = 2;
    else
        return 1;
    return LT_deliverEvent(psHandle, LUMATREK_EVENT_COMMAND_FAILED, &fillFailure, &sFailure);
}

// 1 when the packet was an event (delivered or dropped), with *pbDone 0 when memory ran out.
int dispatchEvent(LumatrekHandle *psHandle, uint32_t u32Id, const Payload &sPayload, int *pbDone)
{
    *pbDone = 1;
    // Each event id is checked with its minimum size; a too-short packet falls to the else branch,
    // which still returns 1 for it, so it is dropped rather than tried as another kind. The three
    // trigger-answer ids take any size.
    if (u32Id == 0xAADA && wordsAt(sPayload, 1))
        *pbDone = LT_deliverEvent(psHandle, LUMATREK_EVENT_RUN_STATE, &fillRunStateWord, &sPayload);
    else if (u32Id == LT_FOURCC('G', 'E', 'T', 'I') && wordsAt(sPayload, 1))
        *pbDone = LT_deliverEvent(psHandle, LUMATREK_EVENT_IMAGE, &fillPicture, &sPayload);
    else if (u32Id == kGexi && wordsAt(sPayload, 3))
        *pbDone = LT_deliverEvent(psHandle, LUMATREK_EVENT_IMAGE_ANSWER, &fillAnswer, &sPayload);
    else if (u32Id == 13109 && wordsAt(sPayload, 2))
        *pbDone = LT_deliverEvent(psHandle, LUMATREK_EVENT_TIMED_VALUE, &fillTimed, &sPayload);
    else if (u32Id == 43688 && sPayload.u32Size == 16)
        *pbDone = dispatchFailure(psHandle, sPayload);
    else if ((u32Id == 8741 || u32Id == 8742 || u32Id == 8744))
        *pbDone = LT_deliverEvent(psHandle, LUMATREK_EVENT_TRIGGER_ANSWER, &fillTrigger, &sPayload);
    else
        return u32Id == 0xAADA || u32Id == LT_FOURCC('G', 'E', 'T', 'I') || u32Id == kGexi || u32Id == 13109 ||
               u32Id == 43688;
    return 1;
}

// ---- recognitions ----

struct RecognitionKind {
    // Matched exactly by findRecognition, the first matching row winning.
    uint32_t u32Id;
    uint32_t u32ResultType;
    // Chooses the dangerous-goods mutex and callback slot instead of the plate-recognition ones.
    int bDangerousGoods;
};

// Rows whose result type is a passage begin or end are built by buildPassage, all others by
// buildRecognition.
const RecognitionKind kRecognitions[] = {
    {8739, LUMATREK_RESULT_TRIGGER_NO_PLATE, 0},
    {8743, LUMATREK_RESULT_TRIGGER_DECISION, 0},
    {8746, LUMATREK_RESULT_TRIGGER_DECISION, 0},
    {LT_FOURCC('N', 'O', 'L', 'G'), LUMATREK_RESULT_NO_PLATE, 0},
    {LT_FOURCC('K', 'G', 'V', 'L'), LUMATREK_RESULT_DECISION, 0},
    {kKgvc, LUMATREK_RESULT_DECISION, 0},
    {LT_FOURCC('D', 'P', 'L', 'G'), LUMATREK_RESULT_DECISION, 1},
    {LT_FOURCC('D', 'P', 'N', 'L'), LUMATREK_RESULT_DECISION, 1},
    {LT_FOURCC('N', 'E', 'W', 'P'), LUMATREK_RESULT_PASSAGE_BEGIN, 0},
    {LT_FOURCC('E', 'N', 'D', 'P'), LUMATREK_RESULT_PASSAGE_END, 0},
    {LT_FOURCC('N', 'E', 'W', 'D'), LUMATREK_RESULT_PASSAGE_BEGIN, 1},
    {LT_FOURCC('E', 'N', 'D', 'D'), LUMATREK_RESULT_PASSAGE_END, 1},
};

const RecognitionKind *findRecognition(uint32_t u32Id)
{
    for (const RecognitionKind &sKind : kRecognitions) {
        if (sKind.u32Id == u32Id)
            return &sKind;
    }
    return nullptr;
}

// Reads the extension at the packet's end: box at 0 to 15, the raw bits of the sinus float at 16
// copied with memcpy rather than a cast, contrast at 20, 64 bytes of context text at 24, direction
// at 88, a 16-bit database flag at 92 turned into 0 or 1, occurrences byte at 94.
void fillExtension(LumatrekRecognition *psRecord, const uint8_t *pu8Ext)
{
    psRecord->i32BoxX = int32_t(LT_getU32(pu8Ext, 0));
    psRecord->i32BoxY = int32_t(LT_getU32(pu8Ext, 4));
    psRecord->i32BoxWidth = int32_t(LT_getU32(pu8Ext, 8));
    psRecord->i32BoxHeight = int32_t(LT_getU32(pu8Ext, 12));
    const uint32_t u32Sinus = LT_getU32(pu8Ext, 16);
    memcpy(&psRecord->fSinus, &u32Sinus, sizeof(float));
    psRecord->u32Contrast = LT_getU32(pu8Ext, 20);
    LT_copyText(psRecord->aszContext, sizeof(psRecord->aszContext), pu8Ext + 24, 64);
    psRecord->u32Direction = LT_getU32(pu8Ext, 88);
    psRecord->u32DataBase = LT_getU16(pu8Ext, 92) != 0;
    psRecord->u32Occurrences = pu8Ext[94];
}

// The record of a recognition; null when the payload is short or memory ran out (*pbShort says which).
LumatrekRecognition *buildRecognition(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry, uint32_t u32Type,
                                      int *pbShort)
{
    const uint8_t *p = psEntry->pu8Data;
    const uint32_t u32Size = psEntry->u32Size;
    const int bKgvc = psEntry->u32PacketId == kKgvc;
    const uint32_t u32ImageAt = bKgvc ? kKgvcImage : kRecognitionImage;
    *pbShort = 1;
    // *pbShort stays 1 through the length checks, so a null return before the allocation means a
    // short packet and a null after it means memory.
    if (u32Size < u32ImageAt)
        return nullptr;
    // The extension is present when the word at 60 is LT_EXTENSION_MARK; it then takes the last
    // LT_RECOGNITION_EXTENSION bytes, and the images lie between the header and u32End.
    const int bExtension = LT_getU32(p, 60) == LT_EXTENSION_MARK;
    if (bExtension && u32Size - u32ImageAt < LT_RECOGNITION_EXTENSION)
        return nullptr;
    const uint32_t u32End = u32Size - (bExtension ? LT_RECOGNITION_EXTENSION : 0);
    // Without KGVC the single image fills everything between header and u32End: 564 bytes with no
    // extension give a 500-byte image from byte 64.
    uint32_t u32First = u32End - u32ImageAt;
    // A KGVC packet holds two images, the word at 64 being the first one's length, which must fit.
    // Example: 1088 bytes without extension and word 600 give a 600-byte main image from 88 and a
    // 400-byte context image from 688.
    if (bKgvc) {
        if (LT_getU32(p, 64) > u32First)
            return nullptr;
        u32First = LT_getU32(p, 64);
    }
    *pbShort = 0;
    LumatrekRecognition *psRecord = static_cast<LumatrekRecognition *>(SA_Calloc(1, sizeof(LumatrekRecognition)));
    if (!psRecord)
        return nullptr;
    // Both builders set u32LibraryAllocated on the records they allocate with SA_Calloc.
    psRecord->u32LibraryAllocated = 1;
    psRecord->u32ResultType = u32Type;
    psRecord->u32Time = LT_getU32(p, 0);
    psRecord->u32SensorTime = psEntry->u32SensorTime;
    psRecord->u32RequestNumber = LT_getU32(p, 4);
    psRecord->u32Session = LT_getU32(p, 8);
    psRecord->u32TriggerId = LT_getU32(p, 12);
    psRecord->u32TriggerOnTime = LT_getU32(p, 16);
    psRecord->u32TriggerOffTime = LT_getU32(p, 20);
    // The plate source is the single byte at 39 here, but a whole word at 24 in a passage.
    psRecord->u32PlateSource = p[39];
    LT_copyText(psRecord->aszPlate, sizeof(psRecord->aszPlate), p + 40, 16);
    psRecord->u32Reliability = LT_getU32(p, 56);
    if (bExtension)
        fillExtension(psRecord, p + u32End);
    psRecord->sImage.u32Time = psRecord->u32Time;
    psRecord->sImage.u32Option = psHandle->u32StreamOption;
    // bMemory becomes 0 on the first failed copy, and the && skips the context copy after such a
    // failure.
    int bMemory = copyJpeg(&psRecord->sImage.pu8Jpeg, &psRecord->sImage.u32JpegSize, p + u32ImageAt, u32First);
    if (bKgvc) {
        psRecord->sContextImage.u32Time = LT_getU32(p, 68);
        bMemory = bMemory && copyJpeg(&psRecord->sContextImage.pu8Jpeg, &psRecord->sContextImage.u32JpegSize,
                                      p + u32ImageAt + u32First, u32End - u32ImageAt - u32First);
    }
    if (!bMemory)
        LumatrekReleaseRecognition(&psRecord);
    return psRecord;
}

// A passage mark needs at least 28 bytes, seven words: time, the four box values, session and
// plate source; it carries no image and no plate text.
LumatrekRecognition *buildPassage(const LT_PacketEntry *psEntry, uint32_t u32Type, int *pbShort)
{
    const uint8_t *p = psEntry->pu8Data;
    *pbShort = psEntry->u32Size < 28;
    if (*pbShort)
        return nullptr;
    LumatrekRecognition *psRecord = static_cast<LumatrekRecognition *>(SA_Calloc(1, sizeof(LumatrekRecognition)));
    if (!psRecord)
        return nullptr;
    psRecord->u32LibraryAllocated = 1;
    psRecord->u32ResultType = u32Type;
    psRecord->u32Time = LT_getU32(p, 0);
    psRecord->u32SensorTime = psEntry->u32SensorTime;
    psRecord->i32BoxX = int32_t(LT_getU32(p, 4));
    psRecord->i32BoxY = int32_t(LT_getU32(p, 8));
    psRecord->i32BoxWidth = int32_t(LT_getU32(p, 12));
    psRecord->i32BoxHeight = int32_t(LT_getU32(p, 16));
    psRecord->u32Session = LT_getU32(p, 20);
    psRecord->u32PlateSource = LT_getU32(p, 24);
    return psRecord;
}

// A recognition or passage mark: 0 when memory ran out.
int dispatchRecognition(LumatrekHandle *psHandle, const RecognitionKind &sKind, const LT_PacketEntry *psEntry)
{
    // An empty payload is ignored before any lock and counts as done.
    if (psEntry->u32Size == 0)
        return 1;
    const LT_MutexId eMutex = sKind.bDangerousGoods ? LT_MUTEX_REMOTE_DGPR : LT_MUTEX_REMOTE_ANPR;
    // The kind's mutex is held across the build and the callback, so records of one kind reach
    // their callback one at a time.
    LT_lock(psHandle, eMutex);
    const LT_Slot sSlot = LT_openSlot(psHandle, sKind.bDangerousGoods ? &psHandle->psStream->sDangerousGoods
                                                                      : &psHandle->psStream->sRecognition);
    int bDone = 1;
    // Nothing is built when no callback is registered, so no memory is allocated for a kind nobody
    // listens to.
    if (sSlot.rCallback) {
        int bShort = 0;
        const int bPassage =
            sKind.u32ResultType == LUMATREK_RESULT_PASSAGE_BEGIN || sKind.u32ResultType == LUMATREK_RESULT_PASSAGE_END;
        LumatrekRecognition *psRecord = bPassage ? buildPassage(psEntry, sKind.u32ResultType, &bShort)
                                                 : buildRecognition(psHandle, psEntry, sKind.u32ResultType, &bShort);
        // The record is handed to the callback and not freed here.
        if (psRecord)
            reinterpret_cast<LumatrekRecognitionCallback>(sSlot.rCallback)(psHandle, psRecord, sSlot.pUser);
        else
            bDone = bShort;
    }
    LT_unlock(psHandle, eMutex);
    return bDone;
}

// ---- the other records ----

void dispatchSpeed(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry)
{
    const uint8_t *p = psEntry->pu8Data;
    // The speed packet needs 1036 bytes: words at 4, 8, 12 and 1032 and a byte at 1024 are read.
    if (psEntry->u32Size < 1036)
        return;
    LumatrekSpeed sSpeed = {LT_getU32(p, 8), p[1024], LT_getU32(p, 12), LT_getU32(p, 4),
                            LT_protocolAtLeast(psHandle, 4, 11) ? LT_getU32(p, 1032) : 0xFFFFu};
    // The record lives on the stack, so the callback's pointer is valid only during the call.
    LT_lock(psHandle, LT_MUTEX_SPEED_CALLBACK);
    const LT_Slot sSlot = LT_openSlot(psHandle, &psHandle->psStream->sSpeed);
    if (sSlot.rCallback)
        reinterpret_cast<LumatrekSpeedCallback>(sSlot.rCallback)(psHandle, &sSpeed, sSlot.pUser);
    LT_unlock(psHandle, LT_MUTEX_SPEED_CALLBACK);
}

void dispatchInputs(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry, int bChange)
{
    const uint8_t *p = psEntry->pu8Data;
    // Both input packets are exactly 8 bytes, all of which are cached in au8IoState.
    if (psEntry->u32Size != 8)
        return;
    // Only the GPIO packet, bChange 1, with a zero 16-bit word at 6 reaches the I/O callback,
    // given the signed 16-bit value at 4 and the word at 0; id 26232 only updates the cache.
    if (bChange && LT_getU16(p, 6) == 0) {
        LT_lock(psHandle, LT_MUTEX_IO);
        const LT_Slot sSlot = LT_openSlot(psHandle, &psHandle->psStream->sIo);
        if (sSlot.rCallback)
            reinterpret_cast<LumatrekIoCallback>(sSlot.rCallback)(psHandle, int16_t(LT_getU16(p, 4)), LT_getU32(p, 0),
                                                                  sSlot.pUser);
        LT_unlock(psHandle, LT_MUTEX_IO);
    }
    // The cache and its received bit are updated for every accepted packet, after the callback,
    // under the configuration mutex.
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    memcpy(psHandle->au8IoState, p, 8);
    psHandle->au32Received[0] |= LT_RECEIVED_INPUTS;
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
}

// Marks the end of configuration in the second flag word and sends a LUMATREK_CONFIG_END record
// with no block to the plain callback; the Ex callback does not receive it.
void dispatchEnd(LumatrekHandle *psHandle)
{
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    psHandle->au32Received[1] |= LT_RECEIVED_END_OF_CONFIG;
    LumatrekConfigRecord sRecord;
    memset(&sRecord, 0, sizeof(sRecord));
    sRecord.u32Type = LUMATREK_CONFIG_END;
    callConfig(psHandle, 0, &sRecord);
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
}

// ---- camera, variable blocks, words of the second flag word ----

void setCameraHeld(LumatrekHandle *psHandle, int bSetBit)
{
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    // Word packets pass 0: their values are stored, but the block is delivered only once a full
    // camera packet has set the bit, so updates before the first full block are not reported.
    if (bSetBit)
        psHandle->au32Received[0] |= LT_RECEIVED_CAMERA;
    if (psHandle->au32Received[0] & LT_RECEIVED_CAMERA)
        deliverCached(psHandle, findBlock(0, 6));
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
}

// The camera block is the packet's first 48 bytes; the values the command connection reads one by
// one follow it (synchro mode, flip, AE response speed, board flag, board identifier), the last
// three words are kept by the sensor.
void dispatchCamera(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry)
{
    const uint8_t *p = psEntry->pu8Data;
    // The five extra words follow the camera block at LT_WIRE_CAMERA; dispatchOther only calls
    // this for 80-byte packets.
    const LT_CameraExtra sExtra = {LT_getU32(p, LT_WIRE_CAMERA), LT_getU32(p, LT_WIRE_CAMERA + 4),
                                   LT_getU32(p, LT_WIRE_CAMERA + 8), LT_getU32(p, LT_WIRE_CAMERA + 12),
                                   LT_getU32(p, LT_WIRE_CAMERA + 16)};
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    ConvertCameraConfig(psHandle, &psHandle->sCamera, p, LT_WIRE_CAMERA, &sExtra);
    // The camera mutex is released before the configuration mutex is taken, keeping the order used
    // in deliverCached.
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    // With focus cached, the word at 4 replaces one of the two focus words, index 0 when the word
    // at 36 is nonzero and 1 otherwise; without the focus bit au32Focus is left untouched.
    if (psHandle->au32Received[0] & LT_RECEIVED_FOCUS)
        psHandle->psStream->au32Focus[LT_getU32(p, 36) != 0 ? 0 : 1] = LT_getU32(p, 4);
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
    setCameraHeld(psHandle, 1);
}

// Partial camera updates: 43704, 32 bytes, sets the two LED powers from 12 and 28 and the LED card
// from 0; 43718 sets the iris; the else branch is 43719, the gain, both of 4 bytes.
void dispatchCameraWord(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry)
{
    const uint8_t *p = psEntry->pu8Data;
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    if (psEntry->u32PacketId == 43704) {
        psHandle->sCamera.u32LedPower1 = LT_getU32(p, 12);
        psHandle->sCamera.u32LedPower2 = LT_getU32(p, 28);
        psHandle->u32LedCard = LT_getU32(p, 0);
    } else if (psEntry->u32PacketId == 43718) {
        psHandle->sCamera.u32Iris = LT_getU32(p, 0);
    } else {
        psHandle->sCamera.u32Gain = LT_getU32(p, 0);
    }
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    setCameraHeld(psHandle, 0);
}

void dispatchVariable(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry, int *pbDone)
{
    // The slot number is the 16-bit value at 0 and the data starts at byte 4; an out-of-range slot
    // is dropped without an error.
    const uint32_t u32Slot = LT_getU16(psEntry->pu8Data, 0);
    if (u32Slot >= LT_DATA_SLOTS)
        return;
    // dispatchOther requires at least 5 bytes, so the copy holds at least one byte; a 10-byte
    // packet stores 6.
    const uint32_t u32Size = psEntry->u32Size - 4;
    // Allocated before the lock so the mutex is not held during allocation; on failure the slot
    // keeps its old block and the caller reports lost memory.
    uint8_t *pu8Copy = static_cast<uint8_t *>(SA_Malloc(u32Size));
    if (!pu8Copy) {
        *pbDone = 0;
        return;
    }
    memcpy(pu8Copy, psEntry->pu8Data + 4, u32Size);
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    LT_DataBlock &sBlock = psHandle->asData[u32Slot];
    // The old block is freed and replaced under the configuration mutex, so a reader holding it
    // sees either the old or the new block whole.
    SA_Free(&sBlock.pu8Data);
    sBlock.pu8Data = pu8Copy;
    sBlock.u32Size = u32Size;
    psHandle->au32Received[0] |= LT_RECEIVED_EXTERNAL;
    // Delivered as Ex type 18 with the slot number as its only word; the data itself is not in the
    // record.
    deliverWords(psHandle, 1, 18, &u32Slot, 1);
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
}

void dispatchSecondWord(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry)
{
    const uint8_t *p = psEntry->pu8Data;
    LT_Stream *psStream = psHandle->psStream;
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    // Ids 21869, RELG and ENDG; each value is cached in the stream, flagged in au32Received[1] and
    // sent as an Ex words record of type 22, 23 or 24.
    if (psEntry->u32PacketId == 21869) {
        memcpy(psStream->au8RebootBlock, p, sizeof(psStream->au8RebootBlock));
        psHandle->au32Received[1] |= LT_RECEIVED_REBOOTS;
        // The 260-byte block is read back as 65 words.
        deliverWords(psHandle, 1, 22, reinterpret_cast<const uint32_t *>(psStream->au8RebootBlock), 65);
    } else if (psEntry->u32PacketId == LT_FOURCC('R', 'E', 'L', 'G')) {
        psStream->u32Reliability = LT_getU32(p, 0);
        psHandle->au32Received[1] |= LT_RECEIVED_RELIABILITY;
        deliverWords(psHandle, 1, 23, &psStream->u32Reliability, 1);
    } else {
        // The else branch is ENDG, the only remaining id that dispatchOther sends here.
        psStream->u32PlateEnd = LT_getU32(p, 0);
        psHandle->au32Received[1] |= LT_RECEIVED_PLATE_END;
        deliverWords(psHandle, 1, 24, &psStream->u32PlateEnd, 1);
    }
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
}

void dispatchUnicast(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry, int *pbDone)
{
    LumatrekErrorInfo sError;
    LT_initError(&sError, LT_text(LT_TEXT_THREAD_RECEIVE), 1);
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    // The entry count is the size divided by LT_WIRE_UNICAST_ENTRY, exact because dispatchOther
    // checked the remainder; three entries make a packet of three times the entry size.
    if (LumatrekUpdateUnicastDiscoverAddresses(psHandle, psEntry->pu8Data, psEntry->u32Size / LT_WIRE_UNICAST_ENTRY,
                                               psEntry->u32Size, &sError)) {
        // Only a successful update sets the bit and delivers block type 10; a failed one clears
        // *pbDone, which LT_dispatchEntry turns into the no-memory report.
        psHandle->au32Received[0] |= LT_RECEIVED_UNICAST;
        deliverCached(psHandle, findBlock(0, 10));
    } else {
        *pbDone = 0;
    }
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
}

// The payload is a zero-terminated name followed by raw data: 10 bytes holding a 3-character name,
// its zero and 6 data bytes log the name and 6 hex bytes. Without a zero the whole payload is the
// name and no data is logged.
void dispatchFirmwareDump(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry)
{
    const uint8_t *p = psEntry->pu8Data;
    const uint32_t u32Size = psEntry->u32Size;
    uint32_t u32Name = 0;
    while (u32Name < u32Size && p[u32Name] != 0)
        u32Name++;
    char aszName[256];
    LT_copyText(aszName, sizeof(aszName), p, u32Name);
    const uint32_t u32Data = u32Name < u32Size ? u32Size - u32Name - 1 : 0;
    LT_log(psHandle, LT_text(LT_TEXT_THREAD_RECEIVE), "FIRMWARE dump: <%s> len %u\n", aszName, u32Data);
    if (u32Data)
        LT_logHex(psHandle, LT_text(LT_TEXT_THREAD_RECEIVE), p + u32Name + 1, u32Data);
}

// Packets of a fixed size outside the table of blocks; 1 when the id was one of them.
int dispatchOther(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry, int *pbDone)
{
    const uint32_t u32Id = psEntry->u32PacketId;
    const uint32_t u32Size = psEntry->u32Size;
    // Each id here is consumed even when its size check fails, since the function returns 1 for
    // all of them; only unknown ids return 0.
    if (u32Id == 43735) {
        if (u32Size == 80)
            dispatchCamera(psHandle, psEntry);
    } else if (u32Id == 43704 || u32Id == 43718 || u32Id == 43719) {
        if (u32Size == (u32Id == 43704 ? 32u : 4u))
            dispatchCameraWord(psHandle, psEntry);
    } else if (u32Id == 21864) {
        if (u32Size >= 5)
            dispatchVariable(psHandle, psEntry, pbDone);
    } else if (u32Id == 21869 || u32Id == LT_FOURCC('R', 'E', 'L', 'G') || u32Id == LT_FOURCC('E', 'N', 'D', 'G')) {
        if (u32Size == (u32Id == 21869 ? 260u : 4u))
            dispatchSecondWord(psHandle, psEntry);
    } else if (u32Id == 26216) {
        if (u32Size % LT_WIRE_UNICAST_ENTRY == 0)
            dispatchUnicast(psHandle, psEntry, pbDone);
    } else if (u32Id == 32) {
        // Id 32 is taken at any size.
        dispatchFirmwareDump(psHandle, psEntry);
    } else {
        return 0;
    }
    return 1;
}

void reportNoMemory(LumatrekHandle *psHandle)
{
    // The packet is lost; the stream goes on.
    ReportError(psHandle, LT_text(LT_TEXT_THREAD_RECEIVE), 1, LUMATREK_ERROR_NO_MEMORY, LT_text(LT_TEXT_NO_MEMORY), 0);
}

} // namespace

extern "C" {

// Replays cached blocks under the configuration mutex, in kBlocks order, for rows of the given bEx
// whose bit is set in au32Received[0]; blocks never received are skipped.
void LT_replayConfig(LumatrekHandle *psHandle, int bEx)
{
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    for (size_t i = 0; i < kReplayed; i++) {
        if (kBlocks[i].bEx == bEx && (psHandle->au32Received[0] & kBlocks[i].u32Bit))
            deliverCached(psHandle, &kBlocks[i]);
    }
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
}

// Order matters: the configuration table first, then events, other fixed packets, recognitions and
// the single-id cases; an id matched earlier never reaches later checks. Unknown ids are ignored
// and the result is always 1.
int LT_dispatchEntry(LumatrekHandle *psHandle, LT_PacketEntry *psEntry)
{
    const uint32_t u32Id = psEntry->u32PacketId;
    const uint32_t u32Size = psEntry->u32Size;
    // A matching id ends the search whether or not the size matches.
    for (const ConfigPacket &sPacket : kConfigPackets) {
        if (sPacket.u32Id == u32Id) {
            if (sPacket.u32Size == u32Size)
                dispatchConfig(psHandle, sPacket, psEntry);
            return 1;
        }
    }
    const Payload sPayload = {psEntry->pu8Data, u32Size};
    int bDone = 1;
    // dispatchEvent and dispatchOther both return nonzero once the id is theirs, handled or
    // dropped, and may clear bDone on lost memory.
    if (dispatchEvent(psHandle, u32Id, sPayload, &bDone) || dispatchOther(psHandle, psEntry, &bDone)) {
        // handled
    } else if (const RecognitionKind *psKind = findRecognition(u32Id)) {
        bDone = dispatchRecognition(psHandle, *psKind, psEntry);
    } else if (u32Id == kTextPacket) {
        dispatchText(psHandle, psEntry);
    } else if (u32Id == kDescriptionPacket && u32Size == LT_WIRE_DESCRIPTION) {
        dispatchDescription(psHandle, psEntry);
    } else if (u32Id == kStatusPacket && u32Size == 4) {
        applyStatus(psHandle, LT_getU32(psEntry->pu8Data, 0), 1);
    } else if (u32Id == kEndOfConfig) {
        dispatchEnd(psHandle);
    } else if (u32Id == LT_FOURCC('K', 'G', 'V', 'X')) {
        dispatchSpeed(psHandle, psEntry);
    } else if (u32Id == LT_FOURCC('G', 'P', 'I', 'O') || u32Id == 26232) {
        dispatchInputs(psHandle, psEntry, u32Id != 26232);
    }
    // Lost memory is reported once here for whichever branch failed; the packet is dropped and the
    // stream goes on.
    if (!bDone)
        reportNoMemory(psHandle);
    return 1;
}

// Runs until LT_isRunning turns false: waits up to the read slice for a queued entry, dispatches
// it, then gives the entry back to the pool, which is why dispatch copies whatever it keeps.
void ReceiveThread(LumatrekHandle *psHandle)
{
    LT_Stream *psStream = psHandle->psStream;
    while (LT_isRunning(psHandle)) {
        LT_PacketEntry *psEntry =
            static_cast<LT_PacketEntry *>(SA_ReadQueue(psStream->psNetQueue, LT_timing()->u32ReadSliceMs));
        // A timeout returns null and loops back to the running check, so a stop is noticed within
        // about one read slice while the queue is idle.
        if (!psEntry)
            continue;
        LT_dispatchEntry(psHandle, psEntry);
        SA_WritePool(psStream->psPool, psEntry);
    }
}

} // extern "C"
