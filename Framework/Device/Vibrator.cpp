/*
 * Limits how often pulses reach the bridge and keeps the bridge's exceptions from the caller. All
 * four vibrate methods share one last-fire time, and all but VibrateEngineDefault run inside
 * Guarded.
 */
#include "Framework/Device/Vibrator.h"

#include <stdexcept>

#include "Engine/Log/Log.h"
#include "Sdk/Device/VibrationBridge.h"

namespace Ostrel::HyperCasual {

Vibrator::Vibrator(Sdk::Device::VibrationBridge& bridge, Clock now)
    : _bridge(bridge), _now(now ? std::move(now) : Clock(&std::chrono::steady_clock::now)) {
    _enabled = _bridge.HasVibrator();
}

// Accepting a request also records its time; a dropped one leaves it alone. After a pulse at 0 s,
// a request at 0.1 s is dropped and one at 0.125 s passes.
bool Vibrator::CheckInterval() {
    const std::chrono::steady_clock::time_point now = _now();
    // The earliest time is never subtracted from: that would overflow.
    if (_lastFireTime != std::chrono::steady_clock::time_point::min() &&
        std::chrono::duration<double>(now - _lastFireTime).count() < minInterval) {
        return false;
    }
    // Recorded before the bridge is called, so a pulse that then throws still uses up the
    // interval.
    _lastFireTime = now;
    return true;
}

void Vibrator::OnErrorInner(const std::exception& exception) {
    Engine::Log::Exception(exception);
    if (_onError) _onError(exception);
}

template <class Pulse>
void Vibrator::Guarded(Pulse&& pulse) {
    try {
        pulse();
    } catch (const std::exception& exception) {
        OnErrorInner(exception);
    } catch (...) {
        OnErrorInner(std::runtime_error("Vibration failed with an unknown exception"));
    }
}

void Vibrator::VibrateDefault() {
    Guarded([this] {
        if (CheckInterval()) _bridge.VibrateDefault();
    });
}

void Vibrator::VibrateWeak() {
    Guarded([this] {
        if (CheckInterval()) _bridge.Vibrate(_weakDuration);
    });
}

void Vibrator::VibrateStrong() {
    Guarded([this] {
        if (CheckInterval()) _bridge.Vibrate(_strongDuration);
    });
}

void Vibrator::VibrateEngineDefault() {
    // The interval is checked first, so the request counts as accepted even when the device has no
    // vibrator.
    if (CheckInterval() && _bridge.HasVibrator()) _bridge.VibrateDefault();
}

}  // namespace Ostrel::HyperCasual
