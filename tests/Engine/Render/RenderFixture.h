#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/World.h"
#include "Engine/Render/PixelImage.h"
#include "Engine/Render/Renderer.h"
#include "tests/Engine/Render/GlTestContext.h"
#include "tests/Support/LogCapture.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

namespace Testing {

// A world drawn by a fresh renderer into a hidden square window, once per kind of context.
// Canvases made here lay out on a reference resolution equal to the window, so one canvas
// unit is one pixel.
class RenderFixture : public ::testing::TestWithParam<GlContextKind> {
protected:
    static constexpr int Size = GlWindowSize;
    static constexpr glm::vec4 Background{0.2f, 0.4f, 0.6f, 1.0f};

    void SetUp() override;
    void TearDown() override;

    // Draws one frame and reads it back; a frame that leaves an OpenGL error fails the test.
    Engine::PixelImage DrawFrame();

    // A main camera at `position` looking at `target`.
    Engine::Camera* AddCamera(const glm::vec3& position, const glm::vec3& target, const glm::vec4& clear = Background);
    // A camera looking straight down from 5 units above the origin, seeing `halfHeight` units
    // to each side of the centre; screen up is +z.
    Engine::Camera* AddTopDownCamera(float halfHeight);
    Engine::GameObject* AddSolid(Engine::PrimitiveMesh mesh, const glm::vec3& position, const glm::vec3& scale,
                                 const glm::vec4& color, Engine::GameObject* parent = nullptr);
    Engine::GameObject* AddCanvas(int sortingOrder = 0);
    // An interface element under `parent`, pinned at its lower-left corner, in canvas units.
    Engine::GameObject* AddPanel(Engine::GameObject* parent, const glm::vec2& lowerLeft, const glm::vec2& size);

    LogCapture log;
    Engine::World world;
    std::unique_ptr<Engine::Renderer> renderer;
};

// Colours compare channel by channel (0 to 1) within a tolerance, alpha left out.
::testing::AssertionResult ColorNear(const glm::vec4& actual, const glm::vec4& expected, float tolerance = 0.02f);
// Mean brightness of the pixel (0 to 1).
float Brightness(const glm::vec4& color);

std::string ContextTestName(const ::testing::TestParamInfo<GlContextKind>& info);

}  // namespace Testing

// Every rendering suite runs once per kind of context.
#define RENDER_TEST_SUITE(Suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Contexts, Suite,                                                              \
                             ::testing::Values(::Testing::GlContextKind::Core33, ::Testing::GlContextKind::Es30), \
                             ::Testing::ContextTestName)
