/*
 * Builds the scene that a showcase then fills with its own objects. Build works in one pass: first
 * the physics layers, the camera and the canvas with its title, hint and content area, then the
 * audio, framework, ad and game objects, and last the composition root, which is given pointers to
 * the services made before it. The showcase hangs its UI under the content object, or on the
 * canvas itself, and copies the pointers it needs into its own component.
 */
#include "App/Showcases/ShowcaseHost.h"

#include <memory>
#include <string>

#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Camera/CameraBrain.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Ads/AdHelper.h"
#include "Framework/Sound/PrototypeAudioManager.h"
#include "Framework/UI/UiBuild.h"
#include "Game/Flow/CompositionRoot.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/GameSounds.h"
#include "Game/Flow/SceneBuilders.h"
#include "Game/Util/LayerEnum.h"

namespace App::Showcases {

namespace UiBuild = Ostrel::HyperCasual::UiBuild;

namespace {

// The title band at the top and the hint above the banner ad at the bottom, in canvas units.
constexpr float TitleBand = 200.0f;
constexpr float HintBand = 300.0f;

}  // namespace

// The host is a plain bundle of pointers to objects made in the world, so a showcase can let it go
// out of scope when its build function ends.
ShowcaseHost ShowcaseHost::Build(Engine::World& world, std::string_view title, std::string_view hint) {
    ShowcaseHost host;
    Game::SceneBuilders::SetUpLayers(Engine::PhysicsWorld::Of(world));

    host.cameraRig = world.CreateObject("CameraRig");
    host.cameraRig->AddComponent<Engine::CameraBrain>();
    host.camera = world.CreateObject("MainCamera", host.cameraRig)->AddComponent<Engine::Camera>();
    host.camera->SetMain(true);
    host.camera->SetFieldOfView(50.0f);
    host.camera->SetClearColor({0.16f, 0.19f, 0.27f, 1.0f});

    Engine::GameObject* canvasObject = world.CreateObject("ShowcaseCanvas");
    canvasObject->SetLayer(static_cast<int>(Game::Util::LayerEnum::UI));
    host.canvas = canvasObject->AddComponent<Engine::Canvas>();
    host.canvas->SetMatchMode(Engine::Canvas::ScreenMatchMode::Expand);
    Engine::GameObject* band =
        UiBuild::Element(world, "TitleBand", canvasObject, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -TitleBand * 0.5f},
                         {0.0f, TitleBand});
    // Nearly opaque, so a 3D scene running under it never shows through the title.
    band->AddComponent<Engine::Image>("white")->SetColor({0.07f, 0.08f, 0.12f, 0.94f});
    UiBuild::Label(world, "Title", band, std::string(title), 76.0f, {}, {1000.0f, 120.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // The negative width leaves 40 units free at each side. The centre lies at 300 - 60 = 240, so
    // a height of 90 covers 195 to 285 and the space below stays free for the banner.
    Engine::GameObject* hintObject = UiBuild::Element(world, "Hint", canvasObject, {0.0f, 0.0f}, {1.0f, 0.0f},
                                                      {0.0f, HintBand - 60.0f}, {-80.0f, 90.0f});
    // The hint keeps a band of its own, readable over whatever the scene shows behind it.
    Engine::GameObject* hintBand = UiBuild::Cover(world, "HintBand", hintObject);
    // Its parent is 80 units narrower than the canvas, so adding 80 brings the band back to full
    // width; the extra 10 gives 5 units above and below the text.
    hintBand->GetComponent<Engine::UIRect>()->SetSizeDelta({80.0f, 10.0f});
    hintBand->AddComponent<Engine::Image>("white")->SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    auto* hintLabel = UiBuild::Cover(world, "HintLabel", hintObject)->AddComponent<Engine::Text>(std::string(hint));
    hintLabel->SetFontSize(40.0f);
    hintLabel->SetAlignment(Engine::Alignment::MiddleCenter);
    hintLabel->SetColor({0.85f, 0.88f, 0.95f, 1.0f});
    host.content = UiBuild::Cover(world, "Content", canvasObject);
    auto* contentRect = host.content->GetComponent<Engine::UIRect>();
    // With a canvas 1920 high the area is 1920 - 500 = 1420 high. Moving its centre up by (300 -
    // 200) / 2 = 50 makes it run from 300 to 1720, just between the two bands.
    contentRect->SetSizeDelta({0.0f, -(TitleBand + HintBand)});
    contentRect->SetAnchoredPosition({0.0f, (HintBand - TitleBand) * 0.5f});

    auto* audio = world.CreateObject("AudioManager")->AddComponent<Game::PrototypeAudioManager>();
    audio->mixerGroup = std::make_shared<Engine::AudioMixerGroup>("Game");
    audio->sounds = Game::GameSounds::List();

    host.framework = Ostrel::HyperCasual::FrameworkObjects::Build(world);
    Ostrel::HyperCasual::ScalabilityAdWrapper* adWrapper = Game::GameScene::LaunchAdWrapper(world);
    host.adHelper = world.CreateObject("AdHelper")->AddComponent<Game::AdHelper>();
    // Made before the showcase's own component, which may read the loaded progress as soon as it
    // starts, as the result showcase does.
    host.gameManager = world.CreateObject("GameManager")->AddComponent<Game::GameManager>();

    host.root = world.CreateObject("CompositionRoot")->AddComponent<Game::CompositionRoot>();
    // These pointers must be set before the first frame, when the root starts its work with them.
    host.root->_gameManager = host.gameManager;
    host.root->_audioManager = audio;
    host.root->_cpiTestKit = host.framework.cpiTestKit;
    host.root->_systemService = host.framework.systemService;
    host.root->_scalabilityAdWrapper = adWrapper;
    host.root->_adHelper = host.adHelper;
    return host;
}

}  // namespace App::Showcases
