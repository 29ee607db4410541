#pragma once

#include <cstdint>
#include <vector>

namespace Ostrel::HyperCasual {

// The quality ladder: the render presets to choose from and the thresholds that move the
// rendering density, multisampling and shadow cascades up or down with the frame rate.
struct ResolutionSettings {
    // The candidates, as indexes into the world's render presets (Engine::RenderQuality). The
    // rendered image picks the one whose shadow map is the first larger than its longer side.
    // Must not be empty.
    std::vector<int> urpAssets;
    float defaultUrpDpi = 250.0f;           // density of a new record, and of a stored 0
    float highFpsRatioThreshold = 0.9f;     // this share of the refresh rate counts as keeping up
    float lowFpsRatioThreshold = 0.4f;      // below this share, a second step down
    float resolutionPremium = 2.0f;         // frames per second a change must gain to count
    float shadowDistanceCasceded = 256.0f;  // world units, two cascades
    float shadowDistanceNonCasceded = 64.0f;
    std::int32_t minVmin = 480;         // pixels: the rendered image's smaller side at least
    bool shadowCascadeEnabled = false;  // the ladder may switch the second cascade on

    float GetShadowDistance(bool cascaded) const {
        return cascaded ? shadowDistanceCasceded : shadowDistanceNonCasceded;
    }
};

}  // namespace Ostrel::HyperCasual
