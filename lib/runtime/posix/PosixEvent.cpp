/* Events: a set flag under a condition variable, auto-reset or manual-reset. */
#include <stdlib.h>

#include "PosixCond.h"
#include "SA_Core.h"

// bSet is read and written only with sCond.sMutex held; bManual is fixed at creation.
struct SA_EventRec {
    SA_PosixCond sCond;
    int bSet;
    int bManual;
};

static int IsSet(void *pState)
{
    return ((SA_EventRec *)pState)->bSet;
}

/* A successful wait clears an auto-reset event. */
static void Consume(void *pState)
{
    SA_EventRec *psEvent = (SA_EventRec *)pState;
    if (!psEvent->bManual)
        psEvent->bSet = 0;
}

// The variable is set null first so every failure leaves it null; calloc leaves bSet at 0, so a
// new event starts cleared.
static int CreateEvent(SA_Event *phEvent, int bManual)
{
    if (phEvent == nullptr)
        return SA_ERROR;
    *phEvent = nullptr;
    SA_Event hEvent = (SA_Event)calloc(1, sizeof(SA_EventRec));
    if (hEvent == nullptr)
        return SA_ERROR;
    if (SA_PosixCondInit(&hEvent->sCond) != SA_OK) {
        free(hEvent);
        return SA_ERROR;
    }
    hEvent->bManual = bManual;
    *phEvent = hEvent;
    return SA_OK;
}

extern "C" {

int SA_CreateEventInfo(SA_Event *phEvent, const char *, const char *, uint32_t)
{
    return CreateEvent(phEvent, 0);
}

int SA_CreateEventManualInfo(SA_Event *phEvent, const char *, const char *, uint32_t)
{
    return CreateEvent(phEvent, 1);
}

int SA_DestroyEvent(SA_Event *phEvent)
{
    // A null handle or variable is a no-op, and the variable is set null, so a second destroy
    // through it does nothing.
    if (phEvent == nullptr || *phEvent == nullptr)
        return SA_OK;
    SA_PosixCondDestroy(&(*phEvent)->sCond);
    free(*phEvent);
    *phEvent = nullptr;
    return SA_OK;
}

int SA_SetEvent(SA_Event hEvent)
{
    // Setting a null event does nothing and still gives SA_OK, while clearing or waiting on one
    // gives SA_ERROR.
    if (hEvent == nullptr)
        return SA_OK;
    pthread_mutex_lock(&hEvent->sCond.sMutex);
    hEvent->bSet = 1;
    // A manual-reset event stays set, so every waiter is woken; an auto-reset one is cleared by
    // the first waiter to take it, so one is woken.
    if (hEvent->bManual)
        pthread_cond_broadcast(&hEvent->sCond.sCond);
    else
        pthread_cond_signal(&hEvent->sCond.sCond);
    pthread_mutex_unlock(&hEvent->sCond.sMutex);
    return SA_OK;
}

int SA_ClearEvent(SA_Event hEvent)
{
    if (hEvent == nullptr)
        return SA_ERROR;
    pthread_mutex_lock(&hEvent->sCond.sMutex);
    hEvent->bSet = 0;
    pthread_mutex_unlock(&hEvent->sCond.sMutex);
    return SA_OK;
}

int SA_WaitEventTimeout(SA_Event hEvent, uint32_t u32TimeoutMs)
{
    if (hEvent == nullptr)
        return SA_ERROR;
    // Consume runs under the lock after a successful wait, so one set of an auto-reset event lets
    // only one of two waiters return SA_OK.
    return SA_PosixCondLockAndWait(&hEvent->sCond, u32TimeoutMs, IsSet, Consume, hEvent);
}

} // extern "C"
