#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class World;

// Draws a world's scene as it stands, with OpenGL 3.3 core (or OpenGL ES 3, when that is the
// current context). It holds no game logic; each frame:
//   1. the main light's shadow map: the opaque meshes seen from the light (a directional light
//      from above, to the right and behind the viewer), in one cascade or two by distance;
//   2. clears to the main camera's clear colour;
//   3. the active, enabled mesh renderers on layers the main camera sees, lit by that light and
//      shadowed up to the shadow distance;
//   4. the particles, as soft dots facing the camera;
//   5. texts in the world without a canvas above them (health labels), flat on the screen at
//      their projected position, sized by distance;
//   6. every active canvas, lowest sorting order first: images and texts in hierarchy order.
// Without a main camera only the interface is drawn, over a default colour.
//
// The world's RenderQuality says how finely: steps 1 to 4 go into a picture of the back
// buffer's size times the active preset's render scale, multisampled by its MSAA count and then
// resolved, which is stretched over the window; steps 5 and 6 are drawn at the window's own
// resolution, so the interface stays sharp. The shadow map has the preset's resolution, cascade
// count and distance. Without a RenderQuality, or with no preset active, it draws at the
// window's size with RenderPipelineAsset's defaults. Values out of range are drawn corrected
// (RenderPresets::Correct) and said once; a picture the device cannot make at the size asked
// for is made at the window's size instead, and that is said once per size.
//
// It needs the context it is made in to be current whenever it is used, destroyed included.
// Without a usable context (none current, too old a version, a shader that does not build) it
// says why in the log and is not ready: Render and SaveScreenshot then do nothing.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsReady() const { return _parts != nullptr; }

    // How the lit meshes read the shadow map. The game leaves it to the rung (one filtered read,
    // four with two cascades); a benchmark sets the others to tell the lookup's cost from the
    // rest of the frame: None draws the map as ever but lights every pixel fully.
    enum class ShadowLookup { RungsOwn, OneRead, FourReads, None };
    void SetShadowLookup(ShadowLookup lookup) { _shadowLookup = lookup; }

    // Draws one frame into the bound framebuffer (the window's, normally), which is
    // drawableWidth × drawableHeight pixels. The world's screen size (its input's) may differ,
    // as on a high-DPI screen: the interface and labels are scaled from it to the drawable.
    void Render(World& world, int drawableWidth, int drawableHeight);

    // Writes what was just drawn (before the window shows it) as a PNG file, the lower-left
    // width × height pixels, top row first as image files have it. False, and logged, on failure.
    bool SaveScreenshot(const std::filesystem::path& png, int width, int height);

    // The driver's renderer and version strings, e.g.
    // "llvmpipe (LLVM 15.0.6, 256 bits), 4.5 (Core Profile) Mesa 22.3.6".
    std::string RendererString() const;

    // The scene picture's size: the back buffer's (the drawable's when 0 × 0) times the render
    // scale, rounded, at least a pixel a side.
    static glm::ivec2 SceneSize(glm::ivec2 backBuffer, float renderScale, glm::ivec2 drawable);

private:
    // Readies the off-screen picture the scene is drawn into, falling back to the window's own
    // size when the device cannot make it. False: the scene is drawn straight into the window.
    bool PrepareSceneTarget(glm::ivec2 size, int samples, glm::ivec2 drawable);

    struct Parts;
    std::unique_ptr<Parts> _parts;
    ShadowLookup _shadowLookup = ShadowLookup::RungsOwn;
    bool _reportedNoCamera = false;
    // What was last said, so that a fault standing for many frames is said once.
    std::string _reportedPipelineFaults;
    int _reportedSamples = 0;
    // Scene pictures (width, height, samples) the device would not make, so that they are not
    // asked for again every frame.
    glm::ivec3 _refusedTarget{0};
    glm::ivec3 _refusedWindowTarget{0};
};

}  // namespace Engine
