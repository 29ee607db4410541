#pragma once

#include <string>

#include "App/Options.h"

namespace App {

// Configures the process's SDK stand-ins from the options' file (or Assets/Sdk/sdk.json) before
// the first scene, and lets a scripted viewer close full-screen ads in a run that nobody watches
// (headless, the bot, a replay). False, with one line naming the file and the field in `error`,
// when the file is malformed.
bool ConfigureSdks(const Options& options, std::string* error);

}  // namespace App
