#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Reactive/Subscription.h"

namespace Engine {
class Camera;
class UIRect;
}  // namespace Engine

namespace Game::Util {

// Keeps an element of a screen-overlay canvas over a scene object: every late update it moves
// part of the way towards the object's screen point plus an offset, and both its scale and the
// offset grow as the object comes nearer the camera. It follows only while enabled; each enable
// first snaps it into place. It needs a UIRect on its object.
//
// The followed object and the camera are plain references: they must outlive their use here
// (set them to null first).
class GameTransformFollowUI : public Engine::Component {
public:
    // Scene references and data.
    glm::vec2 _offsetPosition{0.0f};  // screen pixels at the reference distance
    float _referenceDistance = 1.0f;  // the distance at which the element has scale 1
    Engine::Transform* _followTransform = nullptr;
    Engine::Camera* _gameCamera = nullptr;

    GameTransformFollowUI() = default;
    // Copies the scene references and data; the rectangle and the following start afresh.
    GameTransformFollowUI(const GameTransformFollowUI& other);

    // Only stores the object: following starts at the next enable or StartFollow().
    void SetFollowTransform(Engine::Transform* followTransform) { _followTransform = followTransform; }
    // (Re)subscribes UpdatePosition(0.5) to this object's late update; one subscription at most.
    // Does nothing while the component is not active and enabled.
    void StartFollow();
    void StopFollow();
    bool IsFollowing() const { return !_lateUpdateObserver.IsDisposed(); }
    // Moves the element the share of the way that `ratio` gives per 1/60 s of frame time
    // (0.5: half-way per 1/60 s; 1: all the way at once) and sets its scale.
    void UpdatePosition(float ratio);

    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<GameTransformFollowUI>(*this);
    }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Engine::UIRect* _rectTransform = nullptr;
    Engine::Subscription _lateUpdateObserver;
};

}  // namespace Game::Util
