#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"
#include "Game/UI/Gradient.h"

namespace Engine {
class Graphic;
class Image;
class UIRect;
}  // namespace Engine

namespace Game::UI {

// A health gauge on a screen-overlay canvas that hangs over a scene object: a fill coloured by
// a gradient, a needle swinging from -32 degrees (empty) to +32 degrees (full), and a heat meter
// that shows below a full rate and drives an animation parameter. It needs a UIRect on its
// object, which it moves.
//
// The followed object is a plain reference: it must outlive its use here (set it to null
// first).
class PlayerHealthBar : public Engine::Component {
public:
    static constexpr int RateParameterId = Engine::Animator::StringToHash("Rate");
    static constexpr float NeedleHalfSwingDegrees = 32.0f;

    // Scene references and data.
    Gradient _fillGradient;
    Engine::Image* _fill = nullptr;
    glm::vec3 _followOffset{0.0f};  // world units, added to the followed object's position
    Engine::Animator* _heatAnimator = nullptr;
    // The graphics of the heat meter, shown or hidden together.
    std::vector<Engine::Graphic*> _heatMeter;
    Engine::UIRect* _index = nullptr;  // the needle

    PlayerHealthBar() = default;
    // Copies the scene references and data; the rectangle and the followed object start afresh.
    PlayerHealthBar(const PlayerHealthBar& other);

    // Places the bar over the object at once, and then at every physics step for as long as the
    // bar exists (and its object is active). Null stops the moving.
    void SetFollowTransform(Engine::Transform* followTransform);
    Engine::Transform* FollowTransform() const { return _followTransform; }
    // A rate of 0 is empty and 1 is full; the needle stays within its swing beyond them.
    void SetFillRate(float rate);
    // Puts the bar at the main camera's screen point of the followed object plus the offset.
    void UpdatePosition();

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PlayerHealthBar>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnCreate() override;

private:
    Engine::UIRect* _rectTransform = nullptr;
    Engine::Transform* _followTransform = nullptr;
    bool _isSubscribed = false;
    bool _reportedNoCamera = false;
};

}  // namespace Game::UI
