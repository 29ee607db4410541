/*
 * Hands the pause flag straight to the world's AudioSystem; without one, nothing happens.
 */
#include "Engine/Audio/SilentInBackground.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/World.h"

namespace Engine {

void SilentInBackground::OnApplicationPause(bool paused) {
    if (AudioSystem* audio = GetWorld().FindSystem<AudioSystem>()) audio->PauseOutput(paused);
}

}  // namespace Engine
