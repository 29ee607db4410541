// The SDK stand-ins' configuration (Assets/Sdk/sdk.json or --sdk-config): whatever the file
// holds, reading it gives a configuration or one line saying why not, and a configuration read
// is written out and read back as the same configuration.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Storage/Json.h"
#include "Sdk/Runtime/SdkConfig.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Engine::Json> json = Engine::ParseJson(Fuzz::AsText(data, size));
    if (!json) return 0;
    std::string error;
    const std::optional<Sdk::SdkConfig> config = Sdk::ReadSdkConfig(*json, &error);
    if (!config) {
        Fuzz::Require(!error.empty(), "a refused configuration says why");
        return 0;
    }
    Fuzz::Require(!Sdk::ValidateSdkConfig(*config).has_value(), "a configuration read is a sane one");

    const Engine::Json written = Sdk::ToJson(*config);
    std::string rereadError;
    const std::optional<Sdk::SdkConfig> reread = Sdk::ReadSdkConfig(written, &rereadError);
    Fuzz::Require(reread.has_value(), "the written configuration reads again", rereadError);
    Fuzz::Require(Sdk::ToJson(*reread) == written, "the written configuration reads as the same one");
    return 0;
}
