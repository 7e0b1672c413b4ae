/* Requests and their answers over the synchronous connection, one at a time, asynchronous
 * messages, and the stored stream subscription that every new asynchronous connection gets. */
#include "PXR_Internal.h"

#include <cstdio>
#include <cstring>

namespace {

// Default failure reason: used for an unbound or unconnected handle, and by postAndWait when a
// request failed without a recorded reason.
const char kNotConnected[] = "Not connected";

// An acquire load, because another thread may publish the bridge pointer; any non-null value sends
// both request kinds through the legacy bridge callbacks.
PXRLT *bridgeOf(PXR *psPxr)
{
    return __atomic_load_n(&psPxr->psBridge, __ATOMIC_ACQUIRE);
}

int hasOutcome(PXR *psPxr, uint32_t u32Id)
{
    // The synchronous thread writes the answered and failed ids under this same lock, so the check
    // never sees one half-written.
    SA_LockMutex(psPxr->hMutexSynchronousSend2);
    int bDone = psPxr->u32AnsweredId == u32Id || psPxr->u32FailedId == u32Id;
    SA_UnlockMutex(psPxr->hMutexSynchronousSend2);
    return bDone;
}

// Waits for the answer event, looking at the slot between slices: a reconnection clears the
// event, and must not hide an outcome that came before the requester began to wait.
void waitForOutcome(PXR *psPxr, uint32_t u32Id, uint32_t u32TimeoutMs)
{
    uint32_t u32Start = SA_GetTickMs();
    while (!hasOutcome(psPxr, u32Id)) {
        uint32_t u32Elapsed = SA_ElapsedTime(u32Start, SA_GetTickMs());
        // SA_INFINITE turns the deadline off. On timeout the loop returns with no outcome, and
        // postAndWait tells that case apart by finding neither id equal to its own.
        if (u32TimeoutMs != SA_INFINITE && u32Elapsed >= u32TimeoutMs)
            return;
        uint32_t u32Slice = PXR_timing()->u32StopPollMs;
        // The last slice is cut to the time left; for example, with a 100 ms slice and a 250 ms
        // timeout the waits are 100, 100 and then 50 ms.
        if (u32TimeoutMs != SA_INFINITE && u32TimeoutMs - u32Elapsed < u32Slice)
            u32Slice = u32TimeoutMs - u32Elapsed;
        SA_WaitEventTimeout(psPxr->hEventSynchronousAnswer, u32Slice);
    }
}

// Posts the request to the synchronous thread and waits for its answer; null with the reason.
PXRMsg *postAndWait(PXR *psPxr, PXRMsg *psRequest, uint32_t u32TimeoutMs)
{
    SA_LockMutex(psPxr->hMutexSynchronousSend2);
    if (!psPxr->bSynchronousLinkUp) {
        SA_UnlockMutex(psPxr->hMutexSynchronousSend2);
        PXR_setHandleError(psPxr, kNotConnected);
        return nullptr;
    }
    // Ids wrap past 0, so 0xFFFFFFFF is followed by 1. An id is never 0, which
    // PXR_setSynchronousLink reads as no id.
    if (++psPxr->u32SentId == 0)
        psPxr->u32SentId = 1;
    uint32_t u32Id = psPxr->u32SentId;
    // A single pending slot: PXRSendRequest holds hMutexSynchronousSend across the whole call, so
    // only one request is ever posted at a time.
    psPxr->psPendingRequest = psRequest;
    psPxr->u32PendingTimeoutMs = u32TimeoutMs;
    psPxr->aszFailedReason[0] = '\0';
    // An answer event left over from an abandoned request must not end this wait.
    SA_ClearEvent(psPxr->hEventSynchronousAnswer);
    SA_SetEvent(psPxr->hEventSynchronousSend);
    SA_UnlockMutex(psPxr->hMutexSynchronousSend2);

    // Waits without the lock, so the synchronous thread can take it to store the outcome.
    waitForOutcome(psPxr, u32Id, u32TimeoutMs);

    SA_LockMutex(psPxr->hMutexSynchronousSend2);
    PXRMsg *psAnswer = nullptr;
    char aszReason[sizeof(psPxr->aszFailedReason)];
    // The reason starts as "Not connected". It stays so for a failure with an empty reason, such
    // as one from PXR_setSynchronousLink, because the reason was cleared when the request was
    // posted.
    snprintf(aszReason, sizeof(aszReason), "%s", kNotConnected);
    // Taking the answer also clears the slot, so the caller becomes its only owner.
    if (psPxr->u32AnsweredId == u32Id && psPxr->psAnswer) {
        psAnswer = psPxr->psAnswer;
        psPxr->psAnswer = nullptr;
    } else if (psPxr->u32FailedId != u32Id) {
        snprintf(aszReason, sizeof(aszReason), "Timeout");
    } else if (psPxr->aszFailedReason[0]) {
        memcpy(aszReason, psPxr->aszFailedReason, sizeof(aszReason));
    }
    // Cleared on every outcome, so a timed-out request is never sent later: PXR_exchangeRequest
    // skips an empty slot.
    psPxr->psPendingRequest = nullptr;
    SA_UnlockMutex(psPxr->hMutexSynchronousSend2);
    if (!psAnswer) {
        PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_DEBUG, "Timeout");
        PXR_setHandleError(psPxr, "%s", aszReason);
    }
    return psAnswer;
}

