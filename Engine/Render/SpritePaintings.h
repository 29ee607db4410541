#pragma once

#include <optional>
#include <string_view>

#include "Engine/Render/SpritePainter.h"

// The painters behind PaintTexture, one family a file; each gives nothing for a name not its own.
namespace Engine {

// "white", "dim", "belt", "coin", "star", "button", "panel", "gauge", "needle".
std::optional<PaintedTexture> PaintBasicTexture(std::string_view name);
// The stat icons, the milestone badges and their backgrounds.
std::optional<PaintedTexture> PaintStatTexture(std::string_view name);
// "sound_on", "sound_off", "vibration_on", "vibration_off", "gear", "icon_ad".
std::optional<PaintedTexture> PaintControlTexture(std::string_view name);

}  // namespace Engine
