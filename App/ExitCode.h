#pragma once

namespace App {

// How the brackwall process ends. The README lists these; scripts rely on them.
enum ExitCode : int {
    Success = 0,
    // The run could not go on: no display for the window, a level that never ended.
    RunFailed = 1,
    // What the user gave is unusable: a wrong option, or a file that cannot be read or written
    // (design data, a replay, the trace, the recording, the screenshot).
    UsageOrFileError = 2,
    // The run played, but the player's progress could not be saved at least once.
    ProgressNotSaved = 3,
    // Another game runs on the same data folder; this one did not start.
    DataFolderInUse = 4,
};

}  // namespace App
