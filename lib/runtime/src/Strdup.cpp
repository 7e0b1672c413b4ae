/* Text duplicate from the runtime allocator. */
#include <string.h>

#include "SA_Core.h"

// Returns a copy from SA_Malloc, or null on null input, on allocation failure, or when the length
// plus terminator cannot fit in uint32_t.
extern "C" char *SU_Strdup(const char *pcszStringToDup)
{
    SA_ASSERT(pcszStringToDup);
    if (pcszStringToDup == nullptr)
        return nullptr;
    size_t uLength = strlen(pcszStringToDup);
    // At a length of UINT32_MAX, the size of uLength + 1 would wrap to 0 in the 32-bit cast.
    if (uLength >= UINT32_MAX)
        return nullptr;
    char *pszCopy = (char *)SA_Malloc((uint32_t)uLength + 1);
    if (pszCopy != nullptr)
        memcpy(pszCopy, pcszStringToDup, uLength + 1);
    return pszCopy;
}
