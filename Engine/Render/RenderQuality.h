#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/WorldSystem.h"
#include "Engine/Render/RenderPipelineAsset.h"
#include "Engine/Render/RenderPresets.h"

namespace Engine {

class World;

// The world's render quality: the presets it may draw with, the one active, and the size of the
// back buffer the scene is drawn into. Whoever picks the quality (the framework's quality
// ladder) sets these; the renderer reads them each frame. Headless nothing is drawn and the
// settings are simply kept.
class RenderQuality : public WorldSystem {
public:
    explicit RenderQuality(World& world);
    // The world's render quality, made on first use with the presets loaded.
    static RenderQuality& Of(World& world);

    // The presets, from the asset "Render/RenderPipelineAssets" (at most RenderPresets::MaxFileBytes
    // long, see LoadAssetsFromText), or the built-in set (RenderPresets::BuiltIn) when it is
    // missing.
    std::vector<RenderPipelineAsset>& Assets() { return _assets; }
    const std::vector<RenderPipelineAsset>& Assets() const { return _assets; }

    // The preset drawn with, or null when none is (the renderer then uses its own defaults).
    RenderPipelineAsset* ActivePipeline();
    int ActivePipelineIndex() const { return _active; }
    // An index into Assets(), or -1 for none. An index out of range is refused with a warning.
    void SetActivePipeline(int index);

    // The size the scene is drawn at before being scaled to the window; 0 × 0 is the window's own
    // size. A side below one pixel or above MaxBackBufferSide is refused with a warning and the
    // size stays; 0 × 0 is always taken. A size the device cannot make is the renderer's to refuse:
    // it then draws at the window's size. The full-screen flag is kept for whoever asks; a desktop
    // window stays as it is.
    void SetBackBufferResolution(int width, int height, bool fullScreen);
    glm::ivec2 BackBufferResolution() const { return _backBuffer; }
    bool FullScreen() const { return _fullScreen; }

    // Replaces the presets with those of the JSON text (RenderPresets::Read); a text refused
    // leaves them as they were. False when refused.
    bool LoadAssetsFromText(std::string_view json, std::string_view sourceName);

    // Twice the largest render target of any current device: past it a size is a fault, not a wish.
    static constexpr int MaxBackBufferSide = 32768;

private:
    std::vector<RenderPipelineAsset> _assets;
    int _active = -1;
    glm::ivec2 _backBuffer{0, 0};
    bool _fullScreen = false;
};

}  // namespace Engine
