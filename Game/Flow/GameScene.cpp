#include "Framework/System/FrameworkObjects.h"
#include "Game/Flow/GameScene.h"

#include <memory>
#include <vector>

#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Camera/CameraBrain.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Framework/Ads/AdHelper.h"
#include "Framework/Ads/ScalabilityAdWrapper.h"
#include "Framework/Ads/ScalabilityAdWrapperLauncher.h"
#include "Framework/Sound/PrototypeAudioManager.h"
#include "Game/Combat/BulletFactory.h"
#include "Game/Combat/Cannon.h"
#include "Game/Combat/CannonLook.h"
#include "Game/Combat/ConveyorMaterialAnimator.h"
#include "Game/Combat/DamageChecker.h"
#include "Game/Combat/EffectFactory.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Combat/GameCameraManager.h"
#include "Game/Flow/SwipeSideIndicator.h"
#include "Game/Conveyor/CannonSortableQueue.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/CompositionRoot.h"
#include "Game/Flow/EconomyScene.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/GameSounds.h"
#include "Game/Flow/LevelScenery.h"
#include "Game/Flow/SceneBuilders.h"
#include "Game/UI/HealthLabelSpacing.h"
#include "Game/Util/LayerEnum.h"

namespace Game {

using Engine::GameObject;
using Engine::World;
using Util::LayerEnum;
using namespace SceneBuilders;

void GameScene::Register(World& world, Framework framework, Economy economy) {
    Engine::SceneManager::Of(world).Register(BuildIndex, "Game",
                                             [framework, economy](World& w) { Build(w, framework, economy); });
}

Ostrel::HyperCasual::ScalabilityAdWrapper* GameScene::LaunchAdWrapper(World& world) {
    // The level-paced ad wrapper lives for the whole run: the first level's scene makes it from
    // its template and every later one finds it. The system service already sends each ad's
    // revenue to attribution, so the wrapper does not report it a second time, and the ad
    // service shows the banner and loads the interstitials, so the wrapper leaves both to it.
    using Ostrel::HyperCasual::ScalabilityAdWrapper;
    Engine::TemplateLibrary& templates = Engine::TemplateLibrary::Of(world);
    if (!templates.Has(ScalabilityAdWrapper::TemplatePath)) {
        templates.Register(std::string(ScalabilityAdWrapper::TemplatePath), [](World& w) {
            GameObject* wrapper = ScalabilityAdWrapper::BuildTemplate(w);
            auto* adWrapper = wrapper->GetComponent<ScalabilityAdWrapper>();
            adWrapper->reportAdRevenue = false;
            adWrapper->placeBannerAndInterstitial = false;
            return wrapper;
        });
    }
    return Ostrel::HyperCasual::ScalabilityAdWrapperLauncher::Launch(world);
}

void GameScene::Build(World& world, Framework framework, Economy economy) {
    SetUpLayers(Engine::PhysicsWorld::Of(world));

    // Ground, lanes and props, in the first band's look until the level is known (LevelScenery).
    const Data::SceneryBandData look;
    GameObject* ground = Solid(world, "Ground", nullptr, Engine::PrimitiveMesh::Plane, {0.0f, 0.0f, 20.0f},
                               {80.0f, 1.0f, 100.0f}, look.ground);
    auto* groundCollider = ground->AddComponent<Engine::BoxCollider>();
    groundCollider->SetSize({1.0f, 1.0f, 1.0f});
    groundCollider->SetCenter({0.0f, -0.5f, 0.0f});
    // Each lane runs from under its cannon to a little past where the enemies appear.
    const float laneStart = -0.9f;
    const float laneEnd = Data::GameParameter::Of(world).EnemySpawnDistance() + 3.0f;
    std::vector<Engine::MeshRenderer*> lanes;
    for (float x : {-LaneOffset, LaneOffset}) {
        lanes.push_back(Solid(world, "Lane", nullptr, Engine::PrimitiveMesh::Box, {x, 0.01f, (laneStart + laneEnd) * 0.5f},
                              {3.2f, 0.02f, laneEnd - laneStart}, look.lane)
                            ->GetComponent<Engine::MeshRenderer>());
    }
    // Props in a row beside each lane, of a few heights, out of the way of the shots.
    std::vector<Engine::MeshRenderer*> props;
    GameObject* scenery = world.CreateObject("Scenery");
    constexpr float PropHeights[] = {1.4f, 2.0f, 1.7f, 1.2f, 1.9f, 1.5f};
    for (int i = 0; i < 12; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float height = PropHeights[(i / 2 + (i % 2) * 3) % 6];
        const float z = 5.0f + 7.0f * static_cast<float>(i / 2) + (side > 0.0f ? 3.5f : 0.0f);
        props.push_back(Solid(world, "Prop", scenery, look.propMesh, {side * (LaneOffset + 3.6f), height * 0.5f, z},
                              {1.3f, height, 1.3f}, look.props)
                            ->GetComponent<Engine::MeshRenderer>());
    }

    // Pools; their clones live under the pool objects.
    GameObject* pools = world.CreateObject("Pools");
    auto* effects = pools->AddComponent<EffectFactory>();
    auto* bullets = pools->AddComponent<BulletFactory>();
    auto* enemies = pools->AddComponent<EnemyFactory>();
    effects->_parent = bullets->_parent = enemies->_parent = &pools->GetTransform();
    // In a dense wave only the labels with room on the screen show.
    pools->AddComponent<HealthLabelSpacing>()->_enemies = enemies;

    // Templates.
    EffectParticle* muzzleFlash = MakeEffect(world, "MuzzleFlash", {{1.0f, 0.9f, 0.4f, 1.0f}, 12, 6.0f, 0.25f, 0.25f, 0.0f});
    EffectParticle* impact = MakeEffect(world, "Impact", {{1.0f, 0.55f, 0.15f, 1.0f}, 16, 5.0f, 0.3f, 0.4f, 1.0f});
    EffectParticle* damage = MakeEffect(world, "DamageBurst", {{1.0f, 0.2f, 0.2f, 1.0f}, 30, 7.0f, 0.4f, 0.6f, 1.0f});
    Object::Bullet* bullet = MakeBullet(world, Data::GameParameter::Of(world).BulletTemplate(), impact);
    Object::BulletSortableObject* bulletItem = MakeBulletItem(world);

    // Cannons and the conveyor between and behind them.
    Object::Cannon* left = MakeCannon(world, "LeftCannon", -LaneOffset, false, bullets, bullet, muzzleFlash);
    Object::Cannon* right = MakeCannon(world, "RightCannon", LaneOffset, true, bullets, bullet, muzzleFlash);

    GameObject* conveyor = world.CreateObject("Conveyor");
    GameObject* belt = Solid(world, "Belt", conveyor, Engine::PrimitiveMesh::Box, {0.0f, 0.25f, -11.0f},
                             {1.6f, 0.5f, 22.0f}, {0.3f, 0.3f, 0.34f, 1.0f});
    auto* beltRenderer = belt->GetComponent<Engine::MeshRenderer>();
    beltRenderer->SharedMaterial()->textureName = "belt";
    beltRenderer->SharedMaterial()->textureScale = {1.0f, 11.0f};
    auto* beltAnimator = belt->AddComponent<ConveyorMaterialAnimator>();
    beltAnimator->_renderer = beltRenderer;
    beltAnimator->_movementDirection = {0.0f, 1.0f};
    GameObject* row = world.CreateObject("Row", conveyor);
    row->GetTransform().SetLocalPosition({0.0f, 0.6f, -2.0f});
    auto* queue = conveyor->AddComponent<Object::CannonSortableQueue>();
    queue->_queueParentTransform = &row->GetTransform();
    queue->_objectPrefab = bulletItem;
    queue->_leftCannon = left;
    queue->_rightCannon = right;
    for (const Data::EnemyTemplateData& data : Data::GameParameter::Of(world).EnemyTemplates()) {
        queue->_enemyPrefabs[data.name] = MakeEnemy(world, data);
    }
    // While the finger is down, the cannon its release would fire lights up.
    auto* sideIndicator = conveyor->AddComponent<Object::SwipeSideIndicator>();
    sideIndicator->_queue = queue;
    sideIndicator->_leftCannon = left->GetGameObject().GetComponent<Object::CannonLook>();
    sideIndicator->_rightCannon = right->GetGameObject().GetComponent<Object::CannonLook>();

    // The damage zone just in front of the cannons.
    GameObject* zone = world.CreateObject("DamageZone");
    zone->SetLayer(static_cast<int>(LayerEnum::IgnoreRaycast));
    zone->GetTransform().SetLocalPosition({0.0f, 1.0f, 2.5f});
    auto* zoneVolume = zone->AddComponent<Engine::BoxCollider>();
    zoneVolume->SetSize({10.0f, 2.0f, 1.0f});
    zoneVolume->SetTrigger(true);
    zone->AddComponent<DamageChecker>();

    // Camera rig: the brain moves the rig to the live view; the main camera sits under it, so
    // the shake's local offsets ride on top.
    GameObject* rig = world.CreateObject("CameraRig");
    rig->AddComponent<Engine::CameraBrain>();
    GameObject* mainCamera = world.CreateObject("MainCamera", rig);
    auto* camera = mainCamera->AddComponent<Engine::Camera>();
    camera->SetMain(true);
    camera->SetFieldOfView(50.0f);
    camera->SetClearColor(look.sky);
    GameObject* views = world.CreateObject("Views");
    auto* cameras = views->AddComponent<GameCameraManager>();
    // The play view stands high behind the conveyor with a long lens, so the far end of the lanes
    // is not much smaller than the near end: in a 540 x 960 window a standard enemy, two units
    // tall, is about 43 pixels tall where it appears (40 units out) and 84 at the cannons. The
    // lanes run from the cannons, a quarter of the way up, to below the HUD's top band, with the
    // front bullet clear of the banner ad; the fight stays in the middle of the screen, and
    // nothing of it is far enough to be lost in the fog.
    const glm::vec3 eye{0.0f, 14.0f, -20.0f};
    const glm::vec3 aim{0.0f, 0.0f, 10.5f};
    constexpr float lens = 41.0f;
    Engine::VirtualCamera* goalView = MakeView(world, "GoalView", views, {0, 18, -6}, {0, 0, 30}, 60.0f);
    cameras->_virtualCameras = {
        {GameCameraManager::CameraType::Pregame, MakeView(world, "PregameView", views, eye, aim, lens)},
        {GameCameraManager::CameraType::Game, MakeView(world, "GameView", views, eye, aim, lens)},
        {GameCameraManager::CameraType::Goal, goalView},
    };

    // Level flow, HUD and the registry.
    GameObject* managerObject = world.CreateObject("GameManager");
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->_queue = queue;
    manager->_damagePrefab = damage;
    auto* dressing = world.CreateObject("LevelScenery")->AddComponent<LevelScenery>();
    dressing->_gameManager = manager;
    dressing->_camera = camera;
    dressing->_ground = ground->GetComponent<Engine::MeshRenderer>();
    dressing->_lanes = std::move(lanes);
    dressing->_props = std::move(props);
    GameUI* hud = MakeHud(world);
    auto* audio = world.CreateObject("AudioManager")->AddComponent<PrototypeAudioManager>();
    audio->mixerGroup = std::make_shared<Engine::AudioMixerGroup>("Game");
    audio->sounds = GameSounds::List();

    // The framework: system service, ad service, overlay canvas, CPI test kit.
    const Ostrel::HyperCasual::FrameworkObjects frameworkObjects =
        framework == Framework::Included ? Ostrel::HyperCasual::FrameworkObjects::Build(world)
                                         : Ostrel::HyperCasual::FrameworkObjects{};

    Ostrel::HyperCasual::ScalabilityAdWrapper* adWrapper =
        framework == Framework::Included ? LaunchAdWrapper(world) : nullptr;
    auto* adHelper = world.CreateObject("AdHelper")->AddComponent<AdHelper>();
    if (economy == Economy::On) {
        manager->_economy =
            EconomyScene::Build(world, {hud, queue, left, right, bullet, bulletItem, goalView, camera, adHelper});
    }

    GameObject* rootObject = world.CreateObject("CompositionRoot");
    auto* root = rootObject->AddComponent<CompositionRoot>();
    root->_gameUI = hud;
    root->_gameManager = manager;
    root->_gameCameraManager = cameras;
    root->_audioManager = audio;
    root->_effectFactory = effects;
    root->_bulletFactory = bullets;
    root->_enemyFactory = enemies;
    root->_cpiTestKit = frameworkObjects.cpiTestKit;
    root->_systemService = frameworkObjects.systemService;
    root->_scalabilityAdWrapper = adWrapper;
    root->_adHelper = adHelper;
}

}  // namespace Game
