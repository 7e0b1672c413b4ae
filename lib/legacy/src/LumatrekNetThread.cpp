/* The stream's two socket threads: the network thread (connect, keep alive, read packets,
 * reconnect) and the stream-command thread that writes the stream commands. */
#include "Lumatrek_Internal.h"
#include "Lumatrek_Channel.h"
#include "Lumatrek_CommandSet.h"
#include "Lumatrek_Clock.h"
#include "Lumatrek_Stream.h"

#include <string.h>

namespace {

// Value NetCancelCallback returns to abandon a socket operation.
const int32_t kAborted = -3;

LT_Stream *streamOf(LumatrekHandle *psHandle)
{
    return psHandle->psStream;
}

int32_t NetCancelCallback(SA_Socket, void *pHandle)
{
    LumatrekHandle *psHandle = static_cast<LumatrekHandle *>(pHandle);
    // Socket operations go on while the handle runs with an unchanged address. Otherwise bAborted
    // is set, so endConnection says goodbye before closing.
    if (LT_isRunning(psHandle) && !SA_AtomicLoad(&psHandle->bAddressChanged))
        return 0;
    SA_AtomicStore(&streamOf(psHandle)->bAborted, 1);
    return kAborted;
}

void beginConnection(LumatrekHandle *psHandle)
{
    // Counters and status are cleared under the configuration mutex before each connection
    // attempt.
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    psHandle->au32Received[0] = 0;
    psHandle->au32Received[1] = 0;
    streamOf(psHandle)->bStatusSeen = 0;
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
    SetConnectionState(psHandle, LT_SOCKET_STREAM, 0);
}

// The host and port to try now; 0 when there is nothing to try yet.
uint32_t streamTarget(LumatrekHandle *psHandle, char **ppszHost)
{
    LT_lock(psHandle, LT_MUTEX_PORT);
    // The override wins, then the stored port, then the default: with both 0, the default stream
    // port is used.
    uint32_t u32Port = psHandle->u32StreamPortOverride ? psHandle->u32StreamPortOverride : psHandle->u32StreamPort;
    if (u32Port == 0)
        u32Port = LT_DEFAULT_STREAM_PORT;
    psHandle->u32StreamPortInUse = u32Port;
    // The host is copied when there is none yet or the address changed, so ParseAddress can
    // replace the handle's host while this copy is in use.
    if (!*ppszHost || SA_AtomicLoad(&psHandle->bAddressChanged)) {
        SA_Free(ppszHost);
        *ppszHost = SU_Strdup(psHandle->pszHost ? psHandle->pszHost : "");
    }
    LT_unlock(psHandle, LT_MUTEX_PORT);
    if (!*ppszHost)
        return 0;
    // With a time socket, the stream waits until that socket is connected.
    if (psHandle->bHasTime) {
        LT_lock(psHandle, LT_MUTEX_STATE);
        const int bTimeUp = psHandle->sState.u32TimeSocket == LT_SOCKET_CONNECTED;
        LT_unlock(psHandle, LT_MUTEX_STATE);
        if (!bTimeUp)
            return 0;
    }
    // A port above 65535 also gives 0, so connectStream waits instead of connecting.
    return u32Port <= UINT16_MAX ? u32Port : 0;
}

SA_Socket connectStream(LumatrekHandle *psHandle, char **ppszHost)
{
    const LT_Timing *psTiming = LT_timing();
    while (LT_isRunning(psHandle)) {
        const uint32_t u32Port = streamTarget(psHandle, ppszHost);
        // A null host after streamTarget means its copy failed; this is reported, and NetThread
        // ends.
        if (!*ppszHost) {
            ReportError(psHandle, LT_text(LT_TEXT_THREAD_NET), 1, LUMATREK_ERROR_NO_MEMORY, LT_text(LT_TEXT_NO_MEMORY),
                        1);
            return nullptr;
        }
        if (u32Port == 0) {
            if (!LT_pause(psHandle, psTiming->u32ReconnectPauseMs))
                break;
            continue;
        }
        // Cleared before every attempt, so only an abort during this connection triggers the
        // goodbye.
        SA_AtomicStore(&streamOf(psHandle)->bAborted, 0);
        const uint32_t u32Receive = LT_STREAM_RECEIVE_BUFFER;
        SA_Socket psSocket = LT_connect(psHandle, *ppszHost, u32Port, &u32Receive);
        if (psSocket) {
            // The changed-address flag is cleared only after success; a failed attempt copies the
            // host again on its next try.
            SA_AtomicStore(&psHandle->bAddressChanged, 0);
            // The cancel callback lets blocking socket calls end when the handle stops or the
            // address changes.
            SA_SetCancelCallbackSocket(psSocket, &NetCancelCallback, psHandle);
            if (SA_SetLingerSocket(psSocket, 1, LT_STREAM_LINGER_S) != 0)
                ReportError(psHandle, LT_text(LT_TEXT_THREAD_NET), 1, -102, LT_text(LT_TEXT_LINGER), 0);
            return psSocket;
        }
        if (!LT_pause(psHandle, psTiming->u32ReconnectPauseMs))
            break;
    }
    return nullptr;
}

// A header kept across polls: 1 complete, 0 not yet, -1 the connection is lost.
int readHeader(LT_Stream *psStream, SA_Socket psSocket, LumatrekMessageHeader *psHeader)
{
    uint32_t u32Count = 0;
    const int iWait = SA_WaitForDataOnSocket(psSocket, &u32Count, LT_timing()->u32ReadSliceMs);
    // A result of 1 from the wait is treated as "not yet"; any other non-zero result, or no
    // readable bytes, counts as a lost connection.
    if (iWait == 1)
        return 0;
    if (iWait != 0 || u32Count == 0)
        return -1;
    // Reads only what is both needed and available. A partial header stays in the stream's buffer
    // across calls, and the next poll continues at u32HeaderFill.
    uint32_t u32Want = LT_HEADER_SIZE - psStream->u32HeaderFill;
    if (u32Want > u32Count)
        u32Want = u32Count;
    if (SA_ReadSocketLength(psSocket, psStream->au8Header + psStream->u32HeaderFill, u32Want,
                            LT_timing()->u32TransferTimeoutMs) != SA_OK)
        return -1;
    psStream->u32HeaderFill += u32Want;
    if (psStream->u32HeaderFill < LT_HEADER_SIZE)
        return 0;
    // The fill is reset before decoding, so the next call starts a new header.
    psStream->u32HeaderFill = 0;
    LT_decodeHeader(psStream->au8Header, psHeader);
    return 1;
}

int keepAlive(LumatrekHandle *psHandle, LT_Link *psLink)
{
    LT_Stream *psStream = streamOf(psHandle);
    const uint32_t u32Now = SA_GetTickMs();
    // The first call always sends; after that, at most one keep-alive goes out per
    // u32StreamKeepAliveMs. With 1000 ms, polls every 100 ms send one about every tenth poll.
    if (psStream->bKeepAliveSent &&
        SA_ElapsedTime(psStream->u32LastKeepAlive, u32Now) <= LT_timing()->u32StreamKeepAliveMs)
        return 1;
    psStream->bKeepAliveSent = 1;
    psStream->u32LastKeepAlive = u32Now;
    return SendStreamSocketRequest(psHandle, psLink, LT_CODE_KEEP_ALIVE, 0, nullptr);
}

// Reads packets until the connection ends; the stream socket mutex is held on entry and exit.
void readLoop(LumatrekHandle *psHandle, SA_Socket psSocket)
{
    LT_Stream *psStream = streamOf(psHandle);
    LT_Link sLink = {psSocket, nullptr, 0, 0, nullptr};
    int bGoing = 1;
    while (bGoing && LT_isRunning(psHandle)) {
        // The mutex is released only while waiting for data, so NetCmdThread can write stream
        // commands between polls.
        LT_unlock(psHandle, LT_MUTEX_STREAM_SOCKET);
        LumatrekMessageHeader sHeader;
        const int iHeader = readHeader(psStream, psSocket, &sHeader);
        LT_lock(psHandle, LT_MUTEX_STREAM_SOCKET);
        // Ends on a lost connection, or on a changed address while the handle still runs; a stop
        // ends the loop through its condition.
        if (iHeader < 0 || (NetCancelCallback(psSocket, psHandle) != 0 && LT_isRunning(psHandle)))
            break;
        // Only a complete header leads to a packet read. The keep-alive check runs on every pass,
        // even when no packet came.
        if (iHeader > 0)
            bGoing = ReceivePacket(psHandle, &sLink, &sHeader);
        if (bGoing)
            bGoing = keepAlive(psHandle, &sLink);
    }
}

// Says goodbye when the address changed under the connection, then closes it outside the lock.
void endConnection(LumatrekHandle *psHandle, SA_Socket psSocket)
{
    LT_Stream *psStream = streamOf(psHandle);
    if (SA_AtomicLoad(&psStream->bAborted)) {
        // The cancel callback is removed first, so the goodbye send is not cancelled by the same
        // condition that aborted the connection.
        SA_SetCancelCallbackSocket(psSocket, nullptr, nullptr);
        LT_Link sLink = {psSocket, nullptr, 0, 0, nullptr};
        SendStreamSocketRequest(psHandle, &sLink, LT_STREAM_GOODBYE, 0, nullptr);
        SA_AtomicStore(&psStream->bAborted, 0);
    }
    // The socket is detached under the mutex, so NetCmdThread no longer sees it. It is closed with
    // the mutex released and the mutex retaken, because the caller holds it on entry and exit.
    psStream->psSocket = nullptr;
    psStream->u32HeaderFill = 0;
    LT_unlock(psHandle, LT_MUTEX_STREAM_SOCKET);
    SA_CloseSocket(&psSocket);
    LT_lock(psHandle, LT_MUTEX_STREAM_SOCKET);
}

int holdPause(LumatrekHandle *psHandle, SA_Socket psSocket)
{
    // A paused handle (run state 0) tells each new connection so before reading. A failed send
    // skips the read loop.
    if (psHandle->u32RunState != 0)
        return 1;
    LT_Link sLink = {psSocket, nullptr, 0, 0, nullptr};
    uint8_t au8Value[4] = {0, 0, 0, 0};
    return SendStreamSocketRequest(psHandle, &sLink, LT_STREAM_RUN_STATE, sizeof(au8Value), au8Value);
}

int32_t runWord(const LumatrekCommandRequest *psRequest, uint32_t u32Index)
{
    // Word u32Index of the request payload, as a signed value.
    return int32_t(LT_getU32(static_cast<const uint8_t *>(psRequest->pPayload), u32Index * 4));
}

int fillRunState(LumatrekEvent *psEvent, const void *pContext)
{
    psEvent->uData.u32RunState = *static_cast<const uint32_t *>(pContext);
    return 1;
}

int32_t serveRunState(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Value)
{
    // Without a connection, the change is announced as an event and stored, so the next
    // connection's holdPause applies it.
    if (!psLink) {
        LT_deliverEvent(psHandle, LUMATREK_EVENT_RUN_STATE, &fillRunState, &u32Value);
        psHandle->u32RunState = u32Value;
        return LT_STATUS_ACK;
    }
    // An unchanged value is acknowledged without sending.
    if (u32Value == psHandle->u32RunState)
        return LT_STATUS_ACK;
    // Stored before the send, so the new value holds even when the send fails.
    psHandle->u32RunState = u32Value;
    uint8_t au8Value[4];
    LT_putU32(au8Value, 0, u32Value);
    return SendStreamSocketRequest(psHandle, psLink, LT_STREAM_RUN_STATE, 4, au8Value) ? LT_STATUS_ACK
                                                                                       : LT_STATUS_DISCONNECTED;
}

int32_t serveImage(LumatrekHandle *psHandle, LT_Link *psLink, const LumatrekCommandRequest *psRequest)
{
    if (!psLink)
        return LT_STATUS_DISCONNECTED;
    const uint32_t u32Local = uint32_t(runWord(psRequest, 1));
    uint8_t au8Payload[16] = {};
    LT_putU32(au8Payload, 0, uint32_t(runWord(psRequest, 0)));
    // Request word 1 is a local time, converted to sensor time; 0 stays 0. The last 8 payload
    // bytes remain zero.
    LT_putU32(au8Payload, 4, u32Local ? LocalTimeToSensor(psHandle, u32Local) : 0);
    return SendStreamSocketRequest(psHandle, psLink, LT_FOURCC('G', 'E', 'X', 'I'), sizeof(au8Payload), au8Payload)
               ? LT_STATUS_ACK
               : LT_STATUS_DISCONNECTED;
}

int32_t serveLogRequest(LumatrekHandle *psHandle, LT_Link *psLink, const LumatrekCommandRequest *psRequest)
{
    if (!psLink)
        return LT_STATUS_DISCONNECTED;
    uint8_t au8Number[4];
    LT_putU32(au8Number, 0, uint32_t(runWord(psRequest, 0)));
    // A non-zero word 1 selects the pushed form of the log request.
    const uint32_t u32Code = runWord(psRequest, 1) != 0 ? LT_STREAM_LOG_PUSHED : LT_STREAM_LOG_REQUEST;
    return SendStreamSocketRequest(psHandle, psLink, u32Code, sizeof(au8Number), au8Number) ? LT_STATUS_ACK
                                                                                            : LT_STATUS_DISCONNECTED;
}

// The exact payload size each stream command needs; 0 marks a command not served here.
uint32_t expectedInput(uint32_t u32Command)
{
    switch (u32Command) {
    case LT_STREAM_CMD_LOG_INFO:
    case LT_STREAM_CMD_IMAGE: return 8;
    case LT_STREAM_CMD_STATE: return 4;
    default: return 0;
    }
}

} // namespace

