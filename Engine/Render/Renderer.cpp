/*
 * Draws one frame of a world with OpenGL: the main light's shadow map, then the scene, either
 * straight into the output framebuffer or into a separate picture scaled onto it, then labels and
 * interface on top. The constructor makes the drawers only on a usable context; without them
 * Render does nothing. Render collects the world into one draw list that the passes share, and
 * works on a corrected copy of the quality settings. Problems that would recur each frame are
 * remembered, so that the log is not flooded.
 */
#include "Engine/Render/Renderer.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameCapture.h"
#include "Engine/Render/FrameView.h"
#include "Engine/Render/GlVersion.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/MeshDrawer.h"
#include "Engine/Render/MeshLibrary.h"
#include "Engine/Render/ParticleDrawer.h"
#include "Engine/Render/QuadBatch.h"
#include "Engine/Render/RenderQuality.h"
#include "Engine/Render/SceneCollector.h"
#include "Engine/Render/SceneTarget.h"
#include "Engine/Render/ShadowCascades.h"
#include "Engine/Render/ShadowMap.h"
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
    const GlVersion version = CurrentGlVersion();
    // Versions compare as two digits: desktop 3.2 is 32 and refused, while 30 is enough for OpenGL
    // ES.
    if ((version.desktop && version.Number() < 33) || (!version.desktop && version.Number() < 30)) {
        Log::Error("Renderer: the context offers " + std::string(version.desktop ? "OpenGL " : "OpenGL ES ") +
                   std::to_string(version.major) + "." + std::to_string(version.minor) +
                   "; it needs OpenGL 3.3 or OpenGL ES 3.0. Nothing will be drawn");
        return false;
    }
    return true;
}

std::string GlString(GLenum name) {
    // glGetString can return null, from which a std::string must not be built.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "unknown";
}

// How the world asks its scene to be drawn this frame.
struct Quality {
    RenderPipelineAsset pipeline;  // the active one, in range; the defaults when none is active
    glm::ivec2 backBuffer{0, 0};   // 0 × 0: the window's own size
};

// A world without a RenderQuality gets the defaults; the system is looked up, not created.
// `faults` must come in empty, and it stays empty when nothing had to be corrected.
Quality QualityOf(const World& world, std::string& faults) {
    Quality quality;
    RenderQuality* settings = world.FindSystem<RenderQuality>();
    if (!settings) return quality;
    quality.backBuffer = settings->BackBufferResolution();
    if (const RenderPipelineAsset* active = settings->ActivePipeline()) {
        // Copied so that Correct changes the copy and not the game's own preset. The name is left
        // out, as only the message needs it; a new field that affects drawing needs its own line
        // here.
        quality.pipeline.mainLightShadowmapResolution = active->mainLightShadowmapResolution;
        quality.pipeline.msaaSampleCount = active->msaaSampleCount;
        quality.pipeline.shadowCascadeCount = active->shadowCascadeCount;
        quality.pipeline.shadowDistance = active->shadowDistance;
        quality.pipeline.renderScale = active->renderScale;
        for (const std::string& fault : RenderPresets::Correct(quality.pipeline)) {
            faults += (faults.empty() ? "" : "; ") + fault;
        }
        if (!faults.empty()) faults = "render pipeline '" + active->name + "': " + faults;
    }
    return quality;
}

}  // namespace

// Everything that needs a working context, made and dropped as a whole.
struct Renderer::Parts {
    explicit Parts(GlslDialect dialect)
        : meshDrawer(dialect),
          particleDrawer(dialect),
          batch(dialect),
          textDrawer(textCache, textures),
          uiDrawer(textures, textDrawer),
          shadowMap(dialect) {
        // Needs the current context, which the constructor of Renderer has checked before it makes
        // the Parts.
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    }

    bool IsValid() const {
        return meshDrawer.IsValid() && particleDrawer.IsValid() && batch.IsValid() && shadowMap.IsValid();
    }

    // The order of declaration is the order of construction: textDrawer is given textCache and
    // textures, and uiDrawer is given textures and textDrawer, so those must stand above them.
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
    ShadowMap shadowMap;
    SceneTarget target;
    GLint maxSamples = 1;
};

Renderer::Renderer() {
    if (!ContextIsUsable()) return;
    // Held in a local until the shaders are known to build; on failure _parts stays null, and that
    // is the sign for Render and SaveScreenshot that nothing can be drawn.
    auto parts = std::make_unique<Parts>(DialectOfCurrentContext());
    if (!parts->IsValid()) {
        Log::Error("Renderer: its shaders do not build on " + GlString(GL_RENDERER) + "; nothing will be drawn");
        return;
    }
    _parts = std::move(parts);
}

// Defined here, where Parts is a complete type and can be deleted.
Renderer::~Renderer() = default;

