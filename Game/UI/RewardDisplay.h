#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "Engine/Routines/Routine.h"
#include "Game/Combat/FactoryObject.h"
#include "Game/Data/RewardData.h"

namespace Engine {
class Text;
class UIRect;
}  // namespace Engine

namespace Game::UI {

// A pooled pop-up of a money amount: it appears on the canvas over a world point and flies to a
// target in half a second of physics time, reports its money when it arrives and goes back to
// its pool. Its object needs a UIRect under a parent with one, anchored at the parent's pivot.
//
// "World positions" of interface elements are their screen points (z 0), as they are for every
// canvas of this engine (see PositionUtil): the flight runs in screen points, so the target is an
// element's ScreenPosition or a world point's WorldPositionToCanvasOverlayWorldPosition.
class RewardDisplay : public Util::Pattern::FactoryObject {
public:
    static constexpr float FlightTime = 0.5f;

    // Template references.
    Engine::Text* _amountLabel = nullptr;

    bool IsIdle() const override { return _isIdle; }
    void SetIsIdle(bool idle) override { _isIdle = idle; }
    const RewardData& Reward() const { return _rewardData; }

    // Keeps the reward, shows "+money" and places the pop-up over the reward's world point as
    // the scene's game camera (the first that draws the Default layer) sees it.
    void Init(const RewardData& rewardData);
    // Flies from where it is to the target, one physics step at a time; on arrival calls
    // onComplete(money) once and hides, which makes it idle again.
    Engine::Routine PlayRewardAnimation(glm::vec3 targetPosition, std::function<void(std::int32_t)> onComplete);

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RewardDisplay>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnCreate() override;
    void OnDisable() override { _isIdle = true; }

private:
    Engine::UIRect* _rectTransform = nullptr;
    RewardData _rewardData;
    bool _isIdle = false;
};

}  // namespace Game::UI
