#pragma once

namespace Engine {

// Whether the platform lets the open sound device be heard. A browser keeps a page silent until
// the player's first gesture (a tap, a click, a key): its audio context waits, suspended.
// Natively nothing holds it back.
//
// Called once the device is open: the page resumes the audio context at each gesture until it
// runs (a tap's touchend and pointerup count as the browser's gesture, its touchstart does not).
void ReleaseSoundAtGesture();
// Whether the platform lets the device play now.
bool SoundReleased();

}  // namespace Engine