// A request that could not be written left nothing on the connection: it fails alone, with the
// writer's reason, and the connection stays.
void failUnwritten(PXR *psPxr, uint32_t u32Id, PXRMsg *psRequest)
{
    char aszReason[sizeof(psPxr->aszFailedReason)];
    uint64_t u64Bytes = 0;
    // When PXRMsgConnectionSize returns 0 the reason gives the size it reported. Otherwise the
    // reason is the request's last error.
    if (PXRMsgConnectionSize(psRequest, &u64Bytes) == 0)
        snprintf(aszReason, sizeof(aszReason), "Request too large for the connection (%llu bytes)",
                 static_cast<unsigned long long>(u64Bytes));
    else
        snprintf(aszReason, sizeof(aszReason), "Unable to write the request: %s", PXRGetLastError(psRequest));
    SA_LockMutex(psPxr->hMutexSynchronousSend2);
    // Recorded only if this request is still the pending one. A requester that timed out, or a
    // newer request, is left untouched.
    if (psPxr->psPendingRequest && psPxr->u32SentId == u32Id) {
        psPxr->psPendingRequest = nullptr;
        psPxr->u32FailedId = u32Id;
        memcpy(psPxr->aszFailedReason, aszReason, sizeof(aszReason));
        SA_SetEvent(psPxr->hEventSynchronousAnswer);
    }
    SA_UnlockMutex(psPxr->hMutexSynchronousSend2);
}

// The thread's own hold on the posted request: a reference, or a copy of a writable one.
PXRMsg *holdRequest(PXR *psPxr, PXRMsg *psRequest)
{
    // A read-only message is shared by taking a reference. Otherwise, or if AddRef fails, it is
    // copied. Either way PXR_exchangeRequest releases it with PXRMsgDestroy.
    if (PXRMsgIsReadOnly(psRequest) && PXRMsgAddRef(psRequest))
        return psRequest;
    PXR_trace(psPxr, PXR_MODULE_SYNCHRONOUS, PXR_LEVEL_WARNING,
              "Warning, msg to be sent is NOT read only and will be copied");
    return PXRMsgCopy(psRequest);
}

int failAsynchronous(PXR *psPxr, const char *pcszReason)
{
    // Records the reason and returns 0, so each caller can fail in one line.
    PXR_setHandleError(psPxr, "%s", pcszReason);
    return 0;
}

