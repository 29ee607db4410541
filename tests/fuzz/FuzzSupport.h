#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What the fuzz targets share: a quiet log, the input as text, and a check that stops the run.
namespace Fuzz {

// Writes only exceptions to the console, as the tests do, so a run does not print a line for
// every input the reader refuses. Call it from LLVMFuzzerInitialize.
void QuietLog();

// The input as the text a reader gets from a file.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A promise of the reader that must hold for every input. When it does not, says which one (and
// the detail, if any) and aborts, so libFuzzer keeps the input as a crash.
void Require(bool holds, std::string_view promise, std::string_view detail = {});

}  // namespace Fuzz
