#include "Engine/Render/Renderer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <glm/geometric.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameCapture.h"
#include "Engine/Render/FrameView.h"
#include "Engine/Render/MeshDrawer.h"
#include "Engine/Render/MeshLibrary.h"
#include "Engine/Render/ParticleDrawer.h"
#include "Engine/Render/QuadBatch.h"
#include "Engine/Render/SceneCollector.h"
#include "Engine/Render/TextCache.h"
#include "Engine/Render/TextDrawer.h"
#include "Engine/Render/TextureLibrary.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/Render/WorldLabelDrawer.h"

namespace Engine {

namespace {

constexpr glm::vec4 NoCameraColor{0.1f, 0.1f, 0.12f, 1.0f};

// A context is current and offers what the shaders need: OpenGL 3.3, or OpenGL ES 3.0.
bool ContextIsUsable() {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        Log::Error("Renderer: no OpenGL context is current; nothing will be drawn");
        return false;
    }
    const int version = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl();
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        Log::Error("Renderer: the context offers " + std::string(desktop ? "OpenGL " : "OpenGL ES ") +
                   std::to_string(version / 10) + "." + std::to_string(version % 10) +
                   "; it needs OpenGL 3.3 or OpenGL ES 3.0. Nothing will be drawn");
        return false;
    }
    return true;
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "unknown";
}

}  // namespace

struct Renderer::Parts {
    explicit Parts(GlslDialect dialect)
        : meshDrawer(dialect),
          particleDrawer(dialect),
          batch(dialect),
          textDrawer(textCache, textures),
          uiDrawer(textures, textDrawer) {}

    bool IsValid() const { return meshDrawer.IsValid() && particleDrawer.IsValid() && batch.IsValid(); }

    TextureLibrary textures;
    MeshLibrary meshes;
    TextCache textCache;
    MeshDrawer meshDrawer;
    ParticleDrawer particleDrawer;
    QuadBatch batch;
    TextDrawer textDrawer;
    UiDrawer uiDrawer;
    WorldLabelDrawer labelDrawer;
    SceneCollector collector;
    DrawList list;
};

Renderer::Renderer() {
    if (!ContextIsUsable()) return;
    auto parts = std::make_unique<Parts>(DialectOfCurrentContext());
    if (!parts->IsValid()) {
        Log::Error("Renderer: its shaders do not build on " + GlString(GL_RENDERER) + "; nothing will be drawn");
        return;
    }
    _parts = std::move(parts);
}

Renderer::~Renderer() = default;

void Renderer::Render(World& world, int drawableWidth, int drawableHeight) {
    if (!_parts || drawableWidth <= 0 || drawableHeight <= 0) return;
    Parts& parts = *_parts;

    Camera* camera = Camera::Main(world);
    if (!camera && !_reportedNoCamera) {
        _reportedNoCamera = true;
        Log::Warning("Renderer: the world has no main camera; only the interface is drawn");
    }

    FrameView view;
    view.camera = camera;
    view.width = drawableWidth;
    view.height = drawableHeight;
    const Screen& screen = world.GetScreen();
    view.pixelsPerScreenPixel = {static_cast<float>(drawableWidth) / static_cast<float>(screen.Width()),
                                 static_cast<float>(drawableHeight) / static_cast<float>(screen.Height())};
    view.clearColor = camera ? camera->ClearColor() : NoCameraColor;
    if (camera) {
        const Transform& transform = camera->GetTransform();
        view.viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        view.cameraPosition = transform.Position();
        view.cameraRight = transform.RightAxis();
        view.cameraUp = transform.UpAxis();
        view.cameraForward = transform.ForwardAxis();
    }

    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    parts.collector.Collect(world, camera, parts.list);
    if (camera) {
        parts.meshDrawer.Draw(parts.list, view, parts.meshes, parts.textures);
        parts.particleDrawer.Draw(parts.list, view);
    }
    parts.batch.Begin(drawableWidth, drawableHeight);
    parts.labelDrawer.Draw(parts.batch, parts.textDrawer, parts.list, view);
    parts.uiDrawer.Draw(parts.batch, parts.list.canvases, view.pixelsPerScreenPixel);
    parts.batch.End();
    parts.textCache.EndFrame();

    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

bool Renderer::SaveScreenshot(const std::filesystem::path& png, int width, int height) {
    if (!_parts) {
        Log::Error("Renderer: not ready, so there is no screenshot for " + png.string());
        return false;
    }
    return WritePng(ReadFramebuffer(width, height), png);
}

std::string Renderer::RendererString() const {
    if (SDL_GL_GetCurrentContext() == nullptr) return "no OpenGL context";
    return GlString(GL_RENDERER) + ", " + GlString(GL_VERSION);
}

}  // namespace Engine
