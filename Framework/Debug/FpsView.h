#pragma once

#include <memory>
#include <string_view>

#include "Engine/Core/Component.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

class DebugText;
class IDebugHost;

// The frame-rate overlay: in the upper left corner, the average frame rate, the spike rate (the
// rate the longest frames alone would give: a power mean of the frame times with exponent
// spikePower), the screen's pixel size and the rendering density, as
//   AVG: 59.9
//   SPK: 41.2
//   1080x1920
//   dpi: 250
// Both rates are smoothed by `interpolation` per frame. The smoothing runs every frame, shown or
// hidden, so the figures are settled when it is shown again.
//
// The system service clones it from the template "Ostrel/Prefabs/FpsView" the first time the
// debug menu turns it on, and shows and hides it from then on.
class FpsView : public Engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Ostrel/Prefabs/FpsView";
    // The template: a DebugText over the upper left corner of its parent canvas, hidden.
    static Engine::GameObject* BuildTemplate(Engine::World& world);

    FpsView() = default;
    FpsView(const FpsView& other)
        : Engine::Component(other),
          text(other.text),
          spikePower(other.spikePower),
          interpolation(other.interpolation) {}

    // Scene reference and values.
    DebugText* text = nullptr;
    float spikePower = 8.0f;
    float interpolation = 0.05f;

    void Show(IDebugHost& systemService);
    void Hide();
    // The text graphic is enabled.
    bool Visible() const;

    // Smoothed frame time (seconds), and smoothed frame time raised to spikePower.
    float FrameTime() const { return _frameTime; }
    float FrameTimePowered() const { return _frameTimePowered; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FpsView>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnUpdate() override;

private:
    IDebugHost* _systemService = nullptr;
    float _frameTime = 0.0f;
    float _frameTimePowered = 0.0f;
};

}  // namespace Ostrel::HyperCasual
