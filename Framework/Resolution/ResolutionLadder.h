#pragma once

#include <cstdint>

#include "Framework/Resolution/ResolutionSettings.h"

namespace Engine {
class World;
}

namespace Ostrel::HyperCasual {

class ServiceRecord;

// The adaptive resolution of the system service: applies the saved rendering setting to the
// world's render presets at the start, and moves it up or down the ladder with the frame rate of
// the levels played, keeping the setting in the service's record.
class ResolutionLadder {
public:
    // Both must outlive the ladder.
    ResolutionLadder(const ResolutionSettings& settings, ServiceRecord& record)
        : _settings(settings), _record(record) {}

    // The screen as it is at the start, in pixels and dots per inch.
    void SetScreen(std::int32_t width, std::int32_t height, float dpi) {
        _physicalWidth = width;
        _physicalHeight = height;
        _physicalDpi = dpi;
    }
    float PhysicalDpi() const { return _physicalDpi; }

    // Applies a rendering density (dpi), MSAA count and cascade flag: picks the render preset
    // by the rendered size, sets its MSAA, cascades and shadow distance, the back buffer's size
    // and makes the preset the active one. Answers the density actually applied, which never
    // exceeds the screen's.
    float UpdateResolution(Engine::World& world, float dpi, std::int32_t msaa, bool shadowCascadeEnabled);
    // The decision at a level start, from the level's average frame time in milliseconds.
    void TryChangeResolution(Engine::World& world, double avgFrameTime);
    // Applies and saves the setting when it differs from the saved one.
    void TryUpdateResolution(Engine::World& world, float newDpi, std::int32_t newMsaa, bool newShadowCascadeEnabled,
                             float fps);
    // One step up or down the ladder.
    void UpResolution(float& dpi, std::int32_t& msaa, bool& shadowCascadeEnabled) const;
    void DownResolution(float& dpi, std::int32_t& msaa, bool& shadowCascadeEnabled) const;
    // The next multiple of 4 at or above x.
    static std::int32_t RoundUp4(std::int32_t x) { return (x + 3) & ~3; }
    // A shadow distance that wins over the cascades' own (0 or less: none).
    void SetShadowDistanceOverride(Engine::World& world, float value);
    void ClearShadowDistanceOverride(Engine::World& world);
    void UpdateShadowDistance(Engine::World& world);
    float ShadowDistanceOverride() const { return _shadowDistanceOverride; }

private:
    const ResolutionSettings& _settings;
    ServiceRecord& _record;
    std::int32_t _physicalWidth = 0;
    std::int32_t _physicalHeight = 0;
    float _physicalDpi = 0.0f;
    float _shadowDistanceOverride = 0.0f;
};

}  // namespace Ostrel::HyperCasual
