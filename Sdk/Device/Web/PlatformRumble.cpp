#include "Sdk/Device/VibrationBridge.h"

#include <emscripten.h>

namespace Sdk::Device {

namespace {

// The browser's vibration call (navigator.vibrate), which phones' browsers have and desktop ones
// mostly do not. It takes a length only: the motors' strengths do not apply.
class BrowserVibration : public Rumble {
public:
    std::string DeviceName() override {
        const bool has = EM_ASM_INT({ return typeof navigator.vibrate == 'function' ? 1 : 0; }) != 0;
        return has ? "navigator.vibrate" : "";
    }

    bool Start(float, float, std::uint32_t milliseconds) override {
        return EM_ASM_INT({ return navigator.vibrate($0) ? 1 : 0; }, milliseconds) != 0;
    }
};

}  // namespace

std::unique_ptr<Rumble> PlatformRumble() { return std::make_unique<BrowserVibration>(); }

}  // namespace Sdk::Device