extern "C" {

void LT_serveStreamCommand(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekCommandRequest *psRequest)
{
    const uint32_t u32Command = psRequest->u32Command;
    if (u32Command == LT_CMD_STREAM_KGV) {
        // KGV sends its argument as the packet code, with the caller's payload as it is; without a
        // connection the answer is disconnected.
        psRequest->i32Status = psLink && SendStreamSocketRequest(psHandle, psLink, psRequest->u32Argument,
                                                                 psRequest->u32PayloadSize, psRequest->pPayload)
                                   ? LT_STATUS_ACK
                                   : LT_STATUS_DISCONNECTED;
        return;
    }
    const uint32_t u32Expected = expectedInput(u32Command);
    if (u32Expected == 0) {
        psRequest->i32Status = LT_STATUS_NOTSUPPORTED;
        return;
    }
    // The payload must be present and exactly the expected size; 4 or 12 bytes for an image
    // request are refused.
    if (!psRequest->pPayload || psRequest->u32PayloadSize != u32Expected) {
        psRequest->i32Status = LT_STATUS_INVALIDARGUMENT;
        return;
    }
    if (u32Command == LT_STREAM_CMD_LOG_INFO)
        psRequest->i32Status = serveLogRequest(psHandle, psLink, psRequest);
    else if (u32Command == LT_STREAM_CMD_IMAGE)
        psRequest->i32Status = serveImage(psHandle, psLink, psRequest);
    else
        psRequest->i32Status = serveRunState(psHandle, psLink, uint32_t(runWord(psRequest, 0)));
}

void NetThread(LumatrekHandle *psHandle)
{
    LT_Stream *psStream = streamOf(psHandle);
    char *pszHost = nullptr;
    // The stream socket mutex is held throughout, except while connecting and inside the waits of
    // readLoop and endConnection.
    LT_lock(psHandle, LT_MUTEX_STREAM_SOCKET);
    while (LT_isRunning(psHandle)) {
        LT_unlock(psHandle, LT_MUTEX_STREAM_SOCKET);
        // Outside the stream lock: a configuration callback may be waiting on a stream command.
        beginConnection(psHandle);
        SA_Socket psSocket = connectStream(psHandle, &pszHost);
        LT_lock(psHandle, LT_MUTEX_STREAM_SOCKET);
        // No socket means the handle stopped or the host copy failed.
        if (!psSocket)
            break;
        psStream->psSocket = psSocket;
        psStream->u32HeaderFill = 0;
        // Counting connections lets packets carry which connection brought them.
        psStream->u32Connections++;
        SetConnectionState(psHandle, LT_SOCKET_STREAM, LT_SOCKET_CONNECTED);
        if (holdPause(psHandle, psSocket))
            readLoop(psHandle, psSocket);
        endConnection(psHandle, psSocket);
        SetConnectionState(psHandle, LT_SOCKET_STREAM, 0);
    }
    SetConnectionState(psHandle, LT_SOCKET_STREAM, 0);
    LT_unlock(psHandle, LT_MUTEX_STREAM_SOCKET);
    // Frees the thread's own host copy made by streamTarget.
    SA_Free(&pszHost);
}

void NetCmdThread(LumatrekHandle *psHandle)
{
    LT_Stream *psStream = streamOf(psHandle);
    while (LT_isRunning(psHandle)) {
        SA_WaitQueueItem hItem = nullptr;
        LumatrekCommandRequest *psRequest = static_cast<LumatrekCommandRequest *>(
            SA_WaitQueue(psHandle->psStreamCommandQueue, LT_timing()->u32ReadSliceMs, &hItem));
        // A timed-out wait gives no request, and the loop checks the flag again.
        if (!psRequest || !hItem)
            continue;
        // Timing stamps: 1 after dequeue, 2 once the socket mutex is held, 3 after the state
        // check, 4 after serving.
        psRequest->au32Timing[1] = SA_GetTickMs();
        LT_lock(psHandle, LT_MUTEX_STREAM_SOCKET);
        psRequest->au32Timing[2] = SA_GetTickMs();
        LT_lock(psHandle, LT_MUTEX_STATE);
        // Both a connected state and a present socket are needed, since endConnection clears the
        // socket before the state changes.
        const int bConnected = psHandle->sState.u32StreamSocket == LT_SOCKET_CONNECTED && psStream->psSocket;
        LT_unlock(psHandle, LT_MUTEX_STATE);
        psRequest->au32Timing[3] = SA_GetTickMs();
        // The default status, which LT_serveStreamCommand overwrites in each of its branches.
        psRequest->i32Status = LT_STATUS_NOTSUPPORTED;
        LT_Link sLink = {psStream->psSocket, nullptr, 0, 0, nullptr};
        LT_serveStreamCommand(psHandle, bConnected ? &sLink : nullptr, psRequest);
        LT_unlock(psHandle, LT_MUTEX_STREAM_SOCKET);
        psRequest->au32Timing[4] = SA_GetTickMs();
        // The reply comes after the mutex is released, so the waiting caller resumes without it
        // held.
        SA_ReplyWaitQueue(hItem);
    }
}

} // extern "C"
