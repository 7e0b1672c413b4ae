/* Blocking rings of pointers: a semaphore counts the stored pointers so readers wait
 * outside the mutex. */
#include "Ring.h"
#include "SA_Internal.h"

// The ring slots follow the record in one block. hCount always equals the number of stored
// pointers, capped at the ring's capacity.
struct SA_QueueRec {
    SA_Mutex hMutex;
    SA_Semaphore hCount;
    SA_Ring sRing;
};

extern "C" {

int SA_CreateQueue(SA_Queue *ppsQueue, uint32_t u32Capacity)
{
    SA_ASSERT(ppsQueue);
    if (ppsQueue == nullptr)
        return SA_ERROR;
    *ppsQueue = nullptr;
    SA_QueueRec *psQueue = (SA_QueueRec *)SA_RingBlockAllocate(sizeof(SA_QueueRec), u32Capacity);
    if (psQueue == nullptr)
        return SA_ERROR;
    if (SA_CreateMutex(&psQueue->hMutex) != SA_OK) {
        SA_Free(&psQueue);
        return SA_ERROR;
    }
    // Starts at 0, so a reader blocks until the first write.
    if (SA_CreateSemaphore(&psQueue->hCount, 0, u32Capacity) != SA_OK) {
        SA_DestroyMutex(&psQueue->hMutex);
        SA_Free(&psQueue);
        return SA_ERROR;
    }
    SA_RingInit(&psQueue->sRing, (void **)(psQueue + 1), u32Capacity);
    *ppsQueue = psQueue;
    return SA_OK;
}

void SA_ReleaseQueue(SA_Queue *ppsQueue)
{
    if (ppsQueue == nullptr || *ppsQueue == nullptr)
        return;
    SA_DestroyMutex(&(*ppsQueue)->hMutex);
    SA_DestroySemaphore(&(*ppsQueue)->hCount);
    SA_Free(ppsQueue);
}

// Signals hCount only after a successful store, and while still under the mutex, so the count
// never runs ahead of the ring. A full ring fails without blocking.
int SA_WriteQueue(SA_Queue psQueue, void *p)
{
    if (psQueue == nullptr || SA_LockMutex(psQueue->hMutex) != SA_OK)
        return SA_ERROR;
    bool bStored = SA_RingPut(&psQueue->sRing, p);
    if (bStored)
        SA_ReleaseSemaphore(psQueue->hCount, 1);
    SA_UnlockMutex(psQueue->hMutex);
    return bStored ? SA_OK : SA_ERROR;
}

// Takes a count outside the mutex, so a waiting reader never holds up writers. A successful take
// reserves one stored pointer for this reader. Returns null on time-out or error.
void *SA_ReadQueue(SA_Queue psQueue, uint32_t u32TimeoutMs)
{
    if (psQueue == nullptr || SA_TakeSemaphoreTimeout(psQueue->hCount, u32TimeoutMs) != SA_OK)
        return nullptr;
    if (SA_LockMutex(psQueue->hMutex) != SA_OK) {
        SA_ReleaseSemaphore(psQueue->hCount, 1); /* the pointer stays for the next reader */
        return nullptr;
    }
    void *p = SA_RingTake(&psQueue->sRing);
    SA_UnlockMutex(psQueue->hMutex);
    return p;
}

} // extern "C"
