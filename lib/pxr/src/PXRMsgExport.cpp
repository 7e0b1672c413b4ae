/* The wire writer: a message as a MIME document (XML part, then its binary contents as XOP
 * parts), built into pooled pieces and written to a socket or through a caller's function. */
#include "PXR_Internal.h"

#include <cstdio>
#include <cstring>

namespace {

// Used when no element has binary content.
const char kSingleHeader[] = "MIME-Version: 1.0\r\nContent-Type: application/xml;\r\n\r\n";
// Opens the multipart document together with its first part, the XML.
const char kMultiHeader[] = "MIME-Version: 1.0\r\nContent-Type: Multipart/Related;boundary=MIME_boundary;\r\n\r\n"
                            "--MIME_boundary\r\nContent-Type: application/xop+xml;\r\n\r\n";
// Ends at the Content-ID label, so each part's letter follows directly.
const char kPartHeader[] = "--MIME_boundary\r\nContent-Type: application/octet-stream;\r\n"
                           "Content-Transfer-Encoding: binary;\r\nContent-ID: ";
const char kClosingBoundary[] = "--MIME_boundary--";
const char kPoolEmpty[] = "Pool is empty";

// psCurrent is the pooled block being filled and u32Used counts its bytes. apsContents lists the
// elements whose content goes out as parts, in the order they were met, and index i gets the
// letter 'A' + i. bFailed stops every later append. bOutOfBlocks marks that the buffer pool ran
// dry, as opposed to any other failure.
struct Writer {
    PXRMsg *psMsg;
    PXRList *psList;
    SA_Pool psBufferPool;
    SA_Pool psDetachedPool;
    PXRMsg_BufferItem *psCurrent;
    uint32_t u32Used;
    PXRMsgElement *apsContents[PXR_MAX_CONTENTS];
    uint32_t u32Contents;
    bool bFailed;
    bool bOutOfBlocks;
};

// Returns false so that callers can pass its result straight back.
bool failPool(Writer *psWriter, const char *pcszTrace)
{
    PXR_trace(nullptr, PXR_MODULE_EXPORT, PXR_LEVEL_DEBUG, "%s", pcszTrace);
    PXR_setLastError(psWriter->psMsg, "%s", kPoolEmpty);
    psWriter->bFailed = true;
    return false;
}

// Only an empty buffer pool sets bOutOfBlocks. measureWith reads this flag to retry with a larger
// pool.
bool takeCurrent(Writer *psWriter, const char *pcszTrace)
{
    psWriter->psCurrent = PXRMsg_BufferItemTake(psWriter->psBufferPool);
    psWriter->u32Used = 0;
    if (psWriter->psCurrent)
        return true;
    psWriter->bOutOfBlocks = true;
    return failPool(psWriter, pcszTrace);
}

// A failed push hands the item back to its pool so that it is not lost.
bool pushItem(Writer *psWriter, PXRMsg_BufferItem *psItem)
{
    if (PXRListPushBack(psWriter->psList, psItem))
        return true;
    PXRMsg_BufferItemRelease(psItem);
    PXR_setLastError(psWriter->psMsg, "Memory allocation failed");
    psWriter->bFailed = true;
    return false;
}

// The current item joins the list when it holds bytes, else goes back to its pool.
bool closeCurrent(Writer *psWriter)
{
    PXRMsg_BufferItem *psItem = psWriter->psCurrent;
    // psCurrent is cleared first, so the cleanup in buildList never releases an item that is
    // already in the list or back in its pool.
    psWriter->psCurrent = nullptr;
    if (!psItem)
        return true;
    if (psWriter->u32Used == 0) {
        PXRMsg_BufferItemRelease(psItem);
        return true;
    }
    psItem->u32Length = psWriter->u32Used;
    return pushItem(psWriter, psItem);
}

// Needs a current block on entry. Example: with a 4096-byte block holding 4090 bytes, appending 10
// copies 6, closes the full block, takes a new one and copies the last 4.
bool append(Writer *psWriter, const void *pData, size_t szLength)
{
    const uint8_t *pu8Data = static_cast<const uint8_t *>(pData);
    while (szLength > 0 && !psWriter->bFailed) {
        PXRMsg_BufferItem *psItem = psWriter->psCurrent;
        if (psWriter->u32Used == psItem->u32Capacity) {
            if (!closeCurrent(psWriter) || !takeCurrent(psWriter, "No more buffer available (2)"))
                return false;
            // Goes around again so that the fresh block is read from psCurrent.
            continue;
        }
        size_t szCopy = psItem->u32Capacity - psWriter->u32Used;
        if (szCopy > szLength)
            szCopy = szLength;
        memcpy(psItem->pu8Data + psWriter->u32Used, pu8Data, szCopy);
        psWriter->u32Used += static_cast<uint32_t>(szCopy);
        pu8Data += szCopy;
        szLength -= szCopy;
    }
    return !psWriter->bFailed;
}

bool appendText(Writer *psWriter, const char *pcszText)
{
    return append(psWriter, pcszText, strlen(pcszText));
}

// A detached item pointing at bytes that stay where they are.
PXRMsg_BufferItem *takeDetached(Writer *psWriter, const void *pData, uint32_t u32Length, const char *pcszTrace)
{
    PXRMsg_BufferItem *psItem = PXRMsg_BufferItemTake(psWriter->psDetachedPool);
    if (!psItem) {
        failPool(psWriter, pcszTrace);
        return nullptr;
    }
    psItem->pu8Data = static_cast<uint8_t *>(const_cast<void *>(pData));
    psItem->u32Length = u32Length;
    return psItem;
}

// Tab, line feed and carriage return travel as character references so that they come back
// unchanged; other control characters have no XML 1.0 form at all.
const char *escapeOf(unsigned char c)
{
    switch (c) {
    case '"': return "&quot;";
    case '&': return "&amp;";
    case '\'': return "&apos;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return nullptr;
    }
}

bool appendEscaped(Writer *psWriter, PXRMsgElement *psElement, const char *pcszName, const char *pcszValue)
{
    // Plain bytes are gathered into runs and appended in one call each. Example: "a<b" appends
    // "a", then "&lt;", then "b". Bytes from 0x80 up pass through unchanged.
    const char *pcszRun = pcszValue;
    for (const char *p = pcszValue; *p; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        const char *pcszEscape = escapeOf(c);
        if (!pcszEscape && c >= 0x20)
            continue;
        if (!append(psWriter, pcszRun, static_cast<size_t>(p - pcszRun)))
            return false;
        // Any other control character fails the whole export, with an error naming the element and
        // the attribute.
        if (!pcszEscape) {
            PXR_setLastError(psWriter->psMsg, "Invalid control character 0x%02X in attribute value (%s/%s)", c,
                             psElement->pszName, pcszName);
            psWriter->bFailed = true;
            return false;
        }
        if (!appendText(psWriter, pcszEscape))
            return false;
        pcszRun = p + 1;
    }
    return appendText(psWriter, pcszRun);
}

bool appendAttributes(Writer *psWriter, PXRMsgElement *psElement)
{
    // Each attribute is written as name="value". Only the value is escaped.
    for (PXRListItem *psItem = psElement->sAttributes.psFirst; psItem && psItem->psNext;
         psItem = psItem->psNext->psNext) {
        const char *pcszName = static_cast<const char *>(psItem->pData);
        if (!appendText(psWriter, " ") || !appendText(psWriter, pcszName) || !appendText(psWriter, "=\"") ||
            !appendEscaped(psWriter, psElement, pcszName, static_cast<const char *>(psItem->psNext->pData)) ||
            !appendText(psWriter, "\""))
            return false;
    }
    return true;
}

bool appendInclude(Writer *psWriter, PXRMsgElement *psElement)
{
    if (psWriter->u32Contents == PXR_MAX_CONTENTS) {
        PXR_setLastError(psWriter->psMsg, "Too many binary contents (at most %u)", PXR_MAX_CONTENTS);
        psWriter->bFailed = true;
        return false;
    }
    char aszInclude[32];
    // Example: the third content gets href "C". The same letter later names its part.
    snprintf(aszInclude, sizeof(aszInclude), "<xop:Include href=\"%c\"/>", 'A' + psWriter->u32Contents);
    psWriter->apsContents[psWriter->u32Contents++] = psElement;
    return appendText(psWriter, aszInclude);
}

// The start tag; an element without children or content is closed at once, else *pbOpen
// says an end tag is owed.
bool appendStart(Writer *psWriter, PXRMsgElement *psElement, bool *pbOpen)
{
    *pbOpen = psElement->sChildren.u32Count > 0 || psElement->u32ContentSize > 0;
    if (!appendText(psWriter, "<") || !appendText(psWriter, psElement->pszName) ||
        !appendAttributes(psWriter, psElement))
        return false;
    // Example: an element with neither children nor content is written as <name .../>.
    if (!*pbOpen)
        return appendText(psWriter, "/>");
    if (!appendText(psWriter, ">"))
        return false;
    // Content goes inside the element as an include, right after the start tag.
    return psElement->u32ContentSize == 0 || appendInclude(psWriter, psElement);
}

bool appendEnd(Writer *psWriter, PXRMsgElement *psElement)
{
    return appendText(psWriter, "</") && appendText(psWriter, psElement->pszName) && appendText(psWriter, ">");
}

PXRMsgElement *nextSibling(PXRMsgElement *psElement)
{
    // Null for the top element, which has no parent item.
    PXRListItem *psItem = psElement->psParentItem ? psElement->psParentItem->psNext : nullptr;
    return psItem ? static_cast<PXRMsgElement *>(psItem->pData) : nullptr;
}

// Depth first without recursion, so a deep tree needs no stack.
bool appendTree(Writer *psWriter, PXRMsgElement *psRoot)
{
    PXRMsgElement *psElement = psRoot;
    while (psElement) {
        bool bOpen = false;
        if (!appendStart(psWriter, psElement, &bOpen))
            return false;
        if (psElement->sChildren.psFirst) {
            psElement = static_cast<PXRMsgElement *>(psElement->sChildren.psFirst->pData);
            continue;
        }
        if (bOpen && !appendEnd(psWriter, psElement))
            return false;
        // Example: R(A, B(C)) gives <R><A/><B><C/></B></R>. After C, the climb writes </B> and
        // then </R>, and stops at R, so R's own siblings are never written.
        while (psElement != psRoot && !nextSibling(psElement)) {
            psElement = psElement->psParent;
            if (!appendEnd(psWriter, psElement))
                return false;
        }
        psElement = psElement == psRoot ? nullptr : nextSibling(psElement);
    }
    return true;
}

bool appendParts(Writer *psWriter)
{
    for (uint32_t i = 0; i < psWriter->u32Contents; i++) {
        PXRMsgElement *psElement = psWriter->apsContents[i];
        char aszHeader[64];
        snprintf(aszHeader, sizeof(aszHeader), "%c;\r\nContent-Length: %u;\r\n\r\n", 'A' + i,
                 psElement->u32ContentSize);
        // Closing the block here puts the header's bytes in the list ahead of the content item.
        if (!appendText(psWriter, kPartHeader) || !appendText(psWriter, aszHeader) || !closeCurrent(psWriter))
            return false;
        PXRMsg_BufferItem *psItem =
            takeDetached(psWriter, psElement->pu8Content, psElement->u32ContentSize, "No more binary buffer available");
        // A new block is taken for whatever follows the part, such as the next header or the
        // closing boundary.
        if (!psItem || !pushItem(psWriter, psItem) || !takeCurrent(psWriter, "No more buffer available"))
            return false;
    }
    return appendText(psWriter, kClosingBoundary);
}

bool buildDocument(Writer *psWriter)
{
    // The XML is wrapped in a msg element. A message without a root yields an empty one.
    if (!takeCurrent(psWriter, "No more buffer available (2)") || !appendText(psWriter, "<msg>"))
        return false;
    PXRMsgElement *psRoot = PXRMsgChild(psWriter->psMsg);
    if (psRoot && !appendTree(psWriter, psRoot))
        return false;
    if (!appendText(psWriter, "</msg>"))
        return false;
    if (psWriter->u32Contents > 0 && !appendParts(psWriter))
        return false;
    if (!closeCurrent(psWriter))
        return false;
    // The header's kind is known only after the walk has counted the contents. That is why it is
    // added last, at the list's first item.
    bool bMulti = psWriter->u32Contents > 0;
    const char *pcszHeader = bMulti ? kMultiHeader : kSingleHeader;
    uint32_t u32HeaderLength = static_cast<uint32_t>(bMulti ? sizeof(kMultiHeader) - 1 : sizeof(kSingleHeader) - 1);
    PXRMsg_BufferItem *psItem =
        takeDetached(psWriter, pcszHeader, u32HeaderLength, "No more binary buffer available (2)");
    if (!psItem)
        return false;
    if (PXRListInsert(psWriter->psList, PXRListFirstItem(psWriter->psList), psItem))
        return true;
    PXRMsg_BufferItemRelease(psItem);
    PXR_setLastError(psWriter->psMsg, "Memory allocation failed");
    return false;
}

int writeSlice(void *pUser, const void *pData, uint32_t u32Length)
{
    // A slice counts as written only when the socket write returns SA_OK within the send timeout.
    return SA_WriteSocketLength(static_cast<SA_Socket>(pUser), pData, u32Length, PXR_SEND_TIMEOUT_MS) == SA_OK;
}

// Carries the public write function and its user pointer, so that writeToCallback can call it in
// its own argument order.
struct ExportCall {
    PXRMsgWriteFunction rWrite;
    void *pUser;
};

int writeToCallback(void *pUser, const void *pData, uint32_t u32Length)
{
    ExportCall *psCall = static_cast<ExportCall *>(pUser);
    return psCall->rWrite(pData, u32Length, psCall->pUser) != 0;
}

// The whole document into the list: 1, or 0 with every item back in its pool and the message's
// last error set; *pbOutOfBlocks (when given) says whether the pooled blocks ran out.
int buildList(PXRMsg *psMsg, PXRList *psList, SA_Pool psBufferPool, SA_Pool psDetachedPool, bool *pbOutOfBlocks)
{
    // Zeroing starts the writer with no current block and no contents.
    Writer sWriter = {};
    sWriter.psMsg = psMsg;
    sWriter.psList = psList;
    sWriter.psBufferPool = psBufferPool;
    sWriter.psDetachedPool = psDetachedPool;
    int iResult = buildDocument(&sWriter) ? 1 : 0;
    if (!iResult) {
        // The block being filled at the moment of failure is not yet in the list, so it is
        // released on its own.
        PXRMsg_BufferItemRelease(sWriter.psCurrent);
        PXRMsg_releaseBufferList(psList);
    }
    if (pbOutOfBlocks)
        *pbOutOfBlocks = sWriter.bOutOfBlocks;
    return iResult;
}

// Builds the list and passes it on; every item goes back to its pool whatever happens. -1 when
// the list could not be built, so that nothing was passed on.
int writeThrough(PXRMsg *psMsg, SA_Pool psBufferPool, SA_Pool psDetachedPool, uint32_t u32Slice,
                 PXRMsg_SliceWriter rWriter, void *pUser, const char *pcszWriteFailure)
{
    PXRList *psList = PXRListCreate();
    if (!psList) {
        PXR_setLastError(psMsg, "Memory allocation failed");
        return -1;
    }
    // A build failure keeps the last error that the build set. A failed write returns 0 and gives
    // that error only when a text was passed.
    int iResult = PXRMsg_writeToBufferList(psMsg, psList, psBufferPool, psDetachedPool) ? 1 : -1;
    if (iResult == 1 && !PXRMsg_writeBufferList(psList, u32Slice, rWriter, pUser)) {
        if (pcszWriteFailure)
            PXR_setLastError(psMsg, "%s", pcszWriteFailure);
        iResult = 0;
    }
    // The list's items go back to their pools whether or not the write succeeded.
    PXRMsg_releaseBufferList(psList);
    PXRListDestroy(psList);
    return iResult;
}

// The message built with pools of that many blocks (and as many detached items): 1 with its
// bytes, 0 when the blocks ran out, -1 on any other failure.
int measureWith(PXRMsg *psMsg, uint32_t u32Blocks, uint64_t *pu64Bytes)
{
    SA_Pool psBufferPool = nullptr;
    SA_Pool psDetachedPool = nullptr;
    PXRList *psList = PXRListCreate();
    int iResult = -1;
    bool bOutOfBlocks = false;
    // Both pools hold u32Blocks items. On an allocation failure *pu64Bytes is left untouched.
    if (psList && PXRMsg_createBufferPool(&psBufferPool, u32Blocks, 0) &&
        PXRMsg_createBufferPool(&psDetachedPool, u32Blocks, 1)) {
        iResult = buildList(psMsg, psList, psBufferPool, psDetachedPool, &bOutOfBlocks) ? 1 : (bOutOfBlocks ? 0 : -1);
        *pu64Bytes = 0;
        // Bytes are summed even after a failed build, but callers only use them when the result is
        // 1.
        for (PXRListItem *psEntry = PXRListFirstItem(psList); psEntry; psEntry = PXRListNextItem(psEntry))
            *pu64Bytes += static_cast<PXRMsg_BufferItem *>(psEntry->pData)->u32Length;
        PXRMsg_releaseBufferList(psList);
    } else {
        PXR_setLastError(psMsg, "Memory allocation failed");
    }
    PXRMsg_releaseBufferPool(&psBufferPool);
    PXRMsg_releaseBufferPool(&psDetachedPool);
    PXRListDestroy(psList);
    return iResult;
}

// Beyond this many blocks (2 GB of XML) a message is not measured further.
const uint32_t kMostMeasuredBlocks = 1u << 20;

} // namespace

