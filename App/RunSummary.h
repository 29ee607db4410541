#pragma once

#include "App/ExitCode.h"

namespace App {

// How a run of the game ended.
struct RunSummary {
    int exitCode = Success;
    int levelsCompleted = 0;
    int frames = 0;
    double simulatedSeconds = 0.0;  // game time, on the virtual or the real clock
    int failedSaves = 0;            // saves of the progress that did not reach the disk
};

}  // namespace App
