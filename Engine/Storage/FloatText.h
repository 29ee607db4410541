#pragma once

#include <string_view>

namespace Engine {

// Floats written as the shortest decimal that reads back as the same float, so that saved
// records and recordings say 0.1 rather than 0.10000000149011612, and decimals read back,
// with a point whatever the locale.

// The float's shortest decimal, as a double (what a JSON writer then writes); finite values only.
double ShortestDouble(float value);
// The whole text as a finite number; false, leaving `value` alone, for anything else.
bool ParseFloat(std::string_view text, float& value);

}  // namespace Engine
