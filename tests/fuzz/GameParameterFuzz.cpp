// The design data (Assets/GameParameter.json): whatever the file holds, the reader gives the
// parameters or an error that names the fault, and nothing else happens.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Storage/Json.h"
#include "Game/Data/GameParameterReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<Engine::Json> json = Engine::ParseJson(Fuzz::AsText(data, size), &error);
    if (!json) {
        Fuzz::Require(!error.empty(), "text that is not JSON gets an error");
        return 0;
    }
    error.clear();
    const std::unique_ptr<Game::Data::GameParameter> parameters = Game::Data::GameParameterReader::Read(*json, &error);
    Fuzz::Require(parameters != nullptr || !error.empty(), "refused design data says why");
    return 0;
}
