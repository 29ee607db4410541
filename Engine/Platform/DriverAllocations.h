#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>

#include <string_view>
#endif

namespace Engine {

// While one lives, the leak checker of a sanitizer build does not report what is allocated on
// this thread. It is held around the window system's and the OpenGL driver's start-up only: they
// keep some memory for good, and the driver leaves its own behind when it is unloaded with the
// last window, none of which is ours to free. Does nothing in other builds.
class DriverAllocations {
public:
    DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

// In a sanitizer build, keeps the OpenGL driver's libraries loaded until the process ends. The
// driver allocates as it draws, and when it is unloaded with the last window the memory it still
// holds looks leaked to the leak checker, with no module left to name in the report. Kept
// loaded, that memory stays reachable from the driver and nothing is reported, while real leaks
// of ours still are. Does nothing in other builds.
inline void KeepDriverLoadedForLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("/dri/") != std::string_view::npos || path.find("libgallium") != std::string_view::npos ||
                path.find("libLLVM") != std::string_view::npos) {
                // Only takes a reference that is never given back: the library is loaded already.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace Engine
