/*
 * Builds test entries, keeping the candidate values in the caller's order so that the first stays
 * the default; floats become text here because draws are stored as strings.
 */
#include "Framework/AbTests/AbTestEntry.h"

#include <utility>

#include <fmt/format.h>

namespace Ostrel::HyperCasual {

AbTestEntry AbTestEntry::CreateBool(std::int32_t index, std::string prefix) {
    return {index, std::move(prefix), {"on", "off"}};
}

AbTestEntry AbTestEntry::CreateString(std::int32_t index, std::string prefix, std::vector<std::string> args) {
    return {index, std::move(prefix), std::move(args)};
}

AbTestEntry AbTestEntry::CreateFloat(std::int32_t index, std::string prefix, const std::vector<float>& args) {
    AbTestEntry entry{index, std::move(prefix), {}};
    // A candidate 0.5 becomes "0.5".
    for (const float value : args) entry.values.push_back(fmt::format("{}", value));
    return entry;
}

}  // namespace Ostrel::HyperCasual