// A subscription is merged into the stored one: 1 when the link is up and it must be written
// now, 0 when it waits for the next connection, -1 when the handle is not bound.
int storeSubscription(PXR *psPxr, PXRMsgElement *psRoot)
{
    // The merge and the link flag are read under the lock that PXR_sendStoredSubscription holds
    // while it writes the stored subscription. A merge made before that write goes out with it;
    // one made after it finds the link up and gets 1.
    SA_LockMutex(psPxr->hMutexSubscription);
    int iResult = -1;
    if (psPxr->psSubscription) {
        PXRMsgElementMerge(PXRMsgChild(psPxr->psSubscription), psRoot, nullptr, 1);
        iResult = SA_AtomicLoad(&psPxr->bAsynchronousLinkUp);
    }
    SA_UnlockMutex(psPxr->hMutexSubscription);
    return iResult;
}

void traceSubscriptionKept(PXR *psPxr)
{
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_WARNING,
              "Asynchronous connection not ready : the setEnableStreams message will be sent at connection");
}

} // namespace

extern "C" {

PXRMsg *PXRSendRequest(PXR *psPxr, PXRMsg *psRequest, uint32_t u32TimeoutMs)
{
    if (!psPxr)
        return nullptr;
    if (!psPxr->bSynchronousEnabled) {
        PXR_setHandleError(psPxr, "Synchronous mode is not enabled");
        return nullptr;
    }
    // A missing send mutex is treated as not connected.
    if (!SA_AtomicLoad(&psPxr->bSynchronousConnected) || !psPxr->hMutexSynchronousSend) {
        PXR_setHandleError(psPxr, kNotConnected);
        return nullptr;
    }
    if (!PXRMsgChild(psRequest)) {
        PXR_setHandleError(psPxr, "Invalid message : no element in msg");
        return nullptr;
    }
    SA_LockMutex(psPxr->hMutexSynchronousSend);
    const PXR_LegacyBridge *psBridge = PXR_legacyBridge();
    PXRMsg *psAnswer = bridgeOf(psPxr) && psBridge && psBridge->rSendRequest
                           ? psBridge->rSendRequest(psPxr, psRequest, u32TimeoutMs)
                           : postAndWait(psPxr, psRequest, u32TimeoutMs);
    SA_UnlockMutex(psPxr->hMutexSynchronousSend);
    if (psAnswer) {
        // The answer is made read-only and tied to this handle, whichever path produced it.
        PXRMsgSetReadOnly(psAnswer, 1);
        psAnswer->psOwner = psPxr;
    }
    return psAnswer;
}

int PXRSendAsynchronousMessage(PXR *psPxr, PXRMsg *psMsg)
{
    if (!psPxr)
        return 0;
    if (!psPxr->bAsynchronousEnabled)
        return failAsynchronous(psPxr, "Asynchronous mode is not enabled");
    PXRMsgElement *psRoot = PXRMsgChild(psMsg);
    if (!psRoot)
        return failAsynchronous(psPxr, "Invalid message : no element in msg");
    // No subscription mutex means the handle is not bound.
    if (!psPxr->hMutexSubscription)
        return failAsynchronous(psPxr, kNotConnected);
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_DEBUG, "sending asynchronous message : %s", PXRMsgElementName(psRoot));
    const PXR_LegacyBridge *psBridge = PXR_legacyBridge();
    if (bridgeOf(psPxr) && psBridge && psBridge->rSendAsynchronousMessage)
        return psBridge->rSendAsynchronousMessage(psPxr, psMsg);
    int bSubscription = PXRMsgStringEqual(PXRMsgElementName(psRoot), "setEnableStreams");
    int iUp = bSubscription ? storeSubscription(psPxr, psRoot) : SA_AtomicLoad(&psPxr->bAsynchronousLinkUp);
    if (iUp < 0)
        return failAsynchronous(psPxr, kNotConnected);
    // -1 stands for "link down". PXR_writeAsynchronous returns the same value if the link dropped
    // between this check and the write.
    int iWritten = iUp ? PXR_writeAsynchronous(psPxr, psMsg) : -1;
    if (iWritten == 1)
        return 1;
    // Not written: a subscription goes out with the stored one at the next connection.
    if (bSubscription) {
        traceSubscriptionKept(psPxr);
        return 1;
    }
    // A writer failure (0) is returned as is. Link down (-1) becomes "Not connected".
    return iWritten == 0 ? 0 : failAsynchronous(psPxr, kNotConnected);
}

