#include <cstdint>
#include <memory>

#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "App/Showcases/Showcase.h"
#include "App/Showcases/ShowcaseHost.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Framework/UI/UiBuild.h"
#include "Game/Combat/GameCameraManager.h"
#include "Game/Flow/CompositionRoot.h"
#include "Game/Flow/SceneBuilders.h"
#include "Game/Flow/TowerBuilders.h"
#include "Game/UI/Evaluation.h"
#include "Game/UI/EvaluationBar.h"
#include "Game/Util/EaseUtil.h"
#include "Game/Util/GameUtil.h"

namespace App::Showcases {

namespace {

namespace UiBuild = Ostrel::HyperCasual::UiBuild;
using Game::GameCameraManager;
using Game::SceneBuilders::Solid;
using Game::Util::EaseType;
using Game::Util::EaseUtil;

// The sample tower: eleven bars valued 0 to 100, one unit apart.
constexpr std::int32_t Increment = 10;
constexpr std::int32_t Count = 10;
constexpr float BarHeight = 1.0f;
constexpr float TowerHeight = BarHeight * static_cast<float>(Count);
// Sample results run a little past the top, so some launches stop at the top bar.
constexpr int LowestResult = 5;
constexpr int HighestResult = 110;

constexpr float ResultBandHeight = 150.0f;  // canvas units

constexpr glm::vec4 Gold{1.0f, 0.8f, 0.22f, 1.0f};

// Plays the tower: the column slides in, the marker is launched to a result, and each tap (or
// the bot's) launches it again with the next result of a seeded sequence.
class EvaluationShowcase : public Engine::Component {
public:
    Game::Evaluation* _evaluation = nullptr;
    GameCameraManager* _cameras = nullptr;
    Engine::Button* _tapArea = nullptr;
    Engine::GameObject* _resultBand = nullptr;  // hidden until the first result
    Engine::Text* _resultLabel = nullptr;

protected:
    void OnStart() override {
        DisposeOnDestroy(_tapArea->ClickStream().Subscribe([this](Engine::Unit) {
            if (!_launching) _launchRequested = true;
        }));
        _evaluation->Init(Increment, Count);
        _markerStart = _evaluation->_indexTransform->LocalPosition();
        StartRoutine(CoRun());
    }

    // Space or Enter launches again, as a tap does.
    void OnUpdate() override {
        const Engine::Keyboard& keys = GetWorld().Input().Keys();
        const bool pressed = keys.WasPressedThisFrame(Engine::Key::Space) || keys.WasPressedThisFrame(Engine::Key::Enter);
        if (pressed && !_launching) _launchRequested = true;
    }

private:
    Engine::Routine CoRun() {
        _launching = true;
        co_await Engine::WaitForSeconds{0.3f};
        co_await _evaluation->CoPrepareAnimation();
        co_await Engine::WaitForSeconds{0.3f};
        _launchRequested = true;
        while (true) {
            _launching = false;
            co_await Engine::WaitUntil{[this] { return _launchRequested; }};
            _launchRequested = false;
            _launching = true;
            co_await CoLaunch();
        }
    }

    Engine::Routine CoLaunch() {
        Engine::Transform& marker = *_evaluation->_indexTransform;
        if (marker.LocalPosition() != _markerStart) {
            // Back to the whole tower while the marker drops to the bottom for the next throw.
            _cameras->SwitchCamera(GameCameraManager::CameraType::Pregame);
            const glm::vec3 from = marker.LocalPosition();
            const glm::vec3 to = _markerStart;
            co_await Game::Util::GameUtil::IterateForDuration(
                [&marker, from, to](float t) {
                    marker.SetLocalPosition(EaseUtil::Lerp(from, to, t, EaseType::QuadIn));
                },
                0.45f);
            co_await Engine::WaitForSeconds{0.25f};
        }
        const std::int32_t result = GetWorld().GameplayRandom().Range(LowestResult, HighestResult + 1);
        _resultLabel->SetText(fmt::format("RESULT {}", result));
        _resultBand->SetActive(true);
        co_await _evaluation->Launch(result);
    }

