/*
 * Plays a looping drag gesture over the front object on the first level, and puts itself away at
 * the first shot or the level's end. Each update settles whether to show at all, asking again
 * until the level has begun, and then poses the graphics from one running time. Three pure
 * functions of that time give the sideways position, the opacity and the scale, so these stay in
 * step without state of their own.
 */
#include "Game/UI/SwipeHint.h"

#include <cmath>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerRouter.h"
#include "Engine/UI/UIRect.h"
#include "Game/Conveyor/SortableObject.h"
#include "Game/Data/GameModel.h"
#include "Game/Events/IGameEventStream.h"
#include "Game/UI/ILevelInPlay.h"
#include "Game/Util/ServiceLocator.h"
#include "Game/Util/EaseUtil.h"

namespace Game::UI {

using Util::EaseType;
using Util::EaseUtil;

namespace {

constexpr std::int32_t FirstLevel = 0;

// Strokes alternate, the first to the right.
float StrokeTime(float time) { return std::fmod(time, SwipeHint::StrokeDuration); }
// The full loop is two strokes, 3 s long: time 1.0 goes right, 2.0 goes left, 3.2 goes right
// again.
bool StrokeGoesRight(float time) {
    return std::fmod(time, 2.0f * SwipeHint::StrokeDuration) < SwipeHint::StrokeDuration;
}

}  // namespace

// Lerp clamps, so the fingertip waits at 0 during the press and stays at the side after DragEnd.
// At 0.575 the share passed in is 0.375 / 0.75 = 0.5; at 2.5 the result is -1.
float SwipeHint::Drag(float time) {
    const float s = StrokeTime(time);
    const float progress = EaseUtil::Lerp(0.0f, 1.0f, (s - PressEnd) / (DragEnd - PressEnd), EaseType::SinInOut);
    return StrokeGoesRight(time) ? progress : -progress;
}

float SwipeHint::Opacity(float time) {
    const float s = StrokeTime(time);
    if (s < PressEnd) return s / PressEnd;
    if (s < DragEnd) return 1.0f;
    // Stays 0 from LiftEnd to the end of the stroke, which hides the hand's jump back to the
    // middle: 1.075 gives 0.5, 1.3 gives 0.
    return EaseUtil::Lerp(1.0f, 0.0f, (s - DragEnd) / (LiftEnd - DragEnd), EaseType::Linear);
}

float SwipeHint::Press(float time) {
    const float s = StrokeTime(time);
    if (s < PressEnd) return EaseUtil::Lerp(1.0f, PressedScale, s / PressEnd, EaseType::QuadOut);
    if (s < DragEnd) return PressedScale;
    // Back at 1 by LiftEnd, where the next stroke begins, so the scale does not jump between
    // strokes.
    return EaseUtil::Lerp(PressedScale, 1.0f, (s - DragEnd) / (LiftEnd - DragEnd), EaseType::QuadOut);
}

void SwipeHint::OnStart() {
    // Entry i belongs to _fading[i]. Pose multiplies these values, so a graphic set up at alpha
    // 0.5 peaks at 0.5.
    for (const Engine::Graphic* graphic : _fading) _baseAlpha.push_back(graphic->Alpha());
    // Nothing shows until the level is known.
    if (_hand) _hand->GetGameObject().SetActive(false);
    if (_trail) _trail->GetGameObject().SetActive(false);
}

void SwipeHint::OnUpdate() {
    // Decide comes first so that a level it accepts is posed in the same update.
    if (!_decided) Decide();
    if (_showing) Pose();
}

void SwipeHint::Decide() {
    const auto* level = GetWorld().Services().Resolve<ILevelInPlay>();
    const GameModel* model = level ? level->ModelOrNull() : nullptr;
    // _decided is still false here, so the next update asks again.
    if (!model || !level->HasBegun()) return;  // the level has not begun
    _decided = true;
    if (model->LevelIndex() != FirstLevel) {
        Hide();
        return;
    }
    if (auto* events = GetWorld().Services().Resolve<IGameEventStream>()) {
        DisposeOnDestroy(events->ShotEventStream().Subscribe([this](bool) { Hide(); }));
        // A level left to play itself out ends with the after-game panel, which the hand must not cover.
        DisposeOnDestroy(events->LevelCompleteEventStream().Subscribe([this](Engine::Unit) { Hide(); }));
    }
    _showing = true;
    _time = 0.0f;
    if (_hand) _hand->GetGameObject().SetActive(true);
    if (_trail) _trail->GetGameObject().SetActive(true);
}

void SwipeHint::Hide() {
    _showing = false;
    GetGameObject().SetActive(false);
}

void SwipeHint::Pose() {
    const auto* level = GetWorld().Services().Resolve<ILevelInPlay>();
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    const SortableObject* front = level ? level->FrontObject() : nullptr;
    if (!camera || !front || !_root || !_hand) return;

    // While a finger is down the player is swiping: the hint steps aside and starts afresh.
    const bool touching = GetWorld().Input().GetTouchscreen().PrimaryTouch().IsInProgress();
    // Opacity(0) is 0, so once the finger lifts the hint fades in with a new stroke to the right.
    _time = touching ? 0.0f : _time + GetWorld().GetClock().DeltaTime();

    const glm::vec3 bullet = camera->WorldToScreenPoint(front->GetTransform().Position());
    // Under a screen that takes the touch there (the consent dialog, the debug menu, a
    // full-screen ad) the swipe cannot be made: the hand waits, unseen, until it is gone.
    const Engine::UiPointerRouter* router = GetWorld().FindSystem<Engine::UiPointerRouter>();
    const bool covered = router && router->TakesTouchAt({bullet.x, bullet.y});
    // Switches only on a change. The time has already advanced above, so the loop runs on while
    // the hint is covered.
    if (_root->GetGameObject().ActiveSelf() == covered) _root->GetGameObject().SetActive(!covered);
    if (covered) return;
    _root->SetScreenPosition({bullet.x, bullet.y});

    const Engine::Canvas* canvas = _root->GetCanvas();
    // With the default share, a canvas 1080 wide gives a full stroke of 324.
    const float travel = _travel * (canvas ? canvas->Size().x : 1080.0f);
    const float x = Drag(_time) * travel;
    _hand->SetAnchoredPosition({x, 0.0f});
    const float press = Press(_time);
    _hand->GetTransform().SetLocalScale({press, press, 1.0f});
    if (_trail) {
        // With a centred pivot the trail spans from the start to the fingertip: x = -200 puts its
        // middle at -100 with a width of 200.
        _trail->SetAnchoredPosition({x * 0.5f, 0.0f});
        _trail->SetSizeDelta({std::abs(x), _trail->SizeDelta().y});
    }

    const float opacity = touching ? 0.0f : Opacity(_time);
    for (std::size_t i = 0; i < _fading.size() && i < _baseAlpha.size(); ++i) {
        _fading[i]->SetAlpha(_baseAlpha[i] * opacity);
    }
}

}  // namespace Game::UI
