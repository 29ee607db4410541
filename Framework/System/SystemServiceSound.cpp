// The system service as the keeper of the player's sound setting: the setting lives in its
// record, and the world's master volume follows it, so every sound of the game (the sound
// manager's channels, the game's audio manager, anything on an audio source) goes quiet at once.

#include "Engine/Audio/MasterVolume.h"
#include "Engine/Core/World.h"
#include "Framework/System/SystemService.h"

namespace Ostrel::HyperCasual {

bool SystemService::SoundEnabled() const { return !_record.Data() || _record.Data()->soundEnabled; }

void SystemService::SetEnableSound(bool enabled) {
    if (!_record.Data()) {
        Engine::Log::Warning("SystemService.SetEnableSound: the service has not started; the setting is not kept");
    } else {
        _record.Data()->soundEnabled = enabled;
        Save();
    }
    Engine::MasterVolume::Of(GetWorld()).SetMuted(!enabled);
}

void SystemService::ApplySoundSetting() { Engine::MasterVolume::Of(GetWorld()).SetMuted(!SoundEnabled()); }

}  // namespace Ostrel::HyperCasual
