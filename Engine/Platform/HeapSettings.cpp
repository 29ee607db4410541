#include "Engine/Platform/HeapSettings.h"

#include <cstdlib>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

void KeepHeapAcrossFrames() {
#if defined(__GLIBC__)
    // BRACKWALL_HEAP_DEFAULTS=1 leaves glibc's own thresholds, to measure what these change.
    if (const char* defaults = std::getenv("BRACKWALL_HEAP_DEFAULTS"); defaults && std::string_view(defaults) == "1") {
        return;
    }
    // Up to this much free at the top stays with the process, and blocks up to this size come
    // from the heap, where a freed one serves the next: a few frames' worth of the driver's
    // buffers, far below what the process holds anyway.
    constexpr int Keep = 64 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, Keep);
    mallopt(M_MMAP_THRESHOLD, Keep / 2);
#endif
}

}  // namespace Engine
