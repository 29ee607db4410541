#include "Engine/Storage/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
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

    bool operator==(const ProgressRecord&) const = default;
};

void to_json(Json& json, const ProgressRecord& record) {
    json = Json{{"money", record.money},
                {"level", record.level},
                {"name", record.name},
                {"totalPlayTime", record.totalPlayTime}};
}

void from_json(const Json& json, ProgressRecord& record) {
    Engine::ReadJsonField(json, "money", record.money);
    Engine::ReadJsonField(json, "level", record.level);
    Engine::ReadJsonField(json, "name", record.name);
    Engine::ReadJsonField(json, "totalPlayTime", record.totalPlayTime);
}

TEST(JsonRecord, WritesCompactTextInFieldOrder) {
    EXPECT_EQ(ToJsonText(ProgressRecord{}), R"({"money":0,"level":0,"name":"","totalPlayTime":0.0})");
    EXPECT_EQ(ToJsonText(ProgressRecord{12, 3, "a \"b\"", 1.5f}),
              R"({"money":12,"level":3,"name":"a \"b\"","totalPlayTime":1.5})");
}

TEST(JsonRecord, RoundTripsExactly) {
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
    for (const char* text : {"", "{\"money\":", "not json", "[1,2]", "null"}) {
        std::string error;
        EXPECT_EQ(FromJsonText<ProgressRecord>(text, &error), std::nullopt) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonText, ParseErrorsGiveTheBytePosition) {
    std::string error;

    EXPECT_EQ(Engine::ParseJson(R"({"a":1,})", &error), std::nullopt);

    EXPECT_EQ(error.rfind("byte 8: ", 0), 0u) << error;
}

TEST(JsonText, ObjectsKeepTheirKeyOrder) {
    const auto json = Engine::ParseJson(R"({ "zeta": 1, "alpha": {"y": 2, "b": 3} })");

    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(Engine::ToCompactText(*json), R"({"zeta":1,"alpha":{"y":2,"b":3}})");
}

TEST(JsonText, InvalidUtf8IsReplacedInsteadOfThrowing) {
    const Json json = {{"name", std::string("bad \xff byte")}};

    EXPECT_EQ(Engine::ToCompactText(json), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

}  // namespace
