#include "Engine/Input/ScriptedTouches.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Input/InputSystem.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Whole pixels are written without a fraction, as people write them.
Json PixelValue(float value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9f) {
        return static_cast<long long>(value);
    }
    return static_cast<double>(value);
}

bool ReadNumber(const Json& line, const char* key, double& out, std::string& problem) {
    const auto found = line.find(key);
    if (found == line.end()) {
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

std::optional<TouchRecord> ReadRecord(std::string_view text, std::string& problem) {
    Json line;
    try {
        line = Json::parse(text);
    } catch (const Json::parse_error&) {
        problem = "malformed JSON";
        return std::nullopt;
    }
    if (!line.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }

    TouchRecord record;
    double x = 0.0;
    double y = 0.0;
    if (!ReadNumber(line, "t", record.time, problem) || !ReadNumber(line, "x", x, problem) ||
        !ReadNumber(line, "y", y, problem)) {
        return std::nullopt;
    }
    const auto phase = line.find("phase");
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

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

ScriptedTouches::ScriptedTouches(std::vector<TouchRecord> records) : _records(std::move(records)) {
    std::ranges::stable_sort(_records, {}, &TouchRecord::time);
}

void ScriptedTouches::Feed(InputSystem& input, double now) {
    // Clock times are sums of float frame times; a microsecond of slack keeps a touch scripted
    // for 0.1 s from slipping to the frame after the one at 5 x 0.02 s.
    constexpr double tolerance = 1e-6;
    while (_nextRecord < _records.size() && _records[_nextRecord].time <= now + tolerance) {
        const TouchRecord& record = _records[_nextRecord++];
        input.QueueTouch(FingerId, record.phase, record.position);
    }
}

std::string ScriptedTouches::ToJsonLines() const {
    std::string text;
    for (const TouchRecord& record : _records) {
        Json line;
        line["t"] = record.time;
        line["phase"] = std::string(TouchPhaseName(record.phase));
        line["x"] = PixelValue(record.position.x);
        line["y"] = PixelValue(record.position.y);
        text += line.dump();
        text += '\n';
    }
    return text;
}

std::optional<ScriptedTouches> ScriptedTouches::FromJsonLines(std::string_view text, std::string* error) {
    std::vector<TouchRecord> records;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (IsBlank(line)) continue;

        std::string problem;
        std::optional<TouchRecord> record = ReadRecord(line, problem);
        if (!record) {
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        records.push_back(*record);
    }
    return ScriptedTouches(std::move(records));
}

}  // namespace Engine
