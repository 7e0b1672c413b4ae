/* The reaper: a thread that frees the records of threads handed over to it once they end. */
#include "SA_Core.h"

// One thread record handed to the reaper, kept in its singly linked list until that thread has
// ended.
struct ReaperEntry {
    ReaperEntry *psNext;
    SA_Thread psThread;
};

// Shared state of the single reaper. The mutex guards psList and bRunning, and bRunning drops to 0
// at release. hWakeUp is a semaphore with maximum 1 that wakes the collector before its one-second
// wait runs out.
struct ReaperData {
    SA_Mutex hNonWaitThreadMutex;
    ReaperEntry *psList;
    int bRunning;
    SA_Thread psCollector;
    SA_Semaphore hWakeUp;
};

// Null until SA_InitNonWaitThread succeeds, and null again after SA_ReleaseNonWaitThread frees it.
static ReaperData *psNonWaitData = nullptr;

/* Under the reaper's mutex. */
static void ReapEndedThreads(ReaperData *psData)
{
    // Walks a pointer to the link rather than to the node, so an ended entry is unlinked in place,
    // head or not, without a previous-node variable.
    ReaperEntry **ppsLink = &psData->psList;
    while (*ppsLink != nullptr) {
        ReaperEntry *psEntry = *ppsLink;
        // A zero time-out only asks whether the thread has ended. A running thread stays listed
        // for a later pass.
        if (SA_WaitThreadTimeout(psEntry->psThread, 0) == SA_TIMEOUT) {
            ppsLink = &psEntry->psNext;
            continue;
        }
        *ppsLink = psEntry->psNext;
        SA_ExitThread(&psEntry->psThread);
        SA_Free(&psEntry);
    }
}

static int MayEnd(ReaperData *psData)
{
    SA_ASSERT(SA_LockMutex(psData->hNonWaitThreadMutex) == SA_OK);
    int bMayEnd = !psData->bRunning && psData->psList == nullptr;
    SA_UnlockMutex(psData->hNonWaitThreadMutex);
    return bMayEnd;
}

/* The reaper record outlives this thread: its release waits for the thread to end. */
static void GarbageCollector(void *)
{
    // Also wakes at least once a second without a hand-over, since a thread ending does not signal
    // hWakeUp.
    while (!MayEnd(psNonWaitData)) {
        SA_TakeSemaphoreTimeout(psNonWaitData->hWakeUp, 1000);
        SA_ASSERT(SA_LockMutex(psNonWaitData->hNonWaitThreadMutex) == SA_OK);
        ReapEndedThreads(psNonWaitData);
        SA_UnlockMutex(psNonWaitData->hNonWaitThreadMutex);
    }
}

extern "C" {

void SA_ReleaseNonWaitThread(void)
{
    ReaperData *psData = psNonWaitData;
    if (psData == nullptr)
        return;
    if (psData->hNonWaitThreadMutex != nullptr) {
        SA_LockMutex(psData->hNonWaitThreadMutex);
        psData->bRunning = 0;
        SA_UnlockMutex(psData->hNonWaitThreadMutex);
    }
    // The wake-up lets the collector see bRunning 0 at once. It still reaps until the list is
    // empty, so this wait lasts as long as the longest-running handed-over thread.
    if (psData->psCollector != nullptr) {
        SA_ReleaseSemaphore(psData->hWakeUp, 1);
        SA_WaitThreadTimeout(psData->psCollector, SA_INFINITE);
        SA_ExitThread(&psData->psCollector);
    }
    SA_DestroySemaphore(&psData->hWakeUp);
    SA_DestroyMutex(&psData->hNonWaitThreadMutex);
    SA_Free(&psNonWaitData);
}

int SA_InitNonWaitThread(void)
{
    SA_ASSERT(!psNonWaitData);
    if (psNonWaitData != nullptr)
        return SA_ERROR;
    psNonWaitData = (ReaperData *)SA_Calloc(1, sizeof(ReaperData));
    if (psNonWaitData == nullptr)
        return SA_ERROR;
    psNonWaitData->bRunning = 1;
    // On a partial failure, release runs on the half-built record; it checks the mutex and the
    // collector for null before using them.
    if (SA_CreateSemaphore(&psNonWaitData->hWakeUp, 0, 1) != SA_OK ||
        SA_CreateMutex(&psNonWaitData->hNonWaitThreadMutex) != SA_OK ||
        SA_CreateThreadInfo(&psNonWaitData->psCollector, GarbageCollector, nullptr, __FILE__, __func__,
                            (uint32_t)__LINE__, "GarbageCollector") != SA_OK) {
        SA_ReleaseNonWaitThread();
        return SA_ERROR;
    }
    return SA_OK;
}

// Takes ownership of the caller's thread: on success *ppsThread is nulled and the reaper ends and
// frees the record after the thread finishes. Fails with nothing changed when the reaper was never
// initialised.
int SA_NonWaitThread(SA_Thread *ppsThread)
{
    if (ppsThread == nullptr || *ppsThread == nullptr || psNonWaitData == nullptr)
        return SA_ERROR;
    ReaperEntry *psEntry = (ReaperEntry *)SA_Calloc(1, sizeof(ReaperEntry));
    if (psEntry == nullptr)
        return SA_ERROR;
    psEntry->psThread = *ppsThread;
    SA_LockMutex(psNonWaitData->hNonWaitThreadMutex);
    // Pushes at the head; order does not matter because each pass checks every entry.
    psEntry->psNext = psNonWaitData->psList;
    psNonWaitData->psList = psEntry;
    SA_UnlockMutex(psNonWaitData->hNonWaitThreadMutex);
    *ppsThread = nullptr;
    /* Already awake when the count is at its maximum. */
    SA_ReleaseSemaphore(psNonWaitData->hWakeUp, 1);
    return SA_OK;
}

} // extern "C"
