#pragma once

#include <iosfwd>

#include "App/Options.h"
#include "App/RunSummary.h"

namespace App {

// Plays the game scene on the virtual clock (60 frames per simulated second) with the bot, a
// replayed recording or no input at all, and writes one line per completed level to out.
RunSummary RunHeadless(const Options& options, std::ostream& out);

}  // namespace App
