#pragma once

#include <functional>
#include <memory>

#include "Framework/Device/IVibrator.h"

namespace Sdk::Device {
class VibrationBridge;
}

namespace Ostrel::HyperCasual {

class ServiceRecord;
class Vibrator;

// The framework's vibration as the game asks for it: the player's setting lives in the system
// service's record (on until the record says otherwise); pulses go to the run's Vibrator, made on
// first use over the device's vibration bridge, only while the setting is on.
class VibrationFacade : public IVibrator {
public:
    using BridgeSource = std::function<Sdk::Device::VibrationBridge&()>;

    // The record must outlive the facade; `bridge` answers the device's bridge when first needed.
    VibrationFacade(ServiceRecord& record, BridgeSource bridge);
    ~VibrationFacade() override;

    bool HasVibrator() const override;
    bool VibrationEnabled() const override;
    // Without a record (before the service has started) the setting is not kept.
    void SetEnableVibration(bool enabled) override;
    void VibrateWeak() override;
    void VibrateStrong() override;

private:
    Vibrator& Device() const;

    ServiceRecord& _record;
    BridgeSource _bridge;
    mutable std::unique_ptr<Vibrator> _vibrator;
};

}  // namespace Ostrel::HyperCasual
