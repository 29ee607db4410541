#pragma once

#include <vector>

#include "Game/Combat/FactoryObject.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {

// A pooled particle effect: its systems play together, and it is idle again once its first
// system's object has deactivated itself at the end of playback.
class EffectParticle : public Util::Pattern::FactoryObject {
public:
    // Template data: played together, in list order.
    std::vector<Engine::ParticleSystem*> _particleSystems;

    bool IsIdle() const override { return _isIdle; }
    void SetIsIdle(bool idle) override { _isIdle = idle; }

    void Play();
    void Stop();

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EffectParticle>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnCreate() override;

private:
    bool _isIdle = false;
};

}  // namespace Game
