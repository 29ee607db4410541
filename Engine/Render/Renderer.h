#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class World;

// Draws a world's scene as it stands, with OpenGL 3.3 core (or OpenGL ES 3, when that is the
// current context). It holds no game logic; each frame:
//   1. clears to the main camera's clear colour;
//   2. the active, enabled mesh renderers on layers the main camera sees, lit by one light;
//   3. the particles, as soft dots facing the camera;
//   4. texts in the world without a canvas above them (health labels), flat on the screen at
//      their projected position, sized by distance;
//   5. every active canvas, lowest sorting order first: images and texts in hierarchy order.
// Without a main camera only the interface is drawn, over a default colour.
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

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
    bool _reportedNoCamera = false;
};

}  // namespace Engine
