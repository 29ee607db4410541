#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Render/RenderPipelineAsset.h"

// The render quality presets as design data: the range of each field, the built-in set, and how
// a file of them is read.
namespace Engine::RenderPresets {

inline constexpr int MinShadowmapResolution = 256;
inline constexpr int MaxShadowmapResolution = 4096;
inline constexpr float MinRenderScale = 0.25f;
inline constexpr float MaxRenderScale = 1.0f;
inline constexpr float MinShadowDistance = 1.0f;
inline constexpr float MaxShadowDistance = 1000.0f;

// A file of presets is a few hundred bytes, and a quality ladder climbs a handful of them: past
// these it is no file of ours.
inline constexpr std::size_t MaxFileBytes = 64 * 1024;
inline constexpr std::size_t MaxCount = 32;

// What serves without a file: the presets the game ships (Assets/Render/RenderPipelineAssets),
// built into the program.
std::vector<RenderPipelineAsset> BuiltIn();

// Brings every field of the preset into its range (an MSAA count other than 1, 2 or 4 is 1; a
// distance or scale that is not a number takes its default; the rest are clamped) and describes
// each change in one line, "msaaSampleCount: 3 is not 1, 2 or 4; using 1".
std::vector<std::string> Correct(RenderPipelineAsset& asset);

// The presets of the JSON text: a list of one to MaxCount presets, or an object with one under
// "pipelines". A preset with a value out of range is corrected (Correct) with a one-line error
// naming it, `sourceName` first; a text that is no such list is refused with a one-line error:
// nullopt.
std::optional<std::vector<RenderPipelineAsset>> Read(std::string_view text, std::string_view sourceName);

}  // namespace Engine::RenderPresets
