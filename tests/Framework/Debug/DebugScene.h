#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/System/CpiTestKit.h"
#include "Framework/System/FrameworkObjects.h"
#include "Framework/System/SystemService.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Framework/Input/PointerScreen.h"
#include "tests/Support/TempDataDirectory.h"

namespace DebugTesting {

// Identifiers of the forms a product ships, so the ad stand-in initialises, loads and shows and
// attribution starts.
class TestKeys : public Ostrel::HyperCasual::AdKeys {
public:
    std::string MaxSdkKey() const override { return std::string(86, 'k'); }
    std::string MaxInterstitialAdUnitId() const override { return "0123456789abcdef"; }
    std::string MaxRewardedAdUnitId() const override { return "fedcba9876543210"; }
    std::string MaxBannerAdUnitId() const override { return "00112233445566ff"; }
    std::string AdjustAppToken() const override { return "abcdef123456"; }
};

// The framework's scene objects with their debug tools, started as the composition root starts
// them, on a screen that takes real mouse events through the event pump. The hidden command has
// the product's pass code.
class DebugScene : public ::testing::Test {
protected:
    static constexpr const char* PassCode = "79315";

    explicit DebugScene(int width = 540, int height = 960) : _width(width), _height(height) {}
    ~DebugScene() override { screen.reset(); }

    // Builds and starts the framework for a product with these A/B tests; false when the system
    // service's start did not finish.
    bool Start(const Ostrel::HyperCasual::SystemService::AbTestEntries& abTests = {}) {
        screen = std::make_unique<PointerTesting::PointerScreen>(_width, _height);
        if (screenDpi) World().GetScreen().SetDpi(*screenDpi);
        if (storedRecord) World().Settings().SetString(Ostrel::HyperCasual::SystemService::SaveDataKey, *storedRecord);
        objects = Ostrel::HyperCasual::FrameworkObjects::Build(World());
        Ostrel::HyperCasual::SystemService& service = Service();
        screen->Frame();
        service.ManualStart(*objects.cpiTestKit, abTests);
        for (int frame = 0; frame < 600 && !service.Started(); ++frame) screen->Frame();
        return service.Started();
    }

    void Frames(int count) { screen->Frames(count); }
    // Taps the middle of the element the component sits on.
    void TapOn(const Engine::Component& component) {
        screen->Tap(component.GetGameObject().GetComponent<Engine::UIRect>()->ScreenRect().Center());
    }
    void OpenMenu() { screen->TapCells(PassCode); }

    Engine::World& World() { return screen->world; }
    Ostrel::HyperCasual::SystemService& Service() { return *objects.systemService; }

    Testing::TempDataDirectory data;
    // The system service's record as an earlier run left it, for Start to find.
    std::optional<std::string> storedRecord;
    // The screen's density, for Start to set; the pointer screen's own when absent.
    std::optional<float> screenDpi;
    const Ostrel::HyperCasual::AdKeys::Registration keys{"TestKeys", [] { return std::make_unique<TestKeys>(); }};
    std::unique_ptr<PointerTesting::PointerScreen> screen;
    Ostrel::HyperCasual::FrameworkObjects objects;

private:
    int _width;
    int _height;
};

}  // namespace DebugTesting
