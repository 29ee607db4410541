// The progress file (SaveData/UserData/user_data.txt): whatever the file holds, reading it
// gives a record or an error, and a record read is written and read back as the same record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Storage/Json.h"
#include "Game/Data/GameData.h"
#include "tests/fuzz/FuzzSupport.h"

using Game::Data::GameData;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<GameData> record = Engine::FromJsonText<GameData>(Fuzz::AsText(data, size), &error);
    if (!record) {
        Fuzz::Require(!error.empty(), "a refused progress file says why");
        return 0;
    }

    const std::string written = Engine::ToJsonText(*record);
    Fuzz::Require(!written.empty(), "a progress record that was read can be written");
    std::string rereadError;
    const std::optional<GameData> reread = Engine::FromJsonText<GameData>(written, &rereadError);
    Fuzz::Require(reread.has_value(), "the written progress file reads again", rereadError);
    Fuzz::Require(*reread == *record, "the written progress file reads as the same record");
    return 0;
}
