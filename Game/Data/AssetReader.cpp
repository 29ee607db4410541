/*
 * Turns members of a JSON document into checked C++ values. A read first goes through Find, which
 * makes sure the node is an object holding the key, then tests the value's type and range, and
 * writes the output last, so a refused value never reaches the caller. Nodes carry their path down
 * from Root, which lets Fail name the exact place without searching the document. They hold plain
 * pointers into that document, so it must outlive them and stay unmodified while they are in use.
 */
#include "Game/Data/AssetReader.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

namespace Game::Data {

namespace {

// The whole number a JSON value holds when it lies within [min, max].
std::optional<std::int64_t> IntegerWithin(const Engine::Json& value, std::int64_t min, std::int64_t max) {
    // Unsigned values are taken first because is_number_integer accepts them too:
    // 9223372036854775808 read as a signed 64-bit number would turn negative and could then pass a
    // range with a negative minimum.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        // The sign of max is tested before the cast, since a negative max would become a huge
        // unsigned bound and let everything through.
        if (max < 0 || number > static_cast<std::uint64_t>(max)) return std::nullopt;
        if (static_cast<std::int64_t>(number) < min) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    // The parser stores 3.0 as floating point, so it is refused just like 3.5.
    if (!value.is_number_integer()) return std::nullopt;
    const std::int64_t number = value.get<std::int64_t>();
    if (number < min || number > max) return std::nullopt;
    return number;
}

// The number a JSON value holds when it lies within the range.
std::optional<float> FloatWithin(const Engine::Json& value, const NumberRange& range) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // NaN fails both comparisons, so the negated form refuses it. The test runs on the double,
    // before the narrowing, so that the cast stays within what a float can hold.
    if (!(number >= range.min && number <= range.max)) return std::nullopt;
    return static_cast<float>(number);
}

// " from 5 to 1000 metres": the bounds as short as they go (1e+12, not twelve zeros).
std::string RangeText(const NumberRange& range) {
    return range.unit.empty() ? fmt::format(" from {:g} to {:g}", range.min, range.max)
                              : fmt::format(" from {:g} to {:g} {}", range.min, range.max, range.unit);
}

// Whether a range's bounds are whole numbers the integer type holds exactly.
template <class Integer>
bool IsIntegerRange(const NumberRange& range) {
    // The upper test is strict because 2^63 - 1 has no exact double: it rounds up to 2^63, which
    // no longer fits the integer. The lower bound may equal -2^31 or -2^63, which both types do
    // hold.
    const double beyond = std::ldexp(1.0, std::numeric_limits<Integer>::digits);  // 2^31 or 2^63
    return range.min <= range.max && range.min >= -beyond && range.max < beyond &&
           range.min == std::trunc(range.min) && range.max == std::trunc(range.max);
}

// Used in asserts alone, so a build with NDEBUG has no caller left. Infinite and NaN bounds fail
// the comparisons.
[[maybe_unused]] bool IsFloatRange(const NumberRange& range) {
    return range.min <= range.max && std::fabs(range.min) <= static_cast<double>(std::numeric_limits<float>::max()) &&
           std::fabs(range.max) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

AssetReader::AssetReader(std::string fileName) : _fileName(std::move(fileName)) {}

AssetNode AssetReader::Root(const Engine::Json& json) { return AssetNode{&json, ""}; }

std::optional<AssetNode> AssetReader::Member(const AssetNode& object, std::string_view key) {
    const Engine::Json* value = Find(object, key);
    if (!value) return std::nullopt;
    return AssetNode{value, MemberPath(object, key)};
}

// Asking contains first keeps Find from recording a fault. A node that is no object also gives
// nullopt silently, while a member that is present but null is returned as a node.
std::optional<AssetNode> AssetReader::OptionalMember(const AssetNode& object, std::string_view key) {
    if (!object.value->is_object() || !object.value->contains(key)) return std::nullopt;
    return Member(object, key);
}

// An empty list also returns no elements but records no fault, so only HasFailed() tells it from a
// missing or mistyped one. The elements' own types are left for the caller to check.
std::vector<AssetNode> AssetReader::ListMember(const AssetNode& object, std::string_view key) {
    const Engine::Json* value = Find(object, key);
    if (!value) return {};
    if (!value->is_array()) {
        Fail(object, key, "must be a list");
        return {};
    }
    std::vector<AssetNode> elements;
    const std::string path = MemberPath(object, key);
    for (std::size_t index = 0; index < value->size(); ++index) {
        elements.push_back(AssetNode{&(*value)[index], fmt::format("{}[{}]", path, index)});
    }
    return elements;
}

// The bounds are cast to 64-bit integers here, which is defined only for ranges that fit. The two
// public callers assert that, so a new caller has to do the same.
bool AssetReader::ReadInteger(const AssetNode& object, std::string_view key, const NumberRange& range,
                              std::int64_t& out) {
    const Engine::Json* value = Find(object, key);
    if (!value) return false;
    const std::optional<std::int64_t> number =
        IntegerWithin(*value, static_cast<std::int64_t>(range.min), static_cast<std::int64_t>(range.max));
    if (!number) {
        Fail(object, key, "must be a whole number" + RangeText(range));
        return false;
    }
    out = *number;
    return true;
}

bool AssetReader::ReadInt32(const AssetNode& object, std::string_view key, const NumberRange& range,
                            std::int32_t& out) {
    assert(IsIntegerRange<std::int32_t>(range));
    // A local receives the number so that out keeps its old value on failure. The narrowing below
    // loses nothing as long as the range fits 32 bits.
    std::int64_t number = 0;
    if (!ReadInteger(object, key, range, number)) return false;
    out = static_cast<std::int32_t>(number);
    return true;
}

bool AssetReader::ReadInt64(const AssetNode& object, std::string_view key, const NumberRange& range,
                            std::int64_t& out) {
    assert(IsIntegerRange<std::int64_t>(range));
    return ReadInteger(object, key, range, out);
}

// Whole numbers count as numbers here, so 5 in the file reads as 5.0f.
bool AssetReader::ReadFloat(const AssetNode& object, std::string_view key, const NumberRange& range, float& out) {
    assert(IsFloatRange(range));
    const Engine::Json* value = Find(object, key);
    if (!value) return false;
    const std::optional<float> number = FloatWithin(*value, range);
    if (!number) {
        Fail(object, key, "must be a number" + RangeText(range));
        return false;
    }
    out = *number;
    return true;
}

bool AssetReader::ReadBool(const AssetNode& object, std::string_view key, bool& out) {
    const Engine::Json* value = Find(object, key);
    if (!value) return false;
    // There is no conversion: 0, 1 and "true" are all refused.
    if (!value->is_boolean()) {
        Fail(object, key, "must be true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool AssetReader::ReadText(const AssetNode& object, std::string_view key, std::string& out) {
    const Engine::Json* value = Find(object, key);
    if (!value) return false;
    // Only the type is checked; an empty string passes, so a caller that needs content must test
    // for it.
    if (!value->is_string()) {
        Fail(object, key, "must be text");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool AssetReader::ReadFloatList(const AssetNode& object, std::string_view key, std::size_t count,
                                const NumberRange& range, std::vector<float>& out) {
    assert(IsFloatRange(range));
    const Engine::Json* value = Find(object, key);
    if (!value) return false;
    std::vector<float> numbers;
    if (value->is_array() && value->size() == count) {
        for (const Engine::Json& element : *value) {
            const std::optional<float> number = FloatWithin(element, range);
            if (!number) break;
            numbers.push_back(*number);
        }
    }
    // One size test covers several faults. With a count of 3, a list of two numbers never enters
    // the loop and leaves none, and [1, 2, "x"] stops it after two; both end in the same message.
    if (numbers.size() != count) {
        Fail(object, key, fmt::format("must be a list of {} numbers{}", count, RangeText(range)));
        return false;
    }
    out = std::move(numbers);
    return true;
}

// The first fault wins. The message always contains the separators, so it is never empty and
// HasFailed() stays true from then on.
void AssetReader::Fail(const AssetNode& object, std::string_view key, std::string_view reason) {
    if (HasFailed()) return;
    _error = fmt::format("{}: {}: {}", _fileName, MemberPath(object, key), reason);
}

void AssetReader::Fail(const AssetNode& node, std::string_view reason) {
    if (HasFailed()) return;
    // The root's path is empty and is left out, which avoids a bare ": :" in the message.
    _error = node.path.empty() ? fmt::format("{}: {}", _fileName, reason)
                               : fmt::format("{}: {}: {}", _fileName, node.path, reason);
}

std::string AssetReader::MemberPath(const AssetNode& object, std::string_view key) {
    // The key "baseHealth" under "levels[3]" gives "levels[3].baseHealth"; directly under the root
    // it stays "baseHealth", with no leading dot.
    return object.path.empty() ? std::string(key) : fmt::format("{}.{}", object.path, key);
}

const Engine::Json* AssetReader::Find(const AssetNode& object, std::string_view key) {
    // Searching a value that is no object finds nothing, so without this test the fault would be
    // "is missing" on the key instead of naming the node that has the wrong type.
    if (!object.value->is_object()) {
        Fail(object, "must be an object (a { } record)");
        return nullptr;
    }
    const auto found = object.value->find(key);
    if (found == object.value->end()) {
        Fail(object, key, "is missing");
        return nullptr;
    }
    return &*found;
}

}  // namespace Game::Data
