/*
 * Checks turning records into JSON text and back, and the error messages for text that cannot be
 * used. A sample record with its own `to_json` and `from_json` goes through `ToJsonText` and
 * `FromJsonText`, while the plain parser is tested on raw text. Failures come back as `nullopt`
 * plus a message in the optional `error` argument, and the tests pin down the position, the field
 * name and what may be quoted in it.
 */
#include "Engine/Storage/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using Engine::FromJsonText;
using Engine::Json;
using Engine::ToJsonText;

// A plain record as the game writes them: fields in a fixed order, absent keys keep their
// defaults, unknown keys are ignored.
struct ProgressRecord {
    std::int64_t money = 0;
    int level = 0;
    std::string name;
    float totalPlayTime = 0;

    // Compares the float exactly too, which the round-trip test relies on.
    bool operator==(const ProgressRecord&) const = default;
};

// The JSON library finds this and `from_json` by argument-dependent lookup, so both must stay in
// the namespace of the record.
void to_json(Json& json, const ProgressRecord& record) {
    // A list of key and value pairs becomes an object, and the order here is the order in the
    // text.
    json = Json{{"money", record.money},
                {"level", record.level},
                {"name", record.name},
                {"totalPlayTime", record.totalPlayTime}};
}

// Works on a record that already holds its defaults; a key that is absent leaves its field alone.
void from_json(const Json& json, ProgressRecord& record) {
    Engine::ReadJsonField(json, "money", record.money);
    Engine::ReadJsonField(json, "level", record.level);
    Engine::ReadJsonField(json, "name", record.name);
    Engine::ReadJsonField(json, "totalPlayTime", record.totalPlayTime);
}

TEST(JsonRecord, WritesCompactTextInFieldOrder) {
    // The zero float is written as 0.0, so it still reads as a decimal number, unlike the
    // whole-number zeros.
    EXPECT_EQ(ToJsonText(ProgressRecord{}), R"({"money":0,"level":0,"name":"","totalPlayTime":0.0})");
    EXPECT_EQ(ToJsonText(ProgressRecord{12, 3, "a \"b\"", 1.5f}),
              R"({"money":12,"level":3,"name":"a \"b\"","totalPlayTime":1.5})");
}

