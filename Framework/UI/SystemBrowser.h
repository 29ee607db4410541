#pragma once

#include <string>

namespace Ostrel::HyperCasual {

// Opens a web address in the user's browser through the platform (SDL's URL opener, which hands
// it to the desktop's opener as one argument, never through a shell). Only web addresses
// (IsWebAddress) are passed on; anything else, or a platform that cannot open it, is logged and
// answered false.
bool OpenInSystemBrowser(const std::string& url);

}  // namespace Ostrel::HyperCasual
