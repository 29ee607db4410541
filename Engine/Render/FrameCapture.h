#pragma once

#include <filesystem>

#include "Engine/Render/PixelImage.h"

namespace Engine {

// The lower-left width × height pixels of the framebuffer bound for reading (after a frame is
// drawn and before it is shown), bottom row first. Empty for a size below one pixel.
PixelImage ReadFramebuffer(int width, int height);

// Writes the image (bottom row first) as an opaque PNG file; failures go to the log.
bool WritePng(const PixelImage& image, const std::filesystem::path& file);

}  // namespace Engine
