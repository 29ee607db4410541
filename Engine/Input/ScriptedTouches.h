#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Input/TouchRecord.h"
#include "Engine/Input/TouchRecording.h"

namespace Engine {

class InputSystem;

// A headless touch device: a list of timed touches that it feeds, as finger 0, through the
// input system's event queue like any real touch. Records are played in time order. Touches
// recorded on a screen of known size are moved to the screen they are played on, per axis.
// Saved as a TouchRecording's JSON Lines, one touch per line: {"t":1.25,"phase":"Began","x":540,"y":300}
class ScriptedTouches {
public:
    static constexpr int FingerId = 0;

    ScriptedTouches() = default;
    // Records out of time order are sorted (records of equal time keep their order). Without a
    // screen, positions are played as they are.
    explicit ScriptedTouches(std::vector<TouchRecord> records, std::optional<ScreenSize> recordedOn = std::nullopt);
    // The touches of a recording, on the screen they were recorded on.
    explicit ScriptedTouches(const TouchRecording& recording) : ScriptedTouches(recording.touches, recording.screen) {}

    const std::vector<TouchRecord>& Records() const { return _records; }
    const std::optional<ScreenSize>& RecordedOn() const { return _recordedOn; }

    // Queues every record due by `now` (time <= now) that was not fed yet, at its recorded position.
    void Feed(InputSystem& input, double now);
    // The same on a screen of the given size: a recorded position is scaled from the recorded
    // screen to this one, so a swipe covers the same share of the screen.
    void Feed(InputSystem& input, double now, ScreenSize screen);
    bool Finished() const { return _nextRecord >= _records.size(); }
    // Starts feeding from the first record again.
    void Rewind() { _nextRecord = 0; }

    std::string ToJsonLines() const;
    // The touches of a recording in JSON Lines (its frame lines are not needed here). A
    // malformed line gives nothing and, in `error`, what is wrong with which line (counted from 1).
    static std::optional<ScriptedTouches> FromJsonLines(std::string_view text, std::string* error = nullptr);

private:
    void FeedOn(InputSystem& input, double now, const ScreenSize* screen);

    std::vector<TouchRecord> _records;
    std::optional<ScreenSize> _recordedOn;
    std::size_t _nextRecord = 0;
};

}  // namespace Engine
