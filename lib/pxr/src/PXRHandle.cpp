/* The connection handle: creation, binding to a sensor (plain or TLS), unbinding, and the
 * overall connection state with its callbacks. */
#include "PXR_Internal.h"

namespace {

// Indexed by the detected protocol value in PXRGetDetectedProtocol, which falls back to entry 0
// for any value other than the two known protocols.
const char *const kProtocolNames[] = {"Unknown", "KGV", "FYB"};

// Connected only when at least one link is enabled and every enabled link is connected, and a
// disabled link counts as connected. Example: asynchronous enabled and connected with synchronous
// disabled gives 1, both enabled with only the synchronous link connected gives 0, and both
// disabled gives 0.
int overallState(PXR *psPxr)
{
    int bAsynchronous = psPxr->bAsynchronousEnabled;
    int bSynchronous = psPxr->bSynchronousEnabled;
    if (!bAsynchronous && !bSynchronous)
        return 0;
    return (!bAsynchronous || SA_AtomicLoad(&psPxr->bAsynchronousConnected)) &&
           (!bSynchronous || SA_AtomicLoad(&psPxr->bSynchronousConnected));
}

// Returns 1 only when the platform layer reports SA_OK. The handle itself becomes the routine's
// argument, and the file, function, line and name go to the thread's bookkeeping.
int startThread(PXR *psPxr, SA_Thread *ppsThread, PTHREADFUNCTION rRoutine, const char *pcszName)
{
    return SA_CreateThreadExInfo(ppsThread, rRoutine, psPxr, PXR_THREAD_STACK_SIZE, 0, __FILE__, __func__,
                                 uint32_t(__LINE__), pcszName) == SA_OK;
}

// A null thread was never started, so a partly made bind can still be released. Otherwise it waits
// without limit for the routine to return, so the caller must already have asked it to stop.
void joinThread(PXR *psPxr, SA_Thread *ppsThread, const char *pcszTrace)
{
    if (!*ppsThread)
        return;
    SA_WaitThreadTimeout(*ppsThread, SA_INFINITE);
    SA_ExitThread(ppsThread);
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_DEBUG, "%s", pcszTrace);
}

// The null check lets teardown run on a handle whose objects were only partly created. The same
// holds for destroyEvent below.
void destroyMutex(SA_Mutex *phMutex)
{
    if (*phMutex)
        SA_DestroyMutex(phMutex);
}

void destroyEvent(SA_Event *phEvent)
{
    if (*phEvent)
        SA_DestroyEvent(phEvent);
}

// Stops the threads and releases everything a bind made, whatever part of it was made.
void releaseBinding(PXR *psPxr)
{
    // The running flag is cleared and both events are set before the joins, because the joins wait
    // without limit. Without this wake-up, a thread blocked on the stop or send event would never
    // return.
    SA_AtomicStore(&psPxr->i32Running, 0);
    if (psPxr->hStopEvent)
        SA_SetEvent(psPxr->hStopEvent);
    if (psPxr->hEventSynchronousSend)
        SA_SetEvent(psPxr->hEventSynchronousSend);
    // The threads are joined before anything they may use is destroyed: the bridge, the connect
    // mutexes, the events and the buffer pools.
    joinThread(psPxr, &psPxr->psThreadAsynchronous, "ThreadAsynchronous finished");
    joinThread(psPxr, &psPxr->psThreadSynchronous, "ThreadSynchronous finished");
    // The bridge is released only if this handle recorded one and the library supplies a release
    // routine. The field is cleared either way.
    const PXR_LegacyBridge *psBridge = PXR_legacyBridge();
    if (psPxr->psBridge && psBridge && psBridge->rRelease)
        psBridge->rRelease(psPxr);
    psPxr->psBridge = nullptr;
    destroyMutex(&psPxr->hMutexConnect);
    destroyMutex(&psPxr->hMutexTestProtocol);
    destroyEvent(&psPxr->hConnectionEvent);
    destroyEvent(&psPxr->hStopEvent);
    PXRMsg_releaseBufferPool(&psPxr->psSendBufferPool);
    PXRMsg_releaseBufferPool(&psPxr->psDetachedSendBufferPool);
    SA_Free(&psPxr->pszServer);
    // The subscription and the answer are destroyed under their own mutexes, which outlive the
    // unbind. A send on another thread then sees either the old message or null. The mutex tests
    // cover a bind that failed before creating them.
    if (psPxr->hMutexSubscription) {
        SA_LockMutex(psPxr->hMutexSubscription);
        PXRMsgDestroy(psPxr->psSubscription);
        psPxr->psSubscription = nullptr;
        SA_UnlockMutex(psPxr->hMutexSubscription);
    }
    if (psPxr->hMutexSynchronousSend2) {
        SA_LockMutex(psPxr->hMutexSynchronousSend2);
        PXRMsgDestroy(psPxr->psAnswer);
        psPxr->psAnswer = nullptr;
        // The pending request is only unlinked here. Only the answer message is destroyed.
        psPxr->psPendingRequest = nullptr;
        SA_UnlockMutex(psPxr->hMutexSynchronousSend2);
    }
}

