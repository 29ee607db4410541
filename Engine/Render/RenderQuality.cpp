/*
 * Keeps the presets, the index of the active one and the wished back-buffer size, for the renderer
 * to read. The constructor starts with the built-in presets and lets the asset's text replace them
 * if there is one. Each setter checks its input first, so a refused call changes nothing.
 */
#include "Engine/Render/RenderQuality.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Assets.h"

namespace Engine {

namespace {

constexpr const char* AssetPath = "Render/RenderPipelineAssets";

// Tells a missing asset, which is normal and only gets a message, from one that is there but
// cannot be used.
bool AssetExists(const std::filesystem::path& root) {
    std::error_code error;
    for (const char* extension : {"", ".json", ".txt"}) {
        // With the error code given, a file system failure does not throw; it counts as not found.
        if (std::filesystem::exists(root / (std::string(AssetPath) + extension), error)) return true;
    }
    return false;
}

}  // namespace

RenderQuality::RenderQuality(World& world) {
    // Set first, so that a failed load below still leaves presets to draw with.
    _assets = RenderPresets::BuiltIn();
    if (!AssetExists(world.GetAssets().Root())) {
        std::string names;
        for (const RenderPipelineAsset& asset : _assets) {
            names += fmt::format("{}{} {}", names.empty() ? "" : ", ", asset.name, asset.mainLightShadowmapResolution);
        }
        Log::Message(fmt::format("RenderQuality: no asset '{}'; using the built-in presets {}", AssetPath, names));
        return;
    }
    if (const std::optional<std::string> text = world.GetAssets().LoadText(AssetPath, RenderPresets::MaxFileBytes)) {
        LoadAssetsFromText(*text, AssetPath);
    }
}

RenderQuality& RenderQuality::Of(World& world) { return world.System<RenderQuality>(); }

RenderPipelineAsset* RenderQuality::ActivePipeline() {
    // Checked again here because Assets() hands out the list for changing, and it may have shrunk
    // since the index was set. The pointer returned goes stale when the list is replaced or
    // resized.
    if (_active < 0 || _active >= static_cast<int>(_assets.size())) return nullptr;
    return &_assets[static_cast<std::size_t>(_active)];
}

void RenderQuality::SetActivePipeline(int index) {
    if (index < -1 || index >= static_cast<int>(_assets.size())) {
        Log::Warning(fmt::format("RenderQuality: there is no render pipeline {} (there are {}); the active one stays",
                                 index, _assets.size()));
        return;
    }
    _active = index;
}

void RenderQuality::SetBackBufferResolution(int width, int height, bool fullScreen) {
    // Only both sides at zero mean the window's size; 0x720 is refused.
    const bool windowSize = width == 0 && height == 0;
    if (!windowSize && (width < 1 || height < 1 || width > MaxBackBufferSide || height > MaxBackBufferSide)) {
        Log::Warning(fmt::format("RenderQuality: back-buffer resolution {}x{} refused (each side 1 to {}, or 0x0 "
                                 "for the window's own); it stays {}x{}",
                                 width, height, MaxBackBufferSide, _backBuffer.x, _backBuffer.y));
        return;
    }
    _backBuffer = {width, height};
    _fullScreen = fullScreen;
}

bool RenderQuality::LoadAssetsFromText(std::string_view text, std::string_view sourceName) {
    std::optional<std::vector<RenderPipelineAsset>> assets = RenderPresets::Read(text, sourceName);
    if (!assets) return false;
    _assets = std::move(*assets);
    // An index that still fits is kept and now means the new preset at that place. With index 3
    // active and two presets loaded, none is active afterwards.
    if (_active >= static_cast<int>(_assets.size())) _active = -1;
    return true;
}

}  // namespace Engine
