#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Storage/FileIO.h"
#include "Engine/Storage/Json.h"

namespace Testing {

// The lines of an SDK stand-in's record (<data>/sdk/<file>) whose call is `call`, or all of them,
// in the order they were written.
inline std::vector<Engine::Json> RecordedCalls(const std::filesystem::path& data, std::string_view file,
                                               std::string_view call = {}) {
    std::vector<Engine::Json> found;
    const std::optional<std::string> text = Engine::ReadTextFile(data / "sdk" / std::string(file));
    if (!text) return found;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::optional<Engine::Json> line = Engine::ParseJson(std::string_view(*text).substr(start, end - start));
        if (line && (call.empty() || (*line)["call"] == call)) found.push_back(std::move(*line));
        start = end + 1;
    }
    return found;
}

}  // namespace Testing
