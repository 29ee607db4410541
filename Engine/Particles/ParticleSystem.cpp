/*
 * Advances a particle system by one frame at a time: live particles age and move, new ones are
 * emitted, and the run is closed once nothing is left of it. Ageing comes first, so particles that
 * die make room under the particle limit, and new ones keep their full lifetime until the next
 * frame. Particles are held either in full or as unseen batches, depending on the drawn flag taken
 * just before simulating; both kinds count towards the limit and delay the end of the run.
 */
#include "Engine/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Particles/ParticleSimulation.h"

namespace Engine {

// ---- Control ----

void ParticleSystem::Play() {
    if (_emitting) return;
    if (_settings.looping && _settings.duration <= 0.0f) {
        Log::Warning("Particle system on '" + GetGameObject().Name() +
                     "' loops with a duration of 0 or less; it plays one cycle");
    }
    _seedPending = true;  // seeded at the run's first random number (none when nothing draws it)
    _playing = true;
    _emitting = true;
    _runOpen = true;
    _burstsDue = 1;
    _time = 0.0f;
    _emissionDebt = 0.0f;
}

// Leaves the run open, even when clearing: the next Simulate that finds no particle alive ends it
// and applies the stop action.
void ParticleSystem::Stop(StopBehavior behavior) {
    _playing = false;
    _emitting = false;
    _burstsDue = 0;
    if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

// ---- Callbacks ----

void ParticleSystem::OnEnable() {
    if (!_settings.playOnEnable) return;
    // Needed before Play, which returns at once if the system was still emitting when it was
    // disabled.
    Stop(StopBehavior::StopEmittingAndClear);
    Play();
}

void ParticleSystem::OnLateUpdate() {
    _drawn = ParticleSimulation::IsDrawn(GetWorld());
    Simulate(GetWorld().GetClock().DeltaTime());
}

void ParticleSystem::OnDisable() { _disabled.OnNext(Unit{}); }

// ---- Simulation ----

void ParticleSystem::Simulate(float deltaTime) {
    MoveParticles(deltaTime);
    if (_emitting) EmitForTime(deltaTime);
    if (_runOpen && !_emitting && ParticleCount() == 0) EndRun();
}

void ParticleSystem::MoveParticles(float deltaTime) {
    // Unseen batches only age. Each was emitted at once, so its particles die together.
    for (UnseenBatch& batch : _unseen) batch.remainingLifetime -= deltaTime;
    while (!_unseen.empty() && _unseen.front().remainingLifetime <= 0.0f) {
        _unseenCount -= _unseen.front().count;
        _unseen.erase(_unseen.begin());
    }
    const auto dead = [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; };
    // Particles emitted in full before drawing was turned off still have to age, or their count
    // would never reach zero.
    if (!_drawn) {
        for (Particle& particle : _particles) particle.remainingLifetime -= deltaTime;
        std::erase_if(_particles, dead);
        return;
    }
    // Velocity changes before position: with a modifier of 1 and a 0.1 s frame, a particle at rest
    // gains -0.981 and falls 0.0981 in that same frame.
    const glm::vec3 pull = Gravity * _settings.gravityModifier * deltaTime;
    for (Particle& particle : _particles) {
        particle.remainingLifetime -= deltaTime;
        particle.velocity += pull;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(_particles, dead);
}

void ParticleSystem::EmitForTime(float deltaTime) {
    if (_burstsDue > 0) {
        // Widened because a million owed cycles times a burst of 5000 overflows an int; the cap
        // below brings it back into range.
        const long long bursts = static_cast<long long>(_burstsDue) * std::max(0, _settings.burstCount);
        _burstsDue = 0;
        Emit(static_cast<int>(std::min<long long>(bursts, std::max(0, _settings.maxParticles))));
    }
    const float duration = std::max(0.0f, _settings.duration);
    const bool loops = _settings.looping && duration > 0.0f;
    const float previous = _time;
    _time += deltaTime;

    // The rate runs only for the part of the frame that lies inside the run.
    const float emittingTime = (!loops && _time >= duration) ? std::max(0.0f, duration - previous) : deltaTime;
    // At 10 a second, a 0.25 s frame owes 2.5: two are emitted and 0.5 carries over, so the next
    // such frame emits three.
    _emissionDebt += std::max(0.0f, _settings.emissionRate) * emittingTime;
    const float owed = std::floor(_emissionDebt);
    _emissionDebt -= owed;
    Emit(static_cast<int>(std::min(owed, static_cast<float>(std::max(0, _settings.maxParticles)))));

    if (loops) {
        // With a duration of 1 and a time of 2.5, two bursts fall due next frame and the new cycle
        // stands at 0.5.
        if (_time >= duration) {
            const float cycles = std::floor(_time / duration);
            _time -= cycles * duration;
            // A frame far longer than a cycle owes many bursts; the particle limit caps them anyway.
            _burstsDue = static_cast<int>(std::min(cycles, 1e6f));
        }
    } else if (_time >= duration) {
        _time = duration;
        _emitting = false;
    }
}

void ParticleSystem::Emit(int count) {
    // Negative when the limit was lowered below the living count; nothing is emitted then.
    const int room = std::max(0, _settings.maxParticles) - ParticleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    if (!_drawn) {
        // Emitted this frame: with the batch before it if that was too (the burst and the rate).
        if (!_unseen.empty() && _unseen.back().remainingLifetime == _settings.startLifetime) {
            _unseen.back().count += count;
        } else {
            _unseen.push_back({_settings.startLifetime, count});
        }
        _unseenCount += count;
        return;
    }
    const glm::vec3 origin = GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        Particle particle;
        particle.position = origin;
        particle.velocity = RandomDirection() * _settings.startSpeed;
        particle.size = _settings.startSize;
        particle.color = _settings.startColor;
        particle.remainingLifetime = _settings.startLifetime;
        particle.startLifetime = _settings.startLifetime;
        _particles.push_back(particle);
    }
}

glm::vec3 ParticleSystem::RandomDirection() {
    // Uniform over the cap of the unit sphere within the cone, about the object's forward axis.
    if (_seedPending) {
        _random.seed(_settings.randomSeed);
        _seedPending = false;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float cosLimit = std::cos(glm::radians(std::clamp(_settings.coneAngle, 0.0f, 180.0f)));
    // A cap's area grows with its height, so the cosine is drawn evenly, not the angle, which
    // would crowd the axis. For a 60 degree cone the limit is 0.5, and a draw of 0.5 gives 0.75,
    // about 41 degrees off the axis.
    const float cosTheta = 1.0f - unit(_random) * (1.0f - cosLimit);
    // Rounding could push the difference just below zero, and the root would not be a number.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = unit(_random) * glm::two_pi<float>();
    const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    return GetTransform().Rotation() * local;
}

void ParticleSystem::EndRun() {
    // Both flags are cleared before deactivating, so subscribers told of the disabling find the
    // run already over.
    _runOpen = false;
    _playing = false;
    if (_settings.stopAction == ParticleStopAction::Disable) GetGameObject().SetActive(false);
}

}  // namespace Engine
