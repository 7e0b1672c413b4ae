/* The handle: creation from a connection text, its threads' start and end, and destruction,
 * which frees the handle only once no thread of it still runs. */
#include "Lumatrek_Internal.h"
#include "Lumatrek_Channel.h"
#include "Lumatrek_Clock.h"
#include "Lumatrek_Stream.h"

#include <cstring>

namespace {

// Largest port parsePort accepts; anything above it makes parsePort return 0 for that field.
const uint32_t kMaxPort = 65535;

// Mutex creation failures, in the mutexes' order.
const LT_TextId kMutexTexts[LT_MUTEX_COUNT] = {
    LT_TEXT_MUTEX_ERROR,          LT_TEXT_MUTEX_STATE,
    LT_TEXT_MUTEX_TIME_SYNC,      LT_TEXT_MUTEX_STREAM,
    LT_TEXT_MUTEX_STREAM_SOCKET,  LT_TEXT_MUTEX_NET_CALLBACK,
    LT_TEXT_MUTEX_TIME_CALLBACK,  LT_TEXT_MUTEX_DISPLAY,
    LT_TEXT_MUTEX_MM_RECOGNITION, LT_TEXT_MUTEX_MPEG,
    LT_TEXT_MUTEX_REMOTE_ANPR,    LT_TEXT_MUTEX_REMOTE_DGPR,
    LT_TEXT_MUTEX_PORT,           LT_TEXT_MUTEX_FILE_WRITER,
    LT_TEXT_MUTEX_DROP,           LT_TEXT_MUTEX_IO,
    LT_TEXT_MUTEX_CAMERA_CONFIG,  LT_TEXT_MUTEX_FIRMWARE_DEBUG,
    LT_TEXT_MUTEX_STREAM_INFO,    LT_TEXT_MUTEX_SPEED_CALLBACK,
};

// Only these four characters count as blanks, both before the host and before each port field.
int isSpace(char cValue)
{
    return cValue == ' ' || cValue == '\t' || cValue == '\r' || cValue == '\n';
}

// A decimal port: 0 when empty, not a number, or beyond the port range (so that a typing
// slip never connects to some other port).
uint32_t parsePort(const char **ppcszCursor)
{
    const char *pcszCursor = *ppcszCursor;
    // Blanks before the digits are skipped, so ": 8000" parses like ":8000".
    while (isSpace(*pcszCursor))
        pcszCursor++;
    uint32_t u32Value = 0;
    int bTooLarge = 0;
    while (*pcszCursor >= '0' && *pcszCursor <= '9') {
        u32Value = u32Value * 10 + static_cast<uint32_t>(*pcszCursor - '0');
        // The flag stays set once raised, and the value is pinned to kMaxPort + 1 so that later
        // digits multiply 65536 rather than a wrapped number, which keeps the result from
        // overflowing back into range: "70000" gives 7000, then 70000, pinned to 65536, and the
        // function returns 0.
        bTooLarge |= u32Value > kMaxPort;
        if (bTooLarge)
            u32Value = kMaxPort + 1;
        pcszCursor++;
    }
    // Any text after the digits, up to the next comma, is skipped, so each call starts at the next
    // field: "80x,81" gives 80, then 81.
    while (*pcszCursor && *pcszCursor != ',')
        pcszCursor++;
    if (*pcszCursor == ',')
        pcszCursor++;
    *ppcszCursor = pcszCursor;
    // A field with no digits, such as the empty one in "8000,,9000", also gives 0.
    return bTooLarge ? 0 : u32Value;
}

// Declared ahead because threadEntry, defined next, drops its reference through it.
void releaseReference(LumatrekHandle *psHandle);

// Each handle thread runs here. When its routine returns, it drops the reference LT_startThread
// took for it, so a thread still running after destruction returned frees the handle itself if it
// ends last.
void threadEntry(void *pArgument)
{
    LT_ThreadSlot *psSlot = static_cast<LT_ThreadSlot *>(pArgument);
    LumatrekHandle *psHandle = psSlot->psHandle;
    psSlot->rRoutine(psHandle);
    releaseReference(psHandle);
}

// Everything a creation may have made; no thread of the handle runs any more.
void freeHandle(LumatrekHandle *psHandle)
{
    // The queue and stream frees are not guarded here: freeHandle also runs after a creation that
    // failed partway, where some of these were never made.
    SA_DestroyWaitQueue(&psHandle->psCommandQueue);
    SA_DestroyWaitQueue(&psHandle->psTimeCommandQueue);
    LT_freeStream(psHandle);
    SA_DestroyWaitQueue(&psHandle->psStreamCommandQueue);
    SA_Free(&psHandle->pszHost);
    SA_Free(&psHandle->psDiscover);
    for (LT_DataBlock &sBlock : psHandle->asData)
        SA_Free(&sBlock.pu8Data);
    // A mutex is null when createObjects stopped before reaching it, because the handle memory was
    // zeroed at allocation.
    for (SA_Mutex &hMutex : psHandle->ahMutex) {
        if (hMutex)
            SA_DestroyMutex(&hMutex);
    }
    if (psHandle->hReadyEvent)
        SA_DestroyEvent(&psHandle->hReadyEvent);
    // Handle memory goes first; LumatrekRelease then balances the LumatrekInit done when this
    // handle was created.
    SA_Free(&psHandle);
    LumatrekRelease();
}

void releaseReference(LumatrekHandle *psHandle)
{
    // Only the reference that brings the count to zero frees the handle. Acquire-release ordering
    // makes the other holders' writes visible to the thread that frees it.
    if (__atomic_sub_fetch(&psHandle->i32References, 1, __ATOMIC_ACQ_REL) == 0)
        freeHandle(psHandle);
}

// A thread still running past its limit keeps its reference; from here on its reports and
// state changes reach nobody.
void detachCallbacks(LumatrekHandle *psHandle)
{
    // Each callback is cleared together with its user pointer under the mutex named for it, so
    // that code reading them under that mutex never sees one without the other.
    LT_lock(psHandle, LT_MUTEX_ERROR);
    psHandle->rErrorCallback = nullptr;
    psHandle->pErrorUser = nullptr;
    LT_unlock(psHandle, LT_MUTEX_ERROR);
    LT_lock(psHandle, LT_MUTEX_STATE);
    psHandle->rStateCallback = nullptr;
    psHandle->pStateUser = nullptr;
    LT_unlock(psHandle, LT_MUTEX_STATE);
}

// Answers as closing every request still queued, and those of callers already inside a
// hand-off when the running flag was cleared, for at most the limit.
void drainQueues(LumatrekHandle *psHandle, uint32_t u32LimitMs)
{
    const uint32_t u32Start = SA_GetTickMs();
    // The limit is cut to the handle's deadline when one is set, so the drain never outlasts it.
    u32LimitMs = LT_limitWait(psHandle, u32LimitMs);
    // The three queues are answered again on every pass, because a caller still counted in
    // i32Submitting may put a request in after the previous pass.
    for (;;) {
        LT_answerWaitingRequests(psHandle->psCommandQueue, LT_STATUS_CLOSING);
        LT_answerWaitingRequests(psHandle->psTimeCommandQueue, LT_STATUS_CLOSING);
        LT_answerWaitingRequests(psHandle->psStreamCommandQueue, LT_STATUS_CLOSING);
        // Ends once no caller is inside LT_submitRequest or the limit is spent. With a limit of 20
        // ms, that is about twenty 1 ms sleeps at most, plus the time the answering takes.
        if (__atomic_load_n(&psHandle->i32Submitting, __ATOMIC_SEQ_CST) == 0 ||
            SA_ElapsedTime(u32Start, SA_GetTickMs()) >= u32LimitMs)
            return;
        SA_Sleep(1);
    }
}

// Returns 0 so that a failing step can write "return failCreation(...)".
int failCreation(LumatrekErrorInfo *psError, int32_t i32Code, LT_TextId eText)
{
    LT_setError(psError, i32Code, eText, 1);
    return 0;
}

int createObjects(LumatrekHandle *psHandle, LumatrekErrorInfo *psError)
{
    // Mutexes are created in index order and kMutexTexts follows the same order, so entry i names
    // mutex i. Any mutex after a failure stays null, and LT_lock, LT_unlock and freeHandle skip
    // null mutexes.
    for (int i = 0; i < LT_MUTEX_COUNT; i++) {
        if (SA_CreateMutex(&psHandle->ahMutex[i]) != SA_OK)
            return failCreation(psError, LUMATREK_ERROR_MUTEX, kMutexTexts[i]);
    }
    // A manual-reset event, cleared at once so it starts unsignalled.
    if (SA_CreateEventManual(&psHandle->hReadyEvent) != SA_OK)
        return failCreation(psError, LUMATREK_ERROR_EVENT, LT_TEXT_EVENT_STATE);
    SA_ClearEvent(psHandle->hReadyEvent);
    return 1;
}

// Creation steps after the allocation; the record says what failed.
int buildHandle(LumatrekHandle *psHandle, const char *pcszConnection, uint32_t u32Flags,
                LumatrekConnectionStateCallback rState, void *pStateUser, LumatrekErrorCallback rError,
                void *pErrorUser, LumatrekErrorInfo *psError)
{
    if (!createObjects(psHandle, psError))
        return 0;
    psHandle->u32StreamEnabled = 1;
    psHandle->u32StreamMask = LT_STREAM_MASK;
    psHandle->u32RunState = 1;
    psHandle->bHasStream = (u32Flags & LT_CREATE_STREAM) != 0;
    psHandle->bHasTime = (u32Flags & LT_CREATE_TIME) != 0;
    // Command-only is set only when the flags are exactly LT_CREATE_COMMAND; any combination
    // leaves it 0.
    psHandle->bCommandOnly = u32Flags == LT_CREATE_COMMAND;
    // A null text is refused only after the objects exist, and the failure still passes through
    // LumatrekDestroyInternal, which uses those objects.
    if (!pcszConnection)
        return failCreation(psError, LUMATREK_ERROR_INVALID_ARGUMENT, LT_TEXT_INVALID_ARGUMENT);
    // ParseAddress fails only when it cannot allocate the host copy, hence the no-memory code.
    if (!ParseAddress(psHandle, pcszConnection))
        return failCreation(psError, LUMATREK_ERROR_NO_MEMORY, LT_TEXT_NO_MEMORY);
    psHandle->u32CommandTimeoutMs = SA_INFINITE;
    psHandle->bTimeSync = 1;
    // The running flag is set before any thread starts, since each thread loops only while it is
    // set.
    SA_AtomicStore(&psHandle->i32Running, 1);
    psHandle->rStateCallback = rState;
    psHandle->pStateUser = pStateUser;
    LT_resetConnectionState(psHandle);
    psHandle->rErrorCallback = rError;
    psHandle->pErrorUser = pErrorUser;
    // The command queue exists for every handle; the time queue exists only with the time flag.
    if (SA_CreateWaitQueue(&psHandle->psCommandQueue, LT_COMMAND_QUEUE_SIZE) != SA_OK)
        return failCreation(psError, LUMATREK_ERROR_QUEUE, LT_TEXT_COMMAND_QUEUE);
    if (psHandle->bHasTime) {
        if (SA_CreateWaitQueue(&psHandle->psTimeCommandQueue, LT_TIME_COMMAND_QUEUE_SIZE) != SA_OK)
            return failCreation(psError, LUMATREK_ERROR_QUEUE, LT_TEXT_TIME_COMMAND_QUEUE);
        // The time thread starts only after its queue exists.
        if (!LT_startThread(psHandle, &psHandle->sTimeThread, &TimeThread, 0, LT_text(LT_TEXT_THREAD_TIME)))
            return failCreation(psError, LUMATREK_ERROR_THREAD, LT_TEXT_TIME_THREAD_CREATE);
    }
    // Stream handles start no command thread here, so their sCommandThread stays zeroed and
    // LT_joinThread returns at once for it.
    if (!psHandle->bHasStream &&
        !LT_startThread(psHandle, &psHandle->sCommandThread, &CmdThread, 0, LT_text(LT_TEXT_THREAD_COMMAND)))
        return failCreation(psError, LUMATREK_ERROR_THREAD, LT_TEXT_COMMAND_THREAD_CREATE);
    return 1;
}

} // namespace

