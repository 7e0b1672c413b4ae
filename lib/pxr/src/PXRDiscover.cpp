/* Passive discovery of sensors: one thread per listener receives the UDP announcements,
 * keeps one discover message per sensor heard and forgets sensors gone silent. */
#include "PXR_Internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

const char kAlreadyStarted[] = "Already started";
const char kNoMemory[] = "Memory allocation failed";
const char kThreadName[] = "&PXRDiscover_taskDiscover";
const uint32_t kThreadStackSize = 50000;
// Names in the stored discover message; findOrAddSensor matches entries on the uniqueKey
// attribute.
const char kDiscover[] = "discover";
const char kUniqueKey[] = "uniqueKey";
const char kIpAddress[] = "ipAddress";

// Callers take the entry out of the list before destroying it.
void destroyEntry(PXRDiscover_Entry *psEntry)
{
    PXRMsgDestroy(psEntry->psMsg);
    SA_Free(&psEntry);
}

// Builds an entry whose message has a single discover root carrying the key; when any step fails,
// what was made is released and null is returned.
PXRDiscover_Entry *newEntry(const char *pcszKey)
{
    PXRDiscover_Entry *psEntry = static_cast<PXRDiscover_Entry *>(SA_Calloc(1, sizeof(PXRDiscover_Entry)));
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgElement *psRoot = PXRMsgElementCreate(kDiscover);
    if (psEntry && psMsg && psRoot && PXRMsgElementSetAttribute(psRoot, kUniqueKey, pcszKey) &&
        PXRMsgSetChild(psMsg, psRoot)) {
        psEntry->psMsg = psMsg;
        return psEntry;
    }
    PXRMsgElementDestroy(psRoot);
    PXRMsgDestroy(psMsg);
    SA_Free(&psEntry);
    return nullptr;
}

PXRDiscover_Entry *entryAt(PXRListItem *psItem)
{
    return static_cast<PXRDiscover_Entry *>(psItem->pData);
}

// Under the mutex. Measured as elapsed ticks, so the tick's wrap does not matter.
void dropExpired(PXRDiscover *psDiscover)
{
    uint32_t u32Now = SA_GetTickMs();
    PXRListItem *psItem = PXRListFirstItem(&psDiscover->sEntries);
    while (psItem) {
        // The next item is taken before the current one may be destroyed.
        PXRListItem *psNext = PXRListNextItem(psItem);
        // Example: heard at tick 4294967000 and now at 200 after the wrap gives 296 + 200 = 496 ms
        // elapsed. An entry goes only when this is strictly above u32ExpiryMs.
        if (SA_ElapsedTime(entryAt(psItem)->u32LastHeardMs, u32Now) > psDiscover->u32ExpiryMs)
            destroyEntry(static_cast<PXRDiscover_Entry *>(PXRListTakeItem(&psDiscover->sEntries, psItem)));
        psItem = psNext;
    }
}

void dropAll(PXRDiscover *psDiscover)
{
    // Destroy calls this only after Stop has joined the thread, so no lock is taken.
    while (PXRListItem *psItem = PXRListFirstItem(&psDiscover->sEntries))
        destroyEntry(static_cast<PXRDiscover_Entry *>(PXRListTakeItem(&psDiscover->sEntries, psItem)));
}

void dropped(const char *pcszSender, const char *pcszReason)
{
    PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_WARNING, "Datagram from %s dropped : %s", pcszSender, pcszReason);
}

// A missing attribute gives 0, and so does text that is not a number, so the key still forms, as
// sender:0/0.
uint32_t portOf(PXRMsgElement *psRoot, const char *pcszName)
{
    const char *pcszValue = PXRMsgElementAttributeValue(psRoot, pcszName);
    return pcszValue ? static_cast<uint32_t>(atoi(pcszValue)) : 0;
}

