/*
 * Turns a touch recording into JSON Lines and back, and deals out its frame lengths for a replay.
 * Reading goes line by line: a line is parsed to JSON, the keys it holds choose the reader, and
 * that reader checks the values before they go into the recording. The readers share one problem
 * string; the first text put into it ends the loop, and the caller gets that text with the line
 * number instead of a partial recording.
 */
#include "Engine/Input/TouchRecording.h"

#include <cmath>
#include <exception>
#include <iterator>

#include <nlohmann/json.hpp>

#include "Engine/Storage/FloatText.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Halfway between the largest float and the next power of two: a double smaller than this in
// size rounds to a finite float, a larger one to infinity.
constexpr double FloatOverflow = 0x1.ffffffp127;

// The exact halfway value would round up to infinity, so the comparison is strict. NaN fails it
// too.
bool FitsFloat(double value) { return std::fabs(value) < FloatOverflow; }

// Whole pixels are written without a fraction, as people write them.
Json PixelValue(float value) {
    // The 1e9 limit keeps the cast well inside a long long. 540.0f is written as 540, while 0.5f
    // keeps its fraction.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9f) {
        return static_cast<long long>(value);
    }
    return ShortestDouble(value);
}

// The line as JSON. The parser throws for a number beyond a double's range without saying
// where; the key it was read under says it.
std::optional<Json> ParseLine(std::string_view text, std::string& problem) {
    std::string key;
    // Returning true keeps every parsed value; the callback only notes the latest key, so for a
    // width that overflows inside 'screen' the problem names 'width'.
    const Json::parser_callback_t noteKey = [&key](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key && parsed.is_string()) key = parsed.get<std::string>();
        return true;
    };
    // The out_of_range handler stands first because the std::exception handler would catch that
    // type as well.
    try {
        return Json::parse(text, noteKey);
    } catch (const Json::out_of_range&) {
        problem = key.empty() ? "a number too large to read" : "key '" + key + "' holds a number too large to read";
    } catch (const std::exception&) {
        problem = "malformed JSON";
    }
    return std::nullopt;
}

bool ReadNumber(const Json& object, const char* key, double& out, std::string& problem) {
    const auto found = object.find(key);
    if (found == object.end()) {
        problem = std::string("missing key '") + key + "'";
        return false;
    }
    if (!found->is_number()) {
        problem = std::string("key '") + key + "' should be a number";
        return false;
    }
    out = found->get<double>();
    return true;
}

// A whole number from low to high; `what` names it in the problem.
bool ReadWholeNumber(const Json& object, const char* key, std::int64_t low, std::int64_t high, std::string_view what,
                     std::int64_t& out, std::string& problem) {
    const auto found = object.find(key);
    bool fits = false;
    // The library reports an unsigned value as an integer too, so this test comes first. Comparing
    // before the cast keeps a value such as 2^63 from wrapping to a negative one. 540.0 is a float
    // to the parser and is refused.
    if (found != object.end() && found->is_number_unsigned()) {
        const std::uint64_t value = found->get<std::uint64_t>();
        fits = value <= static_cast<std::uint64_t>(high);
        if (fits) out = static_cast<std::int64_t>(value);
    } else if (found != object.end() && found->is_number_integer()) {
        out = found->get<std::int64_t>();
        fits = true;
    }
    if (fits && out >= low && out <= high) return true;
    problem = found == object.end() ? std::string("missing key '") + key + "'"
                                    : std::string("key '") + key + "' should be " + std::string(what) + " from " +
                                          std::to_string(low) + " to " + std::to_string(high);
    return false;
}

