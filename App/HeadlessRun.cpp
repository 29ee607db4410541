/*
 * Steps one session, passing a sixtieth of a second per frame, until it reports its end, and
 * returns its summary.
 */
#include "App/HeadlessRun.h"

#include <iostream>

#include "App/ExitCode.h"
#include "App/GameSession.h"

namespace App {

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

}  // namespace

RunSummary RunHeadless(const Options& options, std::ostream& out, std::ostream& errors) {
    GameSession session(options, out, errors);
    // A session that cannot start yields only the exit code, with all counts zero.
    if (!session.Start()) return RunSummary{UsageOrFileError};
    while (session.RunFrame(FrameTime)) {
    }
    return session.Finish();
}

RunSummary RunHeadless(const Options& options, std::ostream& out) { return RunHeadless(options, out, std::cerr); }

}  // namespace App