// A current sensor's announcement: one whole message in the wire form.
void handleAnnouncement(PXRDiscover *psDiscover, const uint8_t *pu8Data, uint32_t u32Size, const char *pcszSender)
{
    PXRMsg *psAnnouncement = PXRMsgCreate();
    if (!psAnnouncement)
        return;
    // The datagram is the whole wire message, with its leading 'MI' bytes included.
    int bImported = PXRMsgImportFromBinaryArray(psAnnouncement, pu8Data, u32Size);
    PXRMsgElement *psRoot = PXRMsgChild(psAnnouncement);
    if (!bImported || !psRoot) {
        SA_ASSERT(bImported);
        // When the import failed, the message's own last error is given as the reason.
        dropped(pcszSender, bImported ? "Announcement without element" : PXRGetLastError(psAnnouncement));
        PXRMsgDestroy(psAnnouncement);
        return;
    }
    char aszKey[PXR_DISCOVER_KEY_SIZE];
    // Port 1234 and portSSL 1235 give the key sender:1234/1235, so sensors on one host that differ
    // in ports are kept apart. snprintf truncates at PXR_DISCOVER_KEY_SIZE.
    snprintf(aszKey, sizeof(aszKey), "%s:%u/%u", pcszSender, portOf(psRoot, "port"), portOf(psRoot, "portSSL"));
    SA_LockMutex(psDiscover->hMutex);
    // Finding or adding also sets the entry's last-heard tick, which keeps it from expiring.
    PXRDiscover_Entry *psEntry = PXRDiscover_findOrAddSensor(psDiscover, aszKey);
    if (psEntry) {
        PXRMsgElementMerge(PXRMsgChild(psEntry->psMsg), psRoot, nullptr, 1);
        // Written after the merge, so an ipAddress or uniqueKey attribute in the announcement is
        // replaced by the sender-derived values.
        PXRDiscover_setIdentity(psEntry, pcszSender, aszKey);
    }
    SA_UnlockMutex(psDiscover->hMutex);
    PXRMsgDestroy(psAnnouncement);
}

// The socket becomes the one a stop interrupts, unless the stop came first.
int shareSocket(PXRDiscover *psDiscover, SA_Socket psSocket)
{
    // Tested and set under the lock joinThread uses. A stop either sees this socket and interrupts
    // it, or has already cleared bRunning, and then the caller closes the socket unused.
    SA_LockMutex(psDiscover->hMutex);
    const int bRunning = psDiscover->bRunning;
    if (bRunning)
        psDiscover->psSocket = psSocket;
    SA_UnlockMutex(psDiscover->hMutex);
    return bRunning;
}

void closeSocket(PXRDiscover *psDiscover, SA_Socket psSocket)
{
    SA_LockMutex(psDiscover->hMutex);
    // Cleared under the lock before the close, so joinThread never interrupts a closed socket.
    psDiscover->psSocket = nullptr;
    SA_UnlockMutex(psDiscover->hMutex);
    SA_CloseSocket(&psSocket);
}

// Until a socket is open or the listener is stopped; null when stopped.
SA_Socket openSocket(PXRDiscover *psDiscover)
{
    const uint32_t u32BufferSize = PXR_DISCOVER_BUFFER_SIZE;
    // bFailedBefore is 0 on the first pass and 1 after each failed attempt.
    for (int bFailedBefore = 0; psDiscover->bRunning; bFailedBefore = 1) {
        SA_Socket psSocket = nullptr;
        if (SA_CreateUnconnectedSocketUDPReuseAddr(&psSocket, psDiscover->u16Port, nullptr, &u32BufferSize, nullptr) ==
            SA_OK) {
            if (!shareSocket(psDiscover, psSocket)) {
                SA_CloseSocket(&psSocket);
                return nullptr;
            }
            PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_DETAIL, "Listening on UDP port %u",
                      static_cast<unsigned>(psDiscover->u16Port));
            return psSocket;
        }
        // Once per series of attempts, not every half second.
        if (!bFailedBefore)
            PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_WARNING, "Unable to listen on UDP port %u, trying again",
                      static_cast<unsigned>(psDiscover->u16Port));
        // The stop event cuts this wait short, so a stop does not wait out u32RetryMs.
        SA_WaitEventTimeout(psDiscover->hStopEvent, psDiscover->u32RetryMs);
    }
    return nullptr;
}

