/*
 * Picks a game controller as the desktop's rumble device.
 */
#include "Sdk/Device/VibrationBridge.h"

namespace Sdk::Device {

std::unique_ptr<Rumble> PlatformRumble() { return std::make_unique<ControllerRumble>(); }

}  // namespace Sdk::Device
