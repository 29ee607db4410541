#include "Framework/System/FrameworkObjects.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Framework/Ads/AdService.h"
#include "Framework/Ads/EmergencyNextButton.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/Sound/SoundManager.h"
#include "Framework/System/CpiTestKit.h"
#include "Framework/System/SdkPump.h"
#include "Framework/System/SystemService.h"
#include "Sdk/Ads/AdOverlay.h"
#include "Sdk/Core/SdkRuntime.h"

namespace Ostrel::HyperCasual {

FrameworkObjects FrameworkObjects::Build(Engine::World& world) {
    FrameworkObjects objects;
    SdkPump::Of(world);
    Sdk::Ads::AdOverlay::Install(world, Sdk::Runtime::Process().Mediation());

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