extern "C" {

int PXRMsg_writeToBufferList(PXRMsg *psMsg, PXRList *psList, SA_Pool psBufferPool, SA_Pool psDetachedPool)
{
    // Same as buildList, without the report on whether the blocks ran out.
    return buildList(psMsg, psList, psBufferPool, psDetachedPool, nullptr);
}

int PXRMsg_writeBufferList(PXRList *psList, uint32_t u32Slice, PXRMsg_SliceWriter rWriter, void *pUser)
{
    for (PXRListItem *psEntry = PXRListFirstItem(psList); psEntry; psEntry = PXRListNextItem(psEntry)) {
        PXRMsg_BufferItem *psItem = static_cast<PXRMsg_BufferItem *>(psEntry->pData);
        // Example: a 10000-byte item with a 4096-byte slice is passed on as 4096, 4096 and 1808.
        // The first failed write stops everything.
        for (uint32_t u32Done = 0; u32Done < psItem->u32Length;) {
            uint32_t u32Length = psItem->u32Length - u32Done;
            if (u32Length > u32Slice)
                u32Length = u32Slice;
            if (!rWriter(pUser, psItem->pu8Data + u32Done, u32Length))
                return 0;
            u32Done += u32Length;
        }
    }
    return 1;
}

int PXRMsg_writeToSocket(PXRMsg *psMsg, SA_Socket psSocket, SA_Pool psBufferPool, SA_Pool psDetachedPool)
{
    if (!psMsg || !psSocket)
        return -1;
    // Returns writeThrough's 1, 0 or -1, and -1 for a null message or socket.
    return writeThrough(psMsg, psBufferPool, psDetachedPool, PXR_SOCKET_SLICE, &writeSlice, psSocket, nullptr);
}

int PXRMsgExport(PXRMsg *psMsg, PXRMsgWriteFunction rWrite, void *pUser)
{
    if (!psMsg)
        return 0;
    // The error is cleared first, so afterwards it describes only this export.
    PXR_clearLastError(psMsg);
    if (!rWrite) {
        PXR_setLastError(psMsg, "Error in export callback");
        return 0;
    }
    SA_Pool psBufferPool = nullptr;
    SA_Pool psDetachedPool = nullptr;
    if (!PXRMsg_createBufferPool(&psBufferPool, PXR_EXPORT_BUFFER_ITEMS, 0)) {
        PXR_setLastError(psMsg, "Unable to create SendBuffer pool");
        return 0;
    }
    // The detached pool is sized from the message's content count plus 2.
    if (!PXRMsg_createBufferPool(&psDetachedPool, PXRMsg_countContents(psMsg) + 2, 1)) {
        PXRMsg_releaseBufferPool(&psBufferPool);
        PXR_setLastError(psMsg, "Unable to create DetachedSendBuffer pool");
        return 0;
    }
    ExportCall sCall = {rWrite, pUser};
    // With UINT32_MAX as the slice, each list item reaches the callback in one call.
    int iResult = writeThrough(psMsg, psBufferPool, psDetachedPool, UINT32_MAX, &writeToCallback, &sCall,
                               "Error in export callback");
    PXRMsg_releaseBufferPool(&psBufferPool);
    PXRMsg_releaseBufferPool(&psDetachedPool);
    return iResult == 1;
}

// The connection's own writer on pools of the connection's size; past them, on pools twice as
// large each time, only to tell how large the message is.
int PXRMsgConnectionSize(PXRMsg *psMsg, uint64_t *pu64Bytes)
{
    if (!psMsg)
        return -1;
    PXR_clearLastError(psMsg);
    uint64_t u64Bytes = 0;
    // The return value says whether the message fits the connection's pools. The doubling that
    // follows only finds its size.
    int iFits = measureWith(psMsg, PXR_CONNECTION_BUFFER_ITEMS, &u64Bytes);
    int iMeasured = iFits;
    // Example: with connection size N, retries use 2N, 4N and so on, until a build fits or the
    // block limit is passed.
    for (uint32_t u32Blocks = PXR_CONNECTION_BUFFER_ITEMS * 2; iMeasured == 0 && u32Blocks <= kMostMeasuredBlocks;
         u32Blocks *= 2)
        iMeasured = measureWith(psMsg, u32Blocks, &u64Bytes);
    if (iFits == 0)
        PXR_clearLastError(psMsg);
    if (pu64Bytes)
        *pu64Bytes = iMeasured == 1 ? u64Bytes : 0;
    return iFits;
}

int PXRMsg_toBinaryArrayCallback(const void *pData, uint32_t u32Length, void *pUser)
{
    PXRMsg_BinaryArray *psArray = static_cast<PXRMsg_BinaryArray *>(pUser);
    // used never exceeds capacity, so the subtraction cannot wrap. Example: capacity 100 with 90
    // used refuses a 20-byte write, which fails the export.
    if (u32Length > psArray->u32Capacity - psArray->u32Used)
        return 0;
    memcpy(psArray->pu8Data + psArray->u32Used, pData, u32Length);
    psArray->u32Used += u32Length;
    return 1;
}

uint32_t PXRMsgExportToBinaryArray(PXRMsg *psMsg, void *pBuffer, uint32_t u32Capacity)
{
    // A null buffer is accepted only with zero capacity, and then any non-empty write is refused.
    if (!pBuffer && u32Capacity > 0)
        return 0;
    PXRMsg_BinaryArray sArray = {static_cast<uint8_t *>(pBuffer), u32Capacity, 0};
    // A failed export returns 0 even when some bytes were already copied into the buffer.
    return PXRMsgExport(psMsg, &PXRMsg_toBinaryArrayCallback, &sArray) ? sArray.u32Used : 0;
}

} // extern "C"