// What the application's send functions lock lives as long as the handle, so that a send
// racing with an unbind finds the link down instead of a destroyed mutex.
void releaseSendObjects(PXR *psPxr)
{
    // These four mutexes and two events are made by the first bind that needs them and kept by
    // later binds. Only PXRDestroy destroys them.
    SA_Mutex *aphMutexes[] = {&psPxr->hMutexAsynchronousSend, &psPxr->hMutexSynchronousSend,
                              &psPxr->hMutexSynchronousSend2, &psPxr->hMutexSubscription};
    for (SA_Mutex *phMutex : aphMutexes)
        destroyMutex(phMutex);
    destroyEvent(&psPxr->hEventSynchronousSend);
    destroyEvent(&psPxr->hEventSynchronousAnswer);
}

// An object that already exists is kept and counts as success, so a rebind reuses the send objects
// that survived the unbind. Otherwise the result is 1 only on SA_OK.
int createMutex(SA_Mutex *phMutex)
{
    return *phMutex || SA_CreateMutex(phMutex) == SA_OK;
}

int createEvent(SA_Event *phEvent)
{
    return *phEvent || SA_CreateEvent(phEvent) == SA_OK;
}

// Each step names its failure; null when everything was made.
const char *createAsynchronousPart(PXR *psPxr)
{
    if (!createMutex(&psPxr->hMutexAsynchronousSend))
        return "Unable to create hMutexAsynchronousSend";
    if (!createMutex(&psPxr->hMutexSubscription))
        return "Unable to create subscription mutex";
    // The message is stored under the subscription mutex even when it is null. The field then
    // never keeps a stale pointer, and the null is reported afterwards.
    PXRMsg *psSubscription = PXR_makeMessage("setEnableStreams", nullptr, nullptr);
    SA_LockMutex(psPxr->hMutexSubscription);
    psPxr->psSubscription = psSubscription;
    SA_UnlockMutex(psPxr->hMutexSubscription);
    if (!psPxr->psSubscription)
        return "Unable to create stored subscription";
    return nullptr;
}

const char *createSynchronousPart(PXR *psPxr)
{
    // Makes the synchronous link's two send mutexes and two events in order, keeping any left from
    // an earlier bind. The first failure ends the function.
    if (!createMutex(&psPxr->hMutexSynchronousSend))
        return "Unable to create hMutexSynchronousSend";
    if (!createMutex(&psPxr->hMutexSynchronousSend2))
        return "Unable to create hMutexSynchronousSend2";
    if (!createEvent(&psPxr->hEventSynchronousSend))
        return "Unable to create hEventSynchronousSend";
    if (!createEvent(&psPxr->hEventSynchronousAnswer))
        return "Unable to create hEventSynchronousAnswer";
    return nullptr;
}

// Only once every part is made: either thread reaches the other part's events and mutexes.
const char *startThreads(PXR *psPxr)
{
    // The asynchronous thread starts first. If the synchronous one then fails, the running thread
    // is stopped by releaseBinding in bind.
    if (psPxr->bAsynchronousEnabled &&
        !startThread(psPxr, &psPxr->psThreadAsynchronous, &PXR_taskAsynchronous, "&PXR_taskAsynchronous"))
        return "Unable to create asynchronous thread";
    if (psPxr->bSynchronousEnabled &&
        !startThread(psPxr, &psPxr->psThreadSynchronous, &PXR_taskSynchronous, "&PXR_taskSynchronous"))
        return "Unable to create synchronous thread";
    return nullptr;
}

