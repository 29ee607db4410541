#pragma once

namespace App {

// How a run of the game ended.
struct RunSummary {
    int exitCode = 0;
    int levelsCompleted = 0;
    int frames = 0;
    double simulatedSeconds = 0.0;  // game time, on the virtual or the real clock
};

}  // namespace App
