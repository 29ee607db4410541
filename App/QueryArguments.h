#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace App {

// The command line of a game run in a browser tab, from its page's query string
// ("?bot=1&seed=3&levels=5"): each known parameter (seed, levels, level, frames, showcase)
// becomes its option (`--seed 3`), a switch
// (bot, verbose) with the value 1 or true, `trace=1` the trace to the console, `clock=fixed` the
// fixed 1/60 s a frame of a headless run (several frames to one of the display's), `sdk-config=FILE`
// a file packed with the assets, `save=1` the player's data folder for a run that would otherwise
// play in a temporary one (the bot). Parameters the game does not know (a portal's own) are left out,
// and so is an asset path that climbs out of the assets. The program's name comes first.
std::vector<std::string> QueryArguments(std::string_view query, std::string_view assetsFolder,
                                        std::string_view playerFolder);

}  // namespace App
