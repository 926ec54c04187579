/*
 * Sets the header's glibc allocator options; elsewhere the call does nothing.
 */
#include "AllocatorTuning.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void TuneAllocatorForLongLists() {
#ifdef __GLIBC__
    mallopt(M_MXFAST, 0);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}
