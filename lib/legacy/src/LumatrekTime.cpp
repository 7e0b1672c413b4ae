/* The time connection of a handle with a time socket: its thread asks the sensor's clock every
 * few seconds and keeps a reference from which sensor and local ticks convert each way, and it
 * serves the time command queue, whose one command reboots the sensor. */
#include "Lumatrek_Internal.h"
#include "Lumatrek_Channel.h"
#include "Lumatrek_CommandSet.h"
#include "Lumatrek_Clock.h"

#include <cstring>

namespace {

// The body of a time reply is exactly this many bytes, read as one 32-bit sensor time.
const uint32_t kTimeReplyLength = 4;
// kLargeStep and kLargeDistance control how fast LT_stepRoundTrip moves the stored round trip
// toward its target.
const uint32_t kLargeStep = 10;
const uint32_t kLargeDistance = 10;

int64_t signedDistance(uint32_t u32Value, uint32_t u32Average)
{
    // The wrapping difference is read as signed 32-bit, then its absolute value is taken in 64
    // bits so the most negative value fits. Example: value 5 against average 0xFFFFFFFE gives 7,
    // not about four billion.
    const int64_t i64Difference = int32_t(u32Value - u32Average);
    return i64Difference < 0 ? -i64Difference : i64Difference;
}

// The header of the time reply in slices, keeping the bytes of a slice that ran out before
// the whole header came, so that a slow reply never shifts the framing.
int readTimeHeader(LumatrekHandle *psHandle, SA_Socket psSocket, uint8_t au8Header[LT_HEADER_SIZE])
{
    // Each wait lasts u32ReadSliceMs. Timeouts are counted over the whole header, not per run, and
    // the read gives up after u32TimeReplySlices of them. A wait error, zero ready bytes or a
    // stopped handle ends it at once.
    const LT_Timing *psTiming = LT_timing();
    uint32_t u32Have = 0;
    uint32_t u32Slices = 0;
    while (u32Have < LT_HEADER_SIZE) {
        if (!LT_isRunning(psHandle))
            return 0;
        uint32_t u32Ready = 0;
        const int iWait = SA_WaitForDataOnSocket(psSocket, &u32Ready, psTiming->u32ReadSliceMs);
        if (iWait == SA_TIMEOUT) {
            if (++u32Slices >= psTiming->u32TimeReplySlices)
                return 0;
            continue;
        }
        if (iWait != SA_OK || u32Ready == 0)
            return 0;
        const uint32_t u32Want = LT_HEADER_SIZE - u32Have;
        // At most the missing header bytes are read, so the body is never consumed here.
        const uint32_t u32Read = u32Ready < u32Want ? u32Ready : u32Want;
        if (SA_ReadSocketLength(psSocket, au8Header + u32Have, u32Read, psTiming->u32TransferTimeoutMs) != SA_OK)
            return 0;
        u32Have += u32Read;
    }
    return 1;
}

// All three reference fields change under LT_MUTEX_TIME_SYNC, the mutex every conversion takes, so
// a conversion never mixes an old and a new reference.
void setReference(LumatrekHandle *psHandle, const LT_TimeSample &sSample, uint32_t u32RoundTrip)
{
    LT_lock(psHandle, LT_MUTEX_TIME_SYNC);
    psHandle->u32ReferenceSendTick = sSample.u32SendTick;
    psHandle->u32ReferenceSensorTime = sSample.u32SensorTime;
    psHandle->u32ReferenceRoundTrip = u32RoundTrip;
    LT_unlock(psHandle, LT_MUTEX_TIME_SYNC);
}

uint32_t storedRoundTrip(LumatrekHandle *psHandle)
{
    LT_lock(psHandle, LT_MUTEX_TIME_SYNC);
    const uint32_t u32RoundTrip = psHandle->u32ReferenceRoundTrip;
    LT_unlock(psHandle, LT_MUTEX_TIME_SYNC);
    return u32RoundTrip;
}

// The samples of one connection and what they make of the reference.
struct SampleState {
    int bFirst;
    // u32Pending counts the filled places in asPending. It goes back to 0 after each reference
    // update.
    uint32_t u32Pending;
    LT_TimeSample asPending[LT_TIME_SAMPLES];
};

void takeSample(LumatrekHandle *psHandle, SampleState *psState, const LT_TimeSample &sSample)
{
    // The first sample of each connection becomes the reference at once, with its own round trip.
    // It also marks the clock valid and the time socket connected.
    if (psState->bFirst) {
        psState->bFirst = 0;
        setReference(psHandle, sSample, sSample.u32RoundTrip);
        SA_AtomicStore(&psHandle->bClockValid, 1);
        SetConnectionState(psHandle, LT_SOCKET_TIME, LT_SOCKET_CONNECTED);
        return;
    }
    const uint32_t u32Stored = storedRoundTrip(psHandle);
    // When both the stored and the new round trip are 0, the sample is taken directly and the
    // buffered samples are dropped.
    if (u32Stored == 0 && sSample.u32RoundTrip == 0) {
        setReference(psHandle, sSample, 0);
        psState->u32Pending = 0;
        return;
    }
    psState->asPending[psState->u32Pending++] = sSample;
    uint32_t u32Target = 0;
    LT_TimeSample sCandidate = sSample;
    // A zero round trip, when the stored one is not zero, is used at once with target 0. A nonzero
    // one waits until LT_TIME_SAMPLES samples are buffered; then the sample nearest their trimmed
    // average is used, with that average as the target.
    if (sSample.u32RoundTrip != 0) {
        if (psState->u32Pending < LT_TIME_SAMPLES)
            return;
        uint32_t u32Index = 0;
        SelectTimeSample(psState->asPending, &u32Target, &u32Index);
        sCandidate = psState->asPending[u32Index];
    }
    // The stored round trip moves only one step toward the target per update rather than jumping
    // to it.
    setReference(psHandle, sCandidate, LT_stepRoundTrip(u32Stored, u32Target));
    psState->u32Pending = 0;
}

// The host and port of the time connection, copied again after an address change.
int copyAddress(LumatrekHandle *psHandle, char **ppszHost, uint32_t *pu32Port)
{
    LT_lock(psHandle, LT_MUTEX_PORT);
    // A new copy is made only when there is none yet or bAddressChanged is set. bAddressChanged is
    // not cleared here. A missing host gives an empty string, and only a failed SU_Strdup yields
    // 0.
    if (!*ppszHost || SA_AtomicLoad(&psHandle->bAddressChanged)) {
        SA_Free(ppszHost);
        *ppszHost = SU_Strdup(psHandle->pszHost ? psHandle->pszHost : "");
        *pu32Port = psHandle->u32TimePort;
    }
    LT_unlock(psHandle, LT_MUTEX_PORT);
    return *ppszHost != nullptr;
}

SA_Socket connectTime(LumatrekHandle *psHandle, const char *pcszHost, uint32_t u32Port)
{
    const LT_Timing *psTiming = LT_timing();
    while (LT_isRunning(psHandle)) {
        SA_Socket psSocket = LT_connect(psHandle, pcszHost, u32Port, nullptr);
        if (psSocket)
            return psSocket;
        // Between attempts, pending time commands are served with no socket, so they are answered
        // as disconnected instead of waiting for a connection.
        ProcessTimeCommands(psHandle, nullptr);
        if (!LT_pause(psHandle, psTiming->u32ReconnectPauseMs))
            break;
    }
    return nullptr;
}

// Samples on one connection until it fails or the handle stops.
void exchangeLoop(LumatrekHandle *psHandle, SA_Socket psSocket)
{
    const LT_Timing *psTiming = LT_timing();
    // bFirst starts at 1 for each connection, so every new connection sets the reference
    // immediately from its first sample.
    SampleState sState = {1, 0, {}};
    while (LT_isRunning(psHandle)) {
        if (!ProcessTimeCommands(psHandle, psSocket))
            return;
        LT_TimeSample sSample;
        if (!QueryTime(psHandle, psSocket, &sSample.u32SendTick, &sSample.u32SensorTime, &sSample.u32RoundTrip))
            return;
        takeSample(psHandle, &sState, sSample);
        // The pause is cut into u32TimeSamplePauses steps of u32PauseStepMs, with commands served
        // between steps. A queued reboot therefore waits at most one step.
        for (uint32_t i = 0; i < psTiming->u32TimeSamplePauses; i++) {
            if (!LT_isRunning(psHandle) || !ProcessTimeCommands(psHandle, psSocket))
                return;
            SA_Sleep(psTiming->u32PauseStepMs);
        }
    }
}

int timeSocketReady(LumatrekHandle *psHandle)
{
    LT_lock(psHandle, LT_MUTEX_STATE);
    const int bReady = psHandle->sState.u32TimeSocket == LT_SOCKET_CONNECTED;
    LT_unlock(psHandle, LT_MUTEX_STATE);
    return bReady;
}

// One time command; the connection's result of a reboot, else 1.
int runTimeCommand(LumatrekHandle *psHandle, SA_Socket psSocket, LumatrekCommandRequest *psRequest)
{
    // Without a socket, or while the time socket is not marked connected, the request is answered
    // as disconnected. The result is 1, so the caller keeps its connection.
    if (!psSocket || !timeSocketReady(psHandle)) {
        psRequest->i32Status = LT_STATUS_DISCONNECTED;
        return 1;
    }
    psRequest->i32Status = LT_STATUS_NOTSUPPORTED;
    // Reboot is the only supported command; any other is answered as not supported.
    if (psRequest->u32Command != LT_TIME_CMD_REBOOT)
        return 1;
    // Reboot takes no payload and expects no reply buffer; any of them set makes the request
    // invalid.
    if (psRequest->u32PayloadSize != 0 || psRequest->pPayload || psRequest->u32ReplySize != 0 || psRequest->pReply) {
        psRequest->i32Status = LT_STATUS_INVALIDARGUMENT;
        return 1;
    }
    LT_Link sLink = {psSocket, nullptr, 0, 0, nullptr};
    const int bConnected = ExchangeCommand(psHandle, &sLink, LT_REPLY_REBOOTING, nullptr, 0,
                                           LT_timing()->u32TransferTimeoutMs, &psRequest->i32Status);
    LT_log(psHandle, LT_text(LT_TEXT_FN_PROCESS_TIME_COMMANDS),
           "CMD_REBOOT on time socket (result %s, bConnected %d)\n", LT_statusName(psRequest->i32Status), bConnected);
    // ExchangeCommand's connected flag is returned, so a reboot that ends the connection makes
    // ProcessTimeCommands report 0 and the exchange loop drop the socket.
    return bConnected;
}

} // namespace