int PXR_writeAsynchronous(PXR *psPxr, PXRMsg *psMsg)
{
    // The same lock as PXR_publishAsynchronousSocket, so the socket cannot be swapped or cleared
    // in the middle of a write.
    SA_LockMutex(psPxr->hMutexAsynchronousSend);
    int iResult = -1;
    if (SA_AtomicLoad(&psPxr->bAsynchronousLinkUp) && psPxr->psAsynchronousSocket)
        iResult = PXR_writeMessage(psPxr, psPxr->psAsynchronousSocket, psMsg);
    SA_UnlockMutex(psPxr->hMutexAsynchronousSend);
    return iResult;
}

void PXR_publishAsynchronousSocket(PXR *psPxr, SA_Socket psSocket)
{
    SA_LockMutex(psPxr->hMutexAsynchronousSend);
    psPxr->psAsynchronousSocket = psSocket;
    SA_UnlockMutex(psPxr->hMutexAsynchronousSend);
}

int PXR_sendStoredSubscription(PXR *psPxr, SA_Socket psSocket)
{
    SA_LockMutex(psPxr->hMutexSubscription);
    // Writes on the socket given, which may not yet be published. The link is marked up only after
    // the stored subscription went out, so earlier subscriptions are never written ahead of it.
    int bWritten = PXR_writeMessage(psPxr, psSocket, psPxr->psSubscription);
    if (bWritten)
        SA_AtomicStore(&psPxr->bAsynchronousLinkUp, 1);
    SA_UnlockMutex(psPxr->hMutexSubscription);
    return bWritten;
}

void PXR_closeAsynchronousLink(PXR *psPxr)
{
    SA_LockMutex(psPxr->hMutexSubscription);
    // The flag is cleared under the subscription lock first, so later subscriptions are stored
    // rather than written. Only then is the socket unpublished.
    SA_AtomicStore(&psPxr->bAsynchronousLinkUp, 0);
    SA_UnlockMutex(psPxr->hMutexSubscription);
    PXR_publishAsynchronousSocket(psPxr, nullptr);
}

int PXR_sendAndReceive(PXR *psPxr, SA_Socket psSocket, PXRStreamBuffer *psBuffer, XML_Parser hParser, PXRMsg *psRequest,
                       PXRMsg *psAnswer, uint32_t u32TimeoutMs)
{
    // Returns 1 when an answer was read. A negative value means the message could not be built. 0
    // means no request, no socket, a failed write or a failed read.
    if (!psRequest) {
        PXR_trace(psPxr, PXR_MODULE_SYNCHRONOUS, PXR_LEVEL_WARNING, "No message to send!");
        return 0;
    }
    int iWritten =
        psSocket ? PXRMsg_writeToSocket(psRequest, psSocket, psPxr->psSendBufferPool, psPxr->psDetachedSendBufferPool)
                 : 0;
    if (iWritten != 1) {
        PXR_trace(psPxr, PXR_MODULE_SYNCHRONOUS, PXR_LEVEL_WARNING,
                  iWritten < 0 ? "Unable to build message: %s" : "Unable to write message to socket%s",
                  iWritten < 0 ? PXRGetLastError(psRequest) : "");
        return iWritten;
    }
    if (PXR_readMessage(psPxr, psAnswer, psSocket, u32TimeoutMs, psBuffer, hParser) != 0) {
        PXR_trace(psPxr, PXR_MODULE_SYNCHRONOUS, PXR_LEVEL_WARNING, "Msg ReadFromSocket failed : %s",
                  PXRGetLastError(psAnswer));
        return 0;
    }
    return 1;
}

