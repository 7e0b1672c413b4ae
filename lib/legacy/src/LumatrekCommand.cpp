/* The command connection of a command handle: its thread, which connects, reads the sensor at
 * start-up, serves queued commands one at a time and keeps the connection alive; the hand-off
 * of a request from a calling thread; and the statuses turned into errors. */
#include "Lumatrek_Internal.h"
#include "Lumatrek_Channel.h"
#include "Lumatrek_CommandSet.h"

namespace {

struct StatusError {
    int32_t i32Status;
    int32_t i32Code;
    LT_TextId eText;
};

// -2 depends on the connection and is handled apart.
const StatusError kStatusErrors[] = {
    {LT_STATUS_NACK, -205, LT_TEXT_COMMAND_NACKED},
    {LT_STATUS_BUSY, -210, LT_TEXT_COMMAND_BUSY},
    {LT_STATUS_EMPTY, -23, LT_TEXT_EMPTY_LIST},
    {LT_STATUS_FULL, -22, LT_TEXT_FULL},
    {LT_STATUS_NOTSUPPORTED, LUMATREK_ERROR_NOT_SUPPORTED, LT_TEXT_COMMAND_NOT_SUPPORTED},
    {LT_STATUS_INVALIDARGUMENT, -20, LT_TEXT_COMMAND_INVALID_ARGUMENT},
    {LT_STATUS_INVALIDANSWER, -207, LT_TEXT_COMMAND_INVALID_ANSWER},
    {LT_STATUS_RS232LOCKED, -216, LT_TEXT_COMMAND_RS232_LOCKED},
    {LT_STATUS_RS232NOTLOCKED, -217, LT_TEXT_COMMAND_RS232_NOT_LOCKED},
    {LT_STATUS_TIMEOUT, -21, LT_TEXT_TIMEOUT},
    {LT_STATUS_CLOSING, -25, LT_TEXT_CLOSING},
    {LT_STATUS_FLASHCORRUPTED, -230, LT_TEXT_FLASH_CORRUPTED},
    {LT_STATUS_TOOCOLD, -240, LT_TEXT_TOO_COLD},
    {LT_STATUS_FILECORRUPTED, -231, LT_TEXT_FILE_CORRUPTED},
    {LT_STATUS_READONLY, -27, LT_TEXT_READ_ONLY},
};

const int32_t kUnknownCode = -5;
const int32_t kCannotSend = -140;
const int32_t kQueueRefused = -85;

// Reads a 32-bit setting that other threads change with __atomic_store_n, as LT_setReplyAllowance
// and LumatrekSetCommandMode do. The read is sequentially consistent, so the command thread sees a
// new value on its next pass without taking a lock.
uint32_t loadWord(const uint32_t *pu32Value)
{
    return __atomic_load_n(pu32Value, __ATOMIC_SEQ_CST);
}

// Every condition of the sensor is forgotten when a connection begins.
void beginCycle(LumatrekHandle *psHandle)
{
    SetConnectionState(psHandle, LT_CONDITION_RS232_LOCKED, 0);
    SetConnectionState(psHandle, LT_CONDITION_TOO_COLD, 0);
    // The busy-by-reply flag is cleared together with the busy condition. A flag left over from
    // the last connection could otherwise make acceptedCommand clear a busy state that this
    // connection has not raised.
    SA_AtomicStore(&psHandle->bBusyByReply, 0);
    SetConnectionState(psHandle, LT_CONDITION_BUSY, 0);
    // The command socket's state stays 0 through connecting and start-up; CmdThread marks it
    // connected only after startUp succeeds.
    SetConnectionState(psHandle, LT_SOCKET_COMMAND, 0);
}

// One attempt on the host and port the handle names now; the socket or null.
SA_Socket connectOnce(LumatrekHandle *psHandle)
{
    // Host and port are read under the port mutex, and the host is copied, so LT_connect runs
    // without holding the lock. A null host is copied as an empty string. The stream port in use
    // is reset to 0 at each attempt under the same lock.
    LT_lock(psHandle, LT_MUTEX_PORT);
    psHandle->u32StreamPortInUse = 0;
    char *pszHost = SU_Strdup(psHandle->pszHost ? psHandle->pszHost : "");
    const uint32_t u32Port = psHandle->u32CommandPort;
    LT_unlock(psHandle, LT_MUTEX_PORT);
    SA_Socket psSocket = LT_connect(psHandle, pszHost, u32Port, nullptr);
    SA_Free(&pszHost);
    return psSocket;
}

// 0 means no allowance. Any other value sends connectChannel into refuseCommands, and lets
// CmdCancelCallback cut an exchange once the sensor has been silent that long.
uint32_t replyAllowance(LumatrekHandle *psHandle)
{
    return loadWord(&psHandle->u32ReplyAllowanceMs);
}

// Under a reply allowance a connection lost is not made again: every command is answered at once
// as disconnected, until the handle ends.
void refuseCommands(LumatrekHandle *psHandle)
{
    // The queue is polled in slices of u32PauseStepMs, so the handle's end is noticed within one
    // step. A wait that yields no request or no item has nothing to answer. Otherwise the reply
    // releases the caller, and handOff turns the DISCONNECTED status into an error.
    while (!LT_isEnding(psHandle)) {
        SA_WaitQueueItem hItem = nullptr;
        auto *psRequest = static_cast<LumatrekCommandRequest *>(
            SA_WaitQueue(psHandle->psCommandQueue, LT_timing()->u32PauseStepMs, &hItem));
        if (!psRequest || !hItem)
            continue;
        psRequest->i32Status = LT_STATUS_DISCONNECTED;
        SA_ReplyWaitQueue(hItem);
    }
}

// Until connected or ending: null then, and under a reply allowance.
SA_Socket connectChannel(LumatrekHandle *psHandle, uint32_t *pu32LastConnect)
{
    const LT_Timing *psTiming = LT_timing();
    while (LT_isRunning(psHandle)) {
        // The allowance is checked on every pass, so one set while retries are under way takes
        // effect before the next attempt.
        if (replyAllowance(psHandle) != 0) {
            refuseCommands(psHandle);
            return nullptr;
        }
        // When the last attempt is younger than the retry gap, the whole gap is paused, not the
        // rest of it. Example: last connect at 1000 ms, now 1300 ms, gap 2000 ms: this waits 2000
        // ms. A failed pause gives up with null.
        if (SA_ElapsedTime(*pu32LastConnect, SA_GetTickMs()) < psTiming->u32CommandRetryGapMs &&
            !LT_pause(psHandle, psTiming->u32CommandRetryGapMs))
            return nullptr;
        SA_Socket psSocket = connectOnce(psHandle);
        if (psSocket) {
            // The reconnect request is cleared before the cancel callback is installed; a flag
            // still set would make the callback cut the new socket at once. The connect tick is
            // recorded so that the next cycle's retry gap counts from this success.
            SA_AtomicStore(&psHandle->bCommandReconnect, 0);
            SA_SetCancelCallbackSocket(psSocket, &CmdCancelCallback, psHandle);
            *pu32LastConnect = SA_GetTickMs();
            return psSocket;
        }
        // Outside command mode, every waiting request is answered DISCONNECTED after a failed
        // attempt. In command mode the requests are left in the queue to wait for a later
        // connection.
        if (!SA_AtomicLoad(&psHandle->bCommandMode))
            LT_answerWaitingRequests(psHandle->psCommandQueue, LT_STATUS_DISCONNECTED);
        if (!LT_pause(psHandle, psTiming->u32ReconnectPauseMs))
            break;
    }
    return nullptr;
}

// The start-up reads; a sensor that named no camera is asked its configuration once more.
int startUp(LumatrekHandle *psHandle, LT_Link *psLink)
{
    // The config mutex is held across the status exchange, and the camera word is read under the
    // same hold, so the camera check sees the configuration that this read produced.
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    int bReady = LumatrekGetInternalStatus(psHandle, psLink);
    const int bNoCamera = psHandle->sConfig.u32CameraWord == 0;
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
    if (!bNoCamera)
        return bReady;
    // When no camera is named, the thread waits u32CameraRetryMs and reads the configuration once
    // more. That second read's result replaces the first. A failed pause returns 0, and the
    // connection is closed without being served.
    if (!LT_pause(psHandle, LT_timing()->u32CameraRetryMs))
        return 0;
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    bReady = LumatrekGetInternalConfig(psHandle, psLink, &psHandle->sConfig);
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
    return bReady;
}

int isTooCold(LumatrekHandle *psHandle)
{
    LT_lock(psHandle, LT_MUTEX_STATE);
    const int bCold = psHandle->bTooCold;
    LT_unlock(psHandle, LT_MUTEX_STATE);
    return bCold;
}

// While too cold the camera is asked again at every poll; 0 when that fails.
int rereadCamera(LumatrekHandle *psHandle, LT_Link *psLink)
{
    // A failure is reported only when the read left an error code. A failure with code 0 is
    // silent, but it still returns 0, which ends serve's loop.
    LumatrekErrorInfo sError;
    LT_initError(&sError, LT_text(LT_TEXT_THREAD_COMMAND), 0);
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    const int bRead = LumatrekGetInternalCameraConfig(psHandle, psLink, 1, &sError);
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
    if (!bRead && sError.i32Code != 0)
        LumatrekError(psHandle, &sError);
    return bRead;
}

// A camera block the sensor refused (its serial link locked) is owed until a read of it succeeds.
int cameraOwed(LumatrekHandle *psHandle)
{
    LT_lock(psHandle, LT_MUTEX_CONFIG);
    // True only when a camera is named (nonzero word) but bCameraKnown is still 0.
    const int bOwed = psHandle->sConfig.u32CameraWord != 0 && !psHandle->bCameraKnown;
    LT_unlock(psHandle, LT_MUTEX_CONFIG);
    return bOwed;
}

// An idle connection gets a header every period; nothing comes back.
int keepAlive(LT_Link *psLink, uint32_t *pu32Since)
{
    const LT_Timing *psTiming = LT_timing();
    // u32Since moves only when a keep-alive is sent. Serving commands does not reset it, so the
    // first idle slice after the period has passed sends one. SendHeader's result becomes serve's
    // usable flag.
    if (SA_ElapsedTime(*pu32Since, SA_GetTickMs()) < psTiming->u32CommandKeepAliveMs)
        return 1;
    *pu32Since = SA_GetTickMs();
    return SendHeader(psLink, LT_CODE_KEEP_ALIVE, psTiming->u32TransferTimeoutMs);
}

// Requests one at a time until the connection is lost or the handle stops; the last run's
// result (LT_RUN_END ends the thread).
int serve(LumatrekHandle *psHandle, LT_Link *psLink)
{
    // bChannelConnected is 1 exactly while this loop runs, and is cleared before returning
    // whatever the result.
    SA_AtomicStore(&psHandle->bChannelConnected, 1);
    uint32_t u32Since = SA_GetTickMs();
    int iUsable = 1;
    while (iUsable == 1 && LT_isRunning(psHandle)) {
        SA_WaitQueueItem hItem = nullptr;
        // The wait is limited to u32ReadSliceMs, so the too-cold re-read and the keep-alive run at
        // least once per slice even with an empty queue.
        auto *psRequest = static_cast<LumatrekCommandRequest *>(
            SA_WaitQueue(psHandle->psCommandQueue, LT_timing()->u32ReadSliceMs, &hItem));
        // An owed camera is asked for before the command that may rest on it.
        if (isTooCold(psHandle) || (psRequest && hItem && cameraOwed(psHandle)))
            iUsable = rereadCamera(psHandle, psLink);
        if (!psRequest || !hItem) {
            if (iUsable == 1)
                iUsable = keepAlive(psLink, &u32Since);
            continue;
        }
        // After a failed camera re-read, the request is not run. It is answered DISCONNECTED, and
        // the loop then ends because iUsable is no longer 1.
        if (iUsable == 1)
            iUsable = LT_runRequest(psHandle, psLink, psRequest);
        else
            psRequest->i32Status = LT_STATUS_DISCONNECTED;
        // Every request taken from the queue is replied to, whichever branch set its status, so
        // its submitter is always released.
        SA_ReplyWaitQueue(hItem);
    }
    SA_AtomicStore(&psHandle->bChannelConnected, 0);
    // The result is 1 when the loop ended because the handle stopped running. Otherwise it is the
    // value of the step that failed, which CmdThread checks for LT_RUN_END.
    return iUsable;
}

// The queue's answer into the caller's result and record.
int32_t handOff(LumatrekHandle *psHandle, SA_WaitQueueData psQueue, LumatrekCommandRequest *psRequest,
                LumatrekErrorInfo *psError, uint32_t u32Port)
{
    // The caller's wait is the current command time-out after LT_limitWait has limited it.
    const int iQueued = LT_submitRequest(psHandle, psQueue, psRequest,
                                         LT_limitWait(psHandle, loadWord(&psHandle->u32CommandTimeoutMs)));
    // A submission that times out records LUMATREK_ERROR_TIMEOUT. Any other refusal records
    // kQueueRefused. Both return LT_STATUS_FULL.
    if (iQueued == SA_TIMEOUT) {
        LT_setError(psError, LUMATREK_ERROR_TIMEOUT, LT_TEXT_TIMEOUT, 0);
        return LT_STATUS_FULL;
    }
    if (iQueued != SA_OK) {
        LT_setError(psError, kQueueRefused, LT_TEXT_COMMAND_QUEUE_WRITE, 0);
        return LT_STATUS_FULL;
    }
    // Each caller clears psError before handOff, and the request carries the same record. A
    // nonzero code here was therefore set during submission or serving, and it gives -1 whatever
    // the status.
    if (psError->i32Code != 0)
        return -1;
    if (psRequest->i32Status != LT_STATUS_ACK) {
        // The port tells CommandStatusToError which channel to name for a DISCONNECTED status. The
        // raw status is returned to the caller as well.
        CommandStatusToError(psError, psRequest->i32Status, u32Port);
        return psRequest->i32Status;
    }
    return 0;
}

void clearErrorKeepingName(LumatrekErrorInfo *psError)
{
    // Only the code, text and critical flag are reset; the other fields that LT_initError set stay
    // for LumatrekError to use.
    psError->i32Code = 0;
    psError->pcszText = nullptr;
    psError->i32Critical = 0;
}

// Stamps of a stream command, in ms from its start, for the failure's log line.
uint32_t stamp(const LumatrekCommandRequest *psRequest, size_t szIndex, uint32_t u32Start)
{
    // Slots hold tick values; a slot still 0 is logged as 0. Example: start 5000 ms, slot 5120 ms:
    // 120.
    const uint32_t u32Value = psRequest->au32Timing[szIndex];
    return u32Value ? SA_ElapsedTime(u32Start, u32Value) : 0;
}

} // namespace

