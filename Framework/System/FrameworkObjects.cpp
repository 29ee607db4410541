#include "Framework/System/FrameworkObjects.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/RenderQuality.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/UI/Canvas.h"
#include "Framework/Ads/AdService.h"
#include "Framework/Ads/EmergencyNextButton.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/Debug/DebugObjects.h"
#include "Framework/Debug/LevelMoveButtons.h"
#include "Framework/Sound/SoundManager.h"
#include "Framework/System/CpiTestKit.h"
#include "Framework/System/CpiTestKitLauncher.h"
#include "Framework/System/SdkPump.h"
#include "Framework/System/SystemService.h"
#include "Framework/UI/FrameworkTemplates.h"
#include "Sdk/Ads/AdOverlay.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "Sdk/Review/ReviewOverlay.h"

namespace Ostrel::HyperCasual {

namespace {

constexpr const char* SystemObjectName = "OstrelSystem";
constexpr const char* SoundObjectName = "OstrelSound";

// A root object of that name that an earlier scene made and that is still in play.
Engine::GameObject* FindKept(const Engine::World& world, std::string_view name) {
    for (Engine::GameObject* root : world.RootObjects()) {
        if (!root->IsTemplate() && !root->IsDestroyed() && root->Name() == name) return root;
    }
    return nullptr;
}

// The run's part, made by the first scene and kept across scene loads: the system object with
// the system service, the ad service and the hidden debug command, the sound manager with its
// clip cache, and the templates of the framework's screens.
void BuildRunObjects(Engine::World& world) {
    Engine::GameObject* system = world.CreateObject(SystemObjectName);
    world.KeepAcrossSceneLoads(system);
    auto* adService = system->AddComponent<AdService>();
    auto* systemService = system->AddComponent<SystemService>();
    systemService->adService = adService;

    RegisterFrameworkTemplates(world);
    const DebugObjects debug = DebugObjects::Build(world, *system);
    systemService->hiddenCommand = debug.hiddenCommand;
    systemService->debugMenuPrefab = debug.debugMenuPrefab;

    // The quality ladder chooses among all of the world's render presets.
    std::vector<int>& presets = systemService->resolutionSettings.urpAssets;
    presets.clear();
    for (std::size_t i = 0; i < Engine::RenderQuality::Of(world).Assets().size(); ++i) {
        presets.push_back(static_cast<int>(i));
    }

    // The game's own sounds go through its audio manager; this one is the framework's, for
    // whatever plays by name from the sound folder.
    Engine::GameObject* sound = world.CreateObject(SoundObjectName);
    world.KeepAcrossSceneLoads(sound);
    systemService->soundManager = sound->AddComponent<Ostrel::SoundManager>();

    Engine::TemplateLibrary& templates = Engine::TemplateLibrary::Of(world);
    if (!templates.Has(CpiTestKit::TemplatePath)) {
        templates.Register(std::string(CpiTestKit::TemplatePath), &CpiTestKit::BuildTemplate);
    }
}

}  // namespace

FrameworkObjects FrameworkObjects::Build(Engine::World& world) {
    SdkPump::Of(world);
    Sdk::Ads::AdOverlay::Install(world, Sdk::Runtime::Of(world).Mediation());
    Sdk::Review::ReviewOverlay::Install(world, Sdk::Runtime::Of(world).Review());
    if (!FindKept(world, SystemObjectName)) BuildRunObjects(world);

    FrameworkObjects objects;
    Engine::GameObject& system = *FindKept(world, SystemObjectName);
    objects.systemService = system.GetComponent<SystemService>();
    objects.adService = system.GetComponent<AdService>();
    objects.soundManager = objects.systemService->soundManager;
    objects.cpiTestKit = CpiTestKitLauncher::Launch(world);
    objects.adjust = objects.cpiTestKit ? objects.cpiTestKit->adjust : nullptr;

    // The scene's part: the overlay canvas with the emergency next button and the level-move
    // buttons, handed to the running services in place of the last scene's.
    Engine::GameObject* canvasObject = world.CreateObject("OstrelCanvas");
    objects.canvas = canvasObject->AddComponent<Engine::Canvas>();
    objects.canvas->SetSortingOrder(CanvasSortingOrder);
    objects.canvas->SetMatchMode(Engine::Canvas::ScreenMatchMode::Expand);
    objects.canvas->SetEnabled(false);
    objects.adService->SetEmergencyNextButton(BuildEmergencyNextButton(world, *canvasObject));

    SystemService& service = *objects.systemService;
    service.canvas = objects.canvas;
    service.canvasTransform = &canvasObject->GetTransform();
    const LevelMoveButtons buttons = LevelMoveButtons::Build(world, *canvasObject);
    service.levelButtonsRoot = buttons.root;
    service.prevLevelButton = buttons.prevLevelButton;
    service.nextLevelButton = buttons.nextLevelButton;
    return objects;
}

}  // namespace Ostrel::HyperCasual
