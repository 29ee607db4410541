#include <emscripten.h>

#include "Framework/Device/Reachability.h"

namespace Ostrel::HyperCasual {

// The browser's own word (navigator.onLine): false when the device has no network at all.
bool Reachability::DeviceHasNetwork() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

}  // namespace Ostrel::HyperCasual
