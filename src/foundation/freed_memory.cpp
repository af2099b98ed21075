#include "foundation/freed_memory.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace halvorin {

void HoudVrijGeheugenBij()
{
#if defined(__GLIBC__)
    static std::once_flag eenmaal;
    std::call_once(eenmaal, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

} // namespace halvorin
