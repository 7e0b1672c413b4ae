/* The exchanges of the command connection: a command's header and payload out, its reply in,
 * the reply code into a status; over a socket, or over a buffer standing for the sensor. */
#include "Lumatrek_Internal.h"
#include "Lumatrek_Channel.h"

#include <cstring>

namespace {

// Pairs a reply code as it appears on the wire with the status reported to callers.
struct ReplyCode {
    uint32_t u32Code;
    int32_t i32Status;
};

// Searched in order by DecodeReplyCode. The command's own code and LT_REPLY_REBOOTING are handled
// before this table is reached.
const ReplyCode kReplyCodes[] = {
    {LT_REPLY_ACK, LT_STATUS_ACK},
    {LT_REPLY_NACK, LT_STATUS_NACK},
    {LT_REPLY_BUSY, LT_STATUS_BUSY},
    {LT_REPLY_FULL, LT_STATUS_FULL},
    {LT_REPLY_NOT_SUPPORTED, LT_STATUS_NOTSUPPORTED},
    {LT_REPLY_RS232_LOCKED, LT_STATUS_RS232LOCKED},
    {LT_REPLY_TIMEOUT, LT_STATUS_TIMEOUT},
    {LT_REPLY_FLASH_CORRUPTED, LT_STATUS_FLASHCORRUPTED},
    {LT_REPLY_TOO_COLD, LT_STATUS_TOOCOLD},
};

// Sets the invalid-argument status and returns 1. The exchange functions pass this value straight
// back, having sent nothing.
int invalidArgument(int32_t *pi32Status)
{
    *pi32Status = LT_STATUS_INVALIDARGUMENT;
    return 1;
}

int invalidAnswer(int32_t *pi32Status)
{
    *pi32Status = LT_STATUS_INVALIDANSWER;
    return 0;
}

void noteHeard(LT_Link *psLink)
{
    // Stamps the current tick on the psHeardBy object when the link has one. Links without one are
    // left unchanged.
    if (psLink->psHeardBy)
        psLink->psHeardBy->u32HeardTick = SA_GetTickMs();
}

// Header and payload, in two writes.
int sendMessage(LT_Link *psLink, uint32_t u32Code, const void *pPayload, uint32_t u32Size, uint32_t u32TimeoutMs)
{
    // The header carries the payload size. With size 0 the second write is skipped, so a null
    // payload is accepted.
    LumatrekMessageHeader sHeader = {u32Size, u32Code};
    uint8_t au8Header[LT_HEADER_SIZE];
    LT_encodeHeader(&sHeader, au8Header);
    if (LT_linkWrite(psLink, au8Header, LT_HEADER_SIZE, u32TimeoutMs) != SA_OK)
        return 0;
    return u32Size == 0 || LT_linkWrite(psLink, pPayload, u32Size, u32TimeoutMs) == SA_OK;
}

// Sends, then reads the reply's header; 0 when either failed.
int sendAndHear(LT_Link *psLink, uint32_t u32Code, const void *pPayload, uint32_t u32Size, uint32_t u32TimeoutMs,
                LumatrekMessageHeader *psReply)
{
    // Short-circuit: when sending fails, no reply header is read.
    return sendMessage(psLink, u32Code, pPayload, u32Size, u32TimeoutMs) &&
           LT_readHeader(psLink, psReply, u32TimeoutMs);
}

// A reply that is not the command's data: it carries no bytes, or the framing is lost.
int decodeNonData(LumatrekHandle *psHandle, const LumatrekMessageHeader *psReply, uint32_t u32Code, int32_t *pi32Status)
{
    // A reply with a nonzero length is rejected without reading its payload, so those bytes stay
    // on the link.
    if (psReply->u32Length != 0)
        return invalidAnswer(pi32Status);
    return DecodeReplyCode(psHandle, psReply, u32Code, pi32Status);
}

} // namespace

