#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Sdk/Core/CallRecord.h"

namespace Sdk {
class MainThread;
}

namespace Sdk::Device {

// What the bridge shakes. The desktop's stand-in for a phone's vibrator is the rumble of a
// connected game controller (ControllerRumble), a browser's its vibration call; tests give their
// own.
class Rumble {
public:
    virtual ~Rumble() = default;
    // The name of a connected device that can rumble, or "" when there is none.
    virtual std::string DeviceName() = 0;
    // Rumbles it for the milliseconds, at a strength from 0 to 1 on each motor; whether it did.
    virtual bool Start(float lowFrequency, float highFrequency, std::uint32_t milliseconds) = 0;
};

// The stand-in of the phone's vibration bridge: vibrate for a number of milliseconds, the
// platform's default vibration, and whether the device has a vibrator. With a game controller
// that can rumble connected (in a browser: with the browser's vibration call, as a phone's has),
// that rumbles; otherwise the device has no vibrator and the requests do nothing. Every request is recorded either way in sdk/vibration.jsonl, with
// the device that took it (null when none did).
//
// The device is looked for when first used. Whatever the rumble throws goes to the caller, as a
// phone's bridge lets the platform's exceptions through.
class VibrationBridge {
public:
    // The platform's own default pulse.
    static constexpr std::uint32_t DefaultMilliseconds = 400;

    // On the game controllers; the clock must outlive the bridge.
    // Its record goes under <dataFolder>/sdk/.
    VibrationBridge(const MainThread& clock, const std::filesystem::path& dataFolder);
    // On this rumble.
    VibrationBridge(const MainThread& clock, const std::filesystem::path& dataFolder, std::unique_ptr<Rumble> rumble);
    ~VibrationBridge();
    VibrationBridge(const VibrationBridge&) = delete;
    VibrationBridge& operator=(const VibrationBridge&) = delete;

    bool HasVibrator();
    // Negative lengths are 0; lengths are capped at MaxMilliseconds.
    void Vibrate(std::int64_t milliseconds);
    void VibrateDefault();

    static constexpr std::int64_t MaxMilliseconds = 10'000;

    // What it was asked, as written to its JSON Lines file.
    const CallRecord& Calls() const { return _record; }

private:
    Rumble& Device();
    void Pulse(std::string_view call, std::int64_t milliseconds);

    std::unique_ptr<Rumble> _rumble;
    CallRecord _record;
};

// The platform's own: a game controller's rumble on the desktop (Desktop/PlatformRumble.cpp), the
// browser's vibration call, where it has one, on the web (Web/PlatformRumble.cpp).
std::unique_ptr<Rumble> PlatformRumble();

// A game controller's rumble through SDL: the first connected controller with rumble motors.
// SDL's controller support is started on first use and stopped with the object.
class ControllerRumble : public Rumble {
public:
    ControllerRumble();
    ~ControllerRumble() override;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    std::string DeviceName() override;
    bool Start(float lowFrequency, float highFrequency, std::uint32_t milliseconds) override;

private:
    // The open controller that can rumble, opened (or re-found after unplugging) on demand.
    void* Controller();

    bool _started = false;
    void* _controller = nullptr;  // SDL_GameController
};

}  // namespace Sdk::Device
