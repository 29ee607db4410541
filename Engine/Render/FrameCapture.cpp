#include "Engine/Render/FrameCapture.h"

#include <optional>
#include <string>
#include <system_error>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "Engine/Log/Log.h"
#include "Engine/Render/Gl.h"
#include "Engine/Storage/FileIO.h"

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

namespace {

// An SDL stream that appends what is written to a string, for encoding in memory.
size_t AppendToString(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(bytes), size * count);
    return count;
}

Sint64 SizeOfString(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}

// Only "where am I" is asked of a stream that only grows.
Sint64 SeekInString(SDL_RWops* stream, Sint64 offset, int whence) {
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? SizeOfString(stream) : -1;
}

int CloseStringStream(SDL_RWops*) { return 0; }

}  // namespace

std::optional<std::string> EncodePng(const PixelImage& image) {
    if (image.Empty()) return std::nullopt;
    PixelImage picture = image.Flipped();
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                                              picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* stream = surface ? SDL_AllocRW() : nullptr;
    if (!stream) {
        Log::Error(std::string("Renderer: cannot encode the picture: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    std::string png;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    stream->size = SizeOfString;
    stream->seek = SeekInString;
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = AppendToString;
    stream->close = CloseStringStream;
    const bool encoded = IMG_SavePNG_RW(surface, stream, 0) == 0;
    SDL_FreeRW(stream);
    SDL_FreeSurface(surface);
    if (!encoded) {
        Log::Error(std::string("Renderer: cannot encode the picture: ") + IMG_GetError());
        return std::nullopt;
    }
    return png;
}

bool WritePng(const PixelImage& image, const std::filesystem::path& file) {
    if (image.Empty()) {
        Log::Error("Renderer: no picture to write to " + file.string());
        return false;
    }
    // A picture goes where it was asked to, not into a folder made for it.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error("Renderer: cannot write the screenshot " + file.string() + ": no folder " + folder.string());
        return false;
    }
    // Encoded whole first, then written in one go: a full disk leaves the file that was there
    // (or none), never a cut picture.
    const std::optional<std::string> png = EncodePng(image);
    return png && WriteTextFileAtomically(file, *png);
}

}  // namespace Engine
