#include "Framework/UI/SystemBrowser.h"

#include <SDL.h>

#include "Engine/Log/Log.h"
#include "Framework/UI/ProductInfo.h"

namespace Ostrel::HyperCasual {

bool OpenInSystemBrowser(const std::string& url) {
    if (!IsWebAddress(url)) {
        Engine::Log::Error("OpenInSystemBrowser: not a web address; nothing is opened");
        return false;
    }
    // SDL hands the address to the desktop's opener (xdg-open) as a single argument of a new
    // process, so nothing in it is ever read by a shell.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Engine::Log::Error(std::string("OpenInSystemBrowser: the browser cannot be opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Ostrel::HyperCasual
