#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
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

}  // namespace Engine