void resetBindingFields(PXR *psPxr, int bSecured)
{
    // These run before the options are parsed, so they are defaults the options may override. Both
    // links start enabled, the request counters and connection flags start at zero, and the
    // running flag is set before any thread exists.
    SA_AtomicStore(&psPxr->i32Running, 1);
    psPxr->u32RequestTimeoutMs = PXR_REQUEST_TIMEOUT_MS;
    psPxr->u16CommandPort = PXR_DEFAULT_COMMAND_PORT;
    psPxr->u16TimePort = PXR_DEFAULT_TIME_PORT;
    psPxr->bSynchronousEnabled = 1;
    psPxr->bAsynchronousEnabled = 1;
    psPxr->bSecured = bSecured;
    psPxr->u32SentId = psPxr->u32AnsweredId = psPxr->u32FailedId = 0;
    psPxr->bSynchronousLinkUp = 0;
    SA_AtomicStore(&psPxr->bAsynchronousLinkUp, 0);
    SA_AtomicStore(&psPxr->bAsynchronousConnected, 0);
    SA_AtomicStore(&psPxr->bSynchronousConnected, 0);
}

const char *createBinding(PXR *psPxr, const char *pcszServer, uint16_t u16Port, const char *pcszOptions, int bSecured)
{
    // The stop event is created manual-reset, so once set it stays set for every waiting thread.
    if (SA_CreateEvent(&psPxr->hConnectionEvent) != SA_OK || SA_CreateEventManual(&psPxr->hStopEvent) != SA_OK)
        return "Unable to create connection Event";
    if (!PXRMsg_createBufferPool(&psPxr->psSendBufferPool, PXR_CONNECTION_BUFFER_ITEMS, 0))
        return "Unable to create SendBuffer pool";
    if (!PXRMsg_createBufferPool(&psPxr->psDetachedSendBufferPool, PXR_CONNECTION_BUFFER_ITEMS, 1))
        return "Unable to create DetachedSendBuffer pool";
    resetBindingFields(psPxr, bSecured);
    // The options decide which links are enabled, so they are parsed before the parts are chosen.
    // On failure the handle's own error buffer is returned, and bind recognises it by pointer.
    if (!PXR_parseOptions(psPxr, pcszOptions))
        return psPxr->aszLastError;
    psPxr->pszServer = SU_Strdup(pcszServer);
    if (!psPxr->pszServer)
        return "Unable to copy server address";
    psPxr->u16Port = u16Port;
    // Every bind starts with no detected protocol.
    SA_AtomicStore(&psPxr->i32DetectedProtocol, PXR_PROTOCOL_UNKNOWN);
    if (SA_CreateMutex(&psPxr->hMutexTestProtocol) != SA_OK)
        return "Unable to create Mutex test protocol";
    if (SA_CreateMutex(&psPxr->hMutexConnect) != SA_OK)
        return "Unable to create Mutex connect";
    const char *pcszFailure = nullptr;
    // A part is made only for an enabled link. The first failure skips the remaining steps, so no
    // thread is started.
    if (psPxr->bAsynchronousEnabled)
        pcszFailure = createAsynchronousPart(psPxr);
    if (!pcszFailure && psPxr->bSynchronousEnabled)
        pcszFailure = createSynchronousPart(psPxr);
    return pcszFailure ? pcszFailure : startThreads(psPxr);
}

int bind(PXR *psPxr, const char *pcszServer, uint16_t u16Port, const char *pcszOptions, int bSecured)
{
    // A bound handle is unbound before binding again. A null server fails with an error and is not
    // attempted. On any failure, whatever was made is released, which leaves the handle unbound
    // but reusable.
    if (!psPxr)
        return 0;
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_EVENT,
              bSecured ? "Binds securely to server: %s:%u" : "Binds to server: %s:%u", pcszServer ? pcszServer : "",
              unsigned(u16Port));
    PXR_clearHandleError(psPxr);
    if (psPxr->pszServer)
        PXRUnbind(psPxr);
    const char *pcszFailure =
        pcszServer ? createBinding(psPxr, pcszServer, u16Port, pcszOptions, bSecured) : "No server address given";
    if (!pcszFailure)
        return 1;
    // This is a pointer comparison. When the failure text already is the handle's error buffer, it
    // is not formatted back into itself.
    if (pcszFailure != psPxr->aszLastError)
        PXR_setHandleError(psPxr, "%s", pcszFailure);
    releaseBinding(psPxr);
    return 0;
}