    glm::vec3 _markerStart{0.0f};
    bool _launchRequested = false;
    bool _launching = false;
};

}  // namespace

void BuildEvaluationShowcase(Engine::World& world) {
    ShowcaseHost host = ShowcaseHost::Build(world, "LEVEL EVALUATION", "Tap anywhere or press space to launch again");

    // The plinth the column comes to stand on. There is no floor: the column slides up from
    // below the screen, and a floor would hide the bars under it but not their values (labels
    // in the world are drawn over the scene).
    Solid(world, "Plinth", nullptr, Engine::PrimitiveMesh::Box, {0.0f, -0.55f, 0.0f}, {3.8f, 0.3f, 1.6f},
          {0.36f, 0.4f, 0.52f, 1.0f});

    // The tower: the bars hang under the base, the marker starts level with the bottom bar.
    Engine::GameObject* tower = world.CreateObject("Tower");
    Engine::GameObject* base = world.CreateObject("Base", tower);
    auto* evaluation = tower->AddComponent<Game::Evaluation>();
    evaluation->_baseTransform = &base->GetTransform();
    evaluation->_evaluationBarPrefab = Game::TowerBuilders::MakeBarTemplate(world);
    evaluation->_gradient = Game::TowerBuilders::TowerGradient();
    evaluation->_barHeight = BarHeight;
    evaluation->_indexTransform = Game::TowerBuilders::MakeMarker(world, tower);

    // The views: the whole tower in perspective from the front and a little to the side, and the
    // orthographic goal view that follows the marker straight on, tall enough for most of the
    // tower and wide enough for the column and the marker.
    Engine::GameObject* views = world.CreateObject("Views");
    auto* pregame = world.CreateObject("PregameView", views)->AddComponent<Engine::VirtualCamera>();
    pregame->GetTransform().SetPosition({7.0f, 9.0f, -18.5f});
    Engine::GameObject* pregameTarget = world.CreateObject("PregameTarget", views);
    pregameTarget->GetTransform().SetPosition({0.0f, TowerHeight * 0.5f - 0.6f, 0.0f});
    pregame->SetLookAt(&pregameTarget->GetTransform());
    pregame->SetFieldOfView(45.0f);
    auto* goal = world.CreateObject("GoalView", views)->AddComponent<Engine::VirtualCamera>();
    goal->SetOrthographic(true);
    goal->SetOrthographicSize(TowerHeight * 0.5f + 1.0f);
    goal->SetFollowOffset({0.0f, 0.0f, -20.0f});
    auto* cameras = views->AddComponent<GameCameraManager>();
    cameras->_virtualCameras = {{GameCameraManager::CameraType::Pregame, pregame},
                                {GameCameraManager::CameraType::Goal, goal}};
    cameras->_defaultActiveCamera = GameCameraManager::CameraType::Pregame;
    host.root->_gameCameraManager = cameras;

    // The result on a band under the title, over the tower (shown from the first launch on), and
    // a tap anywhere on the showcase's canvas (an invisible button over all of it, on top) to
    // launch again.
    Engine::GameObject* resultBand = UiBuild::Element(world, "ResultBand", host.content, {0.0f, 1.0f}, {1.0f, 1.0f},
                                                      {0.0f, -ResultBandHeight * 0.5f}, {0.0f, ResultBandHeight});
    resultBand->AddComponent<Engine::Image>("white")->SetColor({0.07f, 0.09f, 0.15f, 1.0f});
    auto* result = UiBuild::Label(world, "Result", resultBand, "", 80.0f, {}, {1000.0f, ResultBandHeight}, Gold);
    resultBand->SetActive(false);
    auto* tapArea = UiBuild::Cover(world, "TapArea", &host.canvas->GetGameObject())->AddComponent<Engine::Button>();

    auto* showcase = world.CreateObject("EvaluationShowcase")->AddComponent<EvaluationShowcase>();
    showcase->_evaluation = evaluation;
    showcase->_cameras = cameras;
    showcase->_tapArea = tapArea;
    showcase->_resultBand = resultBand;
    showcase->_resultLabel = result;
}

}  // namespace App::Showcases
