#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Render/PixelImage.h"

namespace Engine {

// The lower-left width × height pixels of the framebuffer bound for reading (after a frame is
// drawn and before it is shown), bottom row first. Empty for a size below one pixel.
PixelImage ReadFramebuffer(int width, int height);

// The image (bottom row first) as the bytes of an opaque PNG; nullopt (logged) for an empty image
// or when it cannot be encoded.
std::optional<std::string> EncodePng(const PixelImage& image);

// Writes the image as an opaque PNG file into an existing folder, atomically
// (Engine::WriteTextFileAtomically): the file is the whole picture or stays as it was. Failures
// go to the log.
bool WritePng(const PixelImage& image, const std::filesystem::path& file);

}  // namespace Engine
