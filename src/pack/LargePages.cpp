#include "pack/LargePages.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ where it is glibc's

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace varkelo::pack {

void preferLargePages()
{
#if defined(__linux__) && defined(__GLIBC__)
    constexpr std::size_t kMiB = 1024 * 1024;
    constexpr std::uintptr_t kLargePage = 2 * kMiB;
    // The heap grows in one large step that is advised at once; buffers up
    // to malloc's largest threshold come from it rather than from mappings
    // of their own, and freed room stays for reuse instead of going back
    // to the system only to be faulted in again.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(32 * kMiB));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(1024 * kMiB));
    mallopt(M_TOP_PAD, static_cast<int>(512 * kMiB));
    // A thread that makes sort keys allocates from this heap too: an arena
    // of its own would neither get the large pages nor give the room back
    // to the image's writer after it.
    mallopt(M_ARENA_MAX, 1);
    void* const before = sbrk(0);
    if (before == reinterpret_cast<void*>(-1))
        return;
    const auto from = reinterpret_cast<std::uintptr_t>(before);
    void* volatile grow = std::malloc(kMiB);  // volatile: the compiler may not drop the pair
    std::free(grow);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t start = (from + kLargePage - 1) & ~(kLargePage - 1);
    // Only a hint: where the system refuses it, pages stay as they were.
    if (to != static_cast<std::uintptr_t>(-1) && to > start)
        madvise(reinterpret_cast<void*>(start), to - start, MADV_HUGEPAGE);
#endif
}

}  // namespace varkelo::pack
