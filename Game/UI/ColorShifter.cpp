/*
 * Runs a renderer's base and emission colours through a gradient in a loop, timed by the world's
 * clock.
 */
#include "Game/UI/ColorShifter.h"

#include <algorithm>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"
#include "Engine/Core/World.h"

namespace Game::Util {

// The elapsed time is left out, so a copy does not inherit the phase of its source.
ColorShifter::ColorShifter(const ColorShifter& other)
    : Component(other),
      _renderer(other._renderer),
      _gradient(other._gradient),
      _loopDuration(other._loopDuration),
      _hdrColorIntensity(other._hdrColorIntensity) {}

void ColorShifter::OnCloned(const Engine::CloneMap& map) { _renderer = map.Remap(_renderer); }

void ColorShifter::OnStart() {
    _elapsedTime = 0.0f;
    if (!_renderer) {
        Engine::Log::Warning("ColorShifter on '" + GetGameObject().Name() + "' has no renderer to colour");
    }
}

void ColorShifter::OnUpdate() {
    const float loopDuration = std::max(_loopDuration, MinLoopDuration);
    _elapsedTime += GetWorld().GetClock().DeltaTime();
    // Subtracting keeps the overshoot, where a reset to zero would lose it: with a loop of 2 s,
    // 2.1 becomes 0.1 and the gradient is read at 0.05.
    if (_elapsedTime > loopDuration) _elapsedTime -= loopDuration;
    if (!_renderer) return;

    const glm::vec4 color = _gradient.Evaluate(_elapsedTime / loopDuration);
    _renderer->SetColorOverride(BaseColorProperty, color);
    // The intensity scales all four components, alpha included.
    _renderer->SetColorOverride(EmissionColorProperty, color * _hdrColorIntensity);
}

}  // namespace Game::Util
