/*
 * Appends each reported touch change to _recording, which is declared before _subscription and so
 * outlives it.
 */
#include "Engine/Input/TouchRecorder.h"

#include "Engine/Input/InputSystem.h"

namespace Engine {

TouchRecorder::TouchRecorder(InputSystem& input)
    : _subscription(input.PrimaryTouchChanged().Subscribe(
          [this](const TouchRecord& record) { _recording.touches.push_back(record); })) {}

}  // namespace Engine
