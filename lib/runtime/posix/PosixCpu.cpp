/* The processor's feature report (CPUID leaf 1). */
#include "SA_Platform.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

extern "C" int SA_PlatformCpuFeatures(uint32_t *pu32Edx)
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned int uEax, uEbx, uEcx, uEdx;
    // __get_cpuid gives 0 when leaf 1 is not available; then *pu32Edx is left untouched and 0 is
    // returned, as on any other architecture.
    if (__get_cpuid(1, &uEax, &uEbx, &uEcx, &uEdx) == 0)
        return 0;
    *pu32Edx = uEdx;
    return 1;
#else
    (void)pu32Edx;
    return 0;
#endif
}
