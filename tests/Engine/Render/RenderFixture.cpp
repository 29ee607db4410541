/*
 * Gives rendering tests an OpenGL context, a world to fill and the drawn pixels to judge. SetUp
 * makes the context current before it builds the renderer, and TearDown drops them in the opposite
 * order. Between the two, a test fills the shared world through the Add functions and calls
 * DrawFrame, which renders that world and returns the framebuffer for ColorNear and Brightness to
 * judge pixel by pixel.
 */
#include "tests/Engine/Render/RenderFixture.h"

#include <epoxy/gl.h>

#include <cmath>
#include <sstream>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/LookRotation.h"
#include "Engine/Render/FrameCapture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIRect.h"

namespace Testing {

using namespace Engine;

// GTEST_SKIP returns from here at once, so without a context the renderer stays null. A derived
// SetUp that calls this one has to check IsSkipped before it goes on.
void RenderFixture::SetUp() {
    Log::SetMinimumConsoleLevel(LogType::Error);
    std::string whyNot;
    if (!MakeGlContextCurrent(GetParam(), &whyNot)) GTEST_SKIP() << GlContextName(GetParam()) << ": " << whyNot;
    world.GetScreen().SetSize(Size, Size);
    renderer = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer->IsReady()) << GlContextName(GetParam());
}

void RenderFixture::TearDown() {
    renderer.reset();  // while its context is current
    ReleaseGlContext();
}

// The error check comes after the read, so an error raised by reading the pixels counts too. It is
// an EXPECT, so the caller still gets the frame.
PixelImage RenderFixture::DrawFrame() {
    renderer->Render(world, Size, Size);
    PixelImage frame = ReadFramebuffer(Size, Size);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the frame left an OpenGL error";
    return frame;
}

Camera* RenderFixture::AddCamera(const glm::vec3& position, const glm::vec3& target, const glm::vec4& clear) {
    GameObject* object = world.CreateObject("Camera");
    object->GetTransform().SetLocalPosition(position);
    // The two points must differ, or there is no direction to look along.
    object->GetTransform().SetLocalRotation(LookRotation(target - position));
    auto* camera = object->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetClearColor(clear);
    return camera;
}

Camera* RenderFixture::AddTopDownCamera(float halfHeight) {
    GameObject* object = world.CreateObject("TopDownCamera");
    object->GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    object->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* camera = object->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(halfHeight);
    camera->SetClearColor(Background);
    return camera;
}

GameObject* RenderFixture::AddSolid(PrimitiveMesh mesh, const glm::vec3& position, const glm::vec3& scale,
                                    const glm::vec4& color, GameObject* parent) {
    GameObject* object = world.CreateObject("Solid", parent);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalScale(scale);
    // Each solid gets a material of its own, so recolouring one leaves the others alone.
    auto material = std::make_shared<Material>();
    material->color = color;
    object->AddComponent<MeshRenderer>(mesh, material);
    return object;
}

GameObject* RenderFixture::AddCanvas(int sortingOrder) {
    GameObject* object = world.CreateObject("Canvas");
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetReferenceResolution({static_cast<float>(Size), static_cast<float>(Size)});
    canvas->SetSortingOrder(sortingOrder);
    return object;
}

GameObject* RenderFixture::AddPanel(GameObject* parent, const glm::vec2& lowerLeft, const glm::vec2& size) {
    GameObject* object = world.CreateObject("Panel", parent);
    auto* rect = object->AddComponent<UIRect>();
    // Both anchors sit on the parent's lower-left corner, so the size delta is the panel's whole
    // size; the zero pivot makes the anchored position its own lower-left corner.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition(lowerLeft);
    rect->SetSizeDelta(size);
    return object;
}

::testing::AssertionResult ColorNear(const glm::vec4& actual, const glm::vec4& expected, float tolerance) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(actual[c] - expected[c]) > tolerance) {
            std::ostringstream out;
            out << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not within " << tolerance
                << " of (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
            return ::testing::AssertionFailure() << out.str();
        }
    }
    return ::testing::AssertionSuccess();
}

// The channels weigh the same: (0.9, 0.2, 0.2) gives about 0.43.
float Brightness(const glm::vec4& color) { return (color.r + color.g + color.b) / 3.0f; }

// The result becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, and each kind needs a different one.
std::string ContextTestName(const ::testing::TestParamInfo<GlContextKind>& info) {
    return info.param == GlContextKind::Es30 ? "Es30" : "Core33";
}

}  // namespace Testing
