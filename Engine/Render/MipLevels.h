#pragma once

#include "Engine/Render/PixelImage.h"

namespace Engine {

// The next mip level of an image: half its width and height (rounded down, at least 1), each
// pixel the average of the 2 x 2 block it covers, channel by channel. Built on the CPU as the
// texture is made, since a driver's own mipmap generation can cost a shader compile at start.
PixelImage HalfSize(const PixelImage& image);

}  // namespace Engine
