// The adaptive resolution: a quality ladder of rendering density, multisampling
// and shadow cascades, applied at every start and moved up or down at level starts by the frame
// rate of the level just played.
//
// The density (dpi) is the one the image is rendered at, at most the screen's own. From the
// bottom of the ladder: the density rises by 10 % until it reaches the screen's, then MSAA goes
// 1 -> 2 -> 4, then (when allowed) the second shadow cascade comes on. Down: the cascade goes
// first, then MSAA halves, then the density falls by 10 %; the image's smaller side never drops
// below minVmin pixels, whatever the density.

#include "Framework/Resolution/ResolutionLadder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/RenderQuality.h"
#include "Framework/Save/ServiceRecord.h"

namespace Ostrel::HyperCasual {

namespace {

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

bool IsSupportedMsaa(std::int32_t msaa) { return msaa == 1 || msaa == 2 || msaa == 4; }

}  // namespace

float ResolutionLadder::UpdateResolution(Engine::World& world, float dpi, std::int32_t msaa, bool shadowCascadeEnabled) {
    if (!std::isfinite(dpi) || dpi <= 0.0f) {
        // Nothing on the ladder makes such a density; sizing the image from it would be nonsense.
        Engine::Log::Error(fmt::format("SystemService.UpdateResolution: density {} refused, {} applied", dpi,
                                       _settings.defaultUrpDpi));
        dpi = _settings.defaultUrpDpi;
    }

    if (_physicalWidth <= 0 || _physicalHeight <= 0) {
        Engine::Log::Warning("SystemService.UpdateResolution: the screen is not known before ManualStart");
        return dpi;
    }

    // 1-3. The rendered size: the requested density's share of the screen's, the smaller side
    // kept at minVmin pixels at least. A screen that reports no density (0) renders at its full
    // resolution with the largest shadow map.
    const float w = static_cast<float>(_physicalWidth);
    const float h = static_cast<float>(_physicalHeight);
    const float screenDpi = std::isfinite(_physicalDpi) && _physicalDpi > 0.0f ? _physicalDpi : 0.0f;
    const float diagonal = std::sqrt(w * w + h * h);
    float scale = diagonal / screenDpi * dpi / diagonal;
    float rw = scale * w;
    float rh = scale * h;
    const float minVmin = static_cast<float>(_settings.minVmin);
    if (rw < rh && rw < minVmin) {
        scale = minVmin / w;
        rw = minVmin;
        rh = scale * h;
    }
    if (rh <= rw && rh < minVmin) {
        scale = minVmin / h;
        rh = minVmin;
        rw = scale * w;
    }
    // 4, 5. The preset is chosen by the uncapped size; the image is never above the screen's.
    const float longer = std::max(rw, rh);
    const float applied = std::min(scale, 1.0f);

    // 6. The preset whose shadow map is the smallest one above the longer side; without one,
    // the one with the largest shadow map. The first wins among equals.
    Engine::RenderQuality& quality = Engine::RenderQuality::Of(world);
    std::vector<Engine::RenderPipelineAsset>& assets = quality.Assets();
    int chosen = -1;    // index into urpAssets
    int fallback = -1;  // index into urpAssets
    for (std::size_t i = 0; i < _settings.urpAssets.size(); ++i) {
        const int assetIndex = _settings.urpAssets[i];
        if (assetIndex < 0 || static_cast<std::size_t>(assetIndex) >= assets.size()) {
            Engine::Log::Error(fmt::format("SystemService.UpdateResolution: no render preset {} (the world has {})",
                                           assetIndex, assets.size()));
            continue;
        }
        const int resolution = assets[static_cast<std::size_t>(assetIndex)].mainLightShadowmapResolution;
        const auto resolutionAt = [&](int k) {
            return assets[static_cast<std::size_t>(_settings.urpAssets[static_cast<std::size_t>(k)])]
                .mainLightShadowmapResolution;
        };
        if (static_cast<float>(resolution) > longer && (chosen < 0 || resolution < resolutionAt(chosen))) {
            chosen = static_cast<int>(i);
        }
        if (fallback < 0 || resolution > resolutionAt(fallback)) fallback = static_cast<int>(i);
    }
    if (fallback < 0) {
        // A configuration fault: with no preset nothing can be applied. The start goes on with
        // the renderer's own settings.
        Engine::Log::Exception(std::runtime_error(fmt::format("解像度がありえない: {}", longer)));
        return dpi;
    }
    const int assetIndex = _settings.urpAssets[static_cast<std::size_t>(chosen >= 0 ? chosen : fallback)];
    Engine::RenderPipelineAsset& asset = assets[static_cast<std::size_t>(assetIndex)];

    // 7-9.
    const std::int32_t appliedMsaa = IsSupportedMsaa(msaa) ? msaa : 1;
    asset.msaaSampleCount = appliedMsaa;
    asset.shadowCascadeCount = shadowCascadeEnabled ? 2 : 1;
    asset.shadowDistance = _shadowDistanceOverride > 0.0f ? _shadowDistanceOverride
                                                          : _settings.GetShadowDistance(shadowCascadeEnabled);

    // 10-13.
    const std::int32_t width = RoundUp4(static_cast<std::int32_t>(std::ceil(applied * w)));
    const std::int32_t height = RoundUp4(static_cast<std::int32_t>(std::ceil(applied * h)));
    Engine::Log::Message(
        fmt::format("SetReso: {}x{} physicalDpi={} settingDpi={} {}x{} scale={} shadow={} msaa={} index={} cascadeS={}",
                    width, height, screenDpi, dpi, w, h, applied, asset.mainLightShadowmapResolution, appliedMsaa,
                    chosen, TrueOrFalse(shadowCascadeEnabled)));
    quality.SetBackBufferResolution(width, height, true);
    asset.renderScale = 1.0f;
    quality.SetActivePipeline(assetIndex);

    // 14.
    return screenDpi * applied;
}

void ResolutionLadder::UpResolution(float& dpi, std::int32_t& msaa, bool& shadowCascadeEnabled) const {
    if (dpi < _physicalDpi) {
        dpi *= 1.1f;
    } else if (msaa <= 3) {
        msaa *= 2;
    } else if (!shadowCascadeEnabled && _settings.shadowCascadeEnabled) {
        shadowCascadeEnabled = true;
    }
}

void ResolutionLadder::DownResolution(float& dpi, std::int32_t& msaa, bool& shadowCascadeEnabled) const {
    if (shadowCascadeEnabled) {
        shadowCascadeEnabled = false;
    } else if (msaa >= 2) {
        msaa /= 2;
    } else {
        dpi *= 0.9f;
    }
}

void ResolutionLadder::TryChangeResolution(Engine::World& world, double avgFrameTime) {
    if (!(avgFrameTime > 0.0) || !_record.Data()) return;
    SystemServiceSaveData& saved = *_record.Data();
    float dpi = saved.urpDpi;
    std::int32_t msaa = saved.msaa;
    bool cascade = saved.shadowCascadeEnabled;
    const float fps = static_cast<float>(1000.0 / avgFrameTime);
    Engine::Log::Message(
        fmt::format("TryChangeResolution fps={} <- {} dpi={} <- {}", fps, saved.prevFps, dpi, saved.prevUrpDpi));

    const float refresh = static_cast<float>(world.GetScreen().RefreshRate());
    if (fps >= _settings.highFpsRatioThreshold * refresh) {
        // Keeping up: one step up, two while far below the screen's density.
        UpResolution(dpi, msaa, cascade);
        if (dpi < _physicalDpi * 0.70710677f) UpResolution(dpi, msaa, cascade);
    } else {
        if (saved.prevFps <= 0.0f) saved.prevFps = refresh;
        if (saved.prevUrpDpi <= 0.0f) saved.prevUrpDpi = saved.urpDpi;
        // Whole dots per inch, truncated (as floats, so that no density overflows an int).
        const float current = std::trunc(dpi);
        const float previous = std::trunc(saved.prevUrpDpi);
        if (current < previous) {
            // The last decision lowered the density: lower further only if that paid off.
            if (fps - _settings.resolutionPremium <= saved.prevFps) {
                UpResolution(dpi, msaa, cascade);
            } else {
                DownResolution(dpi, msaa, cascade);
            }
        } else {
            const float threshold = current > previous ? fps + _settings.resolutionPremium : fps;
            if (saved.prevFps < threshold) {
                UpResolution(dpi, msaa, cascade);
            } else {
                DownResolution(dpi, msaa, cascade);
                if (fps < _settings.lowFpsRatioThreshold * refresh) DownResolution(dpi, msaa, cascade);
            }
        }
    }
    // The density in effect while this was measured.
    saved.prevFps = fps;
    saved.prevUrpDpi = saved.urpDpi;
    TryUpdateResolution(world, dpi, msaa, cascade, fps);
}

void ResolutionLadder::TryUpdateResolution(Engine::World& world, float newDpi, std::int32_t newMsaa, bool newShadowCascadeEnabled, float fps) {
    if (!_record.Data()) return;
    SystemServiceSaveData& saved = *_record.Data();
    if (newDpi == saved.urpDpi && newMsaa == saved.msaa && newShadowCascadeEnabled == saved.shadowCascadeEnabled) {
        return;
    }
    const float oldDpi = saved.urpDpi;
    saved.urpDpi = UpdateResolution(world, newDpi, newMsaa, newShadowCascadeEnabled);
    Engine::Log::Message(fmt::format("TryChangeReso: fps={:.2f} dpi: {} -> {} aa: {} -> {} shadow: {} -> {}", fps,
                                     oldDpi, saved.urpDpi, saved.msaa, newMsaa, TrueOrFalse(saved.shadowCascadeEnabled),
                                     TrueOrFalse(newShadowCascadeEnabled)));
    saved.msaa = newMsaa;
    saved.shadowCascadeEnabled = newShadowCascadeEnabled;
    _record.Save();
}

void ResolutionLadder::SetShadowDistanceOverride(Engine::World& world, float value) {
    _shadowDistanceOverride = value;
    UpdateShadowDistance(world);
}

void ResolutionLadder::ClearShadowDistanceOverride(Engine::World& world) {
    _shadowDistanceOverride = 0.0f;
    UpdateShadowDistance(world);
}

void ResolutionLadder::UpdateShadowDistance(Engine::World& world) {
    Engine::RenderQuality& quality = Engine::RenderQuality::Of(world);
    Engine::RenderPipelineAsset* asset = quality.ActivePipeline();
    if (!asset) return;
    const bool cascaded = _record.Data() && _record.Data()->shadowCascadeEnabled;
    asset->shadowDistance =
        _shadowDistanceOverride > 0.0f ? _shadowDistanceOverride : _settings.GetShadowDistance(cascaded);
    quality.SetActivePipeline(quality.ActivePipelineIndex());
}

}  // namespace Ostrel::HyperCasual
