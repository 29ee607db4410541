#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec4.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"

namespace Engine {
struct AnimatorController;
class MeshRenderer;
class Text;
class Transform;
}  // namespace Engine

namespace Game {

// One bar of the evaluation tower: a slab tinted per renderer, a label with its value, and a
// "Pop" that the tower fires as the marker passes it.
//
// The bar poses its own pop from its animator: while the animator is in "Pop" the slab's pivot
// (_popTransform) punches up in scale and settles back, so the bar must be added after its
// animator (it then poses after the animator has advanced in the same late update).
class EvaluationBar : public Engine::Component {
public:
    static constexpr int PopTriggerId = Engine::Animator::StringToHash("Pop");
    static constexpr float PopDuration = 0.28f;  // seconds of the "Pop" clip
    static constexpr float PopScale = 1.3f;      // largest scale of the punch

    // Template references.
    Engine::Animator* _animator = nullptr;
    Engine::MeshRenderer* _renderer = nullptr;
    Engine::Text* _valueLabel = nullptr;
    // The pivot the pop scales, at rest at scale 1; none: the pop shows nothing.
    Engine::Transform* _popTransform = nullptr;

    std::int32_t Value = 0;

    // An "Idle" state and a "Pop" clip that goes back to it, fired by the trigger "Pop": the
    // controller a bar's animator plays.
    static std::shared_ptr<const Engine::AnimatorController> PopController();

    EvaluationBar() = default;
    // Copies the template references, the value and the tint.
    EvaluationBar(const EvaluationBar& other) = default;

    void SetValue(std::int32_t value);
    // Tints this bar only, through the renderer's override of its base colour.
    void SetColor(const glm::vec4& newColor);
    void PopAnimation();

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EvaluationBar>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnLateUpdate() override;

private:
    std::optional<glm::vec4> _color;  // set by SetColor; the pop's flash mixes white into it
    float _flash = 0.0f;
};

}  // namespace Game
