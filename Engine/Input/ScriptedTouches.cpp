#include "Engine/Input/ScriptedTouches.h"

#include <algorithm>
#include <utility>

#include "Engine/Input/InputSystem.h"

namespace Engine {

ScriptedTouches::ScriptedTouches(std::vector<TouchRecord> records, std::optional<ScreenSize> recordedOn)
    : _records(std::move(records)), _recordedOn(recordedOn) {
    std::stable_sort(_records.begin(), _records.end(),
                     [](const TouchRecord& a, const TouchRecord& b) { return a.time < b.time; });
}

void ScriptedTouches::Feed(InputSystem& input, double now) { FeedOn(input, now, nullptr); }

void ScriptedTouches::Feed(InputSystem& input, double now, ScreenSize screen) { FeedOn(input, now, &screen); }

void ScriptedTouches::FeedOn(InputSystem& input, double now, const ScreenSize* screen) {
    // Clock times are sums of float frame times; a microsecond of slack keeps a touch scripted
    // for 0.1 s from slipping to the frame after the one at 5 x 0.02 s.
    constexpr double tolerance = 1e-6;
    while (_nextRecord < _records.size() && _records[_nextRecord].time <= now + tolerance) {
        const TouchRecord& record = _records[_nextRecord++];
        glm::vec2 position = record.position;
        if (screen && _recordedOn) {
            // In doubles the product is exact, so a position on a screen of the recorded size
            // comes back unchanged and one on twice the size exactly doubled.
            position.x = static_cast<float>(static_cast<double>(position.x) * screen->width / _recordedOn->width);
            position.y = static_cast<float>(static_cast<double>(position.y) * screen->height / _recordedOn->height);
        }
        input.QueueTouch(FingerId, record.phase, position);
    }
}

std::string ScriptedTouches::ToJsonLines() const {
    TouchRecording recording;
    recording.screen = _recordedOn;
    recording.touches = _records;
    return recording.ToJsonLines();
}

std::optional<ScriptedTouches> ScriptedTouches::FromJsonLines(std::string_view text, std::string* error) {
    const std::optional<TouchRecording> recording = TouchRecording::FromJsonLines(text, error);
    if (!recording) return std::nullopt;
    return ScriptedTouches(*recording);
}

}  // namespace Engine
