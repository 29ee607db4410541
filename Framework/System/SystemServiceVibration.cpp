// The system service as the framework's vibration: the player's setting lives in its record;
// pulses go to the process's Vibrator only while the setting is on.

#include "Framework/Device/Vibrator.h"
#include "Framework/System/SystemService.h"

namespace Ostrel::HyperCasual {

bool SystemService::HasVibrator() const { return HyperCasual::Vibrator::Instance().Enabled(); }

bool SystemService::VibrationEnabled() const { return !_saveData || _saveData->vibrationEnabled; }

void SystemService::SetEnableVibration(bool enabled) {
    if (!_saveData) return;
    _saveData->vibrationEnabled = enabled;
    Save();
}

// The device check (HasVibrator) is not asked here: the bridge does nothing without a vibrator.
void SystemService::VibrateWeak() {
    if (VibrationEnabled()) HyperCasual::Vibrator::Instance().VibrateWeak();
}

void SystemService::VibrateStrong() {
    if (VibrationEnabled()) HyperCasual::Vibrator::Instance().VibrateStrong();
}

}  // namespace Ostrel::HyperCasual
