/* The stream connection: the network thread that connects and reads packets, the reception
 * of one packet with its sensor times made local, and the stream-command thread. */
#include "Lumatrek_Internal.h"
#include "Lumatrek_Channel.h"
#include "Lumatrek_Clock.h"
#include "Lumatrek_Stream.h"

#include <stdio.h>
#include <string.h>

namespace {

// Size of the scratch buffer PurgeNetSocket reads a discarded payload into.
const uint32_t kDiscardChunk = 4096;
// Packet codes ReceivePacket handles apart: a firmware text that is only logged, and the packet
// after which the stream is subscribed.
const uint32_t kFirmwareTrace = 6;
const uint32_t kVersionPacket = 274;
const uint32_t kRecd = LT_FOURCC('R', 'E', 'C', 'D');
const uint32_t kJpeg = LT_FOURCC('J', 'P', 'E', 'G');
const uint32_t kMpeg = LT_FOURCC('M', 'P', 'E', 'G');
const uint32_t kGexi = LT_FOURCC('G', 'E', 'X', 'I');
const uint32_t kKgvx = LT_FOURCC('K', 'G', 'V', 'X');
const uint32_t kKgvc = LT_FOURCC('K', 'G', 'V', 'C');
// Byte offset of the entry count in a KGVX payload; its times start at byte kKgvxFirstWord, and
// word kKgvcContextTimeWord of a KGVC holds a second time.
const uint32_t kKgvxCountOffset = 1012;
const uint32_t kKgvxFirstWord = 12;
const uint32_t kKgvcContextTimeWord = 17;

// How LT_rewriteTimes maps a packet's sensor times: word 0 to local time, word 0 to monotonic
// time, or the recognition layout.
enum TimeRule { kNone, kWordZeroLocal, kRecognition, kWordZeroMonotonic };

struct TimeRuleEntry {
    uint32_t u32Id;
    TimeRule eRule;
};

// Searched linearly by timeRule; any code not listed gets kNone and its payload keeps sensor
// times.
const TimeRuleEntry kTimeRules[] = {
    {LT_FOURCC('G', 'E', 'T', 'I'), kWordZeroLocal},
    {kGexi, kWordZeroLocal},
    {LT_FOURCC('G', 'P', 'I', 'O'), kWordZeroLocal},
    {13109, kWordZeroLocal},
    {8739, kRecognition},
    {8743, kRecognition},
    {8746, kRecognition},
    {LT_FOURCC('N', 'O', 'L', 'G'), kRecognition},
    {LT_FOURCC('K', 'G', 'V', 'L'), kRecognition},
    {LT_FOURCC('D', 'P', 'L', 'G'), kRecognition},
    {LT_FOURCC('D', 'P', 'N', 'L'), kRecognition},
    {LT_FOURCC('E', 'N', 'D', 'D'), kWordZeroMonotonic},
    {LT_FOURCC('N', 'E', 'W', 'D'), kWordZeroMonotonic},
    {LT_FOURCC('K', 'G', 'V', 'M'), kWordZeroMonotonic},
    {LT_FOURCC('E', 'N', 'D', 'P'), kWordZeroMonotonic},
    {LT_FOURCC('N', 'E', 'W', 'P'), kWordZeroMonotonic},
};

TimeRule timeRule(uint32_t u32Id)
{
    for (const TimeRuleEntry &sEntry : kTimeRules) {
        if (sEntry.u32Id == u32Id)
            return sEntry.eRule;
    }
    return kNone;
}

// Words the payload holds entirely; a short payload keeps its missing words missing.
int hasWord(const LT_PacketEntry *psEntry, uint32_t u32Word)
{
    // The size check comes first because for a size under 4 the expression size / 4 - 1 would
    // wrap. A 10-byte payload holds words 0 and 1 only; its last 2 bytes form no word.
    return psEntry->u32Size >= 4 && u32Word <= psEntry->u32Size / 4 - 1;
}

void mapWord(LumatrekHandle *psHandle, LT_PacketEntry *psEntry, uint32_t u32Word, int bMonotonic)
{
    if (!hasWord(psEntry, u32Word))
        return;
    // The word is replaced in place, so after mapping, the payload holds local time where the
    // sensor time was.
    const uint32_t u32Sensor = LT_getU32(psEntry->pu8Data, u32Word * 4);
    LT_putU32(psEntry->pu8Data, u32Word * 4,
              bMonotonic ? SensorTimeToLocalMonotonic(psHandle, u32Sensor) : SensorTimeToLocal(psHandle, u32Sensor));
}

void rewriteRecognition(LumatrekHandle *psHandle, LT_PacketEntry *psEntry)
{
    mapWord(psHandle, psEntry, 0, 1);
    // A payload shorter than 24 bytes has no word 5, so only word 4 is mapped, if present.
    if (!hasWord(psEntry, 5)) {
        mapWord(psHandle, psEntry, 4, 0);
        return;
    }
    // Words 4 and 5 are read before word 4 is rewritten, so the comparison below uses the two
    // sensor values.
    const uint32_t u32On = LT_getU32(psEntry->pu8Data, 16);
    const uint32_t u32Off = LT_getU32(psEntry->pu8Data, 20);
    mapWord(psHandle, psEntry, 4, 0);
    // Word 5 is kept only when it comes after word 4: with 1000 and 1500 it is mapped, with 1000
    // and 900 it becomes 0.
    LT_putU32(psEntry->pu8Data, 20, u32Off > u32On ? SensorTimeToLocal(psHandle, u32Off) : 0);
}

void rewriteSpeed(LumatrekHandle *psHandle, LT_PacketEntry *psEntry)
{
    // Without a count word at byte 1012 the payload is left as it is.
    if (psEntry->u32Size < kKgvxCountOffset + 4)
        return;
    uint32_t u32Count = LT_getU32(psEntry->pu8Data, kKgvxCountOffset);
    // (1012 - 12) / 4 = 250 words fit before the count; a count of 300 is cut to 250, so the
    // mapping never reaches the count word.
    const uint32_t u32Room = (kKgvxCountOffset - kKgvxFirstWord) / 4;
    if (u32Count > u32Room)
        u32Count = u32Room;
    for (uint32_t i = 0; i < u32Count; i++)
        mapWord(psHandle, psEntry, kKgvxFirstWord / 4 + i, 1);
}

LT_Stream *streamOf(LumatrekHandle *psHandle)
{
    return psHandle->psStream;
}

void putBack(LumatrekHandle *psHandle, LT_PacketEntry *psEntry)
{
    // Returns the entry to the free pool for a later packet.
    SA_WritePool(streamOf(psHandle)->psPool, psEntry);
}

// A packet too large to hold: reported, and what follows of it shown in the log.
int refuseTooBig(LumatrekHandle *psHandle, LT_Link *psLink, LT_PacketEntry *psEntry, uint32_t u32Size, uint32_t u32Id)
{
    putBack(psHandle, psEntry);
    const char *pcszFunction = LT_text(LT_TEXT_FN_RECEIVE_PACKET);
    LT_log(psHandle, pcszFunction, "WARNING big net allocation uSizeToAllocate=%u (MAX %u, packetID %x)\n", u32Size,
           LT_MAX_PACKET, u32Id);
    ReportError(psHandle, LT_text(LT_TEXT_THREAD_NET), 1, -300, LT_text(LT_TEXT_PACKET_TOO_BIG), 0);
    // Reads at most LT_REFUSED_DUMP bytes, one at a time, stopping at the first failed read. The
    // rest of the payload stays unread, and the 0 returned makes readLoop end the connection.
    uint8_t au8Dump[LT_REFUSED_DUMP];
    uint32_t u32Got = 0;
    while (u32Got < LT_REFUSED_DUMP && u32Got < u32Size &&
           LT_linkRead(psLink, au8Dump + u32Got, 1, LT_timing()->u32TransferTimeoutMs) == SA_OK)
        u32Got++;
    if (u32Got > 0) {
        LT_log(psHandle, pcszFunction, "dump data size %u\n", u32Got);
        LT_logHex(psHandle, pcszFunction, au8Dump, u32Got);
    }
    return 0;
}

// The bytes a RECD packet holds, from its sub-header; 0 when it disagrees with the main header.
int readRecordHeader(LT_Link *psLink, const LumatrekMessageHeader *psHeader, uint32_t *pu32Gap, uint32_t *pu32Data)
{
    const uint32_t u32Timeout = LT_timing()->u32TransferTimeoutMs;
    uint8_t au8Sub[8];
    // An 8-byte sub-header: a length word, then a type word.
    if (psHeader->u32Length < sizeof(au8Sub) || LT_linkRead(psLink, au8Sub, sizeof(au8Sub), u32Timeout) != SA_OK)
        return 0;
    const uint32_t u32SubLength = LT_getU32(au8Sub, 0);
    const uint32_t u32SubType = LT_getU32(au8Sub, 4);
    uint32_t u32Rest = psHeader->u32Length - sizeof(au8Sub);
    *pu32Gap = 0;
    // Types 300 and 302 carry a block after the sub-header. Their data size comes from the block
    // word at byte 12, and type 300 also reserves LT_RECD_GAP leading bytes, which readBody fills
    // with zeros.
    if (u32SubType == 300 || u32SubType == 302) {
        uint8_t au8Block[LT_RECD_BLOCK];
        if (u32Rest < sizeof(au8Block) || LT_linkRead(psLink, au8Block, sizeof(au8Block), u32Timeout) != SA_OK)
            return 0;
        // A block whose word at byte 8 has its low three bits equal to 3 is refused.
        if ((LT_getU32(au8Block, 8) & 7u) == 3u)
            return 0;
        *pu32Data = LT_getU32(au8Block, 12);
        *pu32Gap = u32SubType == 300 ? LT_RECD_GAP : 0;
        u32Rest -= sizeof(au8Block);
    } else {
        *pu32Data = u32SubLength;
    }
    // The data size must equal exactly what the main header leaves. A main length of 108 with an
    // ordinary sub-header announcing 100 leaves 100, and passes.
    return *pu32Data == u32Rest;
}

int readBody(LumatrekHandle *psHandle, LT_Link *psLink, LT_PacketEntry *psEntry, uint32_t u32Gap, uint32_t u32Data)
{
    const uint32_t u32Need = u32Gap + u32Data;
    // The entry's buffer only grows; a smaller packet reuses the larger buffer.
    if (psEntry->u32Capacity < u32Need) {
        SA_Free(&psEntry->pu8Data);
        // Capacity is zeroed before the new allocation, so a failed allocation leaves an empty
        // entry rather than a stale capacity.
        psEntry->u32Capacity = 0;
        psEntry->pu8Data = static_cast<uint8_t *>(SA_Malloc(u32Need));
        if (!psEntry->pu8Data) {
            // Reported without stopping the handle: the next connection may fare better.
            ReportError(psHandle, LT_text(LT_TEXT_THREAD_NET), 1, LUMATREK_ERROR_NO_MEMORY, LT_text(LT_TEXT_NO_MEMORY),
                        0);
            return 0;
        }
        psEntry->u32Capacity = u32Need;
    }
    if (u32Gap)
        memset(psEntry->pu8Data, 0, u32Gap);
    return LT_linkRead(psLink, psEntry->pu8Data + u32Gap, u32Data, LT_timing()->u32TransferTimeoutMs) == SA_OK;
}

void deliverFrame(LumatrekHandle *psHandle, LT_PacketEntry *psEntry)
{
    // Frames shorter than their 12-byte header are not delivered, though ReceivePacket still
    // queues them.
    if (psEntry->u32Size < 12)
        return;
    // Word 0 becomes local time before the callback sees it.
    mapWord(psHandle, psEntry, 0, 0);
    const uint8_t *pu8Data = psEntry->pu8Data;
    LT_lock(psHandle, LT_MUTEX_MPEG);
    const LT_Slot sSlot = LT_openSlot(psHandle, &streamOf(psHandle)->sXpeg);
    // The callback runs under the MPEG mutex and gets the bytes after the 12-byte header: a
    // 1012-byte frame passes 1000 bytes.
    if (sSlot.rCallback)
        reinterpret_cast<LumatrekXpegCallback>(sSlot.rCallback)(
            psHandle, LT_getU32(pu8Data, 0), psEntry->u32Connection, LT_getU32(pu8Data, 4), psEntry->u32PacketId,
            LT_getU32(pu8Data, 8), psEntry->u32Size - 12, pu8Data + 12, sSlot.pUser);
    LT_unlock(psHandle, LT_MUTEX_MPEG);
}

void logTrace(LumatrekHandle *psHandle, const LT_PacketEntry *psEntry)
{
    char aszText[1024];
    LT_copyText(aszText, sizeof(aszText), psEntry->pu8Data, psEntry->u32Size);
    LT_log(psHandle, LT_text(LT_TEXT_FN_RECEIVE_PACKET), "FIRMWARE trace: <%s>\n", aszText);
}

// The sensor starts streaming with the mask once it has said its version.
int subscribe(LumatrekHandle *psHandle, LT_Link *psLink)
{
    // When the handle is stopped nothing is sent, and success is returned so the version packet is
    // still queued.
    if (!LT_isRunning(psHandle))
        return 1;
    uint8_t au8Mask[4];
    LT_putU32(au8Mask, 0, psHandle->u32StreamMask);
    // The mask is sent only after the start request succeeded.
    return SendStreamSocketRequest(psHandle, psLink, LT_STREAM_START, 0, nullptr) &&
           SendStreamSocketRequest(psHandle, psLink, LT_STREAM_SET_MASK, sizeof(au8Mask), au8Mask);
}

} // namespace

