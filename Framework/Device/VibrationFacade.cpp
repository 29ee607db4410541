/*
 * Joins the player's saved setting to the device's vibrator. Pulses check the setting first and
 * only then reach for the Vibrator, so a pulse asked for while the setting is off doesn't create
 * it.
 */
#include "Framework/Device/VibrationFacade.h"

#include <utility>

#include "Framework/Device/Vibrator.h"
#include "Framework/Save/ServiceRecord.h"

namespace Ostrel::HyperCasual {

VibrationFacade::VibrationFacade(ServiceRecord& record, BridgeSource bridge)
    : _record(record), _bridge(std::move(bridge)) {}

VibrationFacade::~VibrationFacade() = default;

Vibrator& VibrationFacade::Device() const {
    // The bridge source is called once, here; HasVibrator also comes this way and can be the first
    // use.
    if (!_vibrator) _vibrator = std::make_unique<Vibrator>(_bridge());
    return *_vibrator;
}

bool VibrationFacade::HasVibrator() const { return Device().Enabled(); }

// No record data counts as on, so pulses work before the record is loaded.
bool VibrationFacade::VibrationEnabled() const { return !_record.Data() || _record.Data()->vibrationEnabled; }

void VibrationFacade::SetEnableVibration(bool enabled) {
    if (!_record.Data()) return;
    _record.Data()->vibrationEnabled = enabled;
    _record.Save();
}

// The device check (HasVibrator) is not asked here: the bridge does nothing without a vibrator.
void VibrationFacade::VibrateWeak() {
    if (VibrationEnabled()) Device().VibrateWeak();
}

void VibrationFacade::VibrateStrong() {
    if (VibrationEnabled()) Device().VibrateStrong();
}

}  // namespace Ostrel::HyperCasual
