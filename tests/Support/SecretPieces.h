#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Log/Log.h"

namespace Testing {

// The first piece of `secret`, `width` characters long (the whole of a shorter secret), that
// `text` holds, or "" when it holds none: a masked identifier shows its last four characters,
// so a wider piece found in a message is a secret shown in the clear.
inline std::string SecretPieceIn(std::string_view text, std::string_view secret, std::size_t width = 5) {
    width = std::min(width, secret.size());
    for (std::size_t start = 0; width > 0 && start + width <= secret.size(); ++start) {
        const std::string_view piece = secret.substr(start, width);
        if (text.find(piece) != std::string_view::npos) return std::string(piece);
    }
    return {};
}

// The same over every log entry: the entry that shows a piece of any of the secrets, or "".
inline std::string EntryShowingASecret(const std::vector<Engine::LogEntry>& entries,
                                       const std::vector<std::string>& secrets, std::size_t width = 5) {
    for (const Engine::LogEntry& entry : entries) {
        for (const std::string& secret : secrets) {
            if (!SecretPieceIn(entry.text, secret, width).empty()) return entry.text;
        }
    }
    return {};
}

}  // namespace Testing
