#include "Game/UI/Evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Game/Combat/GameCameraManager.h"
#include "Game/Util/CachedWaitFor.h"
#include "Game/UI/EvaluationBar.h"
#include "Game/Util/EaseUtil.h"
#include "Game/Util/GameUtil.h"

namespace Game {

using Util::EaseType;
using Util::EaseUtil;
using Util::GameUtil;

namespace {

constexpr float PrepareDuration = 1.0f;  // seconds
constexpr float PrepareSway = 0.2f;      // units either side
// Past this a launch would outlast anyone watching it (and, far past it, the frame clock's
// precision would stop it from ever ending), so it is cut to this.
constexpr float MaxLaunchDuration = 600.0f;  // seconds

}  // namespace

Evaluation::Evaluation(const Evaluation& other)
    : Component(other),
      _baseTransform(other._baseTransform),
      _evaluationBarPrefab(other._evaluationBarPrefab),
      _gradient(other._gradient),
      _barHeight(other._barHeight),
      _indexTransform(other._indexTransform),
      _acceleration(other._acceleration),
      _count(other._count),
      _increment(other._increment) {}

void Evaluation::OnCloned(const Engine::CloneMap& map) {
    _baseTransform = map.Remap(_baseTransform);
    _evaluationBarPrefab = map.Remap(_evaluationBarPrefab);
    _indexTransform = map.Remap(_indexTransform);
}

void Evaluation::OnStart() {
    if (!_cameraManager) _cameraManager = GetWorld().Services().Resolve<GameCameraManager>();
}

void Evaluation::Init(std::int32_t increment, std::int32_t count) {
    // The old bars leave the list but stay in the scene; hidden, they never show under the new ones.
    for (EvaluationBar* bar : _bars) bar->GetGameObject().SetActive(false);
    _bars.clear();
    if (count < 0) {
        Engine::Log::Warning(
            fmt::format("Evaluation.Init: a count of {} builds no steps; the column has one bar", count));
        count = 0;
    }
    if (count > MaxCount) {
        Engine::Log::Warning(fmt::format("Evaluation.Init: a count of {} is cut to {} steps", count, MaxCount));
        count = MaxCount;
    }
    // Every bar's value, and the top score, must fit 32 bits.
    const std::int64_t top = std::int64_t{count} * increment;
    if (top > std::numeric_limits<std::int32_t>::max() || top < std::numeric_limits<std::int32_t>::min()) {
        const std::int64_t room = increment > 0 ? std::int64_t{std::numeric_limits<std::int32_t>::max()}
                                                : -std::int64_t{std::numeric_limits<std::int32_t>::min()};
        const auto fitting = static_cast<std::int32_t>(room / std::llabs(increment));
        Engine::Log::Warning(fmt::format(
            "Evaluation.Init: {} steps of {} pass the largest score; the column is cut to {} steps", count, increment,
            fitting));
        count = fitting;
    }
    _count = count;
    _increment = increment;
    if (!_baseTransform || !_evaluationBarPrefab) {
        Engine::Log::Error("Evaluation.Init: the base transform or the bar template is missing; no bars are built");
        return;
    }

    Engine::World& world = GetWorld();
    _bars.reserve(static_cast<std::size_t>(count) + 1);
    for (std::int32_t i = 0; i <= count; ++i) {
        Engine::GameObject* copy = world.Clone(_evaluationBarPrefab->GetGameObject(), &_baseTransform->Owner());
        auto* bar = copy->GetComponent<EvaluationBar>();
        copy->GetTransform().SetLocalPosition(Engine::Transform::Up * (_barHeight * static_cast<float>(i)));
        bar->SetValue(i * increment);
        bar->SetColor(_gradient.Evaluate(static_cast<float>(i) / (static_cast<float>(count) + 1.0f)));
        _bars.push_back(bar);
    }
    // The top bar sits at the origin of the base's parent until the column slides up.
    _baseTransform->SetLocalPosition(-Engine::Transform::Up * (_barHeight * static_cast<float>(count)));
}

Engine::Routine Evaluation::CoPrepareAnimation() {
    if (!_baseTransform) co_return;
    Engine::Transform& base = *_baseTransform;
    const glm::vec3 start = base.LocalPosition();
    co_await GameUtil::IterateForDuration(
        [&base, start](float t) {
            const float sway =
                EaseUtil::LerpWave(-PrepareSway, PrepareSway, t, EaseType::SinInOut, EaseType::SinInOut, 2.0f, 0.25f);
            base.SetLocalPosition(EaseUtil::Lerp(start, glm::vec3(0.0f), t, EaseType::QuadOut) +
                                  Engine::Transform::Right * sway);
        },
        PrepareDuration);
}

Engine::Routine Evaluation::Launch(std::int32_t targetValue) {
    // In 64 bits: the lowest value over an increment of -1 does not fit 32.
    const std::int64_t steps = _increment == 0 ? 0 : std::int64_t{targetValue} / _increment;
    const float height = _barHeight * static_cast<float>(std::min<std::int64_t>(steps, _count));
    co_await CoLaunchAnimation(height);
}

Engine::Routine Evaluation::CoLaunchAnimation(float targetHeight) {
    if (!_indexTransform) {
        Engine::Log::Error("Evaluation.CoLaunchAnimation: there is no marker to launch");
        co_return;
    }
    if (!std::isfinite(targetHeight) || targetHeight < 0.0f) {
        Engine::Log::Warning(fmt::format(
            "Evaluation.CoLaunchAnimation: a height of {} cannot be reached; the marker stays", targetHeight));
        targetHeight = 0.0f;
    }
    float acceleration = _acceleration;
    if (!std::isfinite(acceleration) || acceleration <= 0.0f) {
        Engine::Log::Warning(fmt::format(
            "Evaluation.CoLaunchAnimation: an acceleration of {} never stops the marker; {} is used instead",
            acceleration, DefaultAcceleration));
        acceleration = DefaultAcceleration;
    }
    // The time a body thrown upwards with this deceleration takes to rise the height.
    double duration = std::sqrt(2.0 * static_cast<double>(targetHeight) / static_cast<double>(acceleration));
    if (duration > MaxLaunchDuration) {
        Engine::Log::Warning(fmt::format("Evaluation.CoLaunchAnimation: a launch of {} s is cut to {} s", duration,
                                         MaxLaunchDuration));
        duration = MaxLaunchDuration;
    }

    if (!_cameraManager) _cameraManager = GetWorld().Services().Resolve<GameCameraManager>();
    if (_cameraManager) _cameraManager->SwitchCamera(GameCameraManager::CameraType::Goal, _indexTransform);

    Engine::Transform& marker = *_indexTransform;
    const glm::vec3 start = marker.LocalPosition();
    std::size_t nextBar = 0;
    // One bar a frame at most: a fast marker leaves a trail of pops behind it.
    const auto popReached = [this, &nextBar](float h) {
        if (nextBar >= _bars.size() || h < _bars[nextBar]->GetTransform().LocalPosition().y) return false;
        _bars[nextBar]->PopAnimation();
        ++nextBar;
        return true;
    };
    co_await GameUtil::IterateForDuration(
        [&marker, &popReached, start, targetHeight](float t) {
            const float h = EaseUtil::Lerp(0.0f, targetHeight, t, EaseType::QuadOut);
            marker.SetLocalPosition(start + Engine::Transform::Up * h);
            popReached(h);
        },
        static_cast<float>(duration));
    // A launch shorter than the bars it passes ends before their pops: the trail finishes, so
    // every bar the marker reached pops.
    while (nextBar < _bars.size() && targetHeight >= _bars[nextBar]->GetTransform().LocalPosition().y) {
        co_await Util::Pattern::CachedWaitFor::EndOfFrame;
        popReached(targetHeight);
    }
}

std::int32_t Evaluation::TopScore() const { return _count * _increment; }

}  // namespace Game
