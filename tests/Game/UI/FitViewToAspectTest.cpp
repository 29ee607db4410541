/*
 * Checks the field of view that keeps a framed width visible on narrower screens, first as a plain
 * calculation and then through a component that refits its camera when the screen changes size.
 * Aspect is width over height throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/World.h"
#include "Game/UI/FitViewToAspect.h"

namespace {

using Game::UI::FitViewToAspect;

constexpr float Frame = 1.0f / 60.0f;
constexpr float Reference = 9.0f / 16.0f;

// Half the width of the view at unit distance.
float HalfWidth(float verticalFieldOfView, float aspect) {
    return std::tan(glm::radians(verticalFieldOfView) * 0.5f) * aspect;
}

TEST(FitViewToAspectTest, ANarrowerScreenKeepsTheWidthAndAWiderOneKeepsTheHeight) {
    for (float aspect : {9.0f / 21.0f, 9.0f / 20.0f, 9.0f / 19.5f, 0.5f}) {
        SCOPED_TRACE(aspect);
        // At aspect 0.5 the tangent of the half angle must grow by 0.5625 / 0.5 = 1.125, which
        // turns 50 degrees into about 55.4.
        const float fieldOfView = FitViewToAspect::FieldOfViewFor(50.0f, Reference, aspect);
        EXPECT_GT(fieldOfView, 50.0f);
        EXPECT_NEAR(HalfWidth(fieldOfView, aspect), HalfWidth(50.0f, Reference), 1e-4f);
    }
    for (float aspect : {Reference, 3.0f / 4.0f, 16.0f / 9.0f, 21.0f / 9.0f}) {
        SCOPED_TRACE(aspect);
        // Exact equality: at or above the reference the angle is passed through, not recomputed.
        EXPECT_EQ(FitViewToAspect::FieldOfViewFor(50.0f, Reference, aspect), 50.0f);
    }
}

TEST(FitViewToAspectTest, AResizedScreenRefitsTheViewOnTheNextFrame) {
    Engine::World world;
    world.GetScreen().SetSize(1080, 1920);
    Engine::GameObject* view = world.CreateObject("View");
    auto* camera = view->AddComponent<Engine::VirtualCamera>();
    camera->SetFieldOfView(40.0f);
    view->AddComponent<FitViewToAspect>();
    world.RunFrame(Frame);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);

    world.GetScreen().SetSize(1080, 2400);
    world.RunFrame(Frame);
    // The fit starts from the 40 degrees first set, not from the last result, or repeated resizing
    // would add up.
    EXPECT_FLOAT_EQ(camera->FieldOfView(), FitViewToAspect::FieldOfViewFor(40.0f, Reference, 1080.0f / 2400.0f));

    // Back to the shape it was framed on: the view's own field of view again, not a drifting one.
    world.GetScreen().SetSize(1080, 1920);
    world.RunFrame(Frame);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
}

}  // namespace
