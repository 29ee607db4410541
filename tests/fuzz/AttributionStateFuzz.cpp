// The attribution SDK's state file (sdk/attribution_state.json): whatever the file holds, reading
// it gives a state or one line saying why not, and a state read is written and read back as the
// same state.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Sdk/Attribution/AttributionState.h"
#include "tests/fuzz/FuzzSupport.h"

using Sdk::Attribution::AttributionState;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<AttributionState> state =
        Sdk::Attribution::ReadAttributionState(Fuzz::AsText(data, size), &error);
    if (!state) {
        Fuzz::Require(!error.empty(), "a refused state file says why");
        return 0;
    }
    (void)state->Adid();

    const std::string written = Sdk::Attribution::AttributionStateText(*state);
    std::string rereadError;
    const std::optional<AttributionState> reread = Sdk::Attribution::ReadAttributionState(written, &rereadError);
    Fuzz::Require(reread.has_value(), "the written state file reads again", rereadError);
    Fuzz::Require(*reread == *state, "the written state file reads as the same state");
    return 0;
}
