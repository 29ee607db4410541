#pragma once

#include <algorithm>
#include <cmath>

#include "Engine/Core/WorldSystem.h"

namespace Engine {

class World;

// The volume every sound of a world plays at on top of its own and its group's: the player's
// sound setting. Muting keeps the volume to come back to. Sources that are playing follow a
// change within a frame; without a sound device there is nothing to hear either way.
class MasterVolume : public WorldSystem {
public:
    explicit MasterVolume(World&) {}
    // The world's master volume, made on first use.
    static MasterVolume& Of(World& world);
    // What a source multiplies its volume by: 1 in a world that never made one.
    static float LevelOf(const World& world);

    bool Muted() const { return _muted; }
    void SetMuted(bool muted) { _muted = muted; }
    // Linear, 0 to 1; values outside are clamped, NaN counts as 0.
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
    float Level() const { return _muted ? 0.0f : _volume; }

private:
    bool _muted = false;
    float _volume = 1.0f;
};

}  // namespace Engine