// Installs whichever callback is given, under the mutex of the reports that call them.
void setStateCallbacks(PXR *psPxr, const PXRConnectionStateCallback *prCallback, void *pUser,
                       const PXRConnectionStateCallback2 *prCallback2, void *pUser2)
{
    if (!psPxr)
        return;
    // A null pointer leaves that callback and its user data untouched, and each public setter
    // passes only one. Holding hMutexState means a callback is never replaced while a report is
    // calling it.
    SA_LockMutex(psPxr->hMutexState);
    if (prCallback) {
        psPxr->rStateCallback = *prCallback;
        psPxr->pStateUser = pUser;
    }
    if (prCallback2) {
        psPxr->rStateCallback2 = *prCallback2;
        psPxr->pStateUser2 = pUser2;
    }
    SA_UnlockMutex(psPxr->hMutexState);
}

} // namespace

extern "C" {

PXR *PXRCreate(void)
{
    // Each handle holds one SA_Init reference. Every failure path and PXRDestroy balance it with
    // SA_Release.
    if (SA_Init(0, 0, -1) != SA_OK)
        return nullptr;
    PXR *psPxr = static_cast<PXR *>(SA_Calloc(1, sizeof(PXR)));
    if (psPxr)
        psPxr->psQueue = PXRQueueCreate();
    // Needs the queue and both handle-wide mutexes. On failure only what was made is undone:
    // hMutexState is the last step, so it cannot be left behind.
    if (!psPxr || !psPxr->psQueue || SA_CreateMutex(&psPxr->hMutexTls) != SA_OK ||
        SA_CreateMutex(&psPxr->hMutexState) != SA_OK) {
        if (psPxr) {
            PXRQueueDestroy(psPxr->psQueue);
            destroyMutex(&psPxr->hMutexTls);
            SA_Free(&psPxr);
        }
        SA_Release();
        return nullptr;
    }
    // The library check comes once the handle is complete, so PXRDestroy can release it by the
    // normal path.
    if (!PXR_isInitialised()) {
        PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_FATAL, "ERROR : PXR_initLibrary has not been launched");
        PXRDestroy(psPxr);
        return nullptr;
    }
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_DETAIL, "PXR Created (%s)", PXRGetVersion());
    return psPxr;
}

void PXRDestroy(PXR *psPxr)
{
    if (!psPxr)
        return;
    // The handle is unbound first, so its threads have stopped before the queue, the send objects
    // and the handle mutexes are destroyed.
    PXRUnbind(psPxr);
    // A queue supplied from outside is only left by this client, not destroyed.
    if (psPxr->bExternalQueue)
        PXRQueue_removeClient(psPxr->psQueue, psPxr);
    else
        PXRQueueDestroy(psPxr->psQueue);
    PXR_freeClientCertificate(psPxr);
    releaseSendObjects(psPxr);
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_DETAIL, "PXR released");
    destroyMutex(&psPxr->hMutexTls);
    destroyMutex(&psPxr->hMutexState);
    PXR_forgetHandleErrors();
    SA_Free(&psPxr);
    SA_Release();
}

int PXRBind(PXR *psPxr, const char *pcszServer, uint16_t u16Port, const char *pcszOptions)
{
    return bind(psPxr, pcszServer, u16Port, pcszOptions, 0);
}

int PXRBindS(PXR *psPxr, const char *pcszServer, uint16_t u16Port, const char *pcszOptions)
{
    return bind(psPxr, pcszServer, u16Port, pcszOptions, 1);
}

int PXRUnbind(PXR *psPxr)
{
    // Returns 1 for any non-null handle, even an unbound one, since releaseBinding tolerates
    // objects that were never made.
    if (!psPxr)
        return 0;
    PXR_clearHandleError(psPxr);
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_EVENT, "Unbind from server...");
    releaseBinding(psPxr);
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_EVENT, "Unbind done");
    return 1;
}

const char *PXRGetAddress(PXR *psPxr)
{
    return psPxr ? psPxr->pszServer : nullptr;
}

uint16_t PXRGetPort(PXR *psPxr)
{
    return psPxr ? psPxr->u16Port : 0;
}

