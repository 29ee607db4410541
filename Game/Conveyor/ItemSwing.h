#pragma once

#include <functional>

#include "Engine/Routines/Routine.h"

// How a sortable item moves about its one axis (a bullet turns about the vertical, a prototype
// item rolls about its forward axis): a slide tilts it in proportion to the finger, a cancel lets
// it spring back to rest with an elastic wobble, a confirm swings it on to its exit angle. The
// items differ only in the axis, so the timing and the routines live here once.
namespace Game::ItemSwing {

// An angle in degrees, reduced to (-180, 180].
float Reduce(float degrees);
// A cancel from a full slide (or further) takes the whole `maxCancelDuration`, one from rest none.
float CancelDuration(float startAngle, float maxSlideAngle, float maxCancelDuration);
// A confirm from rest takes the whole `maxExitDuration`, one from the exit angle none.
float ConfirmDuration(float startAngle, float exitAngle, float maxExitDuration);

// Writes the angle through `setAngle` every frame until it is back at 0 / at `endAngle`.
Engine::Routine CoSpringBack(std::function<void(float)> setAngle, float startAngle, float duration);
Engine::Routine CoSwingOff(std::function<void(float)> setAngle, float startAngle, float endAngle, float duration);

}  // namespace Game::ItemSwing
