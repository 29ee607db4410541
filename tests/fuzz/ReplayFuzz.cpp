// The replay (JSON Lines, as --record writes them): whatever the file holds, reading it gives a
// recording or an error, and a recording read is written and read back as the same. Both the
// recording the game reads and the touches the headless runner plays from it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Input/ScriptedTouches.h"
#include "Engine/Input/TouchRecording.h"
#include "tests/fuzz/FuzzSupport.h"

using Engine::ScriptedTouches;
using Engine::TouchRecording;

namespace {

void CheckRecording(std::string_view text) {
    std::string error;
    const std::optional<TouchRecording> recording = TouchRecording::FromJsonLines(text, &error);
    if (!recording) {
        Fuzz::Require(!error.empty(), "a refused recording says why");
        return;
    }
    const std::optional<TouchRecording> reread = TouchRecording::FromJsonLines(recording->ToJsonLines(), &error);
    Fuzz::Require(reread.has_value(), "the written recording reads again", error);
    Fuzz::Require(*reread == *recording, "the written recording reads as the same recording");
}

void CheckTouches(std::string_view text) {
    std::string error;
    const std::optional<ScriptedTouches> touches = ScriptedTouches::FromJsonLines(text, &error);
    if (!touches) {
        Fuzz::Require(!error.empty(), "a refused replay says why");
        return;
    }
    const std::optional<ScriptedTouches> reread = ScriptedTouches::FromJsonLines(touches->ToJsonLines(), &error);
    Fuzz::Require(reread.has_value(), "the written replay reads again", error);
    Fuzz::Require(reread->Records() == touches->Records(), "the written replay reads as the same touches");
    Fuzz::Require(reread->RecordedOn() == touches->RecordedOn(), "the written replay keeps its screen");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckRecording(Fuzz::AsText(data, size));
    CheckTouches(Fuzz::AsText(data, size));
    return 0;
}
