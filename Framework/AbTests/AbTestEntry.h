#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel::HyperCasual {

// One A/B test the product runs: its slot in the saved list (0 to MaxIndex), its name and its
// candidate values (the first is the default). Groups are drawn on a first start; the stored
// draw is prefix + "_" + value.
struct AbTestEntry {
    static constexpr std::int32_t MaxIndex = 99;

    std::int32_t index = 0;
    std::string prefix;
    std::vector<std::string> values;

    static AbTestEntry CreateBool(std::int32_t index, std::string prefix);  // "on", "off"
    static AbTestEntry CreateString(std::int32_t index, std::string prefix, std::vector<std::string> args);
    // Each number as text with a point for decimals, in the shortest form that reads back.
    static AbTestEntry CreateFloat(std::int32_t index, std::string prefix, const std::vector<float>& args);
};

// The tests by slot, as AbTestsBase::CreateEntries makes them: a slot without a test is absent.
using AbTestEntries = std::vector<std::optional<AbTestEntry>>;

}  // namespace Ostrel::HyperCasual
