// A/B tests: declaring them, drawing the groups on a first start, reading them back, and what
// analytics receives of them.

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Engine/Storage/SettingsStore.h"
#include "Framework/System/SystemServiceAbTests.h"
#include "tests/Framework/System/SystemServiceScene.h"
#include "tests/Support/LogCapture.h"

namespace {

using Engine::LogType;
using Ostrel::HyperCasual::AbTestsBase;
using SystemTests::SystemService;
using SystemTests::SystemServiceScene;
using Entry = SystemService::AbTestEntry;

// The tests a product declares, from a list of (name, values) against its enumeration's table.
class DeclaredTests : public AbTestsBase {
public:
    // The name is looked up in the enumeration table only when the entries are created, so a
    // declaration may hold a name the table lacks, or one already declared; the cases further down
    // rely on that.
    struct Declaration {
        std::string name;
        std::vector<std::string> values;
    };
    // The table keys are views, not copies, so the text behind them must outlive this object. The
    // string literals used throughout these tests do.
    DeclaredTests(std::vector<std::pair<std::string_view, std::int32_t>> names, std::vector<Declaration> declarations)
        : _names(std::move(names)), _declarations(std::move(declarations)) {}

    // Needs CreateEntries to have run first, since Find looks among the entries made there. An
    // absent entry answers the default passed here, false.
    void FetchAssigned(const SystemService& systemService) override {
        soundVibrate = systemService.GetTestGroupBoolValue(Find("SoundVibrate"), false);
    }
    bool soundVibrate = false;

protected:
    // Sets the tests in the order they were declared, not by index. That order decides which one
    // stays when two share an index.
    void OnCreateEntries() override {
        for (const Declaration& declaration : _declarations) Set(declaration.name, declaration.values, _names);
    }

private:
    std::vector<std::pair<std::string_view, std::int32_t>> _names;
    std::vector<Declaration> _declarations;
};

// The game's own declaration: one test, SoundVibrate, in an enumeration that ends with Count = 6.
DeclaredTests GameTests() {
    // Count is in the table but is never declared as a test, so its 6 does not lengthen the list:
    // the entries end at index 0, the highest declared.
    return DeclaredTests({{"SoundVibrate", 0}, {"Count", 6}}, {{"SoundVibrate", {"on", "off"}}});
}

// The active tests' names by slot, "" for an empty slot.
std::vector<std::string> Prefixes(const SystemService::AbTestEntries& entries) {
    std::vector<std::string> prefixes;
    // An absent entry still adds its "", so a name's position in the result equals its slot index.
    for (const std::optional<Entry>& entry : entries) prefixes.push_back(entry ? entry->prefix : "");
    return prefixes;
}

TEST(AbTestsDeclarationTest, TheGamesTestIsActiveAtIndexZeroAndListedInTheLog) {
    // The capture has to exist before CreateEntries, because the list of active tests is logged
    // during that call.
    Testing::LogCapture log;
    DeclaredTests tests = GameTests();
    const SystemService::AbTestEntries entries = tests.CreateEntries();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(entries[0]);
    EXPECT_EQ(entries[0]->index, 0);
    EXPECT_EQ(entries[0]->prefix, "SoundVibrate");
    EXPECT_EQ(log.Count(LogType::Message, {"[Active AB Tests]\n0\tSoundVibrate"}), 1);
}

TEST(AbTestsDeclarationTest, SlotsWithoutATestStayInTheListAsAbsentEntriesAndDrawNothing) {
    // Declared in reverse, Fourth before First, to show that slots follow the table's index and
    // not the order of declaration. The highest index is 3, so there are 3 + 1 = 4 slots.
    DeclaredTests tests({{"First", 0}, {"Fourth", 3}}, {{"Fourth", {"x", "y"}}, {"First", {"a", "b"}}});
    const SystemService::AbTestEntries entries = tests.CreateEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(Prefixes(entries), (std::vector<std::string>{"First", "", "", "Fourth"}));
    EXPECT_FALSE(entries[1]);
    EXPECT_FALSE(entries[2]);

    // Handed to the start as they are, the absent slots are skipped and stay empty.
    SystemServiceScene scene;
    scene.Start(entries);
    const std::vector<std::string> draws = scene.Service().Record()->testGroupValues;
    ASSERT_EQ(draws.size(), 4u);
    // The group is random, so only the start of the draw can be checked: either First_a or First_b
    // passes.
    EXPECT_EQ(draws[0].rfind("First_", 0), 0u) << draws[0];
    EXPECT_EQ(draws[1], "");
    EXPECT_EQ(draws[2], "");
    EXPECT_EQ(draws[3].rfind("Fourth_", 0), 0u) << draws[3];
}

TEST(AbTestsDeclarationTest, IndexesOverNinetyNineDisableEveryTestAndDuplicatesKeepTheFirst) {
    // A and B share index 0, and C and Single share index 3, to provoke collisions. Last and Over
    // sit on either side of the limit, at 99 and 100.
    const std::vector<std::pair<std::string_view, std::int32_t>> names = {{"A", 0},      {"B", 0},     {"C", 3},
                                                                          {"Single", 3}, {"Last", 99}, {"Over", 100}};
    // Each case gives the declarations in order, the slots expected from them, and the text of the
    // one exception expected. An empty active list means that even the valid tests were dropped,
    // as A is when Over is declared.
    const struct {
        const char* name;
        std::vector<DeclaredTests::Declaration> declarations;
        std::vector<std::string> active;
        const char* logged;  // the exception logged, or null
    } cases[] = {
        {"99 is the last index",
         {{"A", {"x", "y"}}, {"Last", {"x", "y"}}},
         [] {
             // Index 99 needs 100 slots. The 98 between the first and the last stay "".
             std::vector<std::string> slots(100);
             slots.front() = "A";
             slots.back() = "Last";
             return slots;
         }(),
         nullptr},
        {"100 disables all", {{"A", {"x", "y"}}, {"Over", {"x", "y"}}}, {}, "AB Test index over 100. BUG!"},
        {"two on one index: the first stays",
         {{"A", {"x", "y"}}, {"B", {"p", "q", "r"}}},
         {"A"},
         "AB Test Index Duplication: 0: A and B values:3"},
        {"a test of one value gives way", {{"Single", {"x"}}, {"C", {"x", "y"}}}, {"", "", "", "C"}, nullptr},
        {"a later test of one value is skipped", {{"C", {"x", "y"}}, {"Single", {"x"}}}, {"", "", "", "C"}, nullptr},
        {"a name not in the table", {{"Nope", {"x", "y"}}, {"A", {"x", "y"}}}, {"A"}, "'Nope' is no member"},
        {"a name declared twice", {{"A", {"x", "y"}}, {"A", {"z", "w"}}}, {"A"}, "'A' is declared twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::LogCapture log;
        DeclaredTests tests(names, c.declarations);
        EXPECT_EQ(Prefixes(tests.CreateEntries()), c.active);
        // Counts every exception, whatever its text, so an extra one fails the case too. The check
        // below then ties the single exception to its expected words.
        EXPECT_EQ(log.Count(LogType::Exception), c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_EQ(log.Count(LogType::Exception, {c.logged}), 1);
        }
    }
    // A declaration again starts from nothing.
    DeclaredTests tests(names, {{"A", {"x", "y"}}});
    // The first result is dropped on purpose. If its entry for A were still held, the second call
    // would meet A as a duplicate.
    tests.CreateEntries();
    EXPECT_EQ(Prefixes(tests.CreateEntries()), std::vector<std::string>{"A"});
}

TEST(AbTestsEntryTest, TheFactoriesWriteTheirValuesAsText) {
    // The order matters as well as the words: without a draw an entry answers its first value, so
    // a bool test falls back to on.
    EXPECT_EQ(Entry::CreateBool(2, "b").values, (std::vector<std::string>{"on", "off"}));
    EXPECT_EQ(Entry::CreateString(1, "s", {"red", "blue"}).values, (std::vector<std::string>{"red", "blue"}));
    // The texts are short forms that still give back the same float: 0.1f becomes 0.1 rather than
    // 0.100000001, and -2.0f loses its decimal point.
    EXPECT_EQ(Entry::CreateFloat(0, "f", {1.5f, 0.1f, -2.0f, 1e-7f}).values,
              (std::vector<std::string>{"1.5", "0.1", "-2", "1e-07"}));
    // The default of 9 is neither of the two values, so a failed conversion could not pass for a
    // successful one.
    for (const std::string& text : Entry::CreateFloat(0, "f", {0.1f, 1e-7f}).values) {
        EXPECT_EQ(SystemService::ToFloat(text, 9.0f), std::stof(text)) << "reads back as written";
    }
}

TEST(AbTestsConversionTest, ValuesConvertWithTheirDefaultsForAnythingElse) {
    // Where the text is recognised, the default is the opposite of the expected answer, so the
    // result can only come from the text. Case is ignored.
    EXPECT_TRUE(SystemService::ToBool("ON", false));
    EXPECT_TRUE(SystemService::ToBool("on", false));
    EXPECT_FALSE(SystemService::ToBool("Off", true));
    EXPECT_TRUE(SystemService::ToBool("yes", true));
    EXPECT_FALSE(SystemService::ToBool(std::nullopt, false));
    EXPECT_TRUE(SystemService::ToBool("", true));

    // Surrounding spaces and a single sign are accepted. Trailing characters, a fraction, a
    // doubled sign or a number too large for an int give the default, -1.
    const std::pair<const char*, int> ints[] = {{"42", 42},  {"-12", -12},        {"+7", 7}, {" 5 ", 5},  {"12x", -1},
                                                {"1.5", -1}, {"99999999999", -1}, {"", -1},  {"+-3", -1}, {"-", -1}};
    for (const auto& [text, expected] : ints) EXPECT_EQ(SystemService::ToInt(text, -1), expected) << text;

    // A point is the decimal separator whatever the user's locale says.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The locale's name was copied into a string beforehand because a later setlocale call may
    // overwrite the buffer it returns. If this locale is not installed the call changes nothing,
    // and the checks below run under the old one.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // "1,5" must be refused even where the comma is the decimal separator. Text for nan and
    // infinity is refused too, and 1e99 is beyond the range of a float.
    const std::pair<const char*, float> floats[] = {{"1.5", 1.5f},  {"-0.25", -0.25f}, {"1e3", 1000.0f}, {"1,5", -1.0f},
                                                    {"nan", -1.0f}, {"inf", -1.0f},    {"1e99", -1.0f},  {"", -1.0f}};
    for (const auto& [text, expected] : floats) EXPECT_EQ(SystemService::ToFloat(text, -1.0f), expected) << text;
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // EXPECT checks above do not return early, so this line is reached even when one fails.
    std::setlocale(LC_ALL, previous.c_str());
}

class AbTestsServiceTest : public ::testing::Test {
protected:
    // A start of a product with these tests on a stored record holding these draws.
    void StartWithDraws(const std::string& draws, const SystemService::AbTestEntries& entries) {
        // The record must be stored before the start that reads it. With testGroupAssigned true
        // the service keeps these draws instead of drawing its own; `draws` is pasted in as the
        // text of a JSON array.
        scene.StoreAtNextBuild(std::string(SystemService::SaveDataKey),
                               R"({"testGroupAssigned":true,"testGroupValues":)" + draws + "}");
        scene.Start(entries);
    }
    SystemService& Service() { return scene.Service(); }

    SystemServiceScene scene;
};

TEST_F(AbTestsServiceTest, DrawsLandAtTheirIndexesWithEmptySlotsBetweenAndGoToAnalyticsAsUserProperties) {
    scene.Start({Entry::CreateBool(0, "SoundVibrate"), Entry::CreateString(3, "speed", {"slow", "fast"})});
    // A copy, so that what analytics receives later is compared with the draws as they stood right
    // after the start.
    const std::vector<std::string> draws = Service().Record()->testGroupValues;
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_TRUE(draws[0] == "SoundVibrate_on" || draws[0] == "SoundVibrate_off") << draws[0];
    EXPECT_EQ(draws[1], "");
    EXPECT_EQ(draws[2], "");
    EXPECT_TRUE(draws[3] == "speed_slow" || draws[3] == "speed_fast") << draws[3];

    ASSERT_TRUE(scene.RunUntilStarted());
    // Waits for at least four calls, and the check below then requires exactly four. Empty slots
    // are sent as well: test_group_1 and test_group_2 go out with "".
    ASSERT_TRUE(scene.RunUntil([this] { return scene.Calls("analytics.jsonl", "SetUserProperty").size() >= 4; }, 5.0f));
    const std::vector<Engine::Json> properties = scene.Calls("analytics.jsonl", "SetUserProperty");
    ASSERT_EQ(properties.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(properties[i]["name"], "test_group_" + std::to_string(i));
        EXPECT_EQ(properties[i]["value"], draws[i]);
    }
}

TEST_F(AbTestsServiceTest, EachGroupIsDrawnAboutHalfTheTime) {
    int on = 0;
    constexpr int Starts = 200;
    for (int seed = 1; seed <= Starts; ++seed) {
        scene.Build([seed](Engine::World& world) {
            // A different seed for each start varies the draws, while the same 200 seeds on every
            // run keep the test repeatable.
            world.SeedRandom(static_cast<std::uint32_t>(seed));
            // A record left by an earlier start would already hold a group, and that group would
            // be read back instead of a new one being drawn.
            world.Settings().DeleteKey(SystemService::SaveDataKey);  // a fresh install
        });
        Service().ManualStart(*scene.objects.cpiTestKit, {Entry::CreateBool(0, "SoundVibrate")});
        on += Service().GetTestGroupRawValue(0) == "SoundVibrate_on" ? 1 : 0;
    }
    // Both bounds are exclusive: of 200 starts, 81 to 119 must draw on. That leaves room for
    // chance around the even split of 100.
    EXPECT_GT(on, Starts * 2 / 5);
    EXPECT_LT(on, Starts * 3 / 5);
}

TEST_F(AbTestsServiceTest, AnIndexOutOfRangeDrawsNothing) {
    Testing::LogCapture log;
    // Built directly rather than by a factory, to give indexes no product should use. The refused
    // ones must not size the list: it ends at index 1, with two slots, not two billion.
    scene.Start({Entry{2000000000, "huge", {"a", "b"}}, Entry{-1, "negative", {"a", "b"}}, Entry{1, "fine", {"a"}}});
    EXPECT_EQ(log.Count(LogType::Error, {"index out of 0..99", "huge"}), 1);
    EXPECT_EQ(log.Count(LogType::Error, {"index out of 0..99", "negative"}), 1);
    // A single value leaves nothing to chance, so the draw can be compared exactly.
    EXPECT_EQ(Service().Record()->testGroupValues, (std::vector<std::string>{"", "fine_a"}));
    EXPECT_TRUE(Service().Record()->testGroupAssigned);
}

TEST_F(AbTestsServiceTest, AStoredListLongerThanTheProductsTestsIsCutToThemAndKeepsTheirGroups) {
    Engine::Json draws = Engine::Json::array();
    for (int i = 0; i < 100000; ++i) draws.push_back(fmt::format("stale{}_x", i));
    // Only slots 0 and 3 hold groups of the product's tests. The stale texts at 1 and 2 fall
    // within the kept length, yet they must come back as "" because no test is declared there.
    draws[0] = "SoundVibrate_off";
    draws[3] = "speed_fast";
    const Entry sound = Entry::CreateBool(0, "SoundVibrate");
    const Entry speed = Entry::CreateString(3, "speed", {"slow", "fast"});
    StartWithDraws(draws.dump(), {sound, std::nullopt, std::nullopt, speed});

    EXPECT_EQ(Service().Record()->testGroupValues,
              (std::vector<std::string>{"SoundVibrate_off", "", "", "speed_fast"}));
    // The entry's first value is on, so false can only come from the stored SoundVibrate_off.
    EXPECT_FALSE(Service().GetTestGroupBoolValue(sound)) << "the stored group, not the default";
    EXPECT_EQ(Service().GetTestGroupStringValue(speed), "fast");
    ASSERT_TRUE(scene.RunUntilStarted());
    ASSERT_TRUE(scene.RunUntil([this] { return !scene.Calls("analytics.jsonl", "SetUserProperty").empty(); }, 5.0f));
    // The wait above ends at the first property, so all four have to be there by then. The cut
    // list is what is sent, not the 100000 stored draws.
    EXPECT_EQ(scene.Calls("analytics.jsonl", "SetUserProperty").size(), 4u);
}

TEST_F(AbTestsServiceTest, AProductWithoutTestsKeepsNoStoredDraws) {
    // With no entries the list is cut to length zero, while the assigned flag survives the cut.
    StartWithDraws(R"(["SoundVibrate_on", "speed_fast"])", {});
    EXPECT_TRUE(Service().Record()->testGroupValues.empty());
    EXPECT_TRUE(Service().Record()->testGroupAssigned) << "nothing is drawn again";
}

TEST_F(AbTestsServiceTest, TheGettersReadTheDrawOfTheirOwnTestOrAnswerTheirDefault) {
    const Entry sound = Entry::CreateBool(0, "SoundVibrate");
    const Entry speed = Entry::CreateFloat(1, "speed", {1.0f, 1.5f});
    // Six draws for slots 0 to 5, one for each kind of reading: a bool in capitals, a float, an
    // int, an empty slot, a negative number, and a bool text that does not convert.
    StartWithDraws(R"(["SoundVibrate_ON", "speed_1.5", "other_7", "", "count_-3", "flag_yes"])",
                   {sound, speed, Entry::CreateString(2, "other", {"7"}), std::nullopt,
                    Entry::CreateString(4, "count", {"-3"}), Entry::CreateBool(5, "flag")});
    // Index 7 lies past the six stored draws, so this entry has no group at all.
    const Entry unassigned = Entry::CreateBool(7, "late");  // declared by a later version

    // The raw getter gives the stored text unchanged, with its name and its capitals. Index 6 is
    // the first past the end.
    EXPECT_EQ(Service().GetTestGroupRawValue(0), "SoundVibrate_ON");
    EXPECT_EQ(Service().GetTestGroupRawValue(6), std::nullopt);
    EXPECT_EQ(Service().GetTestGroupRawValue(-1), std::nullopt);
    std::string value = "stale";
    // Slot 2 holds other_7, so asking it for speed fails, and the out value is cleared rather than
    // left at "stale".
    EXPECT_FALSE(Service().TryGetTestGroupStringValue(value, 2, "speed"));
    EXPECT_EQ(value, "") << "another test's draw at the index is no draw";
    EXPECT_TRUE(Service().TryGetTestGroupStringValue(value, 2, "other"));
    EXPECT_EQ(value, "7");
    // The name must be followed directly by the underscore: SoundVibrate_ON begins with Sound, but
    // not with Sound_.
    EXPECT_FALSE(Service().TryGetTestGroupStringValue(value, 0, "Sound")) << "a prefix of the name is not the name";

    EXPECT_TRUE(Service().HasTestGroupValue(sound));
    EXPECT_FALSE(Service().HasTestGroupValue(unassigned));
    EXPECT_TRUE(Service().GetTestGroupBoolValue(sound));
    EXPECT_FALSE(Service().GetTestGroupBoolValue(5, "flag", false)) << "\"yes\" is neither on nor off";
    EXPECT_EQ(Service().GetTestGroupFloatValue(speed), 1.5f);
    EXPECT_EQ(Service().GetTestGroupIntValue(4, "count", 0), -3);
    EXPECT_EQ(Service().GetTestGroupIntValue(2, "other", 0), 7);
    EXPECT_EQ(Service().GetTestGroupStringValue(2, "speed", "fallback"), "fallback");
    EXPECT_EQ(Service().GetTestGroupStringValue(speed), "1.5");

    // Without a draw: the entry's first value, or the given default.
    EXPECT_TRUE(Service().GetTestGroupBoolValue(unassigned)) << "its first value is on";
    // The caller's default wins over the entry's first value, both by index and name and by
    // pointer. Only the form that takes the entry alone falls back to on.
    EXPECT_FALSE(Service().GetTestGroupBoolValue(7, "late", false));
    EXPECT_FALSE(Service().GetTestGroupBoolValue(&unassigned, false));
    EXPECT_EQ(Service().GetTestGroupStringValue(unassigned), "on");
    EXPECT_EQ(Service().GetTestGroupStringValue(&unassigned, "d"), "d");
    // No draw exists at index 9, so the entry's first value, the text 12, is converted to a
    // number.
    EXPECT_EQ(Service().GetTestGroupIntValue(Entry::CreateString(9, "n", {"12"})), 12);
    // An absent entry answers the default.
    EXPECT_EQ(Service().GetTestGroupStringValue(nullptr, "d"), "d");
    EXPECT_TRUE(Service().GetTestGroupBoolValue(nullptr, true));
    EXPECT_EQ(Service().GetTestGroupIntValue(nullptr, 4), 4);
    EXPECT_EQ(Service().GetTestGroupFloatValue(nullptr, 0.5f), 0.5f);

    // The game's declaration reads its group.
    DeclaredTests tests = GameTests();
    // CreateEntries has to come first so that FetchAssigned can find SoundVibrate. The default
    // there is false, so true shows that the stored SoundVibrate_ON was read.
    tests.CreateEntries();
    tests.FetchAssigned(Service());
    EXPECT_TRUE(tests.soundVibrate);
}

}  // namespace
