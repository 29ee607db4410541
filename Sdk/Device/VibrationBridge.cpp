/*
 * Turns vibration requests into rumble on a game controller through SDL, and records them in
 * vibration.jsonl. Vibrate and VibrateDefault share Pulse, which limits the length, finds the
 * device, writes the record and only then starts the motors. An empty device name means there is
 * nothing to vibrate. The controller is looked up again for each request, so one plugged in or
 * pulled out during the run is noticed at the next call.
 */
#include "Sdk/Device/VibrationBridge.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/Log/Log.h"
#include "Sdk/Core/MainThread.h"

namespace Sdk::Device {

namespace {

// A short pulse runs the light, high-frequency motor alone, as a phone's tick feels; a longer one
// runs both, as a buzz.
constexpr std::int64_t TickMilliseconds = 50;

// The device's name, or null when there is none.
Engine::Json DeviceJson(const std::string& device) { return device.empty() ? Engine::Json() : Engine::Json(device); }

// Clamped before the cast, since a level above 65535 would wrap around in 16 bits. 0.6 gives 39321
// and 1 gives 65535.
Uint16 MotorLevel(float strength) {
    return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f));
}

}  // namespace

// ---- VibrationBridge ----

VibrationBridge::VibrationBridge(const MainThread& clock, const std::filesystem::path& dataFolder)
    : VibrationBridge(clock, dataFolder, nullptr) {}

VibrationBridge::VibrationBridge(const MainThread& clock, const std::filesystem::path& dataFolder,
                                 std::unique_ptr<Rumble> rumble)
    : _rumble(std::move(rumble)), _record("vibration.jsonl", clock, dataFolder) {}

VibrationBridge::~VibrationBridge() = default;

Rumble& VibrationBridge::Device() {
    // Made at the first request when the constructor got none, so building the bridge alone does
    // not start SDL's controller subsystem.
    if (!_rumble) _rumble = PlatformRumble();
    return *_rumble;
}

bool VibrationBridge::HasVibrator() {
    const std::string device = Device().DeviceName();
    _record.Write("HasVibrator", {{"answer", !device.empty()}, {"device", DeviceJson(device)}});
    return !device.empty();
}

void VibrationBridge::Vibrate(std::int64_t milliseconds) { Pulse("Vibrate", milliseconds); }

void VibrationBridge::VibrateDefault() { Pulse("VibrateDefault", DefaultMilliseconds); }

void VibrationBridge::Pulse(std::string_view call, std::int64_t milliseconds) {
    // A negative length becomes 0, which is recorded but starts no motor.
    const std::int64_t length = std::clamp<std::int64_t>(milliseconds, 0, MaxMilliseconds);
    Rumble& rumble = Device();
    const std::string device = rumble.DeviceName();
    // Recorded before the device is touched, so a request whose rumble throws is on record too.
    _record.Write(call, {{"milliseconds", length}, {"device", DeviceJson(device)}});
    if (device.empty() || length == 0) return;
    // 49 ms runs the high-frequency motor alone; 50 ms adds the low-frequency one at 0.6.
    const bool tick = length < TickMilliseconds;
    if (!rumble.Start(tick ? 0.0f : 0.6f, 1.0f, static_cast<std::uint32_t>(length))) {
        Engine::Log::Warning("Vibration: " + device + " did not rumble: " + SDL_GetError());
    }
}

// ---- ControllerRumble ----

ControllerRumble::ControllerRumble() {
    _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_started) {
        Engine::Log::Warning(std::string("Vibration: game controllers cannot be used: ") + SDL_GetError() +
                             "; the device has no vibrator");
    }
}

ControllerRumble::~ControllerRumble() {
    // The controller is closed while its subsystem still runs. The quit is paired with a
    // successful init because SDL counts them.
    if (_controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void* ControllerRumble::Controller() {
    if (!_started) return nullptr;
    // Controllers come and go: SDL notices at its next update.
    SDL_GameControllerUpdate();
    auto* open = static_cast<SDL_GameController*>(_controller);
    // An open controller is kept while it is attached and can rumble, so DeviceName and the Start
    // after it normally use the same one.
    if (open && SDL_GameControllerGetAttached(open) && SDL_GameControllerHasRumble(open)) return open;
    if (open) SDL_GameControllerClose(open);
    // Cleared so that a search that finds nothing leaves no closed handle for the destructor to
    // close again.
    _controller = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(index);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller)) {
            _controller = controller;
            return controller;
        }
        // Opened only to ask about rumble, so it is closed before the next index is tried.
        SDL_GameControllerClose(controller);
    }
    return nullptr;
}

std::string ControllerRumble::DeviceName() {
    auto* controller = static_cast<SDL_GameController*>(Controller());
    if (!controller) return {};
    const char* name = SDL_GameControllerName(controller);
    return name && *name ? name : "game controller";
}

bool ControllerRumble::Start(float lowFrequency, float highFrequency, std::uint32_t milliseconds) {
    // Looked up again, as the controller may have gone since DeviceName; the result is then false.
    auto* controller = static_cast<SDL_GameController*>(Controller());
    if (!controller) return false;
    return SDL_GameControllerRumble(controller, MotorLevel(lowFrequency), MotorLevel(highFrequency), milliseconds) == 0;
}

}  // namespace Sdk::Device
