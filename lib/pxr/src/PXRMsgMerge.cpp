/* Folding one element tree into another, children matched by name and identifier, with
 * the optional delta: what of the source actually changed the destination. The walk keeps
 * its own stack, so trees from the network cannot exhaust a thread's stack. */
#include "PXR_Internal.h"

#include <cstring>

namespace {

const char kValue[] = "value";
const char kText[] = "text";
const char kId[] = "id";
const char kFunction[] = "PXRMsgElementMerge";
const uint32_t kNone = UINT32_MAX;
// Below this many children on both sides together, a walk of the list beats building an index;
// it also keeps every position of the destination's children inside the frame's taken bits.
const uint32_t kIndexFrom = 32;
static_assert(kIndexFrom <= 32, "a short list's positions must fit the taken bits");

struct ChildIndex;

// One pair of elements being merged, with the position reached in its children.
struct MergeFrame {
    PXRMsgElement *psDestination;
    PXRMsgElement *psSource;
    PXRListItem *psCursor; // next source child (add-missing) or destination child (update)
    int bChanged;
    ChildIndex *psIndex; // for long lists, the children of the side looked up, by key
    uint32_t u32Taken;   // destination children already paired, by position, when there is no index
    uint32_t u32Entry;   // this pair's entry in the parent's index, or kNone
};

struct MergeRun {
    int bConsume;
    int bAddMissing;
    int bKeyed; // the standard rule, whose keys the index and the pairing in order rely on
    PXRMsgElementMatchRule rMatch;
    PXRMsgElementRemoveAttributeRule rRemove;
};

int valuesDiffer(const char *pcszA, const char *pcszB)
{
    return !pcszA || !pcszB || strcmp(pcszA, pcszB) != 0;
}

const char *nameAt(PXRListItem *psItem)
{
    return static_cast<const char *>(psItem->pData);
}

const char *valueAt(PXRListItem *psItem)
{
    return static_cast<const char *>(psItem->psNext->pData);
}

int mergeAttributesAddMissing(PXRMsgElement *psDestination, PXRMsgElement *psSource, const MergeRun &sRun)
{
    int bChanged = 0;
    PXRListItem *psItem = psSource->sAttributes.psFirst;
    while (psItem && psItem->psNext) {
        // Noted first: the removal rule may take this pair out of the source.
        PXRListItem *psNext = psItem->psNext->psNext;
        if (valuesDiffer(PXRMsgElementAttributeValue(psDestination, nameAt(psItem)), valueAt(psItem))) {
            PXRMsgElementSetAttribute(psDestination, nameAt(psItem), valueAt(psItem));
            bChanged = 1;
        } else if (sRun.bConsume) {
            sRun.rRemove(psSource, nameAt(psItem));
        }
        psItem = psNext;
    }
    return bChanged;
}

int mergeAttributesUpdate(PXRMsgElement *psDestination, PXRMsgElement *psSource, const MergeRun &sRun)
{
    int bChanged = 0;
    for (PXRListItem *psItem = psDestination->sAttributes.psFirst; psItem && psItem->psNext;
         psItem = psItem->psNext->psNext) {
        const char *pcszSourceValue = PXRMsgElementAttributeValue(psSource, nameAt(psItem));
        if (!pcszSourceValue)
            continue;
        if (valuesDiffer(valueAt(psItem), pcszSourceValue)) {
            PXRMsgElementSetAttribute(psDestination, nameAt(psItem), pcszSourceValue);
            bChanged = 1;
        } else if (sRun.bConsume) {
            sRun.rRemove(psSource, nameAt(psItem));
        }
    }
    return bChanged;
}

int mergeContent(PXRMsgElement *psDestination, PXRMsgElement *psSource, const MergeRun &sRun)
{
    uint32_t u32Size = psSource->u32ContentSize;
    if (psDestination->u32ContentSize != u32Size ||
        (u32Size != 0 && memcmp(psDestination->pu8Content, psSource->pu8Content, u32Size) != 0)) {
        PXRMsgElementSetContentBinary(psDestination, psSource->pu8Content, u32Size);
        return 1;
    }
    if (sRun.bConsume)
        PXRMsgElementSetContentBinary(psSource, nullptr, 0);
    return 0;
}

PXRMsgElement *firstMatch(PXRMsgElement *psParent, PXRMsgElement *psOther, PXRMsgElementMatchRule rMatch,
                          int bParentIsSource)
{
    for (PXRListItem *psItem = psParent->sChildren.psFirst; psItem; psItem = psItem->psNext) {
        PXRMsgElement *psChild = static_cast<PXRMsgElement *>(psItem->pData);
        if (bParentIsSource ? rMatch(psChild, psOther) : rMatch(psOther, psChild))
            return psChild;
    }
    return nullptr;
}

const char *keyName(PXRMsgElement *psElement)
{
    return PXRMsgStringEqual(psElement->pszName, kValue) ? kText : kId;
}

const char *keyOf(PXRMsgElement *psElement)
{
    return PXRMsgElementAttributeValue(psElement, keyName(psElement));
}

// Siblings of one name without an id are told apart only by their place: the n-th pushed one
// goes to the n-th kept one. Values without text stay one value, as they always were.
int pairsInOrder(PXRMsgElement *psSource, const MergeRun &sRun)
{
    return sRun.bKeyed && sRun.bAddMissing && keyName(psSource) == kId && !keyOf(psSource);
}

/* ---- a parent's children by name and key ---- */

// Entries are the children in list order (copies appended during the merge come last); each
// key's entries form a chain in that order. A slot whose chain emptied stays in the probe path.
struct IndexEntry {
    PXRMsgElement *psElement;
    const char *pcszKey; // the key value it was filed under, to notice a merge replacing it
    uint32_t u32Slot;
    uint32_t u32Previous;
    uint32_t u32Next;
};

struct IndexSlot {
    uint32_t u32Hash;
    uint32_t u32First; // kNone: empty chain
    uint32_t u32Last;
    uint32_t u32Cursor; // first child of the chain not yet paired in order
    int bUsed;
};

struct ChildIndex {
    IndexEntry *psEntries;
    uint32_t u32Count;
    uint32_t u32Capacity;
    IndexSlot *psSlots;
    uint32_t u32Mask;
    uint32_t u32Seed; // unknown to the sensor, so that keys it chose cannot all land in one chain
};

uint32_t foldInto(uint32_t u32Hash, const char *pcszText)
{
    for (const char *p = pcszText; *p; p++) {
        const char c = (*p >= 'A' && *p <= 'Z') ? char(*p + ('a' - 'A')) : *p;
        u32Hash = (u32Hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return u32Hash;
}

uint32_t keyHash(const ChildIndex *psIndex, PXRMsgElement *psElement)
{
    uint32_t u32Hash = foldInto(2166136261u ^ psIndex->u32Seed, psElement->pszName);
    const char *pcszKey = keyOf(psElement);
    u32Hash = (u32Hash ^ (pcszKey ? 1u : 2u)) * 16777619u;
    return pcszKey ? foldInto(u32Hash, pcszKey) : u32Hash;
}

void releaseIndex(ChildIndex **ppsIndex)
{
    if (!*ppsIndex)
        return;
    SA_Free(&(*ppsIndex)->psEntries);
    SA_Free(&(*ppsIndex)->psSlots);
    SA_Free(ppsIndex);
}

// The slot of the element's key, found or (bCreate) opened; kNone when there is none.
uint32_t slotOf(ChildIndex *psIndex, PXRMsgElement *psElement, const MergeRun &sRun, int bCreate)
{
    const uint32_t u32Hash = keyHash(psIndex, psElement);
    for (uint32_t i = u32Hash & psIndex->u32Mask;; i = (i + 1) & psIndex->u32Mask) {
        IndexSlot *psSlot = &psIndex->psSlots[i];
        if (!psSlot->bUsed) {
            if (!bCreate)
                return kNone;
            *psSlot = IndexSlot{u32Hash, kNone, kNone, kNone, 1};
            return i;
        }
        if (psSlot->u32Hash == u32Hash && psSlot->u32First != kNone &&
            sRun.rMatch(psElement, psIndex->psEntries[psSlot->u32First].psElement))
            return i;
    }
}

// Files the entry into its key's chain, keeping the chain in list order.
void fileEntry(ChildIndex *psIndex, uint32_t u32Entry, const MergeRun &sRun)
{
    IndexEntry *psEntry = &psIndex->psEntries[u32Entry];
    psEntry->pcszKey = keyOf(psEntry->psElement);
    psEntry->u32Slot = slotOf(psIndex, psEntry->psElement, sRun, 1);
    IndexSlot *psSlot = &psIndex->psSlots[psEntry->u32Slot];
    // Children come in list order, so the place is almost always the chain's end.
    uint32_t u32Previous = psSlot->u32Last;
    if (u32Previous != kNone && u32Previous > u32Entry) {
        u32Previous = kNone;
        for (uint32_t u32At = psSlot->u32First; u32At < u32Entry; u32At = psIndex->psEntries[u32At].u32Next)
            u32Previous = u32At;
    }
    uint32_t *pu32Link = (u32Previous == kNone) ? &psSlot->u32First : &psIndex->psEntries[u32Previous].u32Next;
    psEntry->u32Previous = u32Previous;
    psEntry->u32Next = *pu32Link;
    *pu32Link = u32Entry;
    if (psEntry->u32Next == kNone)
        psSlot->u32Last = u32Entry;
    else
        psIndex->psEntries[psEntry->u32Next].u32Previous = u32Entry;
}

void unfileEntry(ChildIndex *psIndex, uint32_t u32Entry)
{
    IndexEntry *psEntry = &psIndex->psEntries[u32Entry];
    IndexSlot *psSlot = &psIndex->psSlots[psEntry->u32Slot];
    if (psEntry->u32Previous == kNone)
        psSlot->u32First = psEntry->u32Next;
    else
        psIndex->psEntries[psEntry->u32Previous].u32Next = psEntry->u32Next;
    if (psEntry->u32Next == kNone)
        psSlot->u32Last = psEntry->u32Previous;
    else
        psIndex->psEntries[psEntry->u32Next].u32Previous = psEntry->u32Previous;
    if (psSlot->u32Cursor == u32Entry)
        psSlot->u32Cursor = psEntry->u32Next;
}

// Adds a destination child behind the others; kNone when the index is full.
uint32_t addEntry(ChildIndex *psIndex, PXRMsgElement *psElement, const MergeRun &sRun)
{
    if (psIndex->u32Count == psIndex->u32Capacity)
        return kNone;
    const uint32_t u32Entry = psIndex->u32Count++;
    psIndex->psEntries[u32Entry].psElement = psElement;
    fileEntry(psIndex, u32Entry, sRun);
    return u32Entry;
}

// The index of the parent's children, with room for those a merge may append.
ChildIndex *buildIndex(PXRMsgElement *psParent, uint32_t u32Appended, const MergeRun &sRun)
{
    const uint64_t u64Capacity = uint64_t(psParent->sChildren.u32Count) + u32Appended;
    uint32_t u32Slots = 1;
    while (u32Slots < 4 * u64Capacity && u32Slots < (1u << 30))
        u32Slots *= 2;
    if (u32Slots < 4 * u64Capacity)
        return nullptr;
    ChildIndex *psIndex = static_cast<ChildIndex *>(SA_Calloc(1, sizeof(ChildIndex)));
    if (!psIndex)
        return nullptr;
    psIndex->u32Capacity = static_cast<uint32_t>(u64Capacity);
    psIndex->u32Mask = u32Slots - 1;
    psIndex->u32Seed = (static_cast<uint32_t>(reinterpret_cast<uintptr_t>(psIndex)) ^ SA_GetTickMs()) * 2654435761u;
    psIndex->psEntries = static_cast<IndexEntry *>(SA_Calloc(psIndex->u32Capacity, sizeof(IndexEntry)));
    psIndex->psSlots = static_cast<IndexSlot *>(SA_Calloc(u32Slots, sizeof(IndexSlot)));
    if (!psIndex->psEntries || !psIndex->psSlots) {
        releaseIndex(&psIndex);
        return nullptr;
    }
    for (PXRListItem *psItem = psParent->sChildren.psFirst; psItem; psItem = psItem->psNext) {
        const uint32_t u32Entry = addEntry(psIndex, static_cast<PXRMsgElement *>(psItem->pData), sRun);
        IndexSlot *psSlot = &psIndex->psSlots[psIndex->psEntries[u32Entry].u32Slot];
        if (psSlot->u32Cursor == kNone && psSlot->u32First == u32Entry)
            psSlot->u32Cursor = u32Entry;
    }
    return psIndex;
}

// After a merge replaced a child's key (a source naming its id twice, or the delta losing a
// value's text), it is filed anew.
void refileIfRekeyed(ChildIndex *psIndex, uint32_t u32Entry, const MergeRun &sRun)
{
    IndexEntry *psEntry = &psIndex->psEntries[u32Entry];
    if (keyOf(psEntry->psElement) == psEntry->pcszKey)
        return;
    unfileEntry(psIndex, u32Entry);
    fileEntry(psIndex, u32Entry, sRun);
}

// The indexed child the other side's child merges with; kNone when none.
uint32_t indexedMatch(ChildIndex *psIndex, PXRMsgElement *psSource, const MergeRun &sRun)
{
    const uint32_t u32Slot = slotOf(psIndex, psSource, sRun, 0);
    if (u32Slot == kNone)
        return kNone;
    IndexSlot *psSlot = &psIndex->psSlots[u32Slot];
    if (!pairsInOrder(psSource, sRun))
        return psSlot->u32First;
    const uint32_t u32Entry = psSlot->u32Cursor;
    if (u32Entry != kNone)
        psSlot->u32Cursor = psIndex->psEntries[u32Entry].u32Next;
    return u32Entry;
}

// The same by walking a short list, the taken bits standing for the index's cursors.
PXRMsgElement *walkedMatch(MergeFrame *psFrame, PXRMsgElement *psSource, const MergeRun &sRun)
{
    if (!pairsInOrder(psSource, sRun))
        return firstMatch(psFrame->psDestination, psSource, sRun.rMatch, 0);
    uint32_t u32Position = 0;
    for (PXRListItem *psItem = psFrame->psDestination->sChildren.psFirst; psItem && u32Position < kIndexFrom;
         psItem = psItem->psNext, u32Position++) {
        const uint32_t u32Bit = 1u << u32Position;
        if (!(psFrame->u32Taken & u32Bit) && sRun.rMatch(psSource, static_cast<PXRMsgElement *>(psItem->pData))) {
            psFrame->u32Taken |= u32Bit;
            return static_cast<PXRMsgElement *>(psItem->pData);
        }
    }
    return nullptr;
}

// Appends a copy of a source child nobody matched; the copy counts as paired with it.
void appendCopy(MergeFrame *psFrame, PXRMsgElement *psSource, const MergeRun &sRun)
{
    const uint32_t u32Position = psFrame->psDestination->sChildren.u32Count;
    PXRMsgElement *psCopy = PXRMsgElementCopy(psSource);
    if (!psCopy || !PXRMsgElementAddChild(psFrame->psDestination, psCopy)) {
        if (psCopy)
            PXRMsgElement_destroyInternal(psCopy);
        return;
    }
    psFrame->bChanged = 1;
    if (psFrame->psIndex)
        addEntry(psFrame->psIndex, psCopy, sRun);
    else if (u32Position < kIndexFrom)
        psFrame->u32Taken |= 1u << u32Position;
}

// The child of the other side that psAt pairs with, through the index when there is one.
PXRMsgElement *counterpart(MergeFrame *psFrame, PXRMsgElement *psAt, const MergeRun &sRun, uint32_t *pu32Entry)
{
    *pu32Entry = kNone;
    if (psFrame->psIndex) {
        *pu32Entry = indexedMatch(psFrame->psIndex, psAt, sRun);
        return (*pu32Entry != kNone) ? psFrame->psIndex->psEntries[*pu32Entry].psElement : nullptr;
    }
    if (!sRun.bAddMissing)
        return firstMatch(psFrame->psSource, psAt, sRun.rMatch, 1);
    return walkedMatch(psFrame, psAt, sRun);
}

// The next child pair of the frame to descend into, or 0 when its children are done.
// A source child without a match is appended whole in add-missing mode.
int nextPair(MergeFrame *psFrame, const MergeRun &sRun, MergeFrame *psChild)
{
    while (psFrame->psCursor) {
        PXRMsgElement *psAt = static_cast<PXRMsgElement *>(psFrame->psCursor->pData);
        psFrame->psCursor = psFrame->psCursor->psNext;
        uint32_t u32Entry = kNone;
        PXRMsgElement *psOther = counterpart(psFrame, psAt, sRun, &u32Entry);
        if (psOther) {
            *psChild = sRun.bAddMissing ? MergeFrame{psOther, psAt, nullptr, 0, nullptr, 0, u32Entry}
                                        : MergeFrame{psAt, psOther, nullptr, 0, nullptr, 0, u32Entry};
            return 1;
        }
        if (sRun.bAddMissing)
            appendCopy(psFrame, psAt, sRun);
    }
    return 0;
}

// Attributes and content of one pair; its children are walked afterwards. Without room for
// the index of a long list, the children are left as they are, as when the stack cannot grow.
void mergeNode(MergeFrame *psFrame, const MergeRun &sRun)
{
    PXRMsgElement *psDestination = psFrame->psDestination;
    PXRMsgElement *psSource = psFrame->psSource;
    psFrame->bChanged = sRun.bAddMissing ? mergeAttributesAddMissing(psDestination, psSource, sRun)
                                         : mergeAttributesUpdate(psDestination, psSource, sRun);
    if (mergeContent(psDestination, psSource, sRun))
        psFrame->bChanged = 1;
    psFrame->psCursor = sRun.bAddMissing ? psSource->sChildren.psFirst : psDestination->sChildren.psFirst;
    if (!sRun.bKeyed || !psFrame->psCursor ||
        psDestination->sChildren.u32Count + uint64_t(psSource->sChildren.u32Count) < kIndexFrom)
        return;
    // The side whose children are looked up: the kept one, or the pushed one in update mode.
    psFrame->psIndex = sRun.bAddMissing ? buildIndex(psDestination, psSource->sChildren.u32Count, sRun)
                                        : buildIndex(psSource, 0, sRun);
    if (!psFrame->psIndex) {
        PXRMsg_fail(psDestination, kFunction, "Memory allocation failed");
        psFrame->psCursor = nullptr;
    }
}

// A small growable stack of frames from the runtime allocator.
struct FrameStack {
    MergeFrame *psFrames;
    uint32_t u32Count;
    uint32_t u32Capacity;
};

int pushFrame(FrameStack *psStack, const MergeFrame &sFrame)
{
    if (psStack->u32Count == psStack->u32Capacity) {
        uint32_t u32Capacity = psStack->u32Capacity ? psStack->u32Capacity * 2 : 16;
        MergeFrame *psFrames = static_cast<MergeFrame *>(SA_Calloc(u32Capacity, sizeof(MergeFrame)));
        if (!psFrames)
            return 0;
        if (psStack->u32Count)
            memcpy(psFrames, psStack->psFrames, psStack->u32Count * sizeof(MergeFrame));
        SA_Free(&psStack->psFrames);
        psStack->psFrames = psFrames;
        psStack->u32Capacity = u32Capacity;
    }
    psStack->psFrames[psStack->u32Count++] = sFrame;
    return 1;
}

} // namespace

extern "C" {

int PXRMsgElement_mergeMatch(PXRMsgElement *psSource, PXRMsgElement *psDestination)
{
    if (!PXRMsgStringEqual(psSource->pszName, psDestination->pszName))
        return 0;
    // "value" elements are told apart by their text; two without text are the same value.
    const char *pcszKey = PXRMsgStringEqual(psSource->pszName, kValue) ? kText : kId;
    const char *pcszSource = PXRMsgElementAttributeValue(psSource, pcszKey);
    const char *pcszDestination = PXRMsgElementAttributeValue(psDestination, pcszKey);
    if (!pcszSource || !pcszDestination)
        return !pcszSource && !pcszDestination;
    return PXRMsgStringEqual(pcszSource, pcszDestination);
}

int PXRMsgElement_mergeRemoveAttribute(PXRMsgElement *psSource, const char *pcszName)
{
    if (PXRMsgStringEqual(pcszName, kId))
        return 0;
    return PXRMsgElementRemoveAttribute(psSource, pcszName);
}

int PXRMsgElement_mergeInternal(PXRMsgElement *psDestination, PXRMsgElement *psSource, int bConsume, int bAddMissing,
                                PXRMsgElementMatchRule rMatch, PXRMsgElementRemoveAttributeRule rRemove)
{
    const MergeRun sRun{bConsume, bAddMissing, rMatch == &PXRMsgElement_mergeMatch, rMatch, rRemove};
    FrameStack sStack{nullptr, 0, 0};
    MergeFrame sRoot{psDestination, psSource, nullptr, 0, nullptr, 0, kNone};
    mergeNode(&sRoot, sRun);
    if (!pushFrame(&sStack, sRoot)) {
        releaseIndex(&sRoot.psIndex);
        return sRoot.bChanged;
    }
    int bChanged = 0;
    while (sStack.u32Count > 0) {
        MergeFrame *psTop = &sStack.psFrames[sStack.u32Count - 1];
        MergeFrame sChild;
        if (nextPair(psTop, sRun, &sChild)) {
            mergeNode(&sChild, sRun);
            if (psTop->psIndex && sChild.u32Entry != kNone)
                refileIfRekeyed(psTop->psIndex, sChild.u32Entry, sRun);
            if (pushFrame(&sStack, sChild))
                continue;
            // Without room to go deeper, this pair keeps what its own level changed.
            psTop->bChanged |= sChild.bChanged;
            releaseIndex(&sChild.psIndex);
            continue;
        }
        MergeFrame sDone = *psTop;
        releaseIndex(&sDone.psIndex);
        sStack.u32Count--;
        if (sStack.u32Count == 0) {
            bChanged = sDone.bChanged;
            break;
        }
        MergeFrame *psParent = &sStack.psFrames[sStack.u32Count - 1];
        if (sDone.bChanged) {
            psParent->bChanged = 1;
        } else if (bConsume) {
            if (!bAddMissing && psParent->psIndex)
                unfileEntry(psParent->psIndex, sDone.u32Entry);
            PXRMsgElementDestroy(sDone.psSource);
        }
    }
    SA_Free(&sStack.psFrames);
    return bChanged;
}

int PXRMsgElementMerge(PXRMsgElement *psDestination, PXRMsgElement *psSource, PXRMsgElement **ppsDelta, int bAddMissing)
{
    if (ppsDelta)
        *ppsDelta = nullptr;
    if (!psDestination || !psSource)
        return 0;
    if (PXRMsg_refuseReadOnly(psDestination, psDestination->psMsg, kFunction))
        return 0;
    PXRMsgElement *psFrom = psSource;
    if (ppsDelta) {
        psFrom = PXRMsgElementCopy(psSource);
        if (!psFrom) {
            PXRMsg_fail(psDestination, kFunction, "Memory allocation failed");
            return 0;
        }
    }
    int bChanged = PXRMsgElement_mergeInternal(psDestination, psFrom, ppsDelta != nullptr, bAddMissing,
                                               &PXRMsgElement_mergeMatch, &PXRMsgElement_mergeRemoveAttribute);
    if (ppsDelta)
        *ppsDelta = psFrom;
    return bChanged;
}

} // extern "C"
