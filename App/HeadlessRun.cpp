#include "App/HeadlessRun.h"

#include <iostream>

#include "App/GameSession.h"

namespace App {

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

}  // namespace

RunSummary RunHeadless(const Options& options, std::ostream& out) {
    GameSession session(options, out, std::cerr);
    if (!session.Start()) return RunSummary{2};
    while (session.RunFrame(FrameTime)) {
    }
    return session.Finish();
}

}  // namespace App