extern "C" {

int LT_isRunning(LumatrekHandle *psHandle)
{
    return SA_AtomicLoad(&psHandle->i32Running) != 0;
}

void LT_stop(LumatrekHandle *psHandle)
{
    // Only clears the flag. Threads notice it at their next check, and LT_isEnding becomes true at
    // once.
    SA_AtomicStore(&psHandle->i32Running, 0);
}

int LT_pause(LumatrekHandle *psHandle, uint32_t u32Ms)
{
    // A step of 0 in the timing table is treated as 1 ms, so the loop always advances.
    const uint32_t u32Step = LT_timing()->u32PauseStepMs ? LT_timing()->u32PauseStepMs : 1;
    // Sleeping in steps lets a stop or a passed deadline end the pause within one step. For
    // example, 1000 ms with a 100 ms step is ten sleeps, unless the handle ends first.
    while (u32Ms > 0 && !LT_isEnding(psHandle)) {
        // Each sleep is also cut to the time left before the deadline. When the deadline has
        // passed this gives 0, and LT_isEnding then ends the loop, so a zero sleep cannot repeat
        // forever.
        const uint32_t u32Sleep = LT_limitWait(psHandle, u32Ms < u32Step ? u32Ms : u32Step);
        SA_Sleep(u32Sleep);
        u32Ms -= u32Sleep;
    }
    // Returns 1 only when the whole time passed without the handle ending.
    return !LT_isEnding(psHandle);
}

void LT_setDeadline(LumatrekHandle *psHandle, uint32_t u32Tick)
{
    // The tick is stored before the flag, and both stores are sequentially consistent, so a reader
    // that sees the flag reads this tick.
    __atomic_store_n(&psHandle->u32DeadlineTick, u32Tick, __ATOMIC_SEQ_CST);
    SA_AtomicStore(&psHandle->bDeadline, 1);
}

int LT_hasDeadline(LumatrekHandle *psHandle)
{
    return SA_AtomicLoad(&psHandle->bDeadline) != 0;
}

int LT_isEnding(LumatrekHandle *psHandle)
{
    // A handle is ending once stopped, or once its deadline is set and no millisecond is left
    // before it.
    return !LT_isRunning(psHandle) || (LT_hasDeadline(psHandle) && LT_limitWait(psHandle, 1) == 0);
}

// A connect that no SYN answers would otherwise outlast the destruction's join.
static int32_t connectCancel(SA_Socket, void *pHandle)
{
    // Returns -1 once the handle is ending; 0 lets the connect go on.
    return LT_isEnding(static_cast<LumatrekHandle *>(pHandle)) ? -1 : 0;
}

SA_Socket LT_connect(LumatrekHandle *psHandle, const char *pcszHost, uint32_t u32Port,
                     const uint32_t *pu32ReceiveBufferSize)
{
    SA_Socket psSocket = nullptr;
    // A null host, or a port of 0 or above 65535, gives a null socket without any attempt.
    if (pcszHost && u32Port != 0 && u32Port <= UINT16_MAX &&
        SA_ConnectSocketTCPTimeoutCancel(pcszHost, uint16_t(u32Port), &psSocket, nullptr, pu32ReceiveBufferSize,
                                         LT_timing()->u32ConnectTimeoutMs, &connectCancel, psHandle) != SA_OK)
        psSocket = nullptr;
    return psSocket;
}

uint32_t LT_limitWait(LumatrekHandle *psHandle, uint32_t u32Ms)
{
    if (!LT_hasDeadline(psHandle))
        return u32Ms;
    // Signed, so that a tick counter that wrapped between the two still compares.
    const int32_t i32Left = int32_t(__atomic_load_n(&psHandle->u32DeadlineTick, __ATOMIC_SEQ_CST) - SA_GetTickMs());
    if (i32Left <= 0)
        return 0;
    // The smaller of the time left and the time asked: with 30 ms left, a request for 100 ms gives
    // 30.
    return uint32_t(i32Left) < u32Ms ? uint32_t(i32Left) : u32Ms;
}

void LT_lock(LumatrekHandle *psHandle, LT_MutexId eMutex)
{
    // A null mutex, left by a creation that stopped early, is skipped, so teardown can still call
    // LT_lock and LT_unlock.
    if (psHandle->ahMutex[eMutex])
        SA_LockMutex(psHandle->ahMutex[eMutex]);
}

void LT_unlock(LumatrekHandle *psHandle, LT_MutexId eMutex)
{
    if (psHandle->ahMutex[eMutex])
        SA_UnlockMutex(psHandle->ahMutex[eMutex]);
}

int ParseAddress(LumatrekHandle *psHandle, const char *pcszConnection)
{
    while (isSpace(*pcszConnection))
        pcszConnection++;
    // The host is everything after leading blanks up to the first colon, or the whole text when
    // there is no colon. Trailing blanks stay in the host.
    const char *pcszColon = strchr(pcszConnection, ':');
    const size_t szHost = pcszColon ? static_cast<size_t>(pcszColon - pcszConnection) : strlen(pcszConnection);
    char *pszHost = static_cast<char *>(SA_Malloc(static_cast<uint32_t>(szHost + 1)));
    if (!pszHost)
        return 0;
    memcpy(pszHost, pcszConnection, szHost);
    pszHost[szHost] = '\0';
    // Host and ports change under the port mutex, which streamTarget also takes when the network
    // thread reads them.
    LT_lock(psHandle, LT_MUTEX_PORT);
    SA_Free(&psHandle->pszHost);
    psHandle->pszHost = pszHost;
    // Defaults hold only when no colon follows the host. With a colon, every field is parsed and
    // an absent field gives 0: " cam:8000,,9000" gives host "cam", command port 8000, no stream
    // override and time port 9000, while "cam:8000" leaves the time port at 0.
    psHandle->u32CommandPort = LT_DEFAULT_COMMAND_PORT;
    psHandle->u32TimePort = LT_DEFAULT_TIME_PORT;
    // Only stream handles get a default stream port.
    psHandle->u32StreamPort = psHandle->bHasStream ? LT_DEFAULT_STREAM_PORT : 0;
    psHandle->u32StreamPortOverride = 0;
    if (pcszColon) {
        const char *pcszCursor = pcszColon + 1;
        psHandle->u32CommandPort = parsePort(&pcszCursor);
        psHandle->u32StreamPortOverride = parsePort(&pcszCursor);
        psHandle->u32TimePort = parsePort(&pcszCursor);
    }
    LT_unlock(psHandle, LT_MUTEX_PORT);
    return 1;
}

int LT_startThread(LumatrekHandle *psHandle, LT_ThreadSlot *psSlot, void (*rRoutine)(LumatrekHandle *),
                   int32_t i32Priority, const char *pcszName)
{
    psSlot->rRoutine = rRoutine;
    psSlot->psHandle = psHandle;
    // The new thread owns this reference, and threadEntry drops it when the routine returns; it is
    // taken before creation so the thread never runs without it.
    LT_retain(psHandle);
    if (SA_CreateThreadExInfo(&psSlot->psThread, &threadEntry, psSlot, 0, i32Priority, __FILE__, __func__,
                              uint32_t(__LINE__), pcszName) == SA_OK)
        return 1;
    psSlot->psThread = nullptr;
    // Not the last reference: the creator still holds its own.
    __atomic_sub_fetch(&psHandle->i32References, 1, __ATOMIC_ACQ_REL);
    return 0;
}

int LT_joinThread(LumatrekHandle *psHandle, LT_ThreadSlot *psSlot, uint32_t u32LimitMs, LT_TextId eLateText,
                  LumatrekErrorInfo *psError)
{
    // A slot whose thread never started counts as ended.
    if (!psSlot->psThread)
        return 1;
    // The wait is cut to the handle's deadline when one is set. A thread that does not end in time
    // is reported as late, and its record is still released below.
    const int bEnded = SA_WaitThreadTimeout(psSlot->psThread, LT_limitWait(psHandle, u32LimitMs)) == SA_OK;
    if (!bEnded)
        ReportError(psHandle, psError->pcszFunction, psError->i32Type, LUMATREK_ERROR_THREAD_LATE, LT_text(eLateText),
                    1);
    // The runtime lets a record go while its thread runs; the handle itself waits for it.
    SA_ExitThread(&psSlot->psThread);
    // Returns 1 when the thread ended, or had never started.
    return bEnded;
}

LumatrekHandle *LumatrekCreateInternal(const char *pcszConnection, uint32_t u32Flags,
                                       LumatrekConnectionStateCallback rState, void *pStateUser,
                                       LumatrekErrorCallback rError, void *pErrorUser, LumatrekErrorInfo *psError)
{
    const char *pcszFunction = psError->pcszFunction;
    // LumatrekInit works on the same record; the function name and type are put back afterwards,
    // so a creation failure is reported under the caller's name.
    const int bStarted = LumatrekInit(psError);
    psError->pcszFunction = pcszFunction;
    psError->i32Type = 1;
    LumatrekHandle *psHandle = nullptr;
    if (!bStarted) {
        failCreation(psError, LUMATREK_ERROR_NO_MEMORY, LT_TEXT_NO_MEMORY);
    } else {
        // Zeroed memory makes every pointer, mutex and thread slot null, which the cleanup code
        // and LT_lock rely on after a partial creation.
        psHandle = static_cast<LumatrekHandle *>(SA_Calloc(1, sizeof(LumatrekHandle)));
        if (!psHandle) {
            failCreation(psError, LUMATREK_ERROR_NO_MEMORY, LT_TEXT_NO_MEMORY);
            // With no handle to free, the library start is balanced here instead of in freeHandle.
            LumatrekRelease();
        }
    }
    if (psHandle) {
        // The creator's reference, which LumatrekDestroyInternal drops.
        psHandle->i32References = 1;
        if (buildHandle(psHandle, pcszConnection, u32Flags, rState, pStateUser, rError, pErrorUser, psError)) {
            // On success the record is reset, so it carries no error back.
            LT_initError(psError, pcszFunction, 1);
            return psHandle;
        }
    }
    if (rError)
        rError(nullptr, psError, pErrorUser);
    if (psHandle)
        LumatrekDestroyInternal(psHandle);
    return nullptr;
}

LumatrekHandle *LumatrekCreateLightStream(const char *pcszConnection, uint32_t u32StreamOption, int32_t bWithTimeSocket,
                                          LumatrekConnectionStateCallback rState, void *pStateUser,
                                          LumatrekErrorCallback rError, void *pErrorUser)
{
    LumatrekErrorInfo sError;
    LT_initError(&sError, LT_text(LT_TEXT_FN_CREATE_LIGHT_STREAM), 1);
    // Stream is always requested; the time socket only when asked for.
    const uint32_t u32Flags = LT_CREATE_STREAM | (bWithTimeSocket ? LT_CREATE_TIME : 0);
    LumatrekHandle *psHandle =
        LumatrekCreateInternal(pcszConnection, u32Flags, rState, pStateUser, rError, pErrorUser, &sError);
    // If adding the stream fails, the handle is destroyed and, since LumatrekDestroy clears the
    // pointer, null is returned.
    if (psHandle && !LumatrekAddStreamInternal(psHandle, u32StreamOption, &sError))
        LumatrekDestroy(&psHandle);
    return psHandle;
}

LumatrekHandle *LumatrekCreateCommand(const char *pcszConnection, LumatrekConnectionStateCallback rState,
                                      void *pStateUser, LumatrekErrorCallback rError, void *pErrorUser)
{
    LumatrekErrorInfo sError;
    LT_initError(&sError, LT_text(LT_TEXT_FN_CREATE_COMMAND), 1);
    return LumatrekCreateInternal(pcszConnection, LT_CREATE_COMMAND, rState, pStateUser, rError, pErrorUser, &sError);
}

void LumatrekDestroyInternal(LumatrekHandle *psHandle)
{
    LumatrekErrorInfo sError;
    LT_initError(&sError, LT_text(LT_TEXT_FN_DESTROY), 1);
    const LT_Timing *psTiming = LT_timing();
    // The stop comes first, so every thread loop and LT_pause sees the handle ending before the
    // joins wait on it.
    LT_stop(psHandle);
    if (psHandle->bHasStream)
        LumatrekCancelStreamInternal(psHandle, &sError);
    // Both joins use the long limit; a thread that outlasts it keeps its own reference, so the
    // memory stays until it ends.
    LT_joinThread(psHandle, &psHandle->sCommandThread, psTiming->u32LongJoinMs, LT_TEXT_COMMAND_THREAD_LATE, &sError);
    LT_joinThread(psHandle, &psHandle->sTimeThread, psTiming->u32LongJoinMs, LT_TEXT_TIME_THREAD_LATE, &sError);
    // Draining follows the joins, with the short limit, to answer requests the threads left and
    // callers still inside a hand-off.
    drainQueues(psHandle, psTiming->u32ShortJoinMs);
    LT_resetConnectionState(psHandle);
    // Callbacks are detached last, so a late thread reports to nobody.
    detachCallbacks(psHandle);
    // Drops the creator's reference; the handle is freed here, or later by the last thread still
    // running.
    releaseReference(psHandle);
}

void LumatrekDestroy(LumatrekHandle **ppsHandle)
{
    // Null pointers are ignored. The caller's pointer is cleared before destruction, so it never
    // refers to a handle being torn down.
    if (!ppsHandle || !*ppsHandle)
        return;
    LumatrekHandle *psHandle = *ppsHandle;
    *ppsHandle = nullptr;
    LumatrekDestroyInternal(psHandle);
}

void LT_retain(LumatrekHandle *psHandle)
{
    __atomic_add_fetch(&psHandle->i32References, 1, __ATOMIC_ACQ_REL);
}

void LT_release(LumatrekHandle *psHandle)
{
    releaseReference(psHandle);
}

int LT_submitRequest(LumatrekHandle *psHandle, SA_WaitQueueData psQueue, LumatrekCommandRequest *psRequest,
                     uint32_t u32TimeoutMs)
{
    // The caller's own reference keeps the handle allocated through the hand-off, even if
    // destruction runs and drops the creator's reference meanwhile.
    LT_retain(psHandle);
    // Counted before the running flag is read, so that a destruction which already cleared
    // the flag sees this caller and answers its request (see drainQueues).
    __atomic_add_fetch(&psHandle->i32Submitting, 1, __ATOMIC_SEQ_CST);
    int iResult = SA_ERROR;
    // Once the handle is stopped, the request is answered as closing without being queued, and the
    // call still returns SA_OK.
    if (!LT_isRunning(psHandle)) {
        psRequest->i32Status = LT_STATUS_CLOSING;
        iResult = SA_OK;
    } else if (psQueue) {
        iResult = SA_SendWaitQueue(psQueue, psRequest, u32TimeoutMs);
    }
    __atomic_sub_fetch(&psHandle->i32Submitting, 1, __ATOMIC_SEQ_CST);
    LT_release(psHandle);
    return iResult;
}

} // extern "C"
