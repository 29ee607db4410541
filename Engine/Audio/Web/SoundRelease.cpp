#include "Engine/Audio/SoundRelease.h"

#include <emscripten.h>

namespace Engine {

namespace {

// SDL's audio context (Module.SDL2.audioContext, made when the device opened). The page shows
// whether the game is heard in Module.soundState ("suspended" until a gesture, then "running").
EM_JS(void, ResumeAudioAtGestures, (), {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    var gestures = ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown', 'click'];
    var resume = function() {
        if (context.state != 'running') context.resume();
    };
    var report = function() {
        Module.soundState = context.state;
        if (context.state != 'running') return;
        gestures.forEach(function(type) { document.removeEventListener(type, resume, true); });
    };
    gestures.forEach(function(type) { document.addEventListener(type, resume, true); });
    context.addEventListener('statechange', report);
    report();
});

EM_JS(int, AudioContextRunning, (), {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    return context && context.state == 'running' ? 1 : 0;
});

}  // namespace

void ReleaseSoundAtGesture() { ResumeAudioAtGestures(); }

bool SoundReleased() { return AudioContextRunning() != 0; }

}  // namespace Engine
