/*
 * Turns a logged exception into one analytics event and one error log entry. The stack trace is
 * cut into a limited number of pieces, which go out as numbered parameters beside the message.
 */
#include "Framework/Diagnostics/ExceptionForwarding.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/Analytics/EventNames.h"

namespace Ostrel::HyperCasual {

// Empty lines are skipped and make no piece. With maxPieces 2, "a\n\nb\nc\n" gives "a" and "b\nc".
// An empty trace, or a maxPieces of 0, gives no pieces.
std::vector<std::string> SplitStackTrace(std::string_view stackTrace, int maxPieces) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (at < stackTrace.size() && static_cast<int>(pieces.size()) < maxPieces) {
        if (stackTrace[at] == '\n') {
            ++at;
            continue;
        }
        if (static_cast<int>(pieces.size()) == maxPieces - 1) {
            // The last piece takes the rest, line breaks and all (but none at its end).
            std::string_view rest = stackTrace.substr(at);
            // The text at this position is not a line break, so the search always finds a
            // character and the piece is never empty.
            rest = rest.substr(0, rest.find_last_not_of('\n') + 1);
            pieces.emplace_back(rest);
            break;
        }
        // Without a further line break find returns npos, and min turns that into the end of the
        // text.
        const std::size_t end = std::min(stackTrace.find('\n', at), stackTrace.size());
        pieces.emplace_back(stackTrace.substr(at, end - at));
        at = end;
    }
    return pieces;
}

void ForwardException(const std::string& logString, const std::string& stackTrace, Analytics* analytics) {
    const std::vector<std::string> pieces = SplitStackTrace(stackTrace);
    std::vector<Analytics::Param> params;
    params.emplace_back("message", std::string_view(logString));
    std::string text = "Send Error to Firebase: " + logString + "\n";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Names count from 1: trace1, trace2 and so on.
        const std::string name = fmt::format("trace{}", i + 1);
        params.emplace_back(name, std::string_view(pieces[i]));
        text += fmt::format("\t{}: {}\n", name, pieces[i]);
    }
    // An error, not an exception: it does not come back here.
    Engine::Log::Error(text);
    // Without analytics the error is still logged, and only the event is left out.
    if (analytics) analytics->AddEvent(EventNames::Exception, std::move(params));
}

}  // namespace Ostrel::HyperCasual
