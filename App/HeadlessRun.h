#pragma once

#include <iosfwd>

#include "App/Options.h"
#include "App/RunSummary.h"

namespace App {

// Plays the game scene on the virtual clock (60 frames per simulated second, or the frame times
// of a replayed recording) with the bot, a replayed recording or no input at all, and writes one
// line per completed level to out. Reasons for not starting and files that could not be written
// go to errors (std::cerr when not given).
RunSummary RunHeadless(const Options& options, std::ostream& out, std::ostream& errors);
RunSummary RunHeadless(const Options& options, std::ostream& out);

}  // namespace App
