/*
 * Plays a bar's pop from the animator's state instead of a timer of its own. PopAnimation only
 * fires a trigger; OnLateUpdate then reads the state and its normalized time and works out the
 * pivot's scale and the flash from them. SetColor stores the tint that the flash is mixed into, so
 * a bar that was never tinted pops in scale alone.
 */
#include "Game/UI/EvaluationBar.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "Game/Util/EaseUtil.h"

namespace Game {

using Util::EaseType;
using Util::EaseUtil;

namespace {

constexpr float PunchShare = 0.3f;   // of the clip spent growing; the rest settles back
constexpr float FlashAtPop = 0.45f;  // share of white mixed in as the pop starts

}  // namespace

std::shared_ptr<const Engine::AnimatorController> EvaluationBar::PopController() {
    // Built on the first call; later calls return the same controller.
    static const auto controller = std::make_shared<const Engine::AnimatorController>(Engine::AnimatorController{
        .name = "EvaluationBar",
        .states = {{"Idle", 1.0f, true, ""}, {"Pop", PopDuration, false, "Idle"}},
        .defaultState = "Idle",
        .triggers = {{"Pop", "Pop"}},
        .floats = {},
    });
    return controller;
}

void EvaluationBar::OnCloned(const Engine::CloneMap& map) {
    _animator = map.Remap(_animator);
    _renderer = map.Remap(_renderer);
    _valueLabel = map.Remap(_valueLabel);
    _popTransform = map.Remap(_popTransform);
}

void EvaluationBar::SetValue(std::int32_t value) {
    Value = value;
    if (_valueLabel) _valueLabel->SetText(fmt::format("{}", value));
}

void EvaluationBar::SetColor(const glm::vec4& newColor) {
    _color = newColor;
    if (_renderer) _renderer->SetColorOverride(Engine::MeshRenderer::BaseColorProperty, newColor);
}

void EvaluationBar::PopAnimation() {
    if (_animator) _animator->SetTrigger(PopTriggerId);
}

void EvaluationBar::OnLateUpdate() {
    if (!_animator || !_popTransform) return;
    float scale = 1.0f;
    float flash = 0.0f;
    if (_animator->IsInState("Pop")) {
        // A quick punch out, then a settle that dips just under the rest size before it lands.
        const float u = std::clamp(_animator->NormalizedTime(), 0.0f, 1.0f);
        // Both halves meet at PopScale when u reaches 0.3; u = 0.65 is half-way through the
        // settle.
        scale = u < PunchShare
                    ? EaseUtil::Lerp(1.0f, PopScale, u / PunchShare, EaseType::QuadOut)
                    : EaseUtil::Lerp(PopScale, 1.0f, (u - PunchShare) / (1.0f - PunchShare), EaseType::BackOut);
        // Fades with the square of the time left: 0.45 at u = 0, 0.1125 at u = 0.5, 0 at the end.
        flash = FlashAtPop * (1.0f - u) * (1.0f - u);
    }
    _popTransform->SetLocalScale(glm::vec3(scale));
    // Skips the write while the flash is unchanged. The first frame out of "Pop" brings it back to
    // 0, which puts the plain tint back.
    if (_renderer && _color && flash != _flash) {
        _renderer->SetColorOverride(Engine::MeshRenderer::BaseColorProperty,
                                    glm::mix(*_color, glm::vec4(1.0f, 1.0f, 1.0f, _color->a), flash));
    }
    _flash = flash;
}

}  // namespace Game
