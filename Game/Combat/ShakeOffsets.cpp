#include "Game/Combat/ShakeOffsets.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace Game::Util {

// Shared by the component and its shakes, so a shake that outlives the camera finds it gone.
struct ShakeState {
    Engine::Transform* transform = nullptr;
    glm::vec3 rest{0.0f};
    glm::vec3 sum{0.0f};
    int running = 0;

    void Place() const { transform->SetLocalPosition(running > 0 ? rest + sum : rest); }
};

ShakeOffsets::Shake::Shake(ShakeOffsets& offsets) : _state(offsets._state) {
    ShakeState& state = *_state;
    if (state.running++ == 0) {
        state.rest = state.transform->LocalPosition();
        state.sum = glm::vec3(0.0f);
    }
}

void ShakeOffsets::Shake::SetOffset(const glm::vec3& offset) {
    if (_ended || !_state->transform) return;
    _state->sum += offset - _offset;
    _offset = offset;
    _state->Place();
}

void ShakeOffsets::Shake::End() {
    if (_ended) return;
    _ended = true;
    ShakeState& state = *_state;
    state.sum -= _offset;
    // The last shake to end puts the camera exactly at rest, whatever rounding the sum gathered.
    if (--state.running == 0) state.sum = glm::vec3(0.0f);
    if (state.transform) state.Place();
}

ShakeOffsets::ShakeOffsets() : _state(std::make_shared<ShakeState>()) {}

ShakeOffsets::~ShakeOffsets() { _state->transform = nullptr; }

ShakeOffsets& ShakeOffsets::Of(Engine::Transform& camera) {
    Engine::GameObject& object = camera.Owner();
    ShakeOffsets* offsets = object.GetComponent<ShakeOffsets>();
    if (!offsets) offsets = object.AddComponent<ShakeOffsets>();
    offsets->_state->transform = &camera;
    return *offsets;
}

bool ShakeOffsets::IsShaking() const { return _state->running > 0; }

const glm::vec3& ShakeOffsets::RestPosition() const { return _state->rest; }

}  // namespace Game::Util
