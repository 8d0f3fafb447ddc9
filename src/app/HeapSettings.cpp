#include "app/HeapSettings.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace cs {

void KeepLargeBlocksOffTheHeap() {
#ifdef __GLIBC__
    // Setting the bound at all stops glibc from moving it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace cs
