#pragma once

#include <string>

namespace Testing {

// The two kinds of context the renderer runs on.
enum class GlContextKind { Core33, Es30 };

const char* GlContextName(GlContextKind kind);

// Makes a context of that kind current on a hidden window of at least the given size, made on
// first use and kept for the rest of the test program. False, with the reason in whyNot, when
// this machine offers no such context.
bool MakeGlContextCurrent(GlContextKind kind, std::string* whyNot);

// Leaves no context current (the window and its context stay for later tests).
void ReleaseGlContext();

// The hidden windows' size in pixels.
constexpr int GlWindowSize = 160;

}  // namespace Testing