extern "C" {

int32_t LT_linkRead(LT_Link *psLink, void *pBuffer, uint32_t u32Length, uint32_t u32TimeoutMs)
{
    // A zero-length read succeeds without touching the socket or the buffer.
    if (u32Length == 0)
        return SA_OK;
    if (psLink->psSocket) {
        const int32_t i32Read = SA_ReadSocketLength(psLink->psSocket, pBuffer, u32Length, u32TimeoutMs);
        if (i32Read == SA_OK)
            noteHeard(psLink);
        return i32Read;
    }
    // Buffer mode: when too few bytes remain, the position jumps to the end so every later read
    // also fails. Example: size 10, position 8, length 4 leaves 2 < 4, so the position becomes 10
    // and the read returns SA_ERROR.
    if (psLink->u32InputSize - psLink->u32InputPosition < u32Length) {
        psLink->u32InputPosition = psLink->u32InputSize;
        return SA_ERROR;
    }
    memcpy(pBuffer, psLink->pu8Input + psLink->u32InputPosition, u32Length);
    psLink->u32InputPosition += u32Length;
    return SA_OK;
}

int32_t LT_linkWrite(LT_Link *psLink, const void *pData, uint32_t u32Length, uint32_t u32TimeoutMs)
{
    // Without a socket the data is dropped and the write reports success, so buffer mode only
    // replays stored input.
    if (!psLink->psSocket)
        return SA_OK;
    // The answer's wait counts from here.
    noteHeard(psLink);
    return SA_WriteSocketLength(psLink->psSocket, pData, u32Length, u32TimeoutMs);
}

int LT_linkSkip(LT_Link *psLink, uint32_t u32Count, uint32_t u32TimeoutMs)
{
    uint8_t au8Piece[1024];
    while (u32Count > 0) {
        // Reads and discards in chunks of at most 1024 bytes, each chunk with its own timeout.
        // Example: 2500 is read as 1024, 1024 and 452. A count of 0 returns 1 without reading.
        const uint32_t u32Length = u32Count < sizeof(au8Piece) ? u32Count : uint32_t(sizeof(au8Piece));
        if (LT_linkRead(psLink, au8Piece, u32Length, u32TimeoutMs) != SA_OK)
            return 0;
        u32Count -= u32Length;
    }
    return 1;
}

int LT_readHeader(LT_Link *psLink, LumatrekMessageHeader *psHeader, uint32_t u32TimeoutMs)
{
    uint8_t au8Header[LT_HEADER_SIZE];
    if (LT_linkRead(psLink, au8Header, LT_HEADER_SIZE, u32TimeoutMs) != SA_OK)
        return 0;
    LT_decodeHeader(au8Header, psHeader);
    return 1;
}

// Returns 1 when the status can be used. The command's own code gives ACK. Rebooting gives ACK but
// returns 0 after asking for reconnection. A table hit gives its status, and busy or too-cold also
// update the connection state. Any other code gives invalid answer and returns 0.
int DecodeReplyCode(LumatrekHandle *psHandle, const LumatrekMessageHeader *psHeader, uint32_t u32Expected,
                    int32_t *pi32Status)
{
    const uint32_t u32Code = psHeader->u32Code;
    if (u32Code == u32Expected) {
        *pi32Status = LT_STATUS_ACK;
        return 1;
    }
    if (u32Code == LT_REPLY_REBOOTING) {
        *pi32Status = LT_STATUS_ACK;
        LT_requestReconnection(psHandle);
        return 0;
    }
    for (const ReplyCode &sReply : kReplyCodes) {
        if (sReply.u32Code != u32Code)
            continue;
        *pi32Status = sReply.i32Status;
        if (sReply.i32Status == LT_STATUS_BUSY) {
            SA_AtomicStore(&psHandle->bBusyByReply, 1);
            SetConnectionState(psHandle, LT_CONDITION_BUSY, LUMATREK_STATE_BUSY);
        } else if (sReply.i32Status == LT_STATUS_TOOCOLD) {
            SetConnectionState(psHandle, LT_CONDITION_TOO_COLD, LUMATREK_STATE_TOO_COLD);
        }
        return 1;
    }
    return invalidAnswer(pi32Status);
}

int ExchangeCommand(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const void *pPayload, uint32_t u32Size,
                    uint32_t u32TimeoutMs, int32_t *pi32Status)
{
    *pi32Status = LT_STATUS_DISCONNECTED;
    if (u32Size != 0 && !pPayload)
        return invalidArgument(pi32Status);
    LumatrekMessageHeader sReply;
    if (!sendAndHear(psLink, u32Code, pPayload, u32Size, u32TimeoutMs, &sReply))
        return 0;
    return decodeNonData(psHandle, &sReply, u32Code, pi32Status);
}

int ExchangeCommandRead(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const void *pPayload,
                        uint32_t u32Size, void *pReply, uint32_t u32ReplySize, uint32_t u32TimeoutMs,
                        int32_t *pi32Status)
{
    *pi32Status = LT_STATUS_DISCONNECTED;
    if ((u32Size != 0 && !pPayload) || !pReply || u32ReplySize == 0)
        return invalidArgument(pi32Status);
    LumatrekMessageHeader sReply;
    if (!sendAndHear(psLink, u32Code, pPayload, u32Size, u32TimeoutMs, &sReply))
        return 0;
    // The command's own code can never reach decodeNonData here, so ACK can only come from a
    // rebooting reply, which is then turned into invalid answer.
    if (sReply.u32Code != u32Code) {
        const int bUsable = decodeNonData(psHandle, &sReply, u32Code, pi32Status);
        // An acknowledgement carries none of the data asked for: the output would pass stale.
        if (*pi32Status == LT_STATUS_ACK)
            return invalidAnswer(pi32Status);
        return bUsable;
    }
    // The length must match exactly. Example: a reply of 12 bytes when 16 are expected gives
    // invalid answer, and the 12 bytes stay unread on the link.
    if (sReply.u32Length != u32ReplySize)
        return invalidAnswer(pi32Status);
    if (LT_linkRead(psLink, pReply, u32ReplySize, u32TimeoutMs) != SA_OK)
        return 0;
    *pi32Status = LT_STATUS_ACK;
    return 1;
}

int ExchangeCommandReadUpTo(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const void *pPayload,
                            uint32_t u32Size, void *pReply, uint32_t u32ReplySize, uint32_t u32TimeoutMs,
                            int32_t *pi32Status, uint32_t *pu32Received)
{
    *pi32Status = LT_STATUS_DISCONNECTED;
    *pu32Received = 0;
    if ((u32Size != 0 && !pPayload) || !pReply || u32ReplySize == 0)
        return invalidArgument(pi32Status);
    LumatrekMessageHeader sReply;
    if (!sendAndHear(psLink, u32Code, pPayload, u32Size, u32TimeoutMs, &sReply))
        return 0;
    if (sReply.u32Code != u32Code)
        return decodeNonData(psHandle, &sReply, u32Code, pi32Status);
    // Any length up to u32ReplySize is accepted. A larger reply sets invalid argument, returns 0
    // and leaves its payload unread. A zero-length reply reads nothing and reports 0 bytes
    // received with ACK.
    if (sReply.u32Length > u32ReplySize) {
        *pi32Status = LT_STATUS_INVALIDARGUMENT;
        return 0;
    }
    if (LT_linkRead(psLink, pReply, sReply.u32Length, u32TimeoutMs) != SA_OK)
        return 0;
    *pu32Received = sReply.u32Length;
    *pi32Status = LT_STATUS_ACK;
    return 1;
}

int ExchangeCommandReadPrefix(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const void *pPayload,
                              uint32_t u32Size, void *pPrefix, uint32_t u32Prefix, uint32_t u32TimeoutMs,
                              int32_t *pi32Status, uint32_t *pu32Left)
{
    *pi32Status = LT_STATUS_DISCONNECTED;
    *pu32Left = 0;
    if ((u32Size != 0 && !pPayload) || (u32Prefix != 0 && !pPrefix))
        return invalidArgument(pi32Status);
    LumatrekMessageHeader sReply;
    if (!sendAndHear(psLink, u32Code, pPayload, u32Size, u32TimeoutMs, &sReply))
        return 0;
    if (sReply.u32Code != u32Code)
        return decodeNonData(psHandle, &sReply, u32Code, pi32Status);
    // Only the first u32Prefix bytes are read. The rest stay on the link ahead of the next header
    // and must be read or passed over with LT_linkSkip before another exchange. Example: length
    // 100 with prefix 8 gives pu32Left 92.
    if (sReply.u32Length < u32Prefix) {
        *pi32Status = LT_STATUS_INVALIDARGUMENT;
        return 0;
    }
    if (LT_linkRead(psLink, pPrefix, u32Prefix, u32TimeoutMs) != SA_OK)
        return 0;
    *pu32Left = sReply.u32Length - u32Prefix;
    *pi32Status = LT_STATUS_ACK;
    return 1;
}

int ExchangeCommandTwoReplies(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const void *pPayload,
                              uint32_t u32Size, int32_t *pi32Status)
{
    *pi32Status = LT_STATUS_DISCONNECTED;
    if (u32Size != 0 && !pPayload)
        return invalidArgument(pi32Status);
    // Uses the transfer timeout from LT_timing rather than taking one from the caller, and it
    // applies to both replies.
    const uint32_t u32TimeoutMs = LT_timing()->u32TransferTimeoutMs;
    LumatrekMessageHeader sReply;
    if (!sendAndHear(psLink, u32Code, pPayload, u32Size, u32TimeoutMs, &sReply))
        return 0;
    if (sReply.u32Length != 0)
        return invalidAnswer(pi32Status);
    if (sReply.u32Code == u32Code) {
        *pi32Status = LT_STATUS_ACK;
        return 1;
    }
    // A refusal in place of the first acknowledgement ends the exchange: no second reply comes.
    if (!DecodeReplyCode(psHandle, &sReply, u32Code, pi32Status))
        return 0;
    // Only a plain ACK reply leads on to the second header. Busy, NACK and the other table
    // statuses return 1 with that status.
    if (*pi32Status != LT_STATUS_ACK)
        return 1;
    *pi32Status = LT_STATUS_DISCONNECTED;
    if (!LT_readHeader(psLink, &sReply, u32TimeoutMs))
        return 0;
    return decodeNonData(psHandle, &sReply, u32Code, pi32Status);
}

int ExchangeCommandVector(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const LT_Piece *psPieces,
                          uint32_t u32Count, uint32_t u32TimeoutMs, int32_t *pi32Status)
{
    *pi32Status = LT_STATUS_DISCONNECTED;
    // Summed in 64 bits so an oversized total is caught instead of wrapping. Example: two pieces
    // of 3,000,000,000 bytes total 6,000,000,000, which is above UINT32_MAX, so invalid argument
    // is returned before anything is sent.
    uint64_t u64Total = 0;
    for (uint32_t i = 0; i < u32Count; i++) {
        if (psPieces[i].u32Size != 0 && !psPieces[i].pData)
            return invalidArgument(pi32Status);
        u64Total += psPieces[i].u32Size;
    }
    if (u64Total > UINT32_MAX)
        return invalidArgument(pi32Status);
    LumatrekMessageHeader sHeader = {uint32_t(u64Total), u32Code};
    uint8_t au8Header[LT_HEADER_SIZE];
    LT_encodeHeader(&sHeader, au8Header);
    if (LT_linkWrite(psLink, au8Header, LT_HEADER_SIZE, u32TimeoutMs) != SA_OK)
        return 0;
    // Pieces are written in order after a single header carrying the total. Empty pieces are
    // skipped.
    for (uint32_t i = 0; i < u32Count; i++) {
        if (psPieces[i].u32Size != 0 &&
            LT_linkWrite(psLink, psPieces[i].pData, psPieces[i].u32Size, u32TimeoutMs) != SA_OK)
            return 0;
    }
    LumatrekMessageHeader sReply;
    if (!LT_readHeader(psLink, &sReply, u32TimeoutMs))
        return 0;
    return decodeNonData(psHandle, &sReply, u32Code, pi32Status);
}

int SendHeader(LT_Link *psLink, uint32_t u32Code, uint32_t u32TimeoutMs)
{
    // Sends a header with length 0 and reads no reply.
    return sendMessage(psLink, u32Code, nullptr, 0, u32TimeoutMs);
}

int SendCommandNoReply(LT_Link *psLink, uint32_t u32Code, const void *pPayload, uint32_t u32Size, uint32_t u32TimeoutMs)
{
    if (u32Size != 0 && !pPayload)
        return 1;
    // Sends the header and payload only. The reply, if any, is left on the link for the caller.
    return sendMessage(psLink, u32Code, pPayload, u32Size, u32TimeoutMs);
}

} // extern "C"
