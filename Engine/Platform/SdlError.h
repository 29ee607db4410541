#pragma once

#include <algorithm>
#include <string>

#include <SDL.h>

namespace Engine {

// SDL's last error, on one line.
inline std::string SdlError() {
    std::string error = SDL_GetError();
    std::replace(error.begin(), error.end(), '\n', ' ');
    if (error.empty()) error = "no reason given";
    return error;
}

}  // namespace Engine