extern "C" {

uint32_t SensorTimeToLocal(LumatrekHandle *psHandle, uint32_t u32SensorTime)
{
    LT_lock(psHandle, LT_MUTEX_TIME_SYNC);
    // The arithmetic wraps modulo 2^32. Example: reference sensor 1000, send tick 5000, round trip
    // 20 and sensor time 1500 give local 1500 - 1000 + 5000 + 20 = 5520.
    const uint32_t u32Local = u32SensorTime - psHandle->u32ReferenceSensorTime + psHandle->u32ReferenceSendTick +
                              psHandle->u32ReferenceRoundTrip;
    LT_unlock(psHandle, LT_MUTEX_TIME_SYNC);
    return u32Local;
}

uint32_t SensorTimeToLocalMonotonic(LumatrekHandle *psHandle, uint32_t u32SensorTime)
{
    LT_lock(psHandle, LT_MUTEX_TIME_SYNC);
    uint32_t u32Local = u32SensorTime - psHandle->u32ReferenceSensorTime + psHandle->u32ReferenceSendTick +
                        psHandle->u32ReferenceRoundTrip;
    // After the first call, a result that SA_DiffTime places before the last returned value is
    // replaced by that last value. The value returned is always stored for the next call.
    if (psHandle->bMonotonicUsed && SA_DiffTime(psHandle->u32LastMonotonic, u32Local) < 0)
        u32Local = psHandle->u32LastMonotonic;
    psHandle->bMonotonicUsed = 1;
    psHandle->u32LastMonotonic = u32Local;
    LT_unlock(psHandle, LT_MUTEX_TIME_SYNC);
    return u32Local;
}

uint32_t LocalTimeToSensor(LumatrekHandle *psHandle, uint32_t u32LocalTick)
{
    LT_lock(psHandle, LT_MUTEX_TIME_SYNC);
    // Example with the same reference (sensor 1000, send tick 5000, round trip 20): local tick
    // 6000 gives 6000 - 5000 + 1000 + 20 = 2020.
    const uint32_t u32Sensor = u32LocalTick - psHandle->u32ReferenceSendTick + psHandle->u32ReferenceSensorTime +
                               psHandle->u32ReferenceRoundTrip;
    LT_unlock(psHandle, LT_MUTEX_TIME_SYNC);
    return u32Sensor;
}

int QueryTime(LumatrekHandle *psHandle, SA_Socket psSocket, uint32_t *pu32SendTick, uint32_t *pu32SensorTime,
              uint32_t *pu32RoundTrip)
{
    LT_Link sLink = {psSocket, nullptr, 0, 0, nullptr};
    // The send tick is taken before the header goes out and the receive tick after the reply
    // header arrives, so the round trip covers the request and the header.
    const uint32_t u32SendTick = SA_GetTickMs();
    if (!SendHeader(&sLink, LT_CODE_TIME, LT_timing()->u32TransferTimeoutMs))
        return 0;
    uint8_t au8Header[LT_HEADER_SIZE];
    if (!readTimeHeader(psHandle, psSocket, au8Header))
        return 0;
    const uint32_t u32ReceiveTick = SA_GetTickMs();
    LumatrekMessageHeader sHeader;
    LT_decodeHeader(au8Header, &sHeader);
    uint8_t au8Time[kTimeReplyLength];
    // The reply must carry the time code and a length of exactly kTimeReplyLength. The outputs are
    // written only when all checks pass.
    if (sHeader.u32Length != kTimeReplyLength || sHeader.u32Code != LT_CODE_TIME ||
        LT_linkRead(&sLink, au8Time, sizeof(au8Time), LT_timing()->u32TransferTimeoutMs) != SA_OK)
        return 0;
    *pu32SendTick = u32SendTick;
    *pu32SensorTime = LT_getU32(au8Time, 0);
    *pu32RoundTrip = u32ReceiveTick - u32SendTick;
    return 1;
}

void SelectTimeSample(const LT_TimeSample asSamples[LT_TIME_SAMPLES], uint32_t *pu32Average, uint32_t *pu32Index)
{
    // The lowest and highest round trips are found first. They share index 0 only when every
    // sample is equal, and then the average uses the other four.
    uint32_t u32Lowest = 0, u32Highest = 0;
    if (asSamples[0].u32RoundTrip > asSamples[1].u32RoundTrip)
        u32Lowest = 1;
    else if (asSamples[0].u32RoundTrip < asSamples[1].u32RoundTrip)
        u32Highest = 1;
    for (uint32_t i = 2; i < LT_TIME_SAMPLES; i++) {
        if (asSamples[i].u32RoundTrip < asSamples[u32Lowest].u32RoundTrip)
            u32Lowest = i;
        else if (asSamples[i].u32RoundTrip > asSamples[u32Highest].u32RoundTrip)
            u32Highest = i;
    }
    uint32_t u32Sum = 0;
    for (uint32_t i = 0; i < LT_TIME_SAMPLES; i++) {
        if (i != u32Lowest && i != u32Highest)
            u32Sum += asSamples[i].u32RoundTrip;
    }
    // Example with round trips 10, 12, 30, 11 and 13: 10 and 30 are dropped, the average is (12 +
    // 11 + 13) / 3 = 12, and index 1 is chosen. On a tie, the earlier index wins because the
    // comparison is strict.
    const uint32_t u32Average = u32Sum / (u32Lowest == u32Highest ? 4u : 3u);
    uint32_t u32Chosen = LT_TIME_SAMPLES;
    for (uint32_t i = 0; i < LT_TIME_SAMPLES; i++) {
        if (i == u32Lowest || i == u32Highest)
            continue;
        if (u32Chosen == LT_TIME_SAMPLES || signedDistance(asSamples[i].u32RoundTrip, u32Average) <
                                                signedDistance(asSamples[u32Chosen].u32RoundTrip, u32Average))
            u32Chosen = i;
    }
    *pu32Average = u32Average;
    *pu32Index = u32Chosen;
}

uint32_t LT_stepRoundTrip(uint32_t u32Stored, uint32_t u32Target)
{
    if (u32Stored == u32Target)
        return u32Stored;
    const uint32_t u32Distance = u32Stored > u32Target ? u32Stored - u32Target : u32Target - u32Stored;
    // A distance above kLargeDistance moves the value by kLargeStep; otherwise it moves by 1.
    // Examples: stored 50 with target 20 gives 40, stored 30 with target 20 gives 29, and stored
    // 15 with target 20 gives 16.
    const uint32_t u32Step = u32Distance > kLargeDistance ? kLargeStep : 1;
    return u32Stored > u32Target ? u32Stored - u32Step : u32Stored + u32Step;
}

int ProcessTimeCommands(LumatrekHandle *psHandle, SA_Socket psSocket)
{
    // Without a time command queue there is nothing to serve, and the connection is reported as
    // intact.
    if (!psHandle->psTimeCommandQueue)
        return 1;
    int iResult = 1;
    for (;;) {
        SA_WaitQueueItem hItem = nullptr;
        // The queue is drained without waiting (timeout 0), and the loop ends when no item is
        // ready.
        auto *psRequest = static_cast<LumatrekCommandRequest *>(SA_WaitQueue(psHandle->psTimeCommandQueue, 0, &hItem));
        if (!psRequest || !hItem)
            return iResult;
        // Once a command has lost the connection, later commands in the same drain get a null
        // socket and are answered as disconnected. Each request is replied to only after its
        // status is set.
        if (runTimeCommand(psHandle, iResult ? psSocket : nullptr, psRequest) == 0)
            iResult = 0;
        SA_ReplyWaitQueue(hItem);
    }
}

int32_t TimeCancelCallback(SA_Socket, void *pHandle)
{
    LumatrekHandle *psHandle = static_cast<LumatrekHandle *>(pHandle);
    // Returns -1 once the handle stops or a time reconnect is requested; otherwise 0.
    return (!LT_isRunning(psHandle) || SA_AtomicLoad(&psHandle->bTimeReconnect)) ? -1 : 0;
}

void TimeThread(LumatrekHandle *psHandle)
{
    LumatrekErrorInfo sError;
    LT_initError(&sError, LT_text(LT_TEXT_THREAD_TIME), 0);
    char *pszHost = nullptr;
    uint32_t u32Port = 0;
    while (LT_isRunning(psHandle)) {
        // The clock is marked invalid for every reconnect. takeSample marks it valid again from
        // the first sample of the new connection.
        SA_AtomicStore(&psHandle->bClockValid, 0);
        if (!copyAddress(psHandle, &pszHost, &u32Port)) {
            LT_setError(&sError, LUMATREK_ERROR_NO_MEMORY, LT_TEXT_NO_MEMORY, 1);
            break;
        }
        SetConnectionState(psHandle, LT_SOCKET_TIME, 0);
        SA_Socket psSocket = connectTime(psHandle, pszHost, u32Port);
        if (!psSocket)
            break;
        // bTimeReconnect is cleared only after a connection is made. This keeps the cancel
        // callback installed next from ending the new socket for an old request.
        SA_AtomicStore(&psHandle->bTimeReconnect, 0);
        SA_SetCancelCallbackSocket(psSocket, &TimeCancelCallback, psHandle);
        exchangeLoop(psHandle, psSocket);
        SA_CloseSocket(&psSocket);
    }
    SA_AtomicStore(&psHandle->bClockValid, 0);
    SetConnectionState(psHandle, LT_SOCKET_TIME, 0);
    // In this function sError gets a code only from the address copy failure, so only that failure
    // is reported.
    if (sError.i32Code != 0)
        LumatrekError(psHandle, &sError);
    SA_Free(&pszHost);
}

int32_t RebootOnTimeSocket(LumatrekHandle *psHandle, LumatrekErrorInfo *psError)
{
    // Without a time command queue the call fails at once as disconnected. Otherwise the reboot is
    // queued for the time thread with no payload or reply, as runTimeCommand requires.
    if (psHandle && !psHandle->psTimeCommandQueue) {
        LT_setError(psError, -219, LT_TEXT_TIME_DISCONNECTED, 0);
        return LT_STATUS_DISCONNECTED;
    }
    return SendTimeCommand(psHandle, psError, LT_TIME_CMD_REBOOT, 0, nullptr, 0, nullptr);
}

} // extern "C"
