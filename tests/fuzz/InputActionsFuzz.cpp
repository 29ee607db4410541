// The input action description: whatever the text holds, the reader gives an asset or an error
// naming what is wrong.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Input/InputActionAsset.h"
#include "Engine/Input/InputActionAssetReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::unique_ptr<Engine::InputActionAsset> asset =
        Engine::ReadInputActionAsset(Fuzz::AsText(data, size), error);
    Fuzz::Require(asset != nullptr || !error.empty(), "a refused description says why");
    return 0;
}
