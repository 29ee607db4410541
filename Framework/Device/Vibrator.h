#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace Sdk::Device {
class VibrationBridge;
}

namespace Ostrel::HyperCasual {

// The device's vibration: pulse lengths, a shared minimum spacing of requests, and the device's
// vibration bridge. Requests that come less than minInterval after the last accepted one are
// dropped, whatever their kind, so a burst of game events gives one pulse. Whatever the bridge
// throws is logged and handed to OnError; the caller goes on.
class Vibrator {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Minimum spacing of accepted requests, in seconds.
    static constexpr double minInterval = 0.125;

    // On this bridge (which must outlive the vibrator) and this clock (the steady clock by
    // default). Asks the bridge once whether the device has a vibrator.
    explicit Vibrator(Sdk::Device::VibrationBridge& bridge, Clock now = {});

    // Whether the device has a vibrator, as the bridge answered at creation.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Pulse lengths in milliseconds.
    int AndroidWeakDuration() const { return _weakDuration; }
    void SetAndroidWeakDuration(int milliseconds) { _weakDuration = milliseconds; }
    int AndroidStrongDuration() const { return _strongDuration; }
    void SetAndroidStrongDuration(int milliseconds) { _strongDuration = milliseconds; }
    // Told after a failed vibration has been logged.
    using ErrorCallback = std::function<void(const std::exception&)>;
    const ErrorCallback& OnError() const { return _onError; }
    void SetOnError(ErrorCallback onError) { _onError = std::move(onError); }

    void VibrateDefault();
    void VibrateWeak();
    void VibrateStrong();
    // The platform's default vibration when the device supports vibration at all; unguarded.
    void VibrateEngineDefault();

private:
    // Accepts the request when the last accepted one is at least minInterval ago.
    bool CheckInterval();
    void OnErrorInner(const std::exception& exception);
    // Runs the pulse; whatever it throws goes to OnErrorInner.
    template <class Pulse>
    void Guarded(Pulse&& pulse);

    Sdk::Device::VibrationBridge& _bridge;
    Clock _now;
    bool _enabled = false;
    int _weakDuration = 5;
    int _strongDuration = 100;
    ErrorCallback _onError;
    std::chrono::steady_clock::time_point _lastFireTime = std::chrono::steady_clock::time_point::min();
};

}  // namespace Ostrel::HyperCasual