// The runtime reports an empty or too large datagram as a failed receive; the socket is kept
// when it still works and the failures do not repeat, so that such a datagram costs no more
// than itself.
int socketStillUsable(SA_Socket psSocket, uint32_t u32Failures)
{
    // Gives up after PXR_DISCOVER_RECEIVE_FAILURES failures in a row, or when select reports an
    // error on the socket.
    if (u32Failures >= PXR_DISCOVER_RECEIVE_FAILURES || SA_SelectSocket(psSocket, 0, 1, 0) == SA_ERROR)
        return 0;
    PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_WARNING, "Datagram dropped : empty or above %u bytes",
              static_cast<unsigned>(PXR_DISCOVER_BUFFER_SIZE));
    return 1;
}

// Receives until the listener is stopped or the socket fails.
void listenOn(PXRDiscover *psDiscover, SA_Socket psSocket, uint8_t *pu8Buffer)
{
    // Counts failed receives in a row; each good datagram resets it.
    uint32_t u32Failures = 0;
    while (psDiscover->bRunning) {
        SA_LockMutex(psDiscover->hMutex);
        // Runs once per loop, at least once per receive timeout, so silent sensors expire even
        // when no traffic arrives.
        dropExpired(psDiscover);
        SA_UnlockMutex(psDiscover->hMutex);
        // The whole buffer is offered, so that a datagram above the accepted size is told
        // apart from a receive error and dropped without closing the socket.
        uint32_t u32Size = PXR_DISCOVER_BUFFER_SIZE;
        // 16 bytes hold a dotted IPv4 address of up to 15 characters plus its terminator.
        char aszSender[16] = "";
        uint16_t u16SenderPort = 0;
        int iResult = SA_ReadUnconnectedSocketUDP(psSocket, pu8Buffer, &u32Size, aszSender, &u16SenderPort,
                                                  psDiscover->u32ReceiveTimeoutMs);
        // A stop interrupts the socket: its failed receive only ends the loop.
        if (iResult == SA_TIMEOUT || !psDiscover->bRunning)
            continue;
        // The count goes up before the check, so the first failure is passed as 1.
        if (iResult != SA_OK && socketStillUsable(psSocket, ++u32Failures))
            continue;
        if (iResult != SA_OK) {
            PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_DETAIL, "Receive failed, listening socket reopened");
            // Returning lets taskDiscover close this socket and open a new one.
            return;
        }
        u32Failures = 0;
        PXRDiscover_handleDatagram(psDiscover, pu8Buffer, u32Size, aszSender);
    }
}

// Lets the thread end at once, woken from its receive or its wait between attempts; waits
// beyond the usual time rather than free what it still uses.
void joinThread(PXRDiscover *psDiscover)
{
    SA_LockMutex(psDiscover->hMutex);
    // Cleared and interrupted under the mutex, in step with shareSocket, so a socket opened at the
    // same time is either interrupted here or closed by openSocket.
    psDiscover->bRunning = 0;
    if (psDiscover->psSocket)
        SA_InterruptSocket(psDiscover->psSocket);
    SA_UnlockMutex(psDiscover->hMutex);
    // Wakes openSocket's wait between attempts.
    SA_SetEvent(psDiscover->hStopEvent);
    if (SA_WaitThreadTimeout(psDiscover->psThread, psDiscover->u32StopWaitMs) != SA_OK) {
        PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_WARNING,
                  "Listening thread still running after %u ms, waiting for its end", psDiscover->u32StopWaitMs);
        // Waits without limit, since the thread still uses the buffer, list and mutex.
        SA_WaitThreadTimeout(psDiscover->psThread, SA_INFINITE);
    }
    SA_ExitThread(&psDiscover->psThread);
}

} // namespace

