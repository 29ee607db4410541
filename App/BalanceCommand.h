#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "App/BalanceRun.h"
#include "App/Options.h"

namespace App {

// How many of the design data's levels the options play.
std::int32_t BalanceLevels(const BalanceOptions& options, const Game::Data::GameParameter& design);

// Every run of the report is held in memory until it is written: when the options ask for more
// runs than half of the machine's memory holds, the line that says so and how many runs per level
// and skill fit; nullopt when they fit.
std::optional<std::string> TooManyRuns(const BalanceOptions& options, const Game::Data::GameParameter& design);

// Every job of the options, level by level, then skill by skill, then run by run.
std::vector<BalanceJob> BalanceJobs(const BalanceOptions& options, const Game::Data::GameParameter& design);

// Plays the jobs on `workers` processes at once and returns their results in the order of the
// jobs. The game keeps its progress in one file of the process's data directory, so each worker
// is a process of its own with a temporary data directory of its own; the results come back
// through shared memory. `onDone` is called in this process with the number of finished runs,
// about ten times a second. Empty when a worker could not be started or did not finish, with
// the reason on `errors`.
std::vector<BalanceRunResult> PlayBalanceJobs(const std::vector<BalanceJob>& jobs,
                                              const Game::Data::GameParameter& design, int workers,
                                              std::ostream& errors,
                                              const std::function<void(std::size_t)>& onDone = {});

// Which levels of the design data are marked `"breather": true`.
std::vector<bool> ReadBreathers(const Game::Data::GameParameter& design);

// The whole command: plays the runs, shows a progress bar, writes the report folder and prints
// a line per level and the checks. Returns the exit code: 0 when the report was written (the
// checks are for the designer to read, not an error), 1 when the runs failed, 2 when more runs
// were asked for than memory holds (TooManyRuns) or the report could not be written.
int RunBalance(const BalanceOptions& options, const Game::Data::GameParameter& design, std::ostream& out,
               std::ostream& errors);

}  // namespace App