TEST(JsonRecord, RoundTripsExactly) {
    // The first number is 2^53 + 1, which a double cannot hold: a detour through one would give
    // 9007199254740992. The float 0.1f must also come back bit for bit.
    const ProgressRecord record{9'007'199'254'740'993, -4, "次", 0.1f};

    EXPECT_EQ(FromJsonText<ProgressRecord>(ToJsonText(record)), record);
}

TEST(JsonRecord, ReadsKeysInAnyOrderSkipsUnknownOnesAndDefaultsAbsentOnes) {
    const auto record = FromJsonText<ProgressRecord>(R"({"level":2,"extra":[1,2],"money":5})");

    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(*record, (ProgressRecord{5, 2, "", 0}));
}

TEST(JsonRecord, AFieldOfTheWrongTypeIsAnErrorNamingTheField) {
    std::string error;

    EXPECT_EQ(FromJsonText<ProgressRecord>(R"({"money":"lots"})", &error), std::nullopt);

    EXPECT_NE(error.find("money"), std::string::npos) << error;
    EXPECT_NE(error.find("type must be number"), std::string::npos) << error;
}

TEST(JsonRecord, TextThatIsNotJsonOrNotAnObjectGivesNothing) {
    // The last two are valid JSON but not objects, so they parse and must still be refused as a
    // record.
    for (const char* text : {"", "{\"money\":", "not json", "[1,2]", "null"}) {
        std::string error;
        EXPECT_EQ(FromJsonText<ProgressRecord>(text, &error), std::nullopt) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonText, FaultsGiveTheirLineColumnAndByteInOneShortLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* expected;  // the start of the error
    };
    const Case cases[] = {
        {"syntax", R"({"a":1,})", "line 1, column 8 (byte 8): syntax error while parsing object key"},
        {"syntax on a later line", "{\n  \"a\": 1,\n  \"b\": ]\n}", "line 3, column 8 (byte 20): syntax error"},
        {"cut short", R"({"a":)",
         "line 1, column 6 (byte 6): syntax error while parsing value - unexpected end of input"},
        // The library throws out_of_range, not parse_error, for a number no double holds.
        {"number beyond a double", "{\n  \"far\": 1e400\n}",
         "line 2, column 10 (byte 12): number beyond the range of a double: 1e400"},
        {"long number beyond a double", "[" + std::string(400, '9') + "]",
         "line 1, column 2 (byte 2): number beyond the range of a double: 999999999999999999999..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;

        EXPECT_EQ(Engine::ParseJson(c.text, &error), std::nullopt);

        // `rfind` from position 0 can only match at the start, so this asks whether the error
        // begins with the expected text.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_LE(error.size(), 200u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The library's own exception prefix must not reach the message.
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
}

TEST(JsonText, TheFaultOfASecretTextIsToldWithoutItsText) {
    struct Case {
        std::string text;
        const char* expected;  // the whole error
    };
    const Case cases[] = {
        {"{\"key\": \"s3cr3t\nvalue\"}",
         "line 1, column 16 (byte 16): syntax error while parsing value - invalid string: control character U+000A "
         "(LF) must be escaped to \\u000A or \\n"},
        {"{\"key\": \"s3cr3t\" x}", "line 1, column 18 (byte 18): syntax error while parsing object - invalid literal; "
                                   "expected '}'"},
        {"{\"key\": \"s3cr3t\\q\"}",
         "line 1, column 17 (byte 17): syntax error while parsing value - invalid string: forbidden character after "
         "backslash"},
        {"{\"key\": 73123e400}", "line 1, column 9 (byte 9): number beyond the range of a double"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;

        EXPECT_EQ(Engine::ParseJson(c.text, &error, Engine::JsonText::Secret), std::nullopt);

        // The whole message is compared, so any quoted piece of the text would fail. The number
        // too large for a double shows the difference: ordinary text has it quoted after a colon,
        // secret text does not.
        EXPECT_EQ(error, c.expected);
    }
}

TEST(JsonRecord, ANumberTheFieldCannotHoldIsAnErrorNamingTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {R"({"level":3000000000})", "level"},           // beyond an int
        {R"({"level":3e9})", "level"},                  // the same, written as a float
        {R"({"level":2.5})", "level"},                  // would be cut to 2
        {R"({"money":9223372036854775808})", "money"},  // one beyond a 64-bit integer
        {R"({"money":1e19})", "money"},
        {R"({"totalPlayTime":3.4e39})", "totalPlayTime"},  // beyond a float
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;

        EXPECT_EQ(FromJsonText<ProgressRecord>(c.text, &error), std::nullopt);

        // Checks the start only, such as "field 'level': must be a", leaving the rest of the
        // wording free.
        EXPECT_EQ(error.rfind(std::string("field '") + c.field + "': must be a", 0), 0u) << error;
    }
}

TEST(JsonRecord, NumbersThatFitAreReadWhateverTheirNotation) {
    // What counts is the value and not the notation: 2.0 has no fraction to lose and fits an int,
    // and 3 is accepted for a float. The money value is the lowest 64-bit integer.
    const auto record =
        FromJsonText<ProgressRecord>(R"({"money":-9223372036854775808,"level":2.0,"totalPlayTime":3})");

    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(*record, (ProgressRecord{std::numeric_limits<std::int64_t>::min(), 2, "", 3.0f}));
}

TEST(JsonText, ObjectsKeepTheirKeyOrder) {
    // The keys are deliberately out of alphabetical order at both levels, so a sorting map would
    // give a different text.
    const auto json = Engine::ParseJson(R"({ "zeta": 1, "alpha": {"y": 2, "b": 3} })");

    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(Engine::ToCompactText(*json), R"({"zeta":1,"alpha":{"y":2,"b":3}})");
}

TEST(JsonText, InvalidUtf8IsReplacedInsteadOfThrowing) {
    const Json json = {{"name", std::string("bad \xff byte")}};

    // The lone byte FF becomes U+FFFD, which is EF BF BD in UTF-8; the rest of the string is kept.
    EXPECT_EQ(Engine::ToCompactText(json), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

}  // namespace
