#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::HyperCasual {

class Analytics;

// An exception's stack trace goes to analytics in at most this many pieces.
inline constexpr int MaxTracePieces = 8;

// The stack trace's non-empty lines, the last piece holding the rest with its line breaks.
std::vector<std::string> SplitStackTrace(std::string_view stackTrace, int maxPieces = MaxTracePieces);

// Logs an exception that reached the log as an error (which does not come back here), and, with
// an analytics layer, records "ox_exception" with the message and the stack trace's pieces
// ("trace1", "trace2", ...).
void ForwardException(const std::string& logString, const std::string& stackTrace, Analytics* analytics);

}  // namespace Ostrel::HyperCasual
