/* Content blocks. A large block goes back to a small shelf when its content is released and
 * is handed out again to the next content that fits, so that a stream of pictures reuses the
 * same pages instead of having the heap map (or trim) and fault fresh ones for every message. */
#include "PXR_Internal.h"

#include <cstring>
#include <mutex>

// A shelved block is poisoned under AddressSanitizer, so that a content used after its release
// is still reported although its block was not freed.
#if defined(__SANITIZE_ADDRESS__)
#define PXR_CONTENT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PXR_CONTENT_ASAN 1
#endif
#endif
#ifdef PXR_CONTENT_ASAN
#include <sanitizer/asan_interface.h>
#define PXR_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PXR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PXR_POISON(p, n) ((void)(p), (void)(n))
#define PXR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

const uint32_t kHeader = 16;              // the capacity, and the content stays 16-aligned
const uint32_t kShelfMinimum = 64 * 1024; // smaller blocks come cheaply from the heap
const uint32_t kGranule = 16 * 1024;      // large capacities are rounded up to this
const uint32_t kShelfBlocks = 32;
const uint64_t kShelfBytes = 24u * 1024u * 1024u;

struct Shelf {
    std::mutex mutex;
    uint8_t *apu8Blocks[kShelfBlocks]; // oldest first
    uint32_t u32Count;
    uint64_t u64Bytes;
};

Shelf g_sShelf;

uint32_t capacityOf(const uint8_t *pu8Block)
{
    uint32_t u32Capacity = 0;
    memcpy(&u32Capacity, pu8Block, sizeof(u32Capacity));
    return u32Capacity;
}

// Takes the shelved block at the index out, keeping the others in age order.
uint8_t *takeAt(uint32_t u32Index)
{
    uint8_t *pu8Block = g_sShelf.apu8Blocks[u32Index];
    memmove(&g_sShelf.apu8Blocks[u32Index], &g_sShelf.apu8Blocks[u32Index + 1],
            (g_sShelf.u32Count - u32Index - 1) * sizeof(uint8_t *));
    g_sShelf.u32Count--;
    g_sShelf.u64Bytes -= capacityOf(pu8Block);
    PXR_UNPOISON(pu8Block + kHeader, capacityOf(pu8Block));
    return pu8Block;
}

// The smallest shelved block that holds the size without wasting more than half of it.
uint8_t *takeFitting(uint32_t u32Size)
{
    std::lock_guard<std::mutex> lock(g_sShelf.mutex);
    uint32_t u32Best = kShelfBlocks;
    for (uint32_t i = 0; i < g_sShelf.u32Count; i++) {
        uint32_t u32Capacity = capacityOf(g_sShelf.apu8Blocks[i]);
        if (u32Capacity >= u32Size && u32Capacity - u32Size <= u32Size / 2 &&
            (u32Best == kShelfBlocks || u32Capacity < capacityOf(g_sShelf.apu8Blocks[u32Best])))
            u32Best = i;
    }
    return u32Best == kShelfBlocks ? nullptr : takeAt(u32Best);
}

// Shelves the block, making room by giving back the oldest ones; what cannot stay is returned.
uint8_t *shelve(uint8_t *pu8Block, uint8_t **ppu8Evicted)
{
    uint32_t u32Capacity = capacityOf(pu8Block);
    std::lock_guard<std::mutex> lock(g_sShelf.mutex);
    *ppu8Evicted = nullptr;
    if (u32Capacity > kShelfBytes)
        return pu8Block;
    if (g_sShelf.u32Count == kShelfBlocks || g_sShelf.u64Bytes + u32Capacity > kShelfBytes)
        *ppu8Evicted = takeAt(0);
    // One eviction is enough but for a block larger than most: then it is not kept.
    if (g_sShelf.u32Count == kShelfBlocks || g_sShelf.u64Bytes + u32Capacity > kShelfBytes)
        return pu8Block;
    g_sShelf.apu8Blocks[g_sShelf.u32Count++] = pu8Block;
    g_sShelf.u64Bytes += u32Capacity;
    PXR_POISON(pu8Block + kHeader, u32Capacity);
    return nullptr;
}

} // namespace

extern "C" {

uint8_t *PXRMsg_allocContent(uint32_t u32Size)
{
    if (u32Size == 0 || u32Size > UINT32_MAX - kHeader - PXR_CONTENT_PADDING - kGranule)
        return nullptr;
    const uint32_t u32Needed = u32Size + PXR_CONTENT_PADDING;
    uint8_t *pu8Block = u32Needed >= kShelfMinimum ? takeFitting(u32Needed) : nullptr;
    if (!pu8Block) {
        uint32_t u32Capacity = u32Needed;
        if (u32Needed >= kShelfMinimum)
            u32Capacity = (u32Needed + kGranule - 1) / kGranule * kGranule;
        pu8Block = static_cast<uint8_t *>(SA_Malloc(u32Capacity + kHeader));
        if (!pu8Block)
            return nullptr;
        memcpy(pu8Block, &u32Capacity, sizeof(u32Capacity));
    }
    memset(pu8Block + kHeader + u32Size, 0, PXR_CONTENT_PADDING);
    return pu8Block + kHeader;
}

void PXRMsg_dataClearCallback(void *pContent, void *)
{
    if (!pContent)
        return;
    uint8_t *pu8Block = static_cast<uint8_t *>(pContent) - kHeader;
    uint8_t *pu8Evicted = nullptr;
    if (capacityOf(pu8Block) >= kShelfMinimum)
        pu8Block = shelve(pu8Block, &pu8Evicted);
    SA_Free(&pu8Block);
    SA_Free(&pu8Evicted);
}

void PXRMsg_emptyContentShelf(void)
{
    for (;;) {
        uint8_t *pu8Block = nullptr;
        {
            std::lock_guard<std::mutex> lock(g_sShelf.mutex);
            if (g_sShelf.u32Count > 0)
                pu8Block = takeAt(g_sShelf.u32Count - 1);
        }
        if (!pu8Block)
            return;
        SA_Free(&pu8Block);
    }
}

} // extern "C"
