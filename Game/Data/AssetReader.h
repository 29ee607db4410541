#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Storage/Json.h"

namespace Game::Data {

// A value inside a JSON asset and where it sits, written the way a designer finds it in the
// file: "levels[3].enemies[0]". The whole document's path is empty.
struct AssetNode {
    const Engine::Json* value = nullptr;
    std::string path;
};

// The values a number field accepts, stated in its fault: "must be a number from 5 to 1000
// metres". The unit (which may also name the parts of a list) can be empty.
struct NumberRange {
    double min = 0.0;
    double max = 0.0;
    std::string_view unit;
};

// Reads typed fields out of a designer asset and keeps the first fault as one message naming
// the file and the field:
//     GameParameter.json: levels[3].enemies[0].baseHealth: must be a positive integer
// Reading may go on after a fault (a failed read leaves its output as it was), so a reader can
// read a whole record and look at HasFailed() once at the end; later faults are dropped, as
// they are often only echoes of the first.
class AssetReader {
public:
    explicit AssetReader(std::string fileName);

    static AssetNode Root(const Engine::Json& json);

    // The member `key` of an object node; nullopt and a fault when it is missing.
    std::optional<AssetNode> Member(const AssetNode& object, std::string_view key);
    // The same, but a missing member is no fault.
    std::optional<AssetNode> OptionalMember(const AssetNode& object, std::string_view key);
    // The elements of the list member `key`; none, and a fault, when it is missing or no list.
    std::vector<AssetNode> ListMember(const AssetNode& object, std::string_view key);

    // Typed members: false and a fault when the member is missing, of another type or, for the
    // numbers, outside the range (which lies inside what the field's type can hold). Integers
    // must be whole numbers in the file; a fraction is refused, not cut.
    bool ReadInt32(const AssetNode& object, std::string_view key, const NumberRange& range, std::int32_t& out);
    bool ReadInt64(const AssetNode& object, std::string_view key, const NumberRange& range, std::int64_t& out);
    bool ReadFloat(const AssetNode& object, std::string_view key, const NumberRange& range, float& out);
    bool ReadBool(const AssetNode& object, std::string_view key, bool& out);
    bool ReadText(const AssetNode& object, std::string_view key, std::string& out);
    // A list of exactly `count` numbers in the range, e.g. a size or a colour.
    bool ReadFloatList(const AssetNode& object, std::string_view key, std::size_t count, const NumberRange& range,
                       std::vector<float>& out);

    // Records a fault of the member `key` of a node, or of the node itself.
    void Fail(const AssetNode& object, std::string_view key, std::string_view reason);
    void Fail(const AssetNode& node, std::string_view reason);

    bool HasFailed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

private:
    static std::string MemberPath(const AssetNode& object, std::string_view key);
    bool ReadInteger(const AssetNode& object, std::string_view key, const NumberRange& range, std::int64_t& out);
    // The member's value when it is there; records "is missing" otherwise.
    const Engine::Json* Find(const AssetNode& object, std::string_view key);

    std::string _fileName;
    std::string _error;
};

}  // namespace Game::Data
