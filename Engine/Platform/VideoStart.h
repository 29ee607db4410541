#pragma once

#include <optional>
#include <string>

namespace Engine {

// What differs between platforms in opening the game's window (Desktop/VideoStart.cpp and
// Web/VideoStart.cpp).

// Starts SDL's video on a display someone can see; otherwise says why there is none, in one line.
std::optional<std::string> StartVideo();
// Asks SDL for the context the renderer draws with, before the window is made.
void RequestGlContext();
// That context, as an error message names it ("OpenGL 3.3 core").
const char* GlContextName();

}  // namespace Engine
