/*
 * Masks identifiers and writes SDK calls as JSON lines, to a file opened at the first call and to
 * a short list in memory. A line is built once, appended to the file, then moved into the list, so
 * both hold the same content.
 */
#include "Sdk/Core/CallRecord.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Sdk/Core/MainThread.h"

namespace Sdk {

namespace {

constexpr std::size_t VisibleCharacters = 4;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string MaskIdentifier(std::string_view identifier) {
    if (identifier.size() <= VisibleCharacters) return std::string(identifier.size(), '*');
    // Ten ASCII characters give keep = 6: "abcdefghij" becomes "******ghij". Lengths are in bytes,
    // so a multi-byte character adds several stars.
    std::size_t keep = identifier.size() - VisibleCharacters;
    // Never start the visible tail inside a UTF-8 sequence.
    while (keep < identifier.size() && IsContinuationByte(identifier[keep])) ++keep;
    return std::string(keep, '*') + std::string(identifier.substr(keep));
}

CallRecord::CallRecord(std::string fileName, const MainThread& clock, std::filesystem::path dataFolder)
    : _fileName(std::move(fileName)), _clock(clock), _path(dataFolder / "sdk" / _fileName) {}

CallRecord::~CallRecord() = default;

void CallRecord::Write(std::string_view call, const Engine::Json& arguments) {
    Engine::Json line = Engine::Json::object();
    // To the microsecond: game times summed from float frame times carry noise below that.
    line["time"] = std::round(_clock.Now() * 1e6) / 1e6;
    line["call"] = call;
    if (arguments.is_object()) {
        // Copied after the two fields above, so an argument named "time" or "call" would replace
        // them.
        for (const auto& [key, value] : arguments.items()) line[key] = value;
    }
    if (!_file) _file.emplace(_path);
    // Testing Stopped first keeps a file that has given up from being logged at every later call.
    if (!_file->Stopped() && !_file->Append(Engine::ToCompactText(line))) {
        Engine::Log::Error(fmt::format("SDK call record '{}' {}; the calls that follow are not recorded",
                                       _file->Path().string(), _file->StopReason()));
    }
    ++_lineCount;
    if (_tail.size() == TailLength) _tail.pop_front();
    _tail.push_back(std::move(line));
}

}  // namespace Sdk