extern "C" {

// Caller holds the mutex. This is a linear search on uniqueKey, and found and new entries alike
// get the current tick.
PXRDiscover_Entry *PXRDiscover_findOrAddSensor(PXRDiscover *psDiscover, const char *pcszKey)
{
    for (PXRListItem *psItem = PXRListFirstItem(&psDiscover->sEntries); psItem; psItem = PXRListNextItem(psItem)) {
        PXRDiscover_Entry *psEntry = entryAt(psItem);
        if (PXRMsgStringEqual(PXRMsgElementAttributeValue(PXRMsgChild(psEntry->psMsg), kUniqueKey), pcszKey)) {
            psEntry->u32LastHeardMs = SA_GetTickMs();
            return psEntry;
        }
    }
    PXRDiscover_Entry *psEntry = newEntry(pcszKey);
    // The list does not hold an entry whose push failed, so it is destroyed here.
    if (!psEntry || !PXRListPushBack(&psDiscover->sEntries, psEntry)) {
        if (psEntry)
            destroyEntry(psEntry);
        PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_ERROR, "Sensor %s not kept : %s", pcszKey, kNoMemory);
        return nullptr;
    }
    psEntry->u32LastHeardMs = SA_GetTickMs();
    return psEntry;
}

void PXRDiscover_setIdentity(PXRDiscover_Entry *psEntry, const char *pcszSender, const char *pcszKey)
{
    PXRMsgElement *psRoot = PXRMsgChild(psEntry->psMsg);
    PXRMsgElementSetAttribute(psRoot, kIpAddress, pcszSender);
    PXRMsgElementSetAttribute(psRoot, kUniqueKey, pcszKey);
}

void PXRDiscover_handleDatagram(PXRDiscover *psDiscover, const uint8_t *pu8Data, uint32_t u32Size,
                                const char *pcszSender)
{
    // The size checks come before the two-byte peek; a datagram under 2 bytes is never read.
    if (u32Size > PXR_DISCOVER_MAX_DATAGRAM) {
        dropped(pcszSender, "Datagram too large");
        return;
    }
    if (u32Size < 2) {
        dropped(pcszSender, "Datagram too short");
        return;
    }
    // 'MI' marks the current format. Anything else goes to the KGV parser, and a 0 from it means
    // the kind is unknown.
    if (pu8Data[0] == 'M' && pu8Data[1] == 'I') {
        handleAnnouncement(psDiscover, pu8Data, u32Size, pcszSender);
        return;
    }
    if (!PXRDiscover_parseKGVDatagram(psDiscover, pu8Data, u32Size, pcszSender))
        PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_DEBUG, "Datagram from %s ignored : unknown kind %02X %02X",
                  pcszSender, pu8Data[0], pu8Data[1]);
}

void PXRDiscover_taskDiscover(void *pArgument)
{
    PXRDiscover *psDiscover = static_cast<PXRDiscover *>(pArgument);
    // One buffer for the thread's life, reused each time the socket is reopened.
    uint8_t *pu8Buffer = static_cast<uint8_t *>(SA_Malloc(PXR_DISCOVER_BUFFER_SIZE));
    if (!pu8Buffer) {
        PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_ERROR, "Listening thread not run : %s", kNoMemory);
        return;
    }
    // Each pass opens a socket and listens until it fails; a stop ends both loops.
    while (psDiscover->bRunning) {
        SA_Socket psSocket = openSocket(psDiscover);
        if (!psSocket)
            break;
        listenOn(psDiscover, psSocket, pu8Buffer);
        closeSocket(psDiscover, psSocket);
    }
    SA_Free(&pu8Buffer);
}

PXRDiscover *PXRDiscoverCreate(void)
{
    // Each successful create holds a runtime reference that Destroy releases; the failure path
    // below releases it too.
    if (SA_Init(0, 0, -1) != SA_OK)
        return nullptr;
    PXRDiscover *psDiscover = static_cast<PXRDiscover *>(SA_Calloc(1, sizeof(PXRDiscover)));
    if (!psDiscover || SA_CreateMutex(&psDiscover->hMutex) != SA_OK ||
        SA_CreateEventManual(&psDiscover->hStopEvent) != SA_OK) {
        // The mutex is destroyed only when it was created, as when only the event failed.
        if (psDiscover && psDiscover->hMutex)
            SA_DestroyMutex(&psDiscover->hMutex);
        SA_Free(&psDiscover);
        SA_Release();
        return nullptr;
    }
    // Calloc does not construct the atomic, so it is built in place here and destroyed explicitly
    // in Destroy.
    new (&psDiscover->bRunning) std::atomic<int32_t>(0);
    psDiscover->u16Port = PXR_DISCOVER_PORT;
    psDiscover->u32ExpiryMs = PXR_DISCOVER_EXPIRY_MS;
    psDiscover->u32StopWaitMs = PXR_DISCOVER_STOP_WAIT_MS;
    psDiscover->u32ReceiveTimeoutMs = PXR_DISCOVER_RECEIVE_TIMEOUT_MS;
    psDiscover->u32RetryMs = PXR_DISCOVER_RETRY_MS;
    return psDiscover;
}

