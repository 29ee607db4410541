#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/World.h"

namespace AudioTesting {

constexpr float Frame = 0.02f;

// A quiet, steady clip of the given length, at a low rate to keep tests light.
inline std::shared_ptr<const Engine::AudioClip> FlatClip(std::string name, float seconds) {
    constexpr int rate = 1000;
    return std::make_shared<const Engine::AudioClip>(
        std::move(name), rate, std::vector<float>(static_cast<std::size_t>(std::lround(seconds * rate)), 0.1f));
}

inline void RunSeconds(Engine::World& world, float seconds) {
    world.RunFrames(static_cast<int>(std::lround(seconds / Frame)), Frame);
}

}  // namespace AudioTesting
