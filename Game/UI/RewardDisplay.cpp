#include "Game/UI/RewardDisplay.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Core/WorldSystem.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Game/UI/PositionUtil.h"
#include "Game/Util/LayerEnum.h"

namespace Game::UI {

namespace {

// The camera every reward display of a world places itself with, found on first use and found
// again once it has gone.
struct RewardCamera : Engine::WorldSystem {
    explicit RewardCamera(Engine::World& world) : world(world) {}

    Engine::Camera* Get() {
        const std::vector<Engine::Camera*> cameras = Engine::Camera::AllCameras(world);
        // Compared by address only: a destroyed camera is never dereferenced.
        if (camera && std::find(cameras.begin(), cameras.end(), camera) != cameras.end()) return camera;
        camera = nullptr;
        for (Engine::Camera* candidate : cameras) {
            if (candidate->SeesLayer(static_cast<int>(Util::LayerEnum::Default))) return camera = candidate;
        }
        return nullptr;
    }

    Engine::World& world;
    Engine::Camera* camera = nullptr;
};

}  // namespace

void RewardDisplay::OnCreate() { _rectTransform = GetGameObject().GetComponent<Engine::UIRect>(); }

void RewardDisplay::OnCloned(const Engine::CloneMap& map) { _amountLabel = map.Remap(_amountLabel); }

void RewardDisplay::Init(const RewardData& rewardData) {
    _rewardData = rewardData;
    _isIdle = false;
    // A pop-up cloned inactive has not been created yet.
    if (!_rectTransform) _rectTransform = GetGameObject().GetComponent<Engine::UIRect>();
    if (_amountLabel) _amountLabel->SetText(fmt::format("+{}", rewardData.money));

    Engine::Camera* camera = GetWorld().System<RewardCamera>().Get();
    Engine::Transform* parent = GetTransform().Parent();
    const Engine::UIRect* parentRect = parent ? parent->Owner().GetComponent<Engine::UIRect>() : nullptr;
    if (!_rectTransform || !parentRect) {
        Engine::Log::Error("RewardDisplay: '" + GetGameObject().Name() + "' needs a UIRect under a parent with one");
    } else if (!camera) {
        Engine::Log::Warning("RewardDisplay: no camera draws the Default layer; the pop-up appears where it was");
    } else {
        _rectTransform->SetAnchoredPosition(
            Util::PositionUtil::WorldPositionToCanvasScreenLocalPosition(*camera, *parentRect, rewardData.position));
    }
    GetGameObject().SetActive(true);
}

Engine::Routine RewardDisplay::PlayRewardAnimation(glm::vec3 targetPosition,
                                                   std::function<void(std::int32_t)> onComplete) {
    if (!_rectTransform) co_return;
    const glm::vec2 start = _rectTransform->ScreenPosition();
    const glm::vec2 target{targetPosition.x, targetPosition.y};
    // Physics steps summed in floats drift a little; a microsecond short of the end is the end.
    constexpr double tolerance = 1e-6;
    double elapsed = 0.0;
    while (elapsed < FlightTime - tolerance) {
        co_await Engine::NextPhysicsStep{};
        elapsed += GetWorld().GetClock().FixedDeltaTime();
        const float t = std::clamp(static_cast<float>(elapsed) * (1.0f / FlightTime), 0.0f, 1.0f);
        _rectTransform->SetScreenPosition(glm::mix(start, target, t));
    }
    if (onComplete) onComplete(_rewardData.money);
    // Last: hiding stops the routines of this component, this one included.
    GetGameObject().SetActive(false);
}

}  // namespace Game::UI
