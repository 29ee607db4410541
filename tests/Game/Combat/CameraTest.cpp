/*
 * Exercises three pieces of combat scenery in a real Engine::World: the camera shake routine, the
 * manager that switches between virtual cameras, and the animator that scrolls a conveyor's
 * material. Time moves only when a test runs a frame of a chosen length, so positions and offsets
 * can be worked out by hand for each frame. The scene fixtures fill in the components' fields
 * between BeginSceneBuild and EndSceneBuild, because start-up results are checked right after the
 * build. The shake tests start routines on a host component and then read the camera's local
 * position.
 */
#include <cmath>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/Material.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/World.h"
#include "Game/Combat/CameraShake.h"
#include "Game/Combat/ConveyorMaterialAnimator.h"
#include "Game/Combat/GameCameraManager.h"
#include "tests/Support/LogCapture.h"

namespace {

using Game::GameCameraManager;
using Game::Util::CameraShake;
using CameraType = GameCameraManager::CameraType;

// Has no behaviour of its own; it gives the shake routines a component to run on.
struct Host : Engine::Component {};

// ---- Camera shake ----

class CameraShakeTest : public ::testing::Test {
protected:
    CameraShakeTest() {
        Engine::GameObject* rig = world.CreateObject("Rig");
        // The parent stands away from the world's origin, so a shake that mixed up local and world
        // positions would show up as a wrong offset.
        rig->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        Engine::GameObject* cameraObject = world.CreateObject("MainCamera", rig);
        cameraObject->GetTransform().SetLocalPosition(origin);
        camera = cameraObject->AddComponent<Engine::Camera>();
        // The overload of CoShakeCamera that takes a world has to find this camera; the overload
        // that takes a camera does not depend on it.
        camera->SetMain(true);
        host = world.CreateObject("Host")->AddComponent<Host>();
        world.RunFrame(Frame);
    }

    // How far the shake has moved the camera from rest, measured in the parent's space.
    glm::vec3 Offset() const { return camera->GetTransform().LocalPosition() - origin; }

