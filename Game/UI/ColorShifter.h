#pragma once

#include <memory>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Game/UI/Gradient.h"

namespace Engine {
class MeshRenderer;
}

namespace Game::Util {

// Cycles a renderer's colour through a gradient, once per loop: every frame the renderer's
// base colour override is the gradient at the share of the loop gone by, and its emission
// colour override the same colour times the HDR intensity (alpha included).
class ColorShifter : public Engine::Component {
public:
    static constexpr std::string_view BaseColorProperty = "_BaseColor";
    static constexpr std::string_view EmissionColorProperty = "_EmissionColor";
    static constexpr float MinLoopDuration = 0.16f;

    // Scene references and data.
    Engine::MeshRenderer* _renderer = nullptr;
    UI::Gradient _gradient;
    float _loopDuration = 1.0f;  // seconds; shorter values count as MinLoopDuration
    float _hdrColorIntensity = 0.1f;

    ColorShifter() = default;
    // Copies the scene references and data; the loop starts afresh.
    ColorShifter(const ColorShifter& other);

    float ElapsedTime() const { return _elapsedTime; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ColorShifter>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float _elapsedTime = 0.0f;
};

}  // namespace Game::Util
