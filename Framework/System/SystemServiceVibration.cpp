// The system service as the framework's vibration: the player's setting lives in its record;
// pulses go to the run's Vibrator (the service's, on the world's vibration bridge) only while the
// setting is on.

#include "Framework/Device/Vibrator.h"
#include "Framework/System/SystemService.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace Ostrel::HyperCasual {

Vibrator& SystemService::Vibration() const {
    if (!_vibrator) _vibrator = std::make_unique<Vibrator>(Sdk::Runtime::Of(GetWorld()).Vibration());
    return *_vibrator;
}

bool SystemService::HasVibrator() const { return Vibration().Enabled(); }

bool SystemService::VibrationEnabled() const { return !_record.Data() || _record.Data()->vibrationEnabled; }

void SystemService::SetEnableVibration(bool enabled) {
    if (!_record.Data()) return;
    _record.Data()->vibrationEnabled = enabled;
    Save();
}

// The device check (HasVibrator) is not asked here: the bridge does nothing without a vibrator.
void SystemService::VibrateWeak() {
    if (VibrationEnabled()) Vibration().VibrateWeak();
}

void SystemService::VibrateStrong() {
    if (VibrationEnabled()) Vibration().VibrateStrong();
}

}  // namespace Ostrel::HyperCasual