int PXR_exchangeRequest(PXR *psPxr, SA_Socket psSocket, PXRStreamBuffer *psBuffer, XML_Parser hParser,
                        uint32_t *pu32FailedId)
{
    SA_LockMutex(psPxr->hMutexSynchronousSend2);
    // The thread can be woken again (a link check, a reconnection) before the caller has taken
    // its answer: a request already answered must not reach the sensor twice.
    if (!psPxr->psPendingRequest || psPxr->u32AnsweredId == psPxr->u32SentId) {
        SA_UnlockMutex(psPxr->hMutexSynchronousSend2);
        return 2;
    }
    PXRMsg *psRequest = holdRequest(psPxr, psPxr->psPendingRequest);
    // The id and timeout are copied under the lock, so a later post cannot change them during the
    // exchange.
    uint32_t u32Id = psPxr->u32SentId;
    uint32_t u32TimeoutMs = psPxr->u32PendingTimeoutMs;
    SA_UnlockMutex(psPxr->hMutexSynchronousSend2);

    PXRMsg *psAnswer = PXRMsgCreate();
    int bDone =
        psAnswer ? PXR_sendAndReceive(psPxr, psSocket, psBuffer, hParser, psRequest, psAnswer, u32TimeoutMs) : 0;
    // A build failure fails only this request. The connection stays, and 2 is returned as if
    // nothing had been sent.
    if (bDone < 0)
        failUnwritten(psPxr, u32Id, psRequest);
    PXRMsgDestroy(psRequest);
    if (bDone < 0) {
        PXRMsgDestroy(psAnswer);
        return 2;
    }
    if (!bDone) {
        PXRMsgDestroy(psAnswer);
        *pu32FailedId = u32Id;
        return 0;
    }
    SA_LockMutex(psPxr->hMutexSynchronousSend2);
    // If the requester already gave up, the answer is not stored and is destroyed below.
    if (psPxr->psPendingRequest && psPxr->u32SentId == u32Id) {
        psPxr->u32AnsweredId = u32Id;
        psPxr->psAnswer = psAnswer;
        psAnswer = nullptr;
        SA_SetEvent(psPxr->hEventSynchronousAnswer);
    }
    SA_UnlockMutex(psPxr->hMutexSynchronousSend2);
    PXRMsgDestroy(psAnswer);
    return 1;
}

void PXR_keepPendingRequest(PXR *psPxr)
{
    // Refuses new posts with "Not connected" but leaves the pending request in its slot. It can
    // still be sent once the link is back.
    SA_LockMutex(psPxr->hMutexSynchronousSend2);
    psPxr->bSynchronousLinkUp = 0;
    SA_UnlockMutex(psPxr->hMutexSynchronousSend2);
}

int PXR_setSynchronousLink(PXR *psPxr, int bUp, uint32_t u32BrokenId)
{
    SA_LockMutex(psPxr->hMutexSynchronousSend2);
    psPxr->bSynchronousLinkUp = bUp;
    int bFailed = 0;
    // For example, broken id 5 with id 6 now pending keeps 6 waiting. A broken id of 0 fails
    // whatever is pending.
    int bNewerWaits = u32BrokenId != 0 && psPxr->u32SentId != u32BrokenId;
    if (!bUp && psPxr->psPendingRequest && !bNewerWaits) {
        psPxr->psPendingRequest = nullptr;
        psPxr->u32FailedId = psPxr->u32SentId;
        SA_SetEvent(psPxr->hEventSynchronousAnswer);
        bFailed = 1;
    }
    SA_UnlockMutex(psPxr->hMutexSynchronousSend2);
    // 1 when a pending request was failed.
    return bFailed;
}

} // extern "C"
