#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <random>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Particles/Particle.h"
#include "Engine/Particles/ParticleSettings.h"
#include "Engine/Reactive/Subject.h"

namespace Engine {

// Emits particles from its object's position and moves them on the CPU, once per frame in the
// late per-frame callback, by the frame's (scaled) time. The particles live in world space; a
// renderer draws Particles().
//
// A run starts with Play(): the burst is emitted at the first frame, then particles at the
// emission rate for `duration` seconds. A looping run repeats that cycle, each cycle's burst
// emitted by the first frame that begins at or after the cycle's start. A run is over when
// emission has ended (duration passed, or Stop()) and no particle is alive; the system then
// stops playing and, with ParticleStopAction::Disable, deactivates its own object. Every run
// draws the same random numbers (its generator is seeded from the settings at Play). Where
// nothing draws the world (ParticleSimulation), only the particles' lifetimes are kept.
class ParticleSystem : public Component {
public:
    static constexpr glm::vec3 Gravity{0.0f, -9.81f, 0.0f};
    using StopAction = ParticleStopAction;

    enum class StopBehavior {
        StopEmitting,          // live particles play out
        StopEmittingAndClear,  // live particles are removed too
    };

    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleSettings& settings) : _settings(settings) {}
    // Copies the settings and the enabled flag; particles and play state start afresh.
    ParticleSystem(const ParticleSystem& other) : Component(other), _settings(other._settings) {}

    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }

    // Starts a run unless one is emitting already.
    void Play();
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every live particle.
    void Clear() {
        _particles.clear();
        _unseen.clear();
        _unseenCount = 0;
    }

    // From Play until Stop or the end of the run.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Seconds into the current cycle.
    float Time() const { return _time; }
    // The particles to draw; none while nothing draws the world, though ParticleCount counts them.
    const std::vector<Particle>& Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()) + _unseenCount; }

    // Fires each time the component stops being active and enabled (its object deactivated).
    Observable<Unit>& DisabledStream() { return _disabled; }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSystem>(*this); }

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void Simulate(float deltaTime);
    void MoveParticles(float deltaTime);
    void EmitForTime(float deltaTime);
    void Emit(int count);
    glm::vec3 RandomDirection();
    void EndRun();

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    // Particles emitted while nothing draws the world: only how many, and how long they have left.
    struct UnseenBatch {
        float remainingLifetime = 0.0f;
        int count = 0;
    };
    std::vector<UnseenBatch> _unseen;  // oldest first
    int _unseenCount = 0;
    std::mt19937 _random;
    bool _seedPending = false;  // a run began: its generator starts again from the seed
    bool _playing = false;
    bool _emitting = false;
    bool _runOpen = false;  // played and the end of the run not yet handled
    int _burstsDue = 0;     // cycles begun whose bursts the next frame emits
    float _time = 0.0f;
    float _emissionDebt = 0.0f;  // fraction of a particle owed by the emission rate
    bool _drawn = true;          // the world's particles are drawn: they move and fly apart
    Subject<Unit> _disabled;
};

}  // namespace Engine
