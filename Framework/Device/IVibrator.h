#pragma once

namespace Ostrel::HyperCasual {

// Short haptic feedback in two strengths, with the player's on/off setting. The system service
// implements it: it keeps the setting in its saved record and forwards pulses to Vibrator.
class IVibrator {
public:
    virtual ~IVibrator() = default;

    // The device has something that vibrates.
    virtual bool HasVibrator() const = 0;
    // The player's setting.
    virtual bool VibrationEnabled() const = 0;
    // Changes the setting and saves it at once.
    virtual void SetEnableVibration(bool enabled) = 0;
    // A pulse, when the setting is on.
    virtual void VibrateWeak() = 0;
    virtual void VibrateStrong() = 0;
};

}  // namespace Ostrel::HyperCasual
