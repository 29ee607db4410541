#pragma once

#include <iosfwd>

#include "App/Options.h"

namespace App {

// Whether the files the run writes (--trace, --record, --screenshot) may be written, asked at its
// start so that nothing is lost and no run is played for nothing:
//   - none is the same file as something the run reads or the game keeps: the replay, the SDK
//     configuration, the assets, and in the run's data folder and in the player's own the
//     progress (SaveData/), the SDK records (sdk/), the settings store with its journals and the
//     game's hidden and lock files; nor the same file as another output. Files are the same when their device and
//     inode are, with every link resolved (a hard link too), and, for a file not made yet, when
//     their paths are;
//   - a file written whole at the end (the recording, the screenshot) can take its place: the
//     folder exists and takes a new file, and what is there already is a regular file.
// False, with one line on `errors` naming the option, the file and why, when one may not.
bool CheckOutputFiles(const Options& options, std::ostream& errors);

}  // namespace App
