/*
 * Checks that a Billboard turns its sign to point away from the camera that draws the sign's
 * layer, with its up as close to the camera's as that allows. The fixture makes cameras and signs
 * in one world; the tests then move, destroy or disable cameras, run frames and read back the
 * sign's axes and its chosen camera. A camera that exists before the sign is used from the first
 * frame, while one found later turns the sign only from the frame after.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/World.h"
#include "Game/UI/Billboard.h"

using Game::Util::Billboard;

namespace {

constexpr float Frame = 1.0f / 60.0f;
// Any layer but 0 would do, since the overlay camera below draws layer 0 alone and must miss the
// sign.
constexpr int SignLayer = 5;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* note = "") {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f)
        << note << " actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

class WorldUiBillboardTest : public ::testing::Test {
protected:
    Engine::Camera* MakeCamera(const char* name, int cullingMask, const glm::vec3& position) {
        Engine::GameObject* object = world.CreateObject(name);
        object->GetTransform().SetPosition(position);
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->SetCullingMask(cullingMask);
        return camera;
    }

    Billboard* MakeSign(const glm::vec3& position) {
        Engine::GameObject* sign = world.CreateObject("Sign");
        // The layer is set before the Billboard is added, so it is right whenever the billboard
        // first looks for a camera.
        sign->SetLayer(SignLayer);
        sign->GetTransform().SetPosition(position);
        return sign->AddComponent<Billboard>();
    }

    Engine::World world;
};

TEST_F(WorldUiBillboardTest, FacesAwayFromTheCameraWithTheCamerasUp) {
    Engine::Camera* camera = MakeCamera("Camera", Engine::Camera::AllLayers, {0.0f, 5.0f, -10.0f});
    // Tilted down and rolled, so the camera's up is neither the world's up nor the sign's
    // natural up.
    camera->GetTransform().SetLocalEulerAngles({25.0f, 10.0f, 15.0f});
    Billboard* sign = MakeSign({2.0f, 0.0f, 3.0f});
    world.RunFrame(Frame);

    const Engine::Transform& signTransform = sign->GetTransform();
    // From the camera at (0, 5, -10) to the sign at (2, 0, 3) is (2, -5, 13) before it is
    // normalized.
    const glm::vec3 away = glm::normalize(signTransform.Position() - camera->GetTransform().Position());
    ExpectNear(signTransform.ForwardAxis(), away, "forward");
    const glm::vec3 cameraUp = camera->GetTransform().UpAxis();
    // Taking out the part of the camera's up that lies along the forward axis leaves the nearest
    // direction at a right angle to it.
    ExpectNear(signTransform.UpAxis(), glm::normalize(cameraUp - glm::dot(cameraUp, away) * away), "up");

    camera->GetTransform().SetPosition({-6.0f, 1.0f, 0.0f});
    world.RunFrame(Frame);
    ExpectNear(signTransform.ForwardAxis(), glm::normalize(signTransform.Position() - glm::vec3(-6.0f, 1.0f, 0.0f)),
               "turned again the next frame");
}

TEST_F(WorldUiBillboardTest, UsesTheFirstCameraThatDrawsItsLayerAndReplacesALostOne) {
    // Made first, so it would be chosen if the order of creation counted without the layer mask.
    MakeCamera("Overlay", 1 << 0, {0.0f, 0.0f, -5.0f});
    Engine::Camera* drawing = MakeCamera("Drawing", 1 << SignLayer, {0.0f, 0.0f, -10.0f});
    Billboard* sign = MakeSign({0.0f, 0.0f, 10.0f});
    EXPECT_EQ(sign->RenderCamera(), drawing);
    world.RunFrame(Frame);

    world.Destroy(&drawing->GetGameObject());
    world.RunFrames(2, Frame);
    EXPECT_EQ(sign->RenderCamera(), nullptr) << "the remaining camera does not draw the sign's layer";

    const glm::quat before = sign->GetTransform().Rotation();
    // The camera stands 10 units along +X from the sign, so pointing away from it means facing
    // (-1, 0, 0).
    Engine::Camera* replacement = MakeCamera("Replacement", 1 << SignLayer, {10.0f, 0.0f, 10.0f});
    world.RunFrame(Frame);
    EXPECT_EQ(sign->RenderCamera(), replacement);
    EXPECT_EQ(sign->GetTransform().Rotation(), before) << "the frame that finds a camera does not turn";
    world.RunFrame(Frame);
    ExpectNear(sign->GetTransform().ForwardAxis(), {-1.0f, 0.0f, 0.0f});

    replacement->SetEnabled(false);
    world.RunFrame(Frame);
    EXPECT_EQ(sign->RenderCamera(), nullptr) << "a disabled camera draws nothing";
}

}  // namespace