extern "C" {

// The callback is installed on each command socket by connectChannel with the handle as context.
// It returns -1 to cancel the socket's operation and 0 to let it go on.
int32_t CmdCancelCallback(SA_Socket, void *pHandle)
{
    LumatrekHandle *psHandle = static_cast<LumatrekHandle *>(pHandle);
    // Past the deadline, or the sensor silent past the allowance, an exchange under way ends too:
    // its caller waits for it.
    const uint32_t u32Allowance = replyAllowance(psHandle);
    // Example: allowance 3000 ms, last heard at 10000 ms, now 13500 ms. 3500 is at least 3000, so
    // the socket is cancelled. An allowance of 0 never counts as silent.
    const int bSilent = u32Allowance != 0 && SA_ElapsedTime(psHandle->u32HeardTick, SA_GetTickMs()) >= u32Allowance;
    return (LT_isEnding(psHandle) || SA_AtomicLoad(&psHandle->bCommandReconnect) || bSilent) ? -1 : 0;
}

void LT_setReplyAllowance(LumatrekHandle *psHandle, uint32_t u32Ms)
{
    __atomic_store_n(&psHandle->u32ReplyAllowanceMs, u32Ms, __ATOMIC_SEQ_CST);
}

void LT_requestReconnection(LumatrekHandle *psHandle)
{
    // Setting bCommandReconnect makes CmdCancelCallback cancel the current command socket. That
    // ends serve with a failure, and CmdThread begins a new cycle.
    SA_AtomicStore(&psHandle->bCommandReconnect, 1);
    SA_AtomicStore(&psHandle->bAddressChanged, 1);
    SA_AtomicStore(&psHandle->bTimeReconnect, 1);
}

void CmdThread(LumatrekHandle *psHandle)
{
    // Starting from now means the first connect attempt also waits the full retry gap in
    // connectChannel.
    uint32_t u32LastConnect = SA_GetTickMs();
    while (LT_isRunning(psHandle)) {
        beginCycle(psHandle);
        SA_Socket psSocket = connectChannel(psHandle, &u32LastConnect);
        // A null socket means the handle stopped, a pause failed, or a reply allowance is set; the
        // thread ends in each case.
        if (!psSocket)
            break;
        LT_Link sLink = {psSocket, nullptr, 0, 0, psHandle};
        int iServed = 0;
        // When start-up fails, the socket is closed and a new cycle begins without the command
        // socket ever being marked connected.
        if (startUp(psHandle, &sLink)) {
            SetConnectionState(psHandle, LT_SOCKET_COMMAND, LT_SOCKET_CONNECTED);
            iServed = serve(psHandle, &sLink);
        }
        SA_CloseSocket(&psSocket);
        SetConnectionState(psHandle, LT_SOCKET_COMMAND, 0);
        if (iServed == LT_RUN_END)
            break;
        // Reconnections are counted only when the handle is still running, under the port mutex
        // that guards the connect parameters.
        if (LT_isRunning(psHandle)) {
            LT_lock(psHandle, LT_MUTEX_PORT);
            psHandle->u32Reconnections++;
            LT_unlock(psHandle, LT_MUTEX_PORT);
        }
    }
    SetConnectionState(psHandle, LT_SOCKET_COMMAND, 0);
}

void CommandStatusToError(LumatrekErrorInfo *psError, int32_t i32Status, uint32_t u32Port)
{
    // DISCONNECTED is the one status whose error depends on the channel: stream port, time port,
    // or else the command channel.
    if (i32Status == LT_STATUS_DISCONNECTED) {
        if (u32Port == LT_DEFAULT_STREAM_PORT)
            LT_setError(psError, -218, LT_TEXT_STREAM_DISCONNECTED, 0);
        else if (u32Port == LT_DEFAULT_TIME_PORT)
            LT_setError(psError, -219, LT_TEXT_TIME_DISCONNECTED, 0);
        else
            LT_setError(psError, -206, LT_TEXT_COMMAND_DISCONNECTED, 0);
        return;
    }
    // The first table entry with a matching status wins. Any status not listed, and not
    // DISCONNECTED, gets kUnknownCode.
    for (const StatusError &sEntry : kStatusErrors) {
        if (sEntry.i32Status == i32Status) {
            LT_setError(psError, sEntry.i32Code, sEntry.eText, 0);
            return;
        }
    }
    LT_setError(psError, kUnknownCode, LT_TEXT_UNKNOWN, 0);
}

void LumatrekSetCommandMode(LumatrekHandle *psHandle, uint32_t u32TimeoutMs)
{
    // A null handle is ignored silently. The time-out set here bounds each handOff wait, and
    // command mode keeps waiting requests queued when a connection attempt fails.
    if (!psHandle)
        return;
    __atomic_store_n(&psHandle->u32CommandTimeoutMs, u32TimeoutMs, __ATOMIC_SEQ_CST);
    SA_AtomicStore(&psHandle->bCommandMode, 1);
}

int32_t SubmitCommandRequest(LumatrekHandle *psHandle, LumatrekCommandRequest *psRequest)
{
    LumatrekErrorInfo *psError = psRequest->psError;
    if (!CheckHandle(psHandle, psError))
        return LT_refusedCall(psError);
    // A handle that has a stream has no command channel; requests are refused before they are
    // queued.
    if (!LT_hasCommandChannel(psHandle)) {
        LT_setError(psError, kCannotSend, LT_TEXT_CANNOT_SEND, 0);
        return LT_STATUS_DISCONNECTED;
    }
    clearErrorKeepingName(psError);
    return handOff(psHandle, psHandle->psCommandQueue, psRequest, psError, LT_DEFAULT_COMMAND_PORT);
}

int32_t SendCommand(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, uint32_t u32Command, uint32_t u32Argument,
                    uint32_t u32WaitReply, uint32_t u32PayloadSize, const void *pPayload, uint32_t u32ReplySize,
                    void *pReply)
{
    LumatrekCommandRequest sRequest;
    // InitCommandRequest takes no wait-reply argument, so the flag is set on the request
    // afterwards.
    InitCommandRequest(&sRequest, psError, u32Command, u32Argument, pPayload, u32PayloadSize, pReply, u32ReplySize);
    sRequest.u32WaitReply = u32WaitReply;
    return SubmitCommandRequest(psHandle, &sRequest);
}

int32_t LumatrekSendStreamCommand(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, uint32_t u32Command,
                                  uint32_t u32Argument, uint32_t u32WaitReply, uint32_t u32PayloadSize,
                                  const void *pPayload, uint32_t u32ReplySize, void *pReply)
{
    // Unlike SubmitCommandRequest, this path does not check for a command channel; it goes to the
    // stream command queue.
    if (!CheckHandle(psHandle, psError))
        return LT_refusedCall(psError);
    LumatrekCommandRequest sRequest;
    InitCommandRequest(&sRequest, psError, u32Command, u32Argument, pPayload, u32PayloadSize, pReply, u32ReplySize);
    sRequest.u32WaitReply = u32WaitReply;
    const uint32_t u32Start = SA_GetTickMs();
    // Slot 0 holds the start tick. The log line reports the other slots relative to it through
    // stamp.
    sRequest.au32Timing[0] = u32Start;
    clearErrorKeepingName(psError);
    const int32_t i32Result =
        handOff(psHandle, psHandle->psStreamCommandQueue, &sRequest, psError, LT_DEFAULT_STREAM_PORT);
    // Only a nonzero result is logged, with the time spent in each stage and in total.
    if (i32Result != 0)
        LT_log(psHandle, LT_text(LT_TEXT_FN_SEND_STREAM_COMMAND),
               "Stream command %d status error %d Process times: start %u ms elapsed WQ %u, LockSocket %u Send %u, "
               "Reply %u End %u (ms)\n",
               int(u32Command), int(i32Result), u32Start, stamp(&sRequest, 1, u32Start), stamp(&sRequest, 2, u32Start),
               stamp(&sRequest, 3, u32Start), stamp(&sRequest, 4, u32Start), SA_ElapsedTime(u32Start, SA_GetTickMs()));
    return i32Result;
}

int32_t SendTimeCommand(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, uint32_t u32Command,
                        uint32_t u32PayloadSize, const void *pPayload, uint32_t u32ReplySize, void *pReply)
{
    if (!CheckHandle(psHandle, psError))
        return LT_refusedCall(psError);
    LumatrekCommandRequest sRequest;
    // The argument is always 0 here, and the wait-reply flag is left as InitCommandRequest set it.
    InitCommandRequest(&sRequest, psError, u32Command, 0, pPayload, u32PayloadSize, pReply, u32ReplySize);
    clearErrorKeepingName(psError);
    return handOff(psHandle, psHandle->psTimeCommandQueue, &sRequest, psError, LT_DEFAULT_TIME_PORT);
}

} // extern "C"
