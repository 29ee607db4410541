#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Input/TouchRecord.h"

namespace Engine {

class InputSystem;

// A headless touch device: a list of timed touches that it feeds, as finger 0, through the
// input system's event queue like any real touch. Records are played in time order.
// Saved as JSON Lines, one touch per line: {"t":1.25,"phase":"Began","x":540,"y":300}
class ScriptedTouches {
public:
    static constexpr int FingerId = 0;

    ScriptedTouches() = default;
    // Records out of time order are sorted (records of equal time keep their order).
    explicit ScriptedTouches(std::vector<TouchRecord> records);

    const std::vector<TouchRecord>& Records() const { return _records; }

    // Queues every record due by `now` (time <= now) that was not fed yet.
    void Feed(InputSystem& input, double now);
    bool Finished() const { return _nextRecord >= _records.size(); }
    // Starts feeding from the first record again.
    void Rewind() { _nextRecord = 0; }

    std::string ToJsonLines() const;
    // Blank lines are skipped. A malformed line gives nothing and, in `error`, what is wrong
    // with which line (counted from 1).
    static std::optional<ScriptedTouches> FromJsonLines(std::string_view text, std::string* error = nullptr);

private:
    std::vector<TouchRecord> _records;
    std::size_t _nextRecord = 0;
};

}  // namespace Engine
