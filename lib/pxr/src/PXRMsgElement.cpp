/* Elements: the named nodes of a message tree, with their ordered attributes, children
 * and optional binary content. Tree walks are iterative, so deep trees need no stack. */
#include "PXR_Internal.h"

#include <cstring>

namespace {

const char kAllocationFailed[] = "Memory allocation failed";
const size_t kNumberTextSize = 64;

// Frees the content through the element's own free callback when one is set, else with SA_Free,
// then clears all four content fields. Every replacement of content and every freeRecord goes
// through here, so no block is freed twice.
void releaseContent(PXRMsgElement *psElement)
{
    if (psElement->pu8Content) {
        if (psElement->rContentFree)
            psElement->rContentFree(psElement->pu8Content, psElement->pContentFreeUser);
        else
            SA_Free(&psElement->pu8Content);
    }
    // The fields are reset even when no block was held, so a null pointer always comes with size 0
    // and no callback.
    psElement->pu8Content = nullptr;
    psElement->u32ContentSize = 0;
    psElement->rContentFree = nullptr;
    psElement->pContentFreeUser = nullptr;
}

// The attribute list holds each name and value as its own allocated string, so it is emptied from
// the head and every string is freed, whatever their pairing.
void freeAttributes(PXRMsgElement *psElement)
{
    while (psElement->sAttributes.psFirst) {
        char *pszText = static_cast<char *>(PXRListTakeItem(&psElement->sAttributes, psElement->sAttributes.psFirst));
        SA_Free(&pszText);
    }
}

// Frees one element whose children are already gone.
void freeRecord(PXRMsgElement *psElement)
{
    // The record is freed last because each earlier step reads its fields.
    freeAttributes(psElement);
    releaseContent(psElement);
    SA_Free(&psElement->pszName);
    SA_Free(&psElement);
}

// The stored list item lets the element leave its parent's children without a search. psMsg is
// left alone; callers that need it cleared do so themselves.
void unlinkFromParent(PXRMsgElement *psElement)
{
    if (psElement->psParent)
        PXRListTakeItem(&psElement->psParent->sChildren, psElement->psParentItem);
    psElement->psParent = nullptr;
    psElement->psParentItem = nullptr;
}

// The returned item is kept in the child, so unlinking and sibling walks can start from it
// directly. On a failed push the child keeps its old links and 0 is returned.
int appendChild(PXRMsgElement *psParent, PXRMsgElement *psChild)
{
    PXRListItem *psItem = PXRListPushBack(&psParent->sChildren, psChild);
    if (!psItem)
        return 0;
    psChild->psParent = psParent;
    psChild->psParentItem = psItem;
    return 1;
}

// Children list items carry element pointers. A null item maps to null, so callers may pass
// psFirst or psNext unchecked.
PXRMsgElement *elementOf(PXRListItem *psItem)
{
    return psItem ? static_cast<PXRMsgElement *>(psItem->pData) : nullptr;
}

// The name item of the attribute whose name compares equal, or null.
PXRListItem *findAttribute(PXRMsgElement *psElement, const char *pcszName)
{
    // Names sit at the first, third and later positions, each followed by its value, so the walk
    // steps by two and stops at a name with no value after it. Example: [id, 7, type, x] compares
    // "id" and then "type". The first match wins.
    for (PXRListItem *psItem = psElement->sAttributes.psFirst; psItem && psItem->psNext;
         psItem = psItem->psNext->psNext) {
        if (PXRMsgStringEqual(static_cast<const char *>(psItem->pData), pcszName))
            return psItem;
    }
    return nullptr;
}

// Both strings are copied before either is pushed. The name goes in only when both copies exist,
// and on any failure the list is left exactly as before and 0 is returned.
int appendAttribute(PXRMsgElement *psElement, const char *pcszName, const char *pcszValue)
{
    char *pszName = SU_Strdup(pcszName);
    char *pszValue = SU_Strdup(pcszValue);
    PXRListItem *psNameItem = (pszName && pszValue) ? PXRListPushBack(&psElement->sAttributes, pszName) : nullptr;
    if (psNameItem && PXRListPushBack(&psElement->sAttributes, pszValue))
        return 1;
    // The name is taken back so that the list never ends with an unpaired name.
    if (psNameItem)
        PXRListTakeItem(&psElement->sAttributes, psNameItem);
    SA_Free(&pszName);
    SA_Free(&pszValue);
    return 0;
}

// A copy of one element without its children.
PXRMsgElement *copyNode(PXRMsgElement *psSource)
{
    // The copy gets the name, every attribute in source order and, through the binary setter, its
    // own block of the content bytes. A source given content without copying is still copied into
    // a block the copy owns.
    PXRMsgElement *psCopy = PXRMsgElementCreate(psSource->pszName);
    if (!psCopy)
        return nullptr;
    for (PXRListItem *psItem = psSource->sAttributes.psFirst; psItem && psItem->psNext;
         psItem = psItem->psNext->psNext) {
        if (!appendAttribute(psCopy, static_cast<const char *>(psItem->pData),
                             static_cast<const char *>(psItem->psNext->pData))) {
            // freeRecord is enough here because the copy has no children yet.
            freeRecord(psCopy);
            return nullptr;
        }
    }
    if (psSource->pu8Content &&
        !PXRMsgElementSetContentBinary(psCopy, psSource->pu8Content, psSource->u32ContentSize)) {
        freeRecord(psCopy);
        return nullptr;
    }
    return psCopy;
}

// Nonzero means the element's message refuses the change, and the caller stops.
int refuseReadOnly(PXRMsgElement *psElement, const char *pcszFunction)
{
    return PXRMsg_refuseReadOnly(psElement, psElement->psMsg, pcszFunction);
}

// Whether a detached child holds the parent somewhere in its subtree. A childless child or
// a parent inside a message (whose elements all know it) cannot be there, so building a
// tree leaf by leaf never walks up.
int containsParent(PXRMsgElement *psChild, PXRMsgElement *psParent)
{
    // An element can only contain itself if it is the parent.
    if (psChild == psParent)
        return 1;
    // A childless child holds nothing but itself. A parent with a message has every ancestor in
    // that message, while AddChild only gets here with a child that has none, so that child cannot
    // be among them.
    if (!psChild->sChildren.psFirst || psParent->psMsg)
        return 0;
    // The parent lies inside the child's subtree exactly when the child is one of its ancestors.
    // Example: child C holds X, which holds G, and AddChild(G, C) climbs G, X, C and refuses.
    for (PXRMsgElement *psElement = psParent; psElement; psElement = psElement->psParent) {
        if (psElement == psChild)
            return 1;
    }
    return 0;
}

// Numeric setters end here so that they share SetAttribute's read-only and allocation handling.
int setAttributeNumber(PXRMsgElement *psElement, const char *pcszName, const char *pcszText)
{
    return PXRMsgElementSetAttribute(psElement, pcszName, pcszText);
}

} // namespace

