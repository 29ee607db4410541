#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Input/TouchRecord.h"

namespace Engine {

// A screen's size in pixels.
struct ScreenSize {
    static constexpr int MaximumSide = 1 << 16;

    int width = 0;
    int height = 0;

    bool operator==(const ScreenSize&) const = default;
};

// Consecutive frames of the same length.
struct FrameTimeRun {
    static constexpr std::int64_t MaximumFrames = 0x7fffffff;

    std::int64_t frames = 0;
    float seconds = 0.0f;

    bool operator==(const FrameTimeRun&) const = default;
};

// A run of touch input as recorded: the screen it was played on, the length of every frame and
// each change of the primary touch. Replayed with the same frame lengths, every touch lands in
// the frame it was made in; on another screen its position is scaled per axis.
//
// Saved as JSON Lines, in this order:
//     {"screen":{"width":540,"height":960}}         the screen, first
//     {"frames":120,"dt":0.016666668}               frame lengths in seconds, equal ones together
//     {"t":1.25,"phase":"Began","x":270,"y":300}    one touch a line
// Older recordings hold only touch lines: no screen (positions are taken as they are) and no
// frames (the runner's own step). Reading refuses any value the game cannot hold exactly: a
// coordinate or a frame length that does not fit a float, a time outside [0, MaximumTime].
struct TouchRecording {
    // Clock times are compared with a microsecond of slack, which a double keeps up to here.
    static constexpr double MaximumTime = 1e9;

    std::optional<ScreenSize> screen;
    std::vector<FrameTimeRun> frameTimes;
    std::vector<TouchRecord> touches;

    // Appends one frame of the given length.
    void AddFrame(float seconds);
    std::int64_t FrameCount() const;

    // Reads back as an equal recording with FromJsonLines.
    std::string ToJsonLines() const;
    // Blank lines are skipped. A malformed line gives nothing and, in `error`, which line
    // (counted from 1) and which key are wrong.
    static std::optional<TouchRecording> FromJsonLines(std::string_view text, std::string* error = nullptr);

    bool operator==(const TouchRecording&) const = default;
};

// Hands out a recording's frame lengths in order, one a frame.
class FrameTimePlayer {
public:
    explicit FrameTimePlayer(std::vector<FrameTimeRun> runs) : _runs(std::move(runs)) {}

    // The next frame's recorded length; nothing once every recorded frame has been played.
    std::optional<float> Next();

private:
    std::vector<FrameTimeRun> _runs;
    std::size_t _run = 0;
    std::int64_t _playedInRun = 0;
};

}  // namespace Engine
