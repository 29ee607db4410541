/*
 * Keeps the sound flag in the service record and mirrors it, inverted, as the world's mute:
 * SetEnabled pushes a new value, Apply the stored one.
 */
#include "Framework/Sound/SoundSetting.h"

#include "Engine/Audio/MasterVolume.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Framework/Save/ServiceRecord.h"

namespace Ostrel::HyperCasual {

bool SoundSetting::Enabled() const { return !_record.Data() || _record.Data()->soundEnabled; }

void SoundSetting::SetEnabled(Engine::World& world, bool enabled) {
    if (!_record.Data()) {
        Engine::Log::Warning("SystemService.SetEnableSound: the service has not started; the setting is not kept");
    } else {
        _record.Data()->soundEnabled = enabled;
        _record.Save();
    }
    // Runs on both branches, so the change is heard even when no record could keep it.
    Engine::MasterVolume::Of(world).SetMuted(!enabled);
}

void SoundSetting::Apply(Engine::World& world) const { Engine::MasterVolume::Of(world).SetMuted(!Enabled()); }

}  // namespace Ostrel::HyperCasual
