// The render presets (Assets/Render/RenderPipelineAssets.json): whatever the file holds, reading
// it gives one to RenderPresets::MaxCount presets, every field in its range, or nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Engine/Render/RenderPresets.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<std::vector<Engine::RenderPipelineAsset>> presets =
        Engine::RenderPresets::Read(Fuzz::AsText(data, size), "RenderPipelineAssets");
    if (!presets) return 0;
    Fuzz::Require(!presets->empty() && presets->size() <= Engine::RenderPresets::MaxCount,
                  "one to MaxCount presets are read");
    for (Engine::RenderPipelineAsset& preset : *presets) {
        Fuzz::Require(Engine::RenderPresets::Correct(preset).empty(), "a preset read is in range", preset.name);
    }
    return 0;
}