std::optional<ScreenSize> ReadScreen(const Json& line, std::string& problem) {
    // The line must already be known to hold the key, since the result of find is dereferenced
    // unchecked; FromJsonLines tests that with contains.
    const Json& screen = *line.find("screen");
    if (!screen.is_object()) {
        problem = "key 'screen' should hold an object with 'width' and 'height'";
        return std::nullopt;
    }
    constexpr std::string_view pixels = "a whole number of pixels";
    std::int64_t width = 0;
    std::int64_t height = 0;
    // Sides start at 1 because ScriptedTouches divides by them when it scales a position.
    if (!ReadWholeNumber(screen, "width", 1, ScreenSize::MaximumSide, pixels, width, problem) ||
        !ReadWholeNumber(screen, "height", 1, ScreenSize::MaximumSide, pixels, height, problem)) {
        problem = "in 'screen': " + problem;
        return std::nullopt;
    }
    return ScreenSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<FrameTimeRun> ReadFrames(const Json& line, std::string& problem) {
    FrameTimeRun run;
    double seconds = 0.0;
    if (!ReadWholeNumber(line, "frames", 1, FrameTimeRun::MaximumFrames, "a whole number", run.frames, problem) ||
        !ReadNumber(line, "dt", seconds, problem)) {
        return std::nullopt;
    }
    // Written as a negation so that NaN is refused as well. A length of 0 passes.
    if (!(seconds >= 0.0) || !FitsFloat(seconds)) {
        problem = "key 'dt' should be a frame length of 0 seconds or more that fits a float";
        return std::nullopt;
    }
    run.seconds = static_cast<float>(seconds);
    return run;
}

std::optional<TouchRecord> ReadTouch(const Json& line, std::string& problem) {
    TouchRecord record;
    double x = 0.0;
    double y = 0.0;
    if (!ReadNumber(line, "t", record.time, problem) || !ReadNumber(line, "x", x, problem) ||
        !ReadNumber(line, "y", y, problem)) {
        return std::nullopt;
    }
    if (!(record.time >= 0.0 && record.time <= TouchRecording::MaximumTime)) {
        problem = "key 't' should be a time from 0 to 1e9 seconds";
        return std::nullopt;
    }
    for (const auto& [key, value] : {std::pair{"x", x}, std::pair{"y", y}}) {
        if (!FitsFloat(value)) {
            problem = std::string("key '") + key + "' should be a position that fits a float (within 3.4e38)";
            return std::nullopt;
        }
    }
    const auto phase = line.find("phase");
    // The type is tested before get, which throws for a value that is not text, and no handler
    // stands around this call.
    if (phase == line.end() || !phase->is_string()) {
        problem = "missing or non-text key 'phase'";
        return std::nullopt;
    }
    const std::optional<TouchPhase> parsed = ParseTouchPhase(phase->get<std::string>());
    if (!parsed || *parsed == TouchPhase::None) {
        problem = "unknown phase '" + phase->get<std::string>() + "'";
        return std::nullopt;
    }
    record.phase = *parsed;
    record.position = {static_cast<float>(x), static_cast<float>(y)};
    return record;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

// Lengths are compared exactly, so a replay gets the very floats that were recorded: 0.02, 0.02,
// 0.03 become the runs {2, 0.02} and {1, 0.03}. A full run is followed by a new one, which keeps
// its count within what ReadFrames accepts.
void TouchRecording::AddFrame(float seconds) {
    if (!frameTimes.empty() && frameTimes.back().seconds == seconds &&
        frameTimes.back().frames < FrameTimeRun::MaximumFrames) {
        ++frameTimes.back().frames;
        return;
    }
    frameTimes.push_back({1, seconds});
}

std::int64_t TouchRecording::FrameCount() const {
    std::int64_t count = 0;
    for (const FrameTimeRun& run : frameTimes) count += run.frames;
    return count;
}

std::string TouchRecording::ToJsonLines() const {
    std::string text;
    const auto write = [&text](const Json& line) {
        text += line.dump();
        text += '\n';
    };
    // The screen has to go first, since FromJsonLines refuses it after any other line that is not
    // blank.
    if (screen) {
        Json size;
        size["width"] = screen->width;
        size["height"] = screen->height;
        Json line;
        line["screen"] = std::move(size);
        write(line);
    }
    for (const FrameTimeRun& run : frameTimes) {
        Json line;
        line["frames"] = run.frames;
        line["dt"] = ShortestDouble(run.seconds);
        write(line);
    }
    for (const TouchRecord& record : touches) {
        Json line;
        line["t"] = record.time;
        line["phase"] = std::string(TouchPhaseName(record.phase));
        line["x"] = PixelValue(record.position.x);
        line["y"] = PixelValue(record.position.y);
        write(line);
    }
    return text;
}

std::optional<TouchRecording> TouchRecording::FromJsonLines(std::string_view text, std::string* error) {
    TouchRecording recording;
    std::size_t lineNumber = 0;
    bool firstLine = true;
    std::string problem;
    while (!text.empty() && problem.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view lineText = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (IsBlank(lineText)) continue;

        const std::optional<Json> line = ParseLine(lineText, problem);
        if (!line) break;
        // A line with neither 'screen' nor 'frames' is read as a touch, so an object without any
        // known key is reported as missing key 't'.
        if (!line->is_object()) {
            problem = "not a JSON object";
        } else if (line->contains("screen")) {
            if (!firstLine) {
                problem = "the screen belongs on the first line";
            } else if (const std::optional<ScreenSize> screen = ReadScreen(*line, problem)) {
                recording.screen = screen;
            }
        } else if (line->contains("frames")) {
            // Runs are added as written, not through AddFrame, so neighbours of equal length stay
            // apart and the recording reads back equal.
            if (const std::optional<FrameTimeRun> run = ReadFrames(*line, problem)) recording.frameTimes.push_back(*run);
        } else if (const std::optional<TouchRecord> touch = ReadTouch(*line, problem)) {
            recording.touches.push_back(*touch);
        }
        firstLine = false;
    }
    if (!problem.empty()) {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + problem;
        return std::nullopt;
    }
    return recording;
}

std::optional<float> FrameTimePlayer::Next() {
    // Steps past finished runs and any run of no frames. The runs {2, 0.02} and {1, 0.03} give
    // 0.02, 0.02, 0.03 and then nothing, however often it is asked again.
    while (_run < _runs.size() && _playedInRun >= _runs[_run].frames) {
        ++_run;
        _playedInRun = 0;
    }
    if (_run == _runs.size()) return std::nullopt;
    ++_playedInRun;
    return _runs[_run].seconds;
}

}  // namespace Engine