void Renderer::Render(World& world, int drawableWidth, int drawableHeight) {
    if (!_parts || drawableWidth <= 0 || drawableHeight <= 0) return;
    Parts& parts = *_parts;

    Camera* camera = Camera::Main(world);
    if (!camera && !_reportedNoCamera) {
        _reportedNoCamera = true;
        Log::Warning("Renderer: the world has no main camera; only the interface is drawn");
    }
    std::string faults;
    const Quality quality = QualityOf(world, faults);
    // Compares the whole text, so the same faults are logged once however many frames they last.
    // When they are put right the text becomes empty, and a later return is logged again.
    if (faults != _reportedPipelineFaults) {
        _reportedPipelineFaults = faults;
        if (!faults.empty()) Log::Warning("Renderer: " + faults + "; drawn so");
    }

    FrameView view;
    view.camera = camera;
    view.width = drawableWidth;
    view.height = drawableHeight;
    const Screen& screen = world.GetScreen();
    // Framebuffer pixels per pixel of the world's screen, by axis: a drawable 2560 wide for a
    // screen 1280 wide gives 2.
    view.pixelsPerScreenPixel = {static_cast<float>(drawableWidth) / static_cast<float>(screen.Width()),
                                 static_cast<float>(drawableHeight) / static_cast<float>(screen.Height())};
    view.clearColor = camera ? camera->ClearColor() : NoCameraColor;
    if (camera) {
        const Transform& transform = camera->GetTransform();
        // Applied from right to left: world to view, then view to clip space.
        view.viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        view.cameraPosition = transform.Position();
        view.cameraRight = transform.RightAxis();
        view.cameraUp = transform.UpAxis();
        view.cameraForward = transform.ForwardAxis();
    }
    // Called without a camera too, since the interface's canvases come from the same list.
    parts.collector.Collect(world, camera, parts.list);
    // The frame goes into the framebuffer bound now (the window's, normally).
    GLint output = 0;
    // Must be read before the shadow pass and the scene target, which work with framebuffers of
    // their own.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &output);

    // The main light's shadow map, from the casters in and out of the camera's view.
    ShadowFrame shadows;
    // Without a camera or opaque meshes, `shadows` stays as constructed and the shadow pass is
    // skipped.
    if (camera && !parts.list.opaqueMeshes.empty()) {
        const int cascadeCount = quality.pipeline.shadowCascadeCount;
        const int side = parts.shadowMap.Prepare(quality.pipeline.mainLightShadowmapResolution, cascadeCount);
        // Prepare returns the side it settled on, and the fitting below uses that, not the
        // resolution asked for. At 0 there is no map to draw into.
        if (side > 0) {
            ShadowView shadowView;
            // Leads from clip space back to the world, where the cascades have to cover what the
            // camera sees.
            shadowView.inverseViewProjection = glm::inverse(view.viewProjection);
            shadowView.cameraPosition = view.cameraPosition;
            shadowView.cameraForward = view.cameraForward;
            shadowView.towardsLight = glm::normalize(MeshDrawer::LightDirection);
            shadowView.cascadeCount = cascadeCount;
            shadowView.shadowDistance = quality.pipeline.shadowDistance;
            shadowView.resolution = side;
            shadows = parts.shadowMap.Render(parts.list, FitShadowCascades(shadowView), quality.pipeline.shadowDistance,
                                             parts.meshes, view.viewProjection, shadowView.towardsLight);
            // One filtered read gives the soft edge of the one-cascade rungs. Two cascades (the top
            // of the ladder) split the map's texels between a near and a far square, halving them
            // near the camera: four reads keep the edge as soft there.
            shadows.wideFilter = _shadowLookup == ShadowLookup::FourReads ||
                                 (_shadowLookup == ShadowLookup::RungsOwn && cascadeCount > 1);
            // The map has been rendered all the same; only the scene's access to it is taken away,
            // so this setting does not save the cost of the pass.
            if (_shadowLookup == ShadowLookup::None) shadows.depthTexture = 0;
        }
    }

    // The scene, into a picture of the back buffer's size when that is not the window's.
    const glm::ivec2 drawable{drawableWidth, drawableHeight};
    const bool offscreen = PrepareSceneTarget(SceneSize(quality.backBuffer, quality.pipeline.renderScale, drawable),
                                              quality.pipeline.msaaSampleCount, drawable);
    if (offscreen) {
        parts.target.Bind();
    } else {
        // Bound again because the shadow pass or a failed attempt at a scene target may have left
        // another framebuffer in place.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(output));
        glViewport(0, 0, drawableWidth, drawableHeight);
    }
    // glClear obeys the scissor box and the colour and depth masks, so state left by an earlier
    // pass or frame could keep parts of the old picture or its depth.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        // The height passed is that of the picture being drawn into, which differs from the
        // window's when the scene is scaled.
        parts.meshDrawer.Draw(parts.list, view, shadows, parts.meshes, parts.textures,
                              offscreen ? parts.target.Height() : drawableHeight);
        parts.particleDrawer.Draw(parts.list, view);
    }
    // Has to come before the labels and the interface, which are drawn over the finished scene
    // directly in the output.
    if (offscreen) parts.target.Present(static_cast<GLuint>(output), drawableWidth, drawableHeight);

    // Labels and the interface at the window's own resolution, sharp whatever the scene's.
    glViewport(0, 0, drawableWidth, drawableHeight);
    parts.batch.Begin(drawableWidth, drawableHeight);
    // The batch keeps the order of adding, so the interface covers the labels.
    parts.labelDrawer.Draw(parts.batch, parts.textDrawer, parts.list, view);
    parts.uiDrawer.Draw(parts.batch, parts.list.canvases, view.pixelsPerScreenPixel);
    parts.batch.End();
    // Comes after End, because until then quads waiting in the batch may still refer to text
    // textures.
    parts.textCache.EndFrame();

    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

