#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Framework/Analytics/Analytics.h"

namespace Ostrel::HyperCasual {

struct SystemServiceSaveData;

// The play time the system service counts: over all runs (in its saved record), in the level
// being played (time and frames since the level's start) and since the last interstitial shown;
// and the level hooks' log lines and analytics events, which report it.
class PlayClock {
public:
    // One frame of play of dt seconds (the caller leaves out the frames of full-screen ads). Time
    // behind the consent dialog is no time between interstitials.
    void Step(double dt, SystemServiceSaveData* record, bool countsForInterstitials);

    double LevelTime() const { return _levelTime; }
    std::int32_t LevelFrames() const { return _levelFrames; }
    double InterstitialTimer() const { return _interstitialTimer; }
    // The level's average frame time in milliseconds; at least one frame must have been counted.
    double AverageFrameTimeMs() const { return _levelTime * 1000.0 / _levelFrames; }

    // Starts the level's counters afresh; with an analytics layer, records the level start.
    void StartLevel(Analytics* analytics, double totalPlayTime);
    // The end and fail hooks: the log line and, with an analytics layer, the event of the type
    // (or the custom one by its name). The counters go on.
    void ReportLevelOutcome(std::string_view logPrefix, Analytics::EventType type, std::string customName,
                            Analytics* analytics, double totalPlayTime) const;
    void OnInterstitialShown() { _interstitialTimer = 0.0; }

private:
    double _levelTime = 0.0;
    std::int32_t _levelFrames = 0;
    double _interstitialTimer = 0.0;
};

}  // namespace Ostrel::HyperCasual
