#include "Framework/System/FrameworkObjects.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/RenderQuality.h"
#include "Engine/UI/Canvas.h"
#include "Framework/Ads/AdService.h"
#include "Framework/Ads/EmergencyNextButton.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/Debug/DebugObjects.h"
#include "Framework/Sound/SoundManager.h"
#include "Framework/System/CpiTestKit.h"
#include "Framework/System/SdkPump.h"
#include "Framework/System/SystemService.h"
#include "Framework/UI/FrameworkTemplates.h"
#include "Sdk/Ads/AdOverlay.h"
#include "Sdk/Review/ReviewOverlay.h"
#include "Sdk/Core/SdkRuntime.h"

namespace Ostrel::HyperCasual {

FrameworkObjects FrameworkObjects::Build(Engine::World& world) {
    FrameworkObjects objects;
    SdkPump::Of(world);
    Sdk::Ads::AdOverlay::Install(world, Sdk::Runtime::Process().Mediation());
    Sdk::Review::ReviewOverlay::Install(world, Sdk::Runtime::Process().Review());

    Engine::GameObject* canvasObject = world.CreateObject("OstrelCanvas");
    objects.canvas = canvasObject->AddComponent<Engine::Canvas>();
    objects.canvas->SetSortingOrder(CanvasSortingOrder);
    objects.canvas->SetEnabled(false);

    Engine::GameObject* system = world.CreateObject("OstrelSystem");
    objects.adService = system->AddComponent<AdService>();
    objects.adService->emergencyNextButton = BuildEmergencyNextButton(world, *canvasObject);
    objects.systemService = system->AddComponent<SystemService>();
    objects.systemService->adService = objects.adService;
    objects.systemService->canvas = objects.canvas;
    objects.systemService->canvasTransform = &canvasObject->GetTransform();

    // The framework's screens: the consent dialog and the no-connection window by template, the
    // debug tools (hidden command, menu template, level-move buttons on the canvas).
    RegisterFrameworkTemplates(world);
    const DebugObjects debug = DebugObjects::Build(world, *system, *canvasObject);
    objects.systemService->hiddenCommand = debug.hiddenCommand;
    objects.systemService->debugMenuPrefab = debug.debugMenuPrefab;
    objects.systemService->levelButtonsRoot = debug.levelButtonsRoot;
    objects.systemService->prevLevelButton = debug.prevLevelButton;
    objects.systemService->nextLevelButton = debug.nextLevelButton;

    // The quality ladder chooses among all of the world's render presets.
    std::vector<int>& presets = objects.systemService->resolutionSettings.urpAssets;
    presets.clear();
    for (std::size_t i = 0; i < Engine::RenderQuality::Of(world).Assets().size(); ++i) {
        presets.push_back(static_cast<int>(i));
    }

    Engine::GameObject* kit = world.CreateObject("CpiKit");
    objects.adjust = kit->AddComponent<AdjustWrapper>();
    objects.cpiTestKit = kit->AddComponent<CpiTestKit>();
    objects.cpiTestKit->adjust = objects.adjust;

    // The game's own sounds go through its audio manager; this one is the framework's, for
    // whatever plays by name from the sound folder.
    objects.soundManager = world.CreateObject("OstrelSound")->AddComponent<Ostrel::SoundManager>();
    objects.systemService->soundManager = objects.soundManager;
    return objects;
}

}  // namespace Ostrel::HyperCasual
