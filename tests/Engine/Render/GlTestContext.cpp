/*
 * Opens one hidden SDL window and OpenGL context per kind and hands it to whichever test asks for
 * it. MakeGlContextCurrent looks the kind up in a map and calls Open on the first request; the
 * outcome, success or failure, stays in that map. A googletest environment registered at start-up
 * frees everything after the last test.
 */
#include "tests/Engine/Render/GlTestContext.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <map>

namespace Testing {

namespace {

// After Open, either context is set or whyNot holds the reason. The handles are plain pointers, so
// copies share them; TearDown frees those held in the map.
struct Surface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string whyNot;
};

std::map<GlContextKind, Surface>& Surfaces() {
    static std::map<GlContextKind, Surface> surfaces;
    return surfaces;
}

// Closes every window, its context and SDL itself when the test program ends.
class GlContextsEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        // Unbound first, so that no context is current while it is deleted; each context then goes
        // before its window.
        SDL_GL_MakeCurrent(nullptr, nullptr);
        for (auto& [kind, surface] : Surfaces()) {
            if (surface.context) SDL_GL_DeleteContext(surface.context);
            if (surface.window) SDL_DestroyWindow(surface.window);
        }
        Surfaces().clear();
        SDL_Quit();
    }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new GlContextsEnvironment);

Surface Open(GlContextKind kind) {
    Surface surface;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        surface.whyNot = std::string("no video: ") + SDL_GetError();
        return surface;
    }
    // SDL keeps these attributes globally, so values left by the other kind are cleared, and the
    // new ones are set before the window and context that use them are created.
    SDL_GL_ResetAttributes();
    const bool es = kind == GlContextKind::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    surface.window = SDL_CreateWindow(GlContextName(kind), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, GlWindowSize,
                                      GlWindowSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!surface.window) {
        surface.whyNot = std::string("no window: ") + SDL_GetError();
        return surface;
    }
    surface.context = SDL_GL_CreateContext(surface.window);
    if (!surface.context) surface.whyNot = std::string("no ") + GlContextName(kind) + " context: " + SDL_GetError();
    return surface;
}

}  // namespace

const char* GlContextName(GlContextKind kind) { return kind == GlContextKind::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }

bool MakeGlContextCurrent(GlContextKind kind, std::string* whyNot) {
    (void)Registered;
    auto found = Surfaces().find(kind);
    // A failed Open is stored too, so later calls for that kind give the same reason without
    // trying again.
    if (found == Surfaces().end()) found = Surfaces().emplace(kind, Open(kind)).first;
    const Surface& surface = found->second;
    if (surface.context && SDL_GL_MakeCurrent(surface.window, surface.context) == 0) return true;
    if (whyNot) *whyNot = surface.context ? std::string("cannot make it current: ") + SDL_GetError() : surface.whyNot;
    return false;
}

void ReleaseGlContext() { SDL_GL_MakeCurrent(nullptr, nullptr); }

}  // namespace Testing
