/*
 * Adds each frame's time to the saved total, the level's counters and the interstitial timer, and
 * reports the level's figures as a log line and analytics events. StartLevel zeroes the level
 * counters that Step fills; ReportLevelOutcome only reads them.
 */
#include "Framework/Timing/PlayClock.h"

#include <utility>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Framework/Save/SystemServiceSaveData.h"

namespace Ostrel::HyperCasual {

void PlayClock::Step(double dt, SystemServiceSaveData* record, bool countsForInterstitials) {
    // Without a record the saved total stands still, while the level's counters and the
    // interstitial timer go on.
    if (record) record->totalPlayTime += dt;
    _levelTime += dt;
    _levelFrames += 1;
    if (countsForInterstitials) _interstitialTimer += dt;
}

void PlayClock::StartLevel(Analytics* analytics, double totalPlayTime) {
    _levelTime = 0.0;
    _levelFrames = 0;
    if (analytics) {
        analytics->AddEvent(Analytics::EventType::LevelStart,
                            {Analytics::Param("total_play_time", static_cast<float>(totalPlayTime))});
    }
}

void PlayClock::ReportLevelOutcome(std::string_view logPrefix, Analytics::EventType type, std::string customName,
                                   Analytics* analytics, double totalPlayTime) const {
    // Right after a level start no frame has been counted: the average of no frames is reported
    // as 0 rather than as the NaN that 0 / 0 would send to analytics.
    const double avgFrameTimeMs = _levelFrames > 0 ? AverageFrameTimeMs() : 0.0;
    Engine::Log::Message(fmt::format("{}: t={:.3f} avgFrameTime={:.2f}", logPrefix, _levelTime, avgFrameTimeMs));
    if (!analytics) return;
    const float levelTime = static_cast<float>(_levelTime);
    // Seconds per frame here, milliseconds in the log line: 2 s over 120 frames is logged as 16.67
    // and sent as about 0.0167.
    const float avgFrameTime = _levelFrames > 0 ? levelTime / static_cast<float>(_levelFrames) : 0.0f;
    analytics->AddEvent(type, std::move(customName),
                        {Analytics::Param("level_time", levelTime), Analytics::Param("avg_frame_time", avgFrameTime),
                         Analytics::Param("total_play_time", static_cast<float>(totalPlayTime))});
}

}  // namespace Ostrel::HyperCasual
