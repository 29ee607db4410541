#include <optional>
#include <utility>
#include <vector>

#include "Engine/Render/RenderPresets.h"
#include "Engine/Render/ShippedRenderPresets.h"

namespace Engine::RenderPresets {

std::vector<RenderPipelineAsset> BuiltIn() {
    std::optional<std::vector<RenderPipelineAsset>> assets = Read(ShippedText, "the built-in render presets");
    // A test reads the shipped file without a fault; were it broken, one preset of defaults
    // still gives the ladder something to choose.
    if (!assets) return {RenderPipelineAsset{"Low"}};
    return std::move(*assets);
}

}  // namespace Engine::RenderPresets
