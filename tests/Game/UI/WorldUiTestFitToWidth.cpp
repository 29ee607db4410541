/*
 * Checks that FitToWidth sizes a virtual camera so that a chosen world width spans the screen, and
 * that the brain passes this size to the real camera. The fit happens once, so the screen size and
 * the wanted width must be set before the view first runs.
 */
#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/CameraBrain.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/World.h"
#include "Game/UI/FitToWidth.h"

using Game::Util::FitToWidth;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A camera rig (brain and orthographic camera) and one view on it that fits the width.
struct FitRig {
    explicit FitRig(Engine::World& world) {
        Engine::GameObject* rig = world.CreateObject("Rig");
        rig->AddComponent<Engine::CameraBrain>();
        camera = world.CreateObject("Camera", rig)->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        view = world.CreateObject("View");
        // Kept inactive so that a test can set the width before the fit takes place.
        view->SetActive(false);
        virtualCamera = view->AddComponent<Engine::VirtualCamera>();
        fit = view->AddComponent<FitToWidth>();
    }

    Engine::Camera* camera = nullptr;
    Engine::GameObject* view = nullptr;
    Engine::VirtualCamera* virtualCamera = nullptr;
    FitToWidth* fit = nullptr;
};

TEST(WorldUiFitToWidthTest, TheDesiredWidthSpansTheScreen) {
    struct Case {
        int width;
        int height;
        float desiredWidth;
        float orthographicSize;
    };
    // The orthographic size is half the visible height, so it is the width over twice the aspect:
    // 8 / (2 * 1080 / 1920) = 7.1111, and 8 / (2 * 1920 / 1080) = 2.25.
    for (const Case& c : {Case{1080, 1920, 8.0f, 7.1111f}, Case{1920, 1080, 8.0f, 2.25f},
                          Case{750, 1334, 12.0f, 10.672f}}) {
        SCOPED_TRACE(c.width);
        Engine::World world;
        world.GetScreen().SetSize(c.width, c.height);
        FitRig rig(world);
        rig.fit->_desiredScreenWidth = c.desiredWidth;
        rig.view->SetActive(true);
        world.RunFrame(Frame);
        EXPECT_NEAR(rig.virtualCamera->OrthographicSize(), c.orthographicSize, 1e-3f);
        EXPECT_NEAR(rig.camera->OrthographicSize(), c.orthographicSize, 1e-3f) << "the brain hands it on";
        const float worldWidth = 2.0f * rig.camera->OrthographicSize() * rig.camera->Aspect();
        EXPECT_NEAR(worldWidth, c.desiredWidth, 1e-3f);
    }
}

TEST(WorldUiFitToWidthTest, FitsOnceBeforeTheFirstFrameOnly) {
    Engine::World world;
    FitRig rig(world);
    // This test keeps the default width and screen, and its expected size matches the 1080 by 1920
    // case above.
    EXPECT_FLOAT_EQ(rig.fit->_desiredScreenWidth, 8.0f);
    rig.view->SetActive(true);
    world.RunFrame(Frame);
    EXPECT_NEAR(rig.virtualCamera->OrthographicSize(), 7.1111f, 1e-3f);

    // A second fit on this wide screen would give 2.25, so an unchanged 7.1111 shows that
    // switching the view off and on does not repeat it.
    world.GetScreen().SetSize(1920, 1080);
    rig.view->SetActive(false);
    rig.view->SetActive(true);
    world.RunFrames(2, Frame);
    EXPECT_NEAR(rig.virtualCamera->OrthographicSize(), 7.1111f, 1e-3f) << "not refitted";
}

}  // namespace
