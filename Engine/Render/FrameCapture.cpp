/*
 * Copies the drawn picture back from OpenGL and saves it as a PNG. The image stays bottom row
 * first between the two steps and is turned over only for the file.
 */
#include "Engine/Render/FrameCapture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>

#include "Engine/Log/Log.h"

namespace Engine {

PixelImage ReadFramebuffer(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    PixelImage image(width, height);
    // A row of four-byte pixels is a multiple of 4 bytes long, so no padding is added; an
    // alignment of 8 would pad rows of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

bool WritePng(const PixelImage& image, const std::filesystem::path& file) {
    if (image.Empty()) {
        Log::Error("Renderer: no picture to write to " + file.string());
        return false;
    }
    PixelImage picture = image.Flipped();
    // Blending can leave alpha below 255, which the PNG would show as see-through.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    // The surface borrows picture's bytes, so picture has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                                              picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Renderer: cannot hold the screenshot: ") + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) Log::Error("Renderer: cannot write the screenshot " + file.string() + ": " + IMG_GetError());
    return saved;
}

}  // namespace Engine