extern "C" {

int PXRMsgElement_isReadOnly(PXRMsgElement *psElement)
{
    // A detached element is never read-only, because that state belongs to a message.
    return psElement && psElement->psMsg && PXRMsgIsReadOnly(psElement->psMsg);
}

// Returns the next element of a depth-first walk bounded by psTop: the first child if there is
// one, else the next sibling of the nearest ancestor below psTop. Example: under T(A(B), C), the
// walk from T gives A, B, C and then null, because the climb from C stops at T and T's own
// siblings are never visited.
PXRMsgElement *PXRMsgElement_nextInTree(PXRMsgElement *psElement, PXRMsgElement *psTop)
{
    if (!psElement)
        return nullptr;
    if (psElement->sChildren.psFirst)
        return elementOf(psElement->sChildren.psFirst);
    for (; psElement && psElement != psTop; psElement = psElement->psParent) {
        if (psElement->psParentItem && psElement->psParentItem->psNext)
            return elementOf(psElement->psParentItem->psNext);
    }
    return nullptr;
}

void PXRMsgElement_setMsgInTree(PXRMsgElement *psTop, PXRMsg *psMsg)
{
    // Visits the top and every descendant, so a subtree moving into or out of a message carries
    // the change to all its elements.
    for (PXRMsgElement *psElement = psTop; psElement; psElement = PXRMsgElement_nextInTree(psElement, psTop))
        psElement->psMsg = psMsg;
}

void PXRMsgElement_destroyInternal(PXRMsgElement *psTop)
{
    // Leaves first: always the first child, so every unlink is at the list's head.
    PXRMsgElement *psElement = psTop;
    // Example T(A, B): descend to A, take the head of T's children and free A, then return to T.
    // Descend to B and free it. T is now childless and is freed as the top.
    while (psElement) {
        while (psElement->sChildren.psFirst)
            psElement = elementOf(psElement->sChildren.psFirst);
        // The top's parent is never touched, so callers unlink the top themselves before calling.
        PXRMsgElement *psParent = (psElement == psTop) ? nullptr : psElement->psParent;
        if (psParent)
            PXRListTakeItem(&psParent->sChildren, psParent->sChildren.psFirst);
        freeRecord(psElement);
        psElement = psParent;
    }
}

PXRMsgElement *PXRMsgElementCreate(const char *pcszName)
{
    if (!pcszName)
        return nullptr;
    // Zero-filling leaves both lists empty, the links null and no content.
    PXRMsgElement *psElement = static_cast<PXRMsgElement *>(SA_Calloc(1, sizeof(PXRMsgElement)));
    if (!psElement)
        return nullptr;
    psElement->pszName = SU_Strdup(pcszName);
    // When the name cannot be copied, the record is freed as well.
    if (!psElement->pszName)
        SA_Free(&psElement);
    return psElement;
}

int PXRMsgElementDestroy(PXRMsgElement *psElement)
{
    if (!psElement)
        return 0;
    if (refuseReadOnly(psElement, "PXRMsgElementDestroy"))
        return 0;
    // Unlinking first keeps the parent's children list from pointing at freed memory. The
    // message's root pointer is cleared for the same reason.
    unlinkFromParent(psElement);
    if (psElement->psMsg && psElement->psMsg->psRoot == psElement)
        psElement->psMsg->psRoot = nullptr;
    PXRMsgElement_destroyInternal(psElement);
    return 1;
}

PXRMsgElement *PXRMsgElementCopy(PXRMsgElement *psSource)
{
    if (!psSource)
        return nullptr;
    // When this copy fails, the loop is never entered and the function returns null.
    PXRMsgElement *psCopyTop = copyNode(psSource);
    // Walk the source depth-first; psCopy is always the copy of psFrom.
    PXRMsgElement *psFrom = psSource;
    PXRMsgElement *psCopy = psCopyTop;
    while (psCopy) {
        // The walk is bounded by the source, so the source's own siblings are never copied.
        PXRMsgElement *psNext = PXRMsgElement_nextInTree(psFrom, psSource);
        if (!psNext)
            return psCopyTop;
        // The copy's ancestors mirror the source's: climb both to the next one's parent.
        PXRMsgElement *psFromParent = psFrom;
        PXRMsgElement *psCopyParent = psCopy;
        // Example: source S(A(B), C), after copying B. The next element is C with parent S. The
        // source climbs B, A, S while the copy climbs B', A', S', so C' goes under S'.
        while (psFromParent != psNext->psParent) {
            psFromParent = psFromParent->psParent;
            psCopyParent = psCopyParent->psParent;
        }
        PXRMsgElement *psNextCopy = copyNode(psNext);
        if (!psNextCopy || !appendChild(psCopyParent, psNextCopy)) {
            if (psNextCopy)
                freeRecord(psNextCopy);
            // On any failure the partial copy is destroyed whole, so no copy is half built.
            PXRMsgElement_destroyInternal(psCopyTop);
            return nullptr;
        }
        psFrom = psNext;
        psCopy = psNextCopy;
    }
    return nullptr;
}

int PXRMsgElementDetach(PXRMsgElement *psElement)
{
    static const char kFunction[] = "PXRMsgElementDetach";
    if (!psElement)
        return 0;
    // A detached element with no parent and no message has nothing to leave, and the call is
    // rejected.
    if (!psElement->psParent && !psElement->psMsg) {
        PXRMsg_fail(psElement, kFunction, "Element has not parent");
        return 0;
    }
    if (refuseReadOnly(psElement, kFunction))
        return 0;
    if (psElement->psMsg && psElement->psMsg->psRoot == psElement)
        psElement->psMsg->psRoot = nullptr;
    unlinkFromParent(psElement);
    // The subtree is left without a message, which AddChild requires before it can be attached
    // again.
    PXRMsgElement_setMsgInTree(psElement, nullptr);
    return 1;
}

int PXRMsgElementAddChild(PXRMsgElement *psParent, PXRMsgElement *psChild)
{
    static const char kFunction[] = "PXRMsgElementAddChild";
    if (!psParent || !psChild)
        return 0;
    if (refuseReadOnly(psParent, kFunction))
        return 0;
    // A message root has no parent but has psMsg set, so the next test catches it.
    if (psChild->psParent) {
        PXRMsg_fail(psParent, kFunction, "Child Element is already owned by another Element");
        return 0;
    }
    if (psChild->psMsg) {
        PXRMsg_fail(psParent, kFunction, "Child Element is already owned by a Message");
        return 0;
    }
    // A detached subtree that holds the parent would become a loop.
    if (containsParent(psChild, psParent)) {
        PXRMsg_fail(psParent, kFunction, "Child Element contains the parent Element");
        return 0;
    }
    // Only after every check passes is the child linked in. The parent's message, which may be
    // null, then spreads across the child's subtree.
    if (!appendChild(psParent, psChild)) {
        PXRMsg_fail(psParent, kFunction, kAllocationFailed);
        return 0;
    }
    PXRMsgElement_setMsgInTree(psChild, psParent->psMsg);
    return 1;
}

PXRMsgElement *PXRMsgElementParent(PXRMsgElement *psElement)
{
    return psElement ? psElement->psParent : nullptr;
}

PXRMsg *PXRMsgElementMsg(PXRMsgElement *psElement)
{
    return psElement ? psElement->psMsg : nullptr;
}

const char *PXRMsgElementName(PXRMsgElement *psElement)
{
    return psElement ? psElement->pszName : nullptr;
}

int PXRMsgElementSetName(PXRMsgElement *psElement, const char *pcszName)
{
    static const char kFunction[] = "PXRMsgElementSetName";
    if (!psElement || !pcszName)
        return 0;
    if (refuseReadOnly(psElement, kFunction))
        return 0;
    char *pszName = SU_Strdup(pcszName);
    if (!pszName) {
        PXRMsg_fail(psElement, kFunction, kAllocationFailed);
        return 0;
    }
    SA_Free(&psElement->pszName);
    psElement->pszName = pszName;
    return 1;
}

PXRMsgElement *PXRMsgElementFirstChild(PXRMsgElement *psElement, const char *pcszName)
{
    if (!psElement)
        return nullptr;
    PXRMsgElement *psFirst = elementOf(psElement->sChildren.psFirst);
    // A null or empty name matches any child. Otherwise the search goes on through NextChild with
    // the same name.
    if (!psFirst || !pcszName || !pcszName[0] || PXRMsgStringEqual(psFirst->pszName, pcszName))
        return psFirst;
    return PXRMsgElementNextChild(psElement, psFirst, pcszName);
}

PXRMsgElement *PXRMsgElementNextChild(PXRMsgElement *psParent, PXRMsgElement *psChild, const char *pcszName)
{
    // The child must really belong to this parent, since its stored list item is where the scan of
    // later siblings starts.
    if (!psParent || !psChild || psChild->psParent != psParent)
        return nullptr;
    for (PXRListItem *psItem = psChild->psParentItem->psNext; psItem; psItem = psItem->psNext) {
        PXRMsgElement *psNext = elementOf(psItem);
        if (!pcszName || !pcszName[0] || PXRMsgStringEqual(psNext->pszName, pcszName))
            return psNext;
    }
    return nullptr;
}

uint32_t PXRMsgElementChildCount(PXRMsgElement *psElement, const char *pcszName)
{
    if (!psElement)
        return 0;
    // Only a null name returns the stored count. An empty name is compared like any other name.
    if (!pcszName)
        return psElement->sChildren.u32Count;
    uint32_t u32Count = 0;
    for (PXRListItem *psItem = psElement->sChildren.psFirst; psItem; psItem = psItem->psNext) {
        if (PXRMsgStringEqual(elementOf(psItem)->pszName, pcszName))
            u32Count++;
    }
    return u32Count;
}

uint32_t PXRMsgElementAttributeCount(PXRMsgElement *psElement)
{
    // Each attribute takes two list items, a name and a value.
    return psElement ? psElement->sAttributes.u32Count / 2 : 0;
}

const char *PXRMsgElementAttributeName(PXRMsgElement *psElement, uint32_t u32Index)
{
    if (!psElement)
        return nullptr;
    PXRListItem *psItem = psElement->sAttributes.psFirst;
    // Steps one pair per index. Example: index 1 of [id, 7, type, x] gives "type", and index 2
    // runs off the end and gives "".
    for (uint32_t i = 0; psItem && i < u32Index; i++)
        psItem = psItem->psNext ? psItem->psNext->psNext : nullptr;
    return psItem ? static_cast<const char *>(psItem->pData) : "";
}

const char *PXRMsgElementAttributeValue(PXRMsgElement *psElement, const char *pcszName)
{
    PXRListItem *psItem = psElement ? findAttribute(psElement, pcszName) : nullptr;
    // The value is the item right after the name.
    return psItem ? static_cast<const char *>(psItem->psNext->pData) : nullptr;
}

int PXRMsgElementSetAttribute(PXRMsgElement *psElement, const char *pcszName, const char *pcszValue)
{
    static const char kFunction[] = "PXRMsgElementSetAttribute";
    if (!psElement || !pcszName || !pcszValue)
        return 0;
    // Read-only is checked here directly so that the trace can name both the element and the
    // attribute.
    if (PXRMsgElement_isReadOnly(psElement)) {
        PXR_setLastError(psElement, "%s", PXR_REASON_READ_ONLY);
        PXR_trace(nullptr, PXR_MODULE_MSG, PXR_LEVEL_ERROR, "%s error : %s (%s/%s)", kFunction, PXR_REASON_READ_ONLY,
                  psElement->pszName, pcszName);
        return 0;
    }
    // A new name is appended at the end. An existing one keeps its place and only has its value
    // replaced.
    PXRListItem *psItem = findAttribute(psElement, pcszName);
    if (!psItem) {
        if (appendAttribute(psElement, pcszName, pcszValue))
            return 1;
        PXRMsg_fail(psElement, kFunction, kAllocationFailed);
        return 0;
    }
    // The new value is copied before the old one is freed, so a failed copy leaves the old value
    // in place.
    char *pszValue = SU_Strdup(pcszValue);
    if (!pszValue) {
        PXRMsg_fail(psElement, kFunction, kAllocationFailed);
        return 0;
    }
    SA_Free(&psItem->psNext->pData);
    psItem->psNext->pData = pszValue;
    return 1;
}

int PXRMsgElementSetAttributeBool(PXRMsgElement *psElement, const char *pcszName, int bValue)
{
    // Booleans are stored as "1" or "0".
    return setAttributeNumber(psElement, pcszName, bValue ? "1" : "0");
}

int PXRMsgElementSetAttributeInt(PXRMsgElement *psElement, const char *pcszName, int32_t i32Value)
{
    // The value is widened to 64 bits and goes through the signed 64-bit formatter.
    return PXRMsgElementSetAttributeInt64(psElement, pcszName, i32Value);
}

int PXRMsgElementSetAttributeUInt(PXRMsgElement *psElement, const char *pcszName, uint32_t u32Value)
{
    char aszText[kNumberTextSize];
    // The value is formatted as an unsigned 64-bit number.
    PXRMsg_formatUInt64(aszText, sizeof(aszText), u32Value);
    return setAttributeNumber(psElement, pcszName, aszText);
}

int PXRMsgElementSetAttributeInt64(PXRMsgElement *psElement, const char *pcszName, int64_t i64Value)
{
    char aszText[kNumberTextSize];
    PXRMsg_formatInt64(aszText, sizeof(aszText), i64Value);
    return setAttributeNumber(psElement, pcszName, aszText);
}

int PXRMsgElementSetAttributeFloat(PXRMsgElement *psElement, const char *pcszName, float fValue)
{
    char aszText[kNumberTextSize];
    // The float is widened to double and formatted at that precision.
    PXRMsg_formatDouble(aszText, sizeof(aszText), static_cast<double>(fValue));
    return setAttributeNumber(psElement, pcszName, aszText);
}

int PXRMsgElementRemoveAttribute(PXRMsgElement *psElement, const char *pcszName)
{
    if (!psElement)
        return 0;
    if (refuseReadOnly(psElement, "PXRMsgElementRemoveAttribute"))
        return 0;
    PXRListItem *psItem = findAttribute(psElement, pcszName);
    if (psItem) {
        // The value is taken first, while the name item still links to it.
        char *pszValue = static_cast<char *>(PXRListTakeItem(&psElement->sAttributes, psItem->psNext));
        char *pszName = static_cast<char *>(PXRListTakeItem(&psElement->sAttributes, psItem));
        SA_Free(&pszValue);
        SA_Free(&pszName);
    }
    // Returns 1 even when the name was absent, so removing twice is not an error.
    return 1;
}

const void *PXRMsgElementContent(PXRMsgElement *psElement)
{
    return psElement ? psElement->pu8Content : nullptr;
}

uint32_t PXRMsgElementContentSize(PXRMsgElement *psElement)
{
    return psElement ? psElement->u32ContentSize : 0;
}

uint32_t PXRMsgElementContentPadding(PXRMsgElement *psElement)
{
    // Only blocks freed by PXRMsg_dataClearCallback report padding. That is the callback the
    // copying setter installs, so blocks handed over without copying report 0.
    return psElement && psElement->pu8Content && psElement->rContentFree == &PXRMsg_dataClearCallback
               ? PXR_CONTENT_PADDING
               : 0;
}

int PXRMsgElementSetContentBinary(PXRMsgElement *psElement, const void *pData, uint32_t u32Size)
{
    static const char kFunction[] = "PXRMsgElementSetContentBinary";
    if (!psElement)
        return 0;
    if (refuseReadOnly(psElement, kFunction))
        return 0;
    // Null data or a zero size clears the content and counts as success.
    if (!pData || u32Size == 0) {
        releaseContent(psElement);
        return 1;
    }
    // The old content stays until its replacement exists.
    uint8_t *pu8Block = PXRMsg_allocContent(u32Size);
    if (!pu8Block) {
        PXRMsg_fail(psElement, kFunction, "Content allocation failed");
        return 0;
    }
    // Copying before the release also works when pData points into the element's current content.
    memcpy(pu8Block, pData, u32Size);
    releaseContent(psElement);
    psElement->pu8Content = pu8Block;
    psElement->u32ContentSize = u32Size;
    // The block is later freed by this callback through releaseContent.
    psElement->rContentFree = &PXRMsg_dataClearCallback;
    return 1;
}

int PXRMsgElementSetContentBinaryNoCopy(PXRMsgElement *psElement, void *pData, uint32_t u32Size,
                                        PXRMsgContentFreeCallback rContentFree, void *pContentFreeUser)
{
    if (!psElement)
        return 0;
    if (refuseReadOnly(psElement, "PXRMsgElementSetContentBinaryNoCopy"))
        return 0;
    // The old content is released before the new pointer is taken. Null data only clears, and
    // records no callback.
    releaseContent(psElement);
    if (!pData)
        return 1;
    // The element now owns pData and frees it with rContentFree, or with SA_Free when no callback
    // is given.
    psElement->pu8Content = static_cast<uint8_t *>(pData);
    psElement->u32ContentSize = u32Size;
    psElement->rContentFree = rContentFree;
    psElement->pContentFreeUser = pContentFreeUser;
    // An empty block is released at once: size 0 means no content.
    if (u32Size == 0)
        releaseContent(psElement);
    return 1;
}

} // extern "C"
