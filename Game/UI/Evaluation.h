#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Game/UI/Gradient.h"

namespace Engine {
class Transform;
}

namespace Game {

class EvaluationBar;
class GameCameraManager;

// The end-of-level score tower in the 3D scene: a column of numbered bars (0, one step, two
// steps, ... up to TopScore) coloured along a gradient, and a marker launched up it to the
// player's result. The marker decelerates like a thrown body while the goal camera follows it,
// and each bar pops as the marker passes it. A host builds the column with Init, may play
// CoPrepareAnimation, then plays Launch with the result; both are step routines the host starts.
//
// Values that would make nonsense are mended with a warning in the log rather than shown: a
// negative count builds one bar, a count whose top score would not fit 32 bits (or more bars
// than MaxCount) is cut down, an acceleration that is not positive falls back to the default,
// and a height that is negative or not finite launches the marker nowhere.
class Evaluation : public Engine::Component {
public:
    static constexpr float DefaultAcceleration = 9.0f;
    // The most steps a column is built with: beyond it the clones would be too many to show.
    static constexpr std::int32_t MaxCount = 10000;

    // Scene references and data.
    Engine::Transform* _baseTransform = nullptr;  // parent of the bars
    EvaluationBar* _evaluationBarPrefab = nullptr;
    UI::Gradient _gradient;
    float _barHeight = 1.0f;  // vertical distance between bars
    Engine::Transform* _indexTransform = nullptr;  // the marker
    float _acceleration = DefaultAcceleration;     // deceleration of the marker, units per second squared

    Evaluation() = default;
    // Copies the scene references and data; the bars and the camera manager start afresh.
    Evaluation(const Evaluation& other);

    // Builds the column: count + 1 bars valued 0, increment, ... count x increment, bottom first,
    // with the top bar at the origin of the base's parent. Bars of an earlier Init are dropped
    // from the list and hidden (they stay in the scene until it is unloaded).
    void Init(std::int32_t increment, std::int32_t count);
    // Slides the column up until its bottom bar sits at the base's parent's origin, swaying
    // sideways, over 1 s.
    Engine::Routine CoPrepareAnimation();
    // Launches the marker to the bar of the value: the whole steps it holds, at most the top.
    Engine::Routine Launch(std::int32_t targetValue);
    // Switches to the goal camera following the marker and throws the marker targetHeight up
    // from where it is, over the time a body thrown up with _acceleration takes to rise that far,
    // popping each bar it reaches, one a frame at most. A marker faster than that leaves a trail:
    // the routine then runs on a frame for each bar reached and not yet popped.
    Engine::Routine CoLaunchAnimation(float targetHeight);
    std::int32_t TopScore() const;

    const std::vector<EvaluationBar*>& Bars() const { return _bars; }
    std::int32_t Count() const { return _count; }
    std::int32_t Increment() const { return _increment; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Evaluation>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnStart() override;

private:
    std::vector<EvaluationBar*> _bars;
    GameCameraManager* _cameraManager = nullptr;
    std::int32_t _count = 100;
    std::int32_t _increment = 1;
};

}  // namespace Game
