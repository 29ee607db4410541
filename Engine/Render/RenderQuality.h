#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/WorldSystem.h"
#include "Engine/Render/RenderPipelineAsset.h"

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

    // The presets, from the asset "Render/RenderPipelineAssets" (see LoadAssets), or the built-in
    // set when it is missing.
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

    // Replaces the presets with those of the JSON text (an array of presets, or an object with
    // one under "pipelines"). A preset with a value out of range is corrected to the nearest
    // sound one with a one-line error naming it; a text that is no such list is refused with a
    // one-line error and leaves the presets as they were. False when refused.
    bool LoadAssetsFromText(std::string_view json, std::string_view sourceName);
    // The built-in presets, used when the asset is missing: "Low", "Medium" and "High", with
    // shadow maps of 1024, 2048 and 4096 and the other fields at their defaults.
    static std::vector<RenderPipelineAsset> DefaultAssets();
    // Brings every field of the preset into its range (an MSAA count other than 1, 2 or 4 is 1;
    // a distance or scale that is not a number takes its default; the rest are clamped) and
    // describes each change in one line, "msaaSampleCount: 3 is not 1, 2 or 4; using 1".
    static std::vector<std::string> Correct(RenderPipelineAsset& asset);

    static constexpr int MinShadowmapResolution = 256;
    static constexpr int MaxShadowmapResolution = 4096;
    static constexpr float MinRenderScale = 0.25f;
    static constexpr float MaxRenderScale = 1.0f;
    static constexpr float MinShadowDistance = 1.0f;
    static constexpr float MaxShadowDistance = 1000.0f;
    // Twice the largest render target of any current device: past it a size is a fault, not a wish.
    static constexpr int MaxBackBufferSide = 32768;

private:
    std::vector<RenderPipelineAsset> _assets;
    int _active = -1;
    glm::ivec2 _backBuffer{0, 0};
    bool _fullScreen = false;
};

}  // namespace Engine
