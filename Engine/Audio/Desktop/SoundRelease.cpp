/*
 * Reports sound as released from the start, with no gesture to await.
 */
#include "Engine/Audio/SoundRelease.h"

namespace Engine {

void ReleaseSoundAtGesture() {}

bool SoundReleased() { return true; }

}  // namespace Engine