    // A sixteenth of the default 0.4 s shake.
    static constexpr float Frame = 0.025f;
    const glm::vec3 origin{1.0f, 2.0f, 3.0f};
    Engine::World world;
    Engine::Camera* camera = nullptr;
    Host* host = nullptr;
};

TEST_F(CameraShakeTest, AStrengthAloneGivesTheDefaultShake) {
    const CameraShake::ShakeParameter param(2.5f);
    EXPECT_EQ(param.duration, 0.4f);
    EXPECT_EQ(param.waveCount, 4);
    EXPECT_EQ(param.strength, 2.5f);
    EXPECT_EQ(param.strengthEase, Game::Util::EaseType::QuadIn);
}

TEST_F(CameraShakeTest, TheMainCameraSwingsRightFirstTurnsUpwardsDiesOutAndEndsWhereItStarted) {
    const Engine::RoutineHandle shake = host->StartRoutine(CameraShake::CoShakeCamera(world, CameraShake::ShakeParameter(1.0f)));
    std::vector<glm::vec3> offsets;
    // Sixteen frames of 0.025 s make up exactly the 0.4 s of the default shake, so frame n shows t
    // = n / 16 and lands in offsets[n - 1].
    for (int frame = 1; frame <= 16; ++frame) {
        world.RunFrame(Frame);
        offsets.push_back(Offset());
    }

    // t = 1/16: the first extreme, about one unit to the right (strength 1 - t^2, turned 5.6 degrees up).
    EXPECT_NEAR(offsets[0].x, std::cos(glm::radians(5.625f)) * (1.0f - 1.0f / 256.0f), 1e-3f);
    EXPECT_NEAR(offsets[0].y, std::sin(glm::radians(5.625f)) * (1.0f - 1.0f / 256.0f), 1e-3f);
    EXPECT_NEAR(glm::length(offsets[1]), 0.0f, 1e-3f) << "through the middle at t = 1/8";
    // At t = 3/16 the strength is 1 - 9/256, about 0.965, and the swing is turned by 16.9 degrees,
    // so x is about -0.92.
    EXPECT_LT(offsets[2].x, -0.85f) << "then to the left";
    // Every 0.1 s the next extreme, weaker each time and turning from sideways to vertical.
    for (std::size_t i = 2; i < 16; i += 2) {
        // Even indices are the odd sixteenths, where a swing of four waves is at its widest.
        // Lengths are compared because the direction turns and the sign changes from one extreme
        // to the next.
        EXPECT_LT(glm::length(offsets[i]), glm::length(offsets[i - 2])) << "extreme " << i;
    }
    // At t = 15/16 the swing is turned by 84.4 degrees, where y is about ten times x.
    EXPECT_GT(std::abs(offsets[14].y), 5.0f * std::abs(offsets[14].x));
    for (const glm::vec3& offset : offsets) EXPECT_EQ(offset.z, 0.0f);

    // Compared without a tolerance: the last frame has to put the stored position back, as adding
    // and subtracting offsets could leave a rounding error.
    EXPECT_EQ(camera->GetTransform().LocalPosition(), origin) << "exactly back at the start";
    EXPECT_TRUE(shake.IsDone());
}

TEST_F(CameraShakeTest, WithoutSwingsTheCameraNeverMoves) {
    CameraShake::ShakeParameter param(3.0f);
    param.waveCount = 0;
    const Engine::RoutineHandle shake = host->StartRoutine(CameraShake::CoShakeCamera(*camera, param));
    // One frame more than the sixteen that the duration takes, so the routine has certainly run
    // out by the end.
    for (int frame = 0; frame < 17; ++frame) {
        world.RunFrame(Frame);
        EXPECT_EQ(camera->GetTransform().LocalPosition(), origin) << "frame " << frame;
    }
    EXPECT_TRUE(shake.IsDone());
}

TEST_F(CameraShakeTest, AGivenCameraIsShakenAndTheMainOneLeftAlone) {
    Engine::GameObject* other = world.CreateObject("Other");
    auto* side = other->AddComponent<Engine::Camera>();
    host->StartRoutine(CameraShake::CoShakeCamera(*side, CameraShake::ShakeParameter(1.0f)));
    world.RunFrame(Frame);
    // This camera starts at zero and not at origin, so its position is the offset itself, about
    // 0.99 at the first extreme.
    EXPECT_GT(other->GetTransform().LocalPosition().x, 0.9f);
    EXPECT_EQ(camera->GetTransform().LocalPosition(), origin);
}

TEST_F(CameraShakeTest, OverlappingShakesAddUpAroundTheRestPositionAndAllReturnToIt) {
    // The main camera gets two shakes a quarter of their length apart; two cameras beside it get
    // one each, at the same moments.
    auto makeCamera = [this](const char* name) {
        Engine::GameObject* object = world.CreateObject(name);
        object->GetTransform().SetLocalPosition(origin);
        return object->AddComponent<Engine::Camera>();
    };
    Engine::Camera* first = makeCamera("First");
    Engine::Camera* second = makeCamera("Second");
    auto offset = [this](const Engine::Camera* c) { return c->GetTransform().LocalPosition() - origin; };
    const CameraShake::ShakeParameter param(1.0f);
    // The second shake begins at frame 4 and needs sixteen frames, so it ends with frame 19, and
    // the frames after that show the camera staying at rest.
    for (int frame = 0; frame < 22; ++frame) {
        if (frame == 0) {
            host->StartRoutine(CameraShake::CoShakeCamera(*camera, param));
            host->StartRoutine(CameraShake::CoShakeCamera(*first, param));
        }
        // The main camera is already in motion here. If the new shake took that moment's position
        // for its rest position, the sum below would not hold and the camera would not end at
        // origin.
        if (frame == 4) {
            host->StartRoutine(CameraShake::CoShakeCamera(*camera, param));
            host->StartRoutine(CameraShake::CoShakeCamera(*second, param));
        }
        world.RunFrame(Frame);
        // The main camera must show the sum of what the two single cameras show, frame by frame,
        // which also covers the stretch where one shake has ended and the other still runs.
        const glm::vec3 sum = offset(first) + offset(second);
        EXPECT_NEAR(Offset().x, sum.x, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(Offset().y, sum.y, 1e-5f) << "frame " << frame;
    }
    EXPECT_EQ(camera->GetTransform().LocalPosition(), origin);
}

TEST_F(CameraShakeTest, AShakeStoppedHalfwayLeavesTheCameraAtRest) {
    const Engine::RoutineHandle shake = host->StartRoutine(CameraShake::CoShakeCamera(*camera, CameraShake::ShakeParameter(1.0f)));
    world.RunFrame(Frame);
    // Makes sure the camera really is displaced; otherwise the check after the stop would pass
    // without showing anything.
    ASSERT_GT(glm::length(Offset()), 0.5f);
    host->StopRoutine(shake);
    // No frame runs after the stop, so stopping the routine must itself put the camera back.
    EXPECT_EQ(camera->GetTransform().LocalPosition(), origin);
}

TEST(CameraShakeWithoutCameraTest, EndsAtOnceWhenThereIsNoMainCamera) {
    Engine::World world;
    Host* host = world.CreateObject("Host")->AddComponent<Host>();
    const Engine::RoutineHandle shake = host->StartRoutine(CameraShake::CoShakeCamera(world, CameraShake::ShakeParameter(1.0f)));
    // No frame has run, so the routine must have finished within StartRoutine.
    EXPECT_TRUE(shake.IsDone());
}

// ---- Game cameras ----

class GameCameraManagerTest : public ::testing::Test {
protected:
    // The views Pregame, Game, Game (a second camera for a view already taken) and Goal.
    void Build(CameraType defaultView, bool withGoal = true) {
        world.BeginSceneBuild();
        Engine::GameObject* views = world.CreateObject("Views");
        for (const char* name : {"Pregame", "Game", "SecondGame", "Goal"}) {
            // Goal is the last name, so leaving the loop here only shortens the list and the other
            // cameras keep their indices.
            if (!withGoal && std::string_view(name) == "Goal") break;
            cameras.push_back(world.CreateObject(name, views)->AddComponent<Engine::VirtualCamera>());
        }
        manager = views->AddComponent<GameCameraManager>();
        manager->_virtualCameras = {{CameraType::Pregame, cameras[0]},
                                    {CameraType::Game, cameras[1]},
                                    {CameraType::Game, cameras[2]}};
        if (withGoal) manager->_virtualCameras.push_back({CameraType::Goal, cameras[3]});
        // Set before EndSceneBuild, because the tests expect the default view to be applied as
        // soon as Build returns, without a frame in between.
        manager->_defaultActiveCamera = defaultView;
        world.EndSceneBuild();
    }

    // One flag for each camera in the order of creation: Pregame, Game, SecondGame and, if it was
    // built, Goal.
    std::vector<bool> SwitchedOn() const {
        std::vector<bool> on;
        for (const Engine::VirtualCamera* camera : cameras) on.push_back(camera->GetGameObject().ActiveSelf());
        return on;
    }

    Engine::World world;
    std::vector<Engine::VirtualCamera*> cameras;
    GameCameraManager* manager = nullptr;
};

TEST_F(GameCameraManagerTest, AtStartOnlyTheDefaultViewsFirstCameraIsOn) {
    struct Case {
        CameraType defaultView;
        std::vector<bool> on;
    };
    for (const Case& c : {Case{CameraType::Pregame, {true, false, false, false}},
                          Case{CameraType::Game, {false, true, false, false}},
                          Case{CameraType::Goal, {false, false, false, true}}}) {
        // Build adds to the list, and the views of the previous case stay in the same world.
        // Clearing the list makes the indices refer to the new cameras again.
        cameras.clear();
        Build(c.defaultView);
        EXPECT_EQ(SwitchedOn(), c.on) << "default view " << static_cast<int>(c.defaultView);
        EXPECT_EQ(manager->CurrentActiveCamera(), nullptr) << "the default camera is on but not current";
    }
}

TEST_F(GameCameraManagerTest, SwitchingTurnsTheViewOnAndTheLastSwitchedOneOff) {
    Build(CameraType::Pregame);
    manager->SwitchCamera(CameraType::Goal);
    EXPECT_EQ(SwitchedOn(), (std::vector<bool>{true, false, false, true})) << "the default stays on: it was never current";
    EXPECT_EQ(manager->CurrentActiveCamera(), cameras[3]);

    manager->SwitchCamera(CameraType::Game);
    EXPECT_EQ(SwitchedOn(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(manager->CurrentActiveCamera(), cameras[1]) << "the first camera of a view wins";

    // The flags alone would miss a camera that was turned off and on again. The order number would
    // change in that case, so it is compared before and after.
    const std::uint64_t order = cameras[1]->SwitchedOnOrder();
    manager->SwitchCamera(CameraType::Game);
    EXPECT_EQ(SwitchedOn(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(cameras[1]->SwitchedOnOrder(), order) << "switching to the current view changes nothing";
}

TEST_F(GameCameraManagerTest, AViewWithoutACameraChangesNothing) {
    Build(CameraType::Pregame, /*withGoal=*/false);
    manager->SwitchCamera(CameraType::Game);
    manager->SwitchCamera(CameraType::Goal);
    // The failed switch must not turn Game off first. Pregame is on as the default view, which was
    // never current and so is never turned off by a switch.
    EXPECT_EQ(SwitchedOn(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(manager->CurrentActiveCamera(), cameras[1]);
}

TEST_F(GameCameraManagerTest, SwitchingWithATargetAimsTheCurrentCameraAtIt) {
    Build(CameraType::Pregame, /*withGoal=*/false);
    Engine::Transform* goal = &world.CreateObject("GoalTower")->GetTransform();
    Engine::Transform* other = &world.CreateObject("Elsewhere")->GetTransform();

    // The target goes to the current camera, whether or not the requested view exists. With
    // nothing current there is no camera to aim, so all of them stay without a target.
    manager->SwitchCamera(CameraType::Goal, goal);  // no such view, and nothing current yet
    for (const Engine::VirtualCamera* camera : cameras) {
        EXPECT_EQ(camera->LookAt(), nullptr);
        EXPECT_EQ(camera->Follow(), nullptr);
    }

    manager->SwitchCamera(CameraType::Game, goal);
    EXPECT_EQ(cameras[1]->LookAt(), goal);
    EXPECT_EQ(cameras[1]->Follow(), goal);
    // Pregame is switched on as well, but it is not current and so gets no target.
    EXPECT_EQ(cameras[0]->LookAt(), nullptr);

    manager->SwitchCamera(CameraType::Goal, other);  // still no such view: the current one is aimed
    EXPECT_EQ(cameras[1]->LookAt(), other);
    EXPECT_EQ(cameras[1]->Follow(), other);
}

// ---- Conveyor belt ----

class ConveyorMaterialAnimatorTest : public ::testing::Test {
protected:
    void Build(float duration) {
        world.GetClock().SetMaximumDeltaTime(10.0f);  // long frames are the point here
        material = std::make_shared<Engine::Material>();
        world.BeginSceneBuild();
        Engine::GameObject* belt = world.CreateObject("Belt");
        renderer = belt->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box, material);
        // Both belts are given the same material, so scrolling the shared one instead of the
        // animated belt's own copy would move the neighbour too.
        neighbour = world.CreateObject("OtherBelt")->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box, material);
        animator = belt->AddComponent<Game::ConveyorMaterialAnimator>();
        animator->_renderer = renderer;
        animator->_tileMovementDistance = 2.0f;
        animator->_movementDirection = {0.0f, 1.0f};
        // Set before the scene build ends, since a duration that is not positive is reported
        // during the build.
        animator->_movementDuration = duration;
        world.EndSceneBuild();
    }

    glm::vec2 Offset() const { return renderer->MaterialInstance().textureOffset; }

    Engine::World world;
    std::shared_ptr<Engine::Material> material;
    Engine::MeshRenderer* renderer = nullptr;
    Engine::MeshRenderer* neighbour = nullptr;
    Game::ConveyorMaterialAnimator* animator = nullptr;
};

TEST_F(ConveyorMaterialAnimatorTest, TheOffsetRunsASawtoothOverEachCycleOnItsOwnMaterial) {
    Build(1.0f);
    // Each frame adds 0.4 s to a cycle of 1 s: 0.4, 0.8, then 1.2 wraps to 0.2, then 0.6. The
    // offset is the distance of 2 times that share of the cycle, so it falls from 1.6 back to 0.4
    // at the wrap.
    for (float elapsed : {0.4f, 0.8f, 0.2f, 0.6f}) {
        world.RunFrame(0.4f);
        EXPECT_NEAR(animator->ElapsedTime(), elapsed, 1e-5f);
        EXPECT_NEAR(Offset().y, 2.0f * elapsed, 1e-5f);
        EXPECT_EQ(Offset().x, 0.0f);
    }
    EXPECT_TRUE(renderer->HasMaterialInstance());
    EXPECT_EQ(material->textureOffset, glm::vec2(0.0f)) << "the shared material is not scrolled";
    EXPECT_EQ(neighbour->SharedMaterial()->textureOffset, glm::vec2(0.0f));
}

TEST_F(ConveyorMaterialAnimatorTest, ALongFrameLandsInsideTheCycleAndAWholeNumberOfCyclesShowsTheFullOffset) {
    struct Case {
        float frame;
        float elapsed;
    };
    // A frame of 2.5 s drops two whole cycles and leaves 0.5. One of 2 s leaves 1 and not 0, so
    // the end of a cycle belongs to that cycle and shows the full offset of 2.
    for (const Case& c : {Case{2.5f, 0.5f}, Case{2.0f, 1.0f}, Case{1.0f, 1.0f}}) {
        // Each case gets a new animator whose time starts at zero, so the case before it has no
        // influence.
        Build(1.0f);
        world.RunFrame(c.frame);
        EXPECT_NEAR(animator->ElapsedTime(), c.elapsed, 1e-6f) << "a frame of " << c.frame << " s";
        EXPECT_NEAR(Offset().y, 2.0f * c.elapsed, 1e-5f) << "a frame of " << c.frame << " s";
    }
}

TEST_F(ConveyorMaterialAnimatorTest, ADurationThatIsNotPositiveStandsTheBeltStillAndIsReported) {
    // The capture has to exist before Build, because the error is counted before any frame has
    // run.
    Testing::LogCapture log;
    Build(0.0f);
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"ConveyorMaterialAnimator"}), 1);
    world.RunFrames(3, 0.4f);
    EXPECT_EQ(material->textureOffset, glm::vec2(0.0f));

    // Changed to nothing after a good start: the belt stops where it was instead of hanging.
    Build(1.0f);
    world.RunFrame(0.4f);
    // The duration can change between frames, so it has to be checked on each advance and not only
    // at start-up.
    animator->_movementDuration = -1.0f;
    world.RunFrame(0.4f);
    EXPECT_NEAR(animator->ElapsedTime(), 0.4f, 1e-6f);
    EXPECT_NEAR(Offset().y, 0.8f, 1e-6f);
    // Called directly, Advance gives zero and leaves the elapsed time alone, while the material
    // keeps the 0.8 = 2 * 0.4 from the last good frame.
    EXPECT_EQ(animator->Advance(0.4f), glm::vec2(0.0f));
    EXPECT_NEAR(animator->ElapsedTime(), 0.4f, 1e-6f);
}

}  // namespace
