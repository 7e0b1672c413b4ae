/* Buffer pools: a pointer pool of free buffers, each behind a header that names its pool
 * and the allocator it came from. */
#include "SA_Internal.h"

/* In front of every pool buffer; the caller sees the bytes behind it, which stay 16-byte
 * aligned for buffers from the aligned allocator. */
struct SU_PoolBufferHeader {
    // 1 when the block came from SA_AllocParaAlignedInfo; SU_PoolBufferFree uses it to pick the
    // matching free.
    uint32_t u32Aligned;
    uint32_t u32TotalSize; /* payload + header */
    // The pool that SU_PoolWrite returns this buffer to.
    SA_Pool psPool;
#if UINTPTR_MAX == 0xFFFFFFFFu
    // With 4-byte pointers, the fields take 4 + 4 + 4 bytes, and this pads them to 16.
    uint32_t u32Spare;
#endif
};
// A 16-byte header keeps the payload on the same 16-byte alignment as the block start.
static_assert(sizeof(SU_PoolBufferHeader) == 16, "pool buffers keep a 16-byte header");

namespace {

constexpr uint32_t HEADER_SIZE = sizeof(SU_PoolBufferHeader);

// Valid only for pointers that allocateBuffer returned.
SU_PoolBufferHeader *headerOf(void *pBuffer)
{
    return (SU_PoolBufferHeader *)((uint8_t *)pBuffer - HEADER_SIZE);
}

/* A buffer of u32BufferSize bytes with its header filled, or null. */
void *allocateBuffer(SA_Pool psPool, uint32_t u32BufferSize, int bAligned, bool bZeroed, const char *pcszFile,
                     uint32_t u32Line)
{
    // Stops u32Total from overflowing: a request of 0xFFFFFFF8 is above 0xFFFFFFEF and is refused.
    if (u32BufferSize > 0xFFFFFFFFu - HEADER_SIZE)
        return nullptr;
    uint32_t u32Total = u32BufferSize + HEADER_SIZE;
    SU_PoolBufferHeader *psHeader;
    if (bAligned) {
        psHeader = (SU_PoolBufferHeader *)SA_AllocParaAlignedInfo(u32Total, pcszFile, u32Line);
        // No zeroing variant of the aligned allocator is used, so zeroing is done by hand.
        if (psHeader != nullptr && bZeroed)
            SA_MemZero(psHeader, u32Total);
    } else if (bZeroed) {
        psHeader = (SU_PoolBufferHeader *)SA_CallocInfo(1, u32Total, pcszFile, u32Line);
    } else {
        psHeader = (SU_PoolBufferHeader *)SA_MallocInfo(u32Total, pcszFile, u32Line);
    }
    if (psHeader == nullptr)
        return nullptr;
    psHeader->u32Aligned = bAligned ? 1 : 0;
    psHeader->psPool = psPool;
    psHeader->u32TotalSize = u32Total;
    return psHeader + 1;
}

} // namespace

extern "C" {

// Null when SA_CreatePool fails; its error code is not passed on.
SA_Pool SU_PoolCreate(uint32_t u32Capacity)
{
    SA_Pool psPool = nullptr;
    SA_CreatePool(&psPool, u32Capacity);
    return psPool;
}

// Frees only the buffers sitting in the pool; buffers handed out at that moment are not reached
// from here.
void SU_PoolDestroy(SA_Pool *ppsPool)
{
    if (ppsPool == nullptr || *ppsPool == nullptr)
        return;
    SU_PoolEmpty(*ppsPool);
    SA_ReleasePool(ppsPool);
}

void SU_PoolEmpty(SA_Pool psPool)
{
    void *pBuffer;
    while ((pBuffer = SA_ReadPool(psPool)) != nullptr)
        SU_PoolBufferFree(&pBuffer);
}

// Allocates one uninitialised buffer per slot and returns 1 or 0. On failure, the buffer just made
// is freed (null is ignored) along with every stored one, so the pool is left empty.
int SU_PoolFillInfo(SA_Pool psPool, uint32_t u32BufferSize, int bAligned, const char *pcszFile, uint32_t u32Line)
{
    uint32_t u32Capacity = 0;
    if (SA_GetPoolSize(psPool, &u32Capacity) != SA_OK)
        return 0;
    for (uint32_t i = 0; i < u32Capacity; i++) {
        void *pBuffer = allocateBuffer(psPool, u32BufferSize, bAligned, false, pcszFile, u32Line);
        if (pBuffer == nullptr || SA_WritePool(psPool, pBuffer) != SA_OK) {
            SU_PoolBufferFree(&pBuffer);
            SU_PoolEmpty(psPool);
            return 0;
        }
    }
    return 1;
}

// Makes a zeroed buffer tied to the pool without storing it; SU_PoolWrite places it in the pool
// later.
void *SU_PoolBufferCallocInfo(SA_Pool psPool, uint32_t u32BufferSize, int bAligned, const char *pcszFile,
                              uint32_t u32Line)
{
    SA_ASSERT(psPool && u32BufferSize);
    if (psPool == nullptr || u32BufferSize == 0)
        return nullptr;
    return allocateBuffer(psPool, u32BufferSize, bAligned, true, pcszFile, u32Line);
}

void *SU_PoolRead(SA_Pool psPool)
{
    return SA_ReadPool(psPool);
}

// Uses the header to find the buffer's pool and nulls the caller's pointer on success. If the pool
// is full it returns 0, and the caller keeps the buffer.
int SU_PoolWrite(void **ppBuffer)
{
    if (ppBuffer == nullptr || *ppBuffer == nullptr)
        return 0;
    if (SA_WritePool(headerOf(*ppBuffer)->psPool, *ppBuffer) != SA_OK)
        return 0;
    *ppBuffer = nullptr;
    return 1;
}

// Frees from the header start, since that is where the block begins, with the allocator recorded
// in u32Aligned.
void SU_PoolBufferFree(void **ppBuffer)
{
    if (ppBuffer == nullptr || *ppBuffer == nullptr)
        return;
    SU_PoolBufferHeader *psHeader = headerOf(*ppBuffer);
    if (psHeader->u32Aligned)
        SA_FreeParaAligned(&psHeader);
    else
        SA_Free(&psHeader);
    *ppBuffer = nullptr;
}

} // extern "C"
