/*
 * Checks the conversions from world and screen points to UI positions against a live world with a
 * tilted camera and a scaled canvas. The fixture builds that scene, and each test reads it through
 * the camera and the panel. The first test ties the projection to the camera's own inverse, and
 * the second uses that projection as the target that a marker must hit by three different routes.
 * The last one covers points with no usable coordinates, where the result is the origin plus a
 * logged warning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIRect.h"
#include "Game/UI/PositionUtil.h"
#include "tests/Support/LogCapture.h"

using Game::Util::PositionUtil;

namespace {

// Both axes are checked even if the first is off, since EXPECT_NEAR does not end the test.
void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, float tolerance, const char* note = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << note;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << note;
}

// Google Test constructs a new fixture for each test, so a switch to orthographic or an added
// marker does not carry over.
class WorldUiPositionUtilTest : public ::testing::Test {
protected:
    WorldUiPositionUtilTest() {
        world.GetScreen().SetSize(540, 960);
        Engine::GameObject* cameraObject = world.CreateObject("Camera");
        cameraObject->GetTransform().SetPosition({1.0f, 2.0f, -10.0f});
        // With the camera both moved and turned, a conversion that skipped its pose would land on
        // different pixels.
        cameraObject->GetTransform().SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
        camera = cameraObject->AddComponent<Engine::Camera>();

        // A panel off the canvas's centre, pivoted at its lower left, on a canvas at 0.5 screen
        // pixels per canvas unit.
        Engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        panel = world.CreateObject("Panel", canvas)->AddComponent<Engine::UIRect>();
        // At 0.5 pixels per unit the 540 x 960 screen is 1080 x 1920 canvas units. The anchor is
        // then at (270, 480), and the offset below puts the panel's pivot at (300, 430) units, or
        // pixel (150, 215).
        panel->SetAnchors({0.25f, 0.25f}, {0.25f, 0.25f});
        panel->SetPivot({0.0f, 0.0f});
        panel->SetSizeDelta({400.0f, 300.0f});
        panel->SetAnchoredPosition({30.0f, -50.0f});
    }

    Engine::World world;
    // Both pointers refer to components of objects created in the world above, so they are usable
    // only while it exists.
    Engine::Camera* camera = nullptr;
    Engine::UIRect* panel = nullptr;
};

TEST_F(WorldUiPositionUtilTest, ScreenPositionsRoundTripThroughTheCamera) {
    for (bool orthographic : {false, true}) {
        camera->SetOrthographic(orthographic);
        for (const glm::vec3& point : {glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(3.0f, -2.0f, 12.0f),
                                       glm::vec3(-7.0f, 4.0f, 30.0f)}) {
            SCOPED_TRACE(testing::Message() << "orthographic " << orthographic << " point " << point.x << ", "
                                            << point.y << ", " << point.z);
            const glm::vec2 screen = PositionUtil::WorldPositionToScreenPosition(*camera, point);
            // The 2D screen position has lost the distance from the camera, and without it the way
            // back is a ray instead of a point. The depth therefore comes from the camera itself.
            const float depth = camera->WorldToScreenPoint(point).z;
            const glm::vec3 back = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
            EXPECT_NEAR(back.x, point.x, 1e-3f);
            EXPECT_NEAR(back.y, point.y, 1e-3f);
            EXPECT_NEAR(back.z, point.z, 1e-3f);

            const glm::vec3 overlay = PositionUtil::WorldPositionToCanvasOverlayWorldPosition(*camera, point);
            // An exact comparison: the overlay position is the same pixel pair with z set to 0.
            EXPECT_EQ(overlay, glm::vec3(screen, 0.0f));
        }
    }
}

TEST_F(WorldUiPositionUtilTest, ALocalPositionPlacesAChildOverTheWorldPoint) {
    // A marker anchored at the panel's pivot, the way a pop-up is placed over a scene object.
    auto* marker = world.CreateObject("Marker", &panel->GetGameObject())->AddComponent<Engine::UIRect>();
    // The panel's pivot is its lower left corner, so anchoring there makes the anchored position
    // equal to the panel-local position. With another pivot these anchors would have to follow it.
    marker->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    const glm::vec3 point(2.0f, 1.0f, 8.0f);
    const glm::vec2 screen = PositionUtil::WorldPositionToScreenPosition(*camera, point);

    marker->SetAnchoredPosition(PositionUtil::WorldPositionToCanvasScreenLocalPosition(*camera, *panel, point));
    ExpectNear(marker->ScreenPosition(), screen, 1e-2f, "from the world point");

    marker->SetAnchoredPosition({0.0f, 0.0f});
    marker->SetAnchoredPosition(PositionUtil::ScreenPositionToCanvasScreenLocalPosition(*camera, *panel, screen));
    ExpectNear(marker->ScreenPosition(), screen, 1e-2f, "from the screen point, through the camera");

    marker->SetAnchoredPosition({0.0f, 0.0f});
    marker->SetAnchoredPosition(PositionUtil::ScreenPositionToCanvasOverlayLocalPosition(*panel, screen));
    ExpectNear(marker->ScreenPosition(), screen, 1e-2f, "from the screen point, overlay");
}

TEST_F(WorldUiPositionUtilTest, AScreenPointThatMissesTheRectangleGivesTheOrigin) {
    constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    Testing::LogCapture log;
    for (const glm::vec2& screen : {glm::vec2(Nan, 10.0f), glm::vec2(20.0f, Infinity), glm::vec2(-Infinity, Nan)}) {
        SCOPED_TRACE(testing::Message() << screen.x << ", " << screen.y);
        EXPECT_EQ(PositionUtil::ScreenPositionToCanvasOverlayLocalPosition(*panel, screen), glm::vec2(0.0f));
        EXPECT_EQ(PositionUtil::ScreenPositionToCanvasScreenLocalPosition(*camera, *panel, screen), glm::vec2(0.0f));
    }
    // Three points through two conversions, with one warning for each call that names the panel.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"Panel"}), 6);
    EXPECT_NE(PositionUtil::ScreenPositionToCanvasOverlayLocalPosition(*panel, {0.0f, 0.0f}), glm::vec2(0.0f))
        << "the screen's corner is a real point, not a miss";
}

}  // namespace
