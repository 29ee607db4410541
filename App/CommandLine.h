#pragma once

#include <iosfwd>
#include <optional>

#include "App/Options.h"

namespace App {

// The options of the command line, or the exit code when the program stops here: 0 after
// --help, UsageOrFileError after a wrong option, with one short line on `errors` saying what
// is wrong and where the list of options is.
struct ParsedCommandLine {
    Options options;
    std::optional<int> exitCode;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

}  // namespace App
