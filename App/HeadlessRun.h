#pragma once

#include "App/Options.h"

namespace App {

// Plays the game scene on the virtual clock (60 frames per simulated second) with the bot, a
// replayed recording or no input at all, and prints one line per completed level.
// Returns the process exit code.
int RunHeadless(const Options& options);

}  // namespace App
