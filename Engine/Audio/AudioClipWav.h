#pragma once

#include <filesystem>
#include <string>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

// Writes the clip as a WAV file that LoadAudioClip reads back: 16-bit PCM, mono, at the clip's
// sample rate. A sample s is stored as round(s * 32768), held to the 16-bit range, which is the
// scale SDL reads it back at, so every sample returns within half a step (1/65536) of what it
// was; only +1 comes back one step lower. A sample outside -1 to 1 is held to it, and NaN is
// written as silence.
//
// The file is replaced atomically (see WriteTextFileAtomically): a reader never sees it half
// written, and a failure leaves what was there. False on failure, with one line in `error`,
// when given, naming the file.
bool SaveAudioClipWav(const AudioClip& clip, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace Engine
