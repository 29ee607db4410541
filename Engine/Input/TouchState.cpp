/*
 * Turns touch phases into names and back through one table, so both directions agree. Names must
 * match exactly, including case.
 */
#include "Engine/Input/TouchState.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

// A phase without a row here would be written as "None", which TouchRecording refuses to read
// back.
constexpr std::array<std::pair<TouchPhase, std::string_view>, 6> phaseNames{{
    {TouchPhase::None, "None"},
    {TouchPhase::Began, "Began"},
    {TouchPhase::Moved, "Moved"},
    {TouchPhase::Stationary, "Stationary"},
    {TouchPhase::Ended, "Ended"},
    {TouchPhase::Canceled, "Canceled"},
}};

}  // namespace

std::string_view TouchPhaseName(TouchPhase phase) {
    for (const auto& [value, name] : phaseNames) {
        if (value == phase) return name;
    }
    return "None";
}

std::optional<TouchPhase> ParseTouchPhase(std::string_view name) {
    for (const auto& [value, known] : phaseNames) {
        if (known == name) return value;
    }
    return std::nullopt;
}

// Ended and Canceled still carry a position, but the finger has left.
bool TouchState::IsInProgress() const {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}

}  // namespace Engine