int PXRGetSSL(PXR *psPxr)
{
    return psPxr ? psPxr->bSecured : 0;
}

int PXRGetConnectionState(PXR *psPxr)
{
    return psPxr ? overallState(psPxr) : 0;
}

int PXRWaitForConnection(PXR *psPxr, uint32_t u32TimeoutMs)
{
    // Returns 0 for a handle that was never bound, since it has no event, and for a wait that
    // times out or fails. The event is set when the overall state turns connected and cleared when
    // it drops.
    if (!psPxr || !psPxr->hConnectionEvent)
        return 0;
    return SA_WaitEventTimeout(psPxr->hConnectionEvent, u32TimeoutMs) == SA_OK;
}

int PXR_protocol(PXR *psPxr)
{
    return SA_AtomicLoad(&psPxr->i32DetectedProtocol);
}

const char *PXRGetDetectedProtocol(PXR *psPxr)
{
    int iProtocol = psPxr ? PXR_protocol(psPxr) : PXR_PROTOCOL_UNKNOWN;
    return kProtocolNames[iProtocol == PXR_PROTOCOL_KGV || iProtocol == PXR_PROTOCOL_FYB ? iProtocol : 0];
}

void PXRSetConnectionStateCallback(PXR *psPxr, PXRConnectionStateCallback rCallback, void *pUser)
{
    setStateCallbacks(psPxr, &rCallback, pUser, nullptr, nullptr);
}

void PXRSetConnectionStateCallback2(PXR *psPxr, PXRConnectionStateCallback2 rCallback, void *pUser)
{
    setStateCallbacks(psPxr, nullptr, nullptr, &rCallback, pUser);
}

// The state mutex is taken by nothing but these reports: it keeps two threads' reports in
// the order of their changes, and a callback may call any other function of the handle.
void PXR_setConnectionState(PXR *psPxr, int bAsynchronousConnected, int bSynchronousConnected)
{
    SA_LockMutex(psPxr->hMutexState);
    // The overall state is taken before and after both flags are stored, and the rest acts only on
    // a change. Example: both links are enabled and only the asynchronous one is connected. A
    // synchronous report of connected turns 0 into 1, so the event is set and callbacks get 1.
    // Repeating the same report calls nobody.
    int bBefore = overallState(psPxr);
    SA_AtomicStore(&psPxr->bAsynchronousConnected, bAsynchronousConnected ? 1 : 0);
    SA_AtomicStore(&psPxr->bSynchronousConnected, bSynchronousConnected ? 1 : 0);
    int bAfter = overallState(psPxr);
    if (bAfter != bBefore) {
        if (!bAfter && psPxr->hConnectionEvent)
            SA_ClearEvent(psPxr->hConnectionEvent);
        if (bAfter) {
            // A signal left on the answer event from before the link came up is dropped.
            if (psPxr->hEventSynchronousAnswer)
                SA_ClearEvent(psPxr->hEventSynchronousAnswer);
            if (psPxr->hConnectionEvent)
                SA_SetEvent(psPxr->hConnectionEvent);
        }
        // Both callbacks run with hMutexState held. The second also receives the current SSL error
        // count.
        if (psPxr->rStateCallback)
            psPxr->rStateCallback(psPxr, bAfter, psPxr->pStateUser);
        if (psPxr->rStateCallback2)
            psPxr->rStateCallback2(psPxr, bAfter, SA_AtomicLoadU(&psPxr->u32SslErrors), psPxr->pStateUser2);
    }
    SA_UnlockMutex(psPxr->hMutexState);
}

} // extern "C"

extern "C" void PXR_setConnectionFlag(PXR *psPxr, int bAsynchronous, int bConnected)
{
    // Changes one link's flag and keeps the other's current value. The read of the other flag and
    // the report happen under the state mutex, so two links reporting at once do not lose each
    // other's change.
    SA_LockMutex(psPxr->hMutexState);
    if (bAsynchronous)
        PXR_setConnectionState(psPxr, bConnected, SA_AtomicLoad(&psPxr->bSynchronousConnected));
    else
        PXR_setConnectionState(psPxr, SA_AtomicLoad(&psPxr->bAsynchronousConnected), bConnected);
    SA_UnlockMutex(psPxr->hMutexState);
}