// The back buffer's size, or the drawable's when none is set, times the scale, rounded. A
// 1920x1080 window at 0.75 gives 1440x810; a 1280x720 back buffer at 0.5 gives 640x360 whatever
// the window. The lower bound matters for tiny windows: 1 pixel at 0.25 would round to 0.
glm::ivec2 Renderer::SceneSize(glm::ivec2 backBuffer, float renderScale, glm::ivec2 drawable) {
    const glm::ivec2 base = backBuffer.x > 0 && backBuffer.y > 0 ? backBuffer : drawable;
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(base.x) * renderScale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(base.y) * renderScale)))};
}

// Tries the size asked for, then the window's size with the same samples, then gives up on a
// separate picture. True means the target is ready, to be bound and later presented; false means
// it has been released and the scene goes straight into the output.
bool Renderer::PrepareSceneTarget(glm::ivec2 size, int samples, glm::ivec2 drawable) {
    Parts& parts = *_parts;
    // More samples than the device takes: the most it takes, of 2 and 4.
    if (samples > parts.maxSamples) {
        // The count comes in as 1, 2 or 4, so exceeding the limit means the limit is below 4: a
        // limit of 2 or 3 gives 2, and 1 gives 1.
        const int taken = parts.maxSamples >= 2 ? 2 : 1;
        // Remembers the count asked for, not the one taken, so the warning returns only when the
        // wish changes.
        if (_reportedSamples != samples) {
            _reportedSamples = samples;
            Log::Warning(fmt::format("Renderer: the device takes at most {} samples a pixel; drawing with {} instead "
                                     "of {}",
                                     parts.maxSamples, taken, samples));
        }
        samples = taken;
    }
    // A separate picture would gain nothing here, so its memory is given back.
    if (size == drawable && samples == 1) {
        parts.target.Release();
        return false;
    }
    // A size the device refused once is not asked for again: the window's own size serves.
    const glm::ivec3 request{size, samples};
    // Only the latest refusal is remembered; a different size or sample count is tried afresh.
    if (request != _refusedTarget) {
        std::string whyNot;
        if (parts.target.Prepare(size.x, size.y, samples, &whyNot)) return true;
        _refusedTarget = request;
        Log::Warning(fmt::format("Renderer: cannot make a {}x{} scene picture with {} sample(s) a pixel ({}); drawing "
                                 "at the window's own size, {}x{}",
                                 size.x, size.y, samples, whyNot, drawable.x, drawable.y));
    }
    // With one sample, a picture of the window's size would look the same as drawing directly.
    if (samples == 1) {
        parts.target.Release();
        return false;
    }
    const glm::ivec3 atWindow{drawable, samples};
    // If the request just refused was already at the window's size, the first comparison prevents
    // a second identical attempt.
    if (atWindow != _refusedTarget && atWindow != _refusedWindowTarget) {
        std::string whyNot;
        if (parts.target.Prepare(drawable.x, drawable.y, samples, &whyNot)) return true;
        _refusedWindowTarget = atWindow;
        Log::Warning(fmt::format("Renderer: cannot make a {}x{} scene picture with {} samples a pixel either ({}); "
                                 "drawing with one",
                                 drawable.x, drawable.y, samples, whyNot));
    }
    parts.target.Release();
    return false;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& png, int width, int height) {
    // Checked first, as without the Parts no frame has been drawn that could be read.
    if (!_parts) {
        Log::Error("Renderer: not ready, so there is no screenshot for " + png.string());
        return false;
    }
    return WritePng(ReadFramebuffer(width, height), png);
}

std::string Renderer::RendererString() const {
    // Asks for the context rather than for _parts, so the device can still be named when the
    // shaders did not build.
    if (SDL_GL_GetCurrentContext() == nullptr) return "no OpenGL context";
    return GlString(GL_RENDERER) + ", " + GlString(GL_VERSION);
}

}  // namespace Engine
