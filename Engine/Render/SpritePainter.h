#pragma once

#include <optional>
#include <string_view>

#include "Engine/Render/PixelImage.h"
#include "Engine/UI/Image.h"

namespace Engine {

// How a painted texture is sampled.
enum class TextureWrap { Clamp, Repeat };

struct PaintedTexture {
    PixelImage image;
    TextureWrap wrap = TextureWrap::Clamp;
    // What a sliced image keeps at its size (zero for textures not meant to be sliced).
    SliceBorder border;
};

// The textures the game asks for by name, painted in code when first asked for, with smooth
// (anti-aliased) edges, at sizes that stay sharp drawn 128 to 256 canvas units across. Those
// meant to be tinted are light grey to white, so that the colour they are drawn with tints them;
// pictures are in colour.
//
// Tinted:
//   "white", "dim"      plain white
//   "belt"              conveyor rubber with chevrons pointing towards -v; repeats seamlessly
//   "coin"              a round coin with a rim, an embossed ring and a shine
//   "star"              a five-pointed star, point up, with a bevelled edge
//   "button"            a rounded button with a darker lip along its bottom; sliced
//   "panel"             a plain rounded card; sliced
//   "gauge"             a half-disc fan (the upper half of a disc) with a darker rim
//   "needle"            a gauge needle pointing up, its pivot at its bottom centre
//   "icon_firerate"     a bullet with speed lines
//   "icon_range"        a crosshair
//   "icon_power"        a lightning bolt
//   "icon_income"       two stacks of coins
//   "sound_on"          a speaker with sound waves; "sound_off" the speaker with a cross
//   "vibration_on"      a phone with buzz marks; "vibration_off" the phone struck through
//   "gear"              a settings cog
//   "icon_ad"           a video badge with a play triangle cut out
// Pictures:
//   "milestone_firerate", "milestone_power", "milestone_range", "milestone_income"
//                       round badges of the stat's symbol in white on blue, red, green and gold
//   "milestone_bg_blue", "milestone_bg_red", "milestone_bg_green", "milestone_bg_gold"
//                       rounded cards with a soft radial glow in that colour; can be sliced
// Nothing for any other name.
std::optional<PaintedTexture> PaintTexture(std::string_view name);

}  // namespace Engine
