/*
 * Runs a group of particle systems as one effect and keeps its idle flag.
 */
#include "Game/Combat/EffectParticle.h"

#include "Engine/Core/CloneMap.h"
#include "Engine/Particles/ParticleSystem.h"

namespace Game {

void EffectParticle::OnCreate() {
    if (_particleSystems.empty()) return;
    // Only the first system ends the effect: when its object is disabled, Stop also halts the
    // systems still running.
    DisposeOnDestroy(_particleSystems.front()->DisabledStream().Subscribe([this](Engine::Unit) { Stop(); }));
}

void EffectParticle::Play() {
    _isIdle = false;
    for (Engine::ParticleSystem* system : _particleSystems) {
        // The first system's object is inactive after a finished playback, so it is reactivated
        // before playing.
        system->GetGameObject().SetActive(true);
        system->Play();
    }
}

void EffectParticle::Stop() {
    for (Engine::ParticleSystem* system : _particleSystems) system->Stop();
    _isIdle = true;
}

void EffectParticle::OnCloned(const Engine::CloneMap& map) {
    for (Engine::ParticleSystem*& system : _particleSystems) system = map.Remap(system);
}

}  // namespace Game