extern "C" {

void LT_logHex(LumatrekHandle *psHandle, const char *pcszFunction, const uint8_t *pu8Data, uint32_t u32Size)
{
    // Sixteen bytes of "xx " take 48 characters, plus room for the terminator.
    char aszLine[16 * 3 + 2];
    for (uint32_t u32Start = 0; u32Start < u32Size; u32Start += 16) {
        size_t szUsed = 0;
        for (uint32_t i = u32Start; i < u32Size && i < u32Start + 16; i++)
            szUsed += snprintf(aszLine + szUsed, sizeof(aszLine) - szUsed, "%02x ", pu8Data[i]);
        LT_log(psHandle, pcszFunction, "%s\n", aszLine);
    }
}

void LT_rewriteTimes(LumatrekHandle *psHandle, LT_PacketEntry *psEntry)
{
    // KGVX payloads carry a list of times; word 0 and u32SensorTime are left as they are.
    if (psEntry->u32PacketId == kKgvx) {
        rewriteSpeed(psHandle, psEntry);
        return;
    }
    // KGVC is not in the table and is always treated as monotonic word 0.
    const TimeRule eRule = psEntry->u32PacketId == kKgvc ? kWordZeroMonotonic : timeRule(psEntry->u32PacketId);
    if (eRule == kNone || !hasWord(psEntry, 0))
        return;
    // The raw sensor time is kept in the entry before word 0 is overwritten.
    psEntry->u32SensorTime = LT_getU32(psEntry->pu8Data, 0);
    if (eRule == kRecognition)
        rewriteRecognition(psHandle, psEntry);
    else
        mapWord(psHandle, psEntry, 0, eRule == kWordZeroMonotonic);
    // KGVC also carries a second time, at word 17.
    if (psEntry->u32PacketId == kKgvc)
        mapWord(psHandle, psEntry, kKgvcContextTimeWord, 1);
}

// Reads and drops a packet's payload, so the next read starts at a header.
int PurgeNetSocket(LumatrekHandle *psHandle, LT_Link *psLink, const LumatrekMessageHeader *psHeader)
{
    uint32_t u32Left = psHeader->u32Length;
    if (u32Left == 0)
        return 1;
    uint8_t *pu8Scratch = static_cast<uint8_t *>(SA_Malloc(kDiscardChunk));
    if (!pu8Scratch) {
        ReportError(psHandle, LT_text(LT_TEXT_THREAD_NET), 1, LUMATREK_ERROR_NO_MEMORY, LT_text(LT_TEXT_NO_MEMORY), 0);
        return 0;
    }
    int bDone = 1;
    while (u32Left > 0 && bDone) {
        // The payload is read in chunks of 4096 bytes: 10000 bytes take 4096, 4096 and 1808.
        const uint32_t u32Piece = u32Left < kDiscardChunk ? u32Left : kDiscardChunk;
        // The first failed read ends the loop, and 0 is returned.
        bDone = LT_linkRead(psLink, pu8Scratch, u32Piece, LT_timing()->u32TransferTimeoutMs) == SA_OK;
        u32Left -= u32Piece;
    }
    SA_Free(&pu8Scratch);
    return bDone;
}

int ReceivePacket(LumatrekHandle *psHandle, LT_Link *psLink, const LumatrekMessageHeader *psHeader)
{
    LT_Stream *psStream = streamOf(psHandle);
    LT_PacketEntry *psEntry = static_cast<LT_PacketEntry *>(SA_ReadPool(psStream->psPool));
    // With the pool empty, the payload is discarded so the stream stays in step; the purge's
    // result decides whether the connection goes on.
    if (!psEntry) {
        printf("PLUS DE PLACE\n");
        fflush(stdout);
        return PurgeNetSocket(psHandle, psLink, psHeader);
    }
    // Pool entries are reused, so every field that was set for an earlier packet is reset here.
    psEntry->u32Size = 0;
    psEntry->u32SensorTime = 0;
    psEntry->u32PacketId = psHeader->u32Code;
    // Tags the entry with the connection it came on; NetThread counts connections.
    psEntry->u32Connection = psStream->u32Connections;
    // Empty payloads need no read. Keep-alives go back to the pool, and any other code is queued
    // with size 0.
    if (psHeader->u32Length == 0) {
        if (psHeader->u32Code == LT_CODE_KEEP_ALIVE) {
            putBack(psHandle, psEntry);
            return 1;
        }
        SA_WriteQueue(psStream->psNetQueue, psEntry);
        return 1;
    }
    uint32_t u32Gap = 0;
    uint32_t u32Data = psHeader->u32Length;
    if (psHeader->u32Code == kRecd && !readRecordHeader(psLink, psHeader, &u32Gap, &u32Data)) {
        putBack(psHandle, psEntry);
        return 0;
    }
    // Compared against LT_MAX_PACKET minus the gap, rather than summing, so a huge announced size
    // cannot wrap u32Gap + u32Data.
    if (u32Data > LT_MAX_PACKET - u32Gap)
        return refuseTooBig(psHandle, psLink, psEntry, u32Data, psHeader->u32Code);
    if (!readBody(psHandle, psLink, psEntry, u32Gap, u32Data)) {
        putBack(psHandle, psEntry);
        return 0;
    }
    psEntry->u32Size = u32Gap + u32Data;
    const uint32_t u32Id = psHeader->u32Code;
    // A firmware trace is logged and still queued; a version packet triggers the subscription, and
    // a failed subscription ends the connection.
    if (u32Id == kFirmwareTrace) {
        logTrace(psHandle, psEntry);
    } else if (u32Id == kVersionPacket && !subscribe(psHandle, psLink)) {
        putBack(psHandle, psEntry);
        return 0;
    } else if (u32Id == kJpeg || u32Id == kMpeg) {
        // Frames go to the frame callback here and are queued afterwards as well.
        deliverFrame(psHandle, psEntry);
    } else {
        LT_rewriteTimes(psHandle, psEntry);
    }
    // When the queue refuses the entry, it goes back to the pool and the packet is dropped, but
    // the connection goes on.
    if (SA_WriteQueue(psStream->psNetQueue, psEntry) != SA_OK)
        putBack(psHandle, psEntry);
    return 1;
}

int SendStreamSocketRequest(LumatrekHandle *, LT_Link *psLink, uint32_t u32Code, uint32_t u32Length,
                            const void *pPayload)
{
    // A non-zero length needs a payload.
    if (u32Length != 0 && !pPayload)
        return 0;
    return SendCommandNoReply(psLink, u32Code, pPayload, u32Length, LT_timing()->u32TransferTimeoutMs);
}

} // extern "C"