int PXRDiscoverStart(PXRDiscover *psDiscover)
{
    static const char kFunction[] = "PXRDiscoverStart";
    if (!psDiscover)
        return 0;
    PXR_clearLastError(psDiscover);
    // A thread handle already present means started, and a second start fails.
    if (psDiscover->psThread) {
        PXR_setLastError(psDiscover, "%s", kAlreadyStarted);
        PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_ERROR, "%s error : %s", kFunction, kAlreadyStarted);
        return 0;
    }
    // Running is set and the event cleared before the thread exists, so its first checks see it
    // running.
    psDiscover->bRunning = 1;
    SA_ClearEvent(psDiscover->hStopEvent);
    if (SA_CreateThreadExInfo(&psDiscover->psThread, &PXRDiscover_taskDiscover, psDiscover, kThreadStackSize, 0,
                              __FILE__, __func__, static_cast<uint32_t>(__LINE__), kThreadName) != SA_OK) {
        // Restored so that a later Start is not refused as already started.
        psDiscover->bRunning = 0;
        psDiscover->psThread = nullptr;
        PXR_setLastError(psDiscover, "Unable to create thread");
        PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_ERROR, "%s error : Unable to create thread", kFunction);
        return 0;
    }
    return 1;
}

int PXRDiscoverStop(PXRDiscover *psDiscover)
{
    if (!psDiscover)
        return 0;
    PXR_clearLastError(psDiscover);
    // With no thread, Stop still returns 1.
    if (psDiscover->psThread)
        joinThread(psDiscover);
    return 1;
}

int PXRDiscoverGetDiscovered(PXRDiscover *psDiscover, PXRMsg **ppsMsgs, uint32_t *pu32Count)
{
    if (!psDiscover || !pu32Count)
        return 0;
    PXR_clearLastError(psDiscover);
    int iResult = 1;
    SA_LockMutex(psDiscover->hMutex);
    uint32_t u32Entries = PXRListSize(&psDiscover->sEntries);
    // Null ppsMsgs asks only for the count. Otherwise *pu32Count is the capacity in and the copies
    // out: a capacity of 10 with 3 entries gives 3.
    if (!ppsMsgs || *pu32Count > u32Entries)
        *pu32Count = u32Entries;
    PXRListItem *psItem = PXRListFirstItem(&psDiscover->sEntries);
    for (uint32_t u32Index = 0; ppsMsgs && u32Index < *pu32Count; ++u32Index, psItem = PXRListNextItem(psItem)) {
        // Copies are made under the lock, so the caller owns messages that expiry cannot free.
        ppsMsgs[u32Index] = PXRMsgCopy(entryAt(psItem)->psMsg);
        // Setting *pu32Count to 0 also ends the loop after the cleanup.
        if (!ppsMsgs[u32Index]) {
            // The caller gets all the copies or none.
            while (u32Index > 0)
                PXRMsgDestroy(ppsMsgs[--u32Index]);
            *pu32Count = 0;
            PXR_setLastError(psDiscover, "%s", kNoMemory);
            iResult = 0;
        }
    }
    SA_UnlockMutex(psDiscover->hMutex);
    return iResult;
}

void PXRDiscoverDestroy(PXRDiscover *psDiscover)
{
    if (!psDiscover)
        return;
    // Stop comes first, so no thread touches the list or the mutex while they are freed.
    PXRDiscoverStop(psDiscover);
    dropAll(psDiscover);
    SA_DestroyMutex(&psDiscover->hMutex);
    SA_DestroyEvent(&psDiscover->hStopEvent);
    psDiscover->bRunning.~atomic();
    SA_Free(&psDiscover);
    SA_Release();
}

} // extern "C"
