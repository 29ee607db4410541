/*
 * Checks how an input action asset is built from its JSON description and how actions are looked
 * up and switched on and off. A sound description yields an asset whose maps, actions and bindings
 * can be queried before any input system exists. A control path that is not known costs a warning
 * and leaves only that binding dead. Broken descriptions yield null, an error text and one logged
 * error, which the parameterised suite checks case by case.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Input/InputActionAsset.h"
#include "tests/Support/InputTestSupport.h"
#include "tests/Support/LogCapture.h"

using namespace Engine;
using InputTests::PlayerInputActionJson;

TEST(InputActionAssetTest, ReadsThePlayerTouchDescription) {
    Testing::LogCapture log;
    std::string error;
    const auto asset = InputActionAsset::FromJson(PlayerInputActionJson, &error);
    // An assertion, because the lines below dereference the asset; on failure it prints the
    // parser's own message.
    ASSERT_NE(asset, nullptr) << error;
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0);

    EXPECT_EQ(asset->Name(), "PlayerInputAction");
    const InputActionMap* player = asset->FindActionMap("Player");
    ASSERT_NE(player, nullptr);
    // Maps can be found by id as well as by name, and both ways must give the same object.
    EXPECT_EQ(asset->FindActionMap("835d2116-c153-41d2-9202-dcff6dd6f185"), player);

    InputAction* touch = asset->FindAction("Player/Touch");
    ASSERT_NE(touch, nullptr);
    // A bare action name is searched for without naming its map. The id works too, with or without
    // braces, so all four spellings lead to one action.
    EXPECT_EQ(asset->FindAction("Touch"), touch);
    EXPECT_EQ(asset->FindAction("51033dae-560c-41da-8e09-0be423f0fd75"), touch);
    EXPECT_EQ(asset->FindAction("{51033dae-560c-41da-8e09-0be423f0fd75}"), touch);
    EXPECT_TRUE(asset->Contains(*touch));

    EXPECT_EQ(touch->Name(), "Touch");
    EXPECT_EQ(touch->Type(), InputActionType::Value);
    EXPECT_EQ(touch->ExpectedControlType(), "Touch");
    EXPECT_TRUE(touch->InitialStateCheck());
    // Loading does not enable anything; the action waits for Enable with an input system.
    EXPECT_EQ(touch->Phase(), InputActionPhase::Disabled);

    ASSERT_EQ(touch->Bindings().size(), 1u);
    EXPECT_EQ(touch->Bindings()[0].id, "1e6c83b8-8a19-4096-acda-3220252eec10");
    EXPECT_EQ(touch->Bindings()[0].path, "<Touchscreen>/primaryTouch");
    // The path is resolved while loading, as no input system has been involved so far.
    EXPECT_TRUE(touch->IsBindingResolved(0));

    // The asset-wide list holds the same action objects as the lookups return, not copies.
    EXPECT_EQ(asset->Actions(), std::vector<InputAction*>{touch});
    EXPECT_EQ(asset->Bindings().size(), 1u);
    EXPECT_TRUE(asset->ControlSchemes().empty());
}

TEST(InputActionAssetTest, LookUpsOfAbsentNamesGiveNull) {
    const auto asset = InputActionAsset::FromJson(PlayerInputActionJson);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->FindAction("Player/Swipe"), nullptr);
    // The action name exists but the map does not, so the lookup must not fall back to searching
    // for the bare name.
    EXPECT_EQ(asset->FindAction("Menu/Touch"), nullptr);
    EXPECT_EQ(asset->FindAction("Swipe"), nullptr);
    // An empty name matches nothing, instead of giving the first action.
    EXPECT_EQ(asset->FindAction(""), nullptr);
    EXPECT_EQ(asset->FindActionMap("Menu"), nullptr);
}

TEST(InputActionAssetTest, EnableAndDisableReachEveryAction) {
    InputTests::InputWorld world;
    const auto asset = InputActionAsset::FromJson(PlayerInputActionJson);
    ASSERT_NE(asset, nullptr);
    // A reference into the asset, valid only while the asset lives.
    InputAction& touch = *asset->FindAction("Player/Touch");

    // The actions need the input system they are to listen to; Disable works without being told it
    // again.
    asset->Enable(world.input);
    EXPECT_TRUE(asset->IsEnabled());
    EXPECT_EQ(touch.Phase(), InputActionPhase::Waiting);

    asset->Disable();
    EXPECT_FALSE(asset->IsEnabled());
    EXPECT_EQ(touch.Phase(), InputActionPhase::Disabled);
}

TEST(InputActionAssetTest, UnknownControlPathIsAWarningAndStaysUnbound) {
    InputTests::InputWorld world;
    Testing::LogCapture log;
    // Well-formed in every other respect, so the one warning can come only from the keyboard path.
    const auto asset = InputActionAsset::FromJson(R"({"maps":[{"name":"Player",
        "actions":[{"name":"Jump","type":"Button"}],
        "bindings":[{"path":"<Keyboard>/space","action":"Jump"}]}]})");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0);

    InputAction& jump = *asset->FindAction("Jump");
    EXPECT_FALSE(jump.IsBindingResolved(0));
    InputTests::ActionLog calls(jump);
    // Enabling an action without a resolved binding is allowed; it just never hears anything.
    jump.Enable(world.input);
    // Real input has to pass through the system, otherwise the empty log would prove nothing.
    world.input.QueueTouch(0, TouchPhase::Began, {10.0f, 10.0f});
    world.Frame();
    EXPECT_TRUE(calls.Entries().empty());
}

// One faulty description; the first field becomes the test's name.
struct BrokenDescription {
    const char* what;
    const char* json;
    const char* named;  // expected in the error text
};

class InputActionAssetErrorTest : public testing::TestWithParam<BrokenDescription> {};

// The expected text is matched as a part of the message, so a case may give just the key or a
// whole position. The key is written as a path with indices from zero, such as
// 'maps[0].actions[1].name' for the second action of the first map.
TEST_P(InputActionAssetErrorTest, GivesNullAndOneErrorNamingTheKey) {
    Testing::LogCapture log;
    std::string error;
    const auto asset = InputActionAsset::FromJson(GetParam().json, &error);
    EXPECT_EQ(asset, nullptr);
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // Guards the back() call below, which is undefined on an empty list.
    ASSERT_FALSE(log.Entries().empty());
    // The logged line contains the full text handed to the caller, so both places report the same
    // cause.
    EXPECT_NE(log.Entries().back().text.find(error), std::string::npos);
}

// Positions count from one. The CutShort text has 20 characters, so the error lies at column 21,
// just past its end. In the second case the stray comma is the tenth character of its line, and
// 1e400 begins at character 19. The final function turns the first field into the test name, so
// those strings must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, InputActionAssetErrorTest,
    testing::Values(
        BrokenDescription{"CutShort", R"({"name":"A","maps":[)", "malformed JSON at line 1, column 21 (byte 21): syntax error"},
        BrokenDescription{"SyntaxOnALaterLine", "{\n\"maps\": [,]\n}", "malformed JSON at line 2, column 10"},
        // The JSON library throws out_of_range, not parse_error, for a number no double holds.
        BrokenDescription{"NumberBeyondADouble", R"({"maps":[],"size":1e400})",
                          "malformed JSON at line 1, column 19 (byte 19): number beyond the range of a double"},
        BrokenDescription{"NotAnObject", R"([1,2])", "not a JSON object"},
        BrokenDescription{"NoMaps", R"({"name":"A"})", "'maps'"},
        BrokenDescription{"MapsNotAList", R"({"maps":{}})", "'maps'"},
        BrokenDescription{"MapWithoutName", R"({"maps":[{"actions":[]}]})", "'maps[0].name'"},
        BrokenDescription{"ActionWithoutType", R"({"maps":[{"name":"P","actions":[{"name":"Touch"}]}]})",
                          "'maps[0].actions[0].type'"},
        BrokenDescription{"UnknownActionType",
                          R"({"maps":[{"name":"P","actions":[{"name":"Touch","type":"Axis"}]}]})",
                          "'maps[0].actions[0].type'"},
        BrokenDescription{"CheckFlagNotABoolean",
                          R"({"maps":[{"name":"P","actions":[{"name":"T","type":"Value","initialStateCheck":"yes"}]}]})",
                          "'maps[0].actions[0].initialStateCheck'"},
        BrokenDescription{"RepeatedActionName",
                          R"({"maps":[{"name":"P","actions":[{"name":"T","type":"Value"},{"name":"T","type":"Button"}]}]})",
                          "'maps[0].actions[1].name'"},
        BrokenDescription{"BindingWithoutPath",
                          R"({"maps":[{"name":"P","actions":[{"name":"T","type":"Value"}],"bindings":[{"action":"T"}]}]})",
                          "'maps[0].bindings[0].path'"},
        BrokenDescription{"BindingOfUnknownAction",
                          R"({"maps":[{"name":"P","actions":[{"name":"T","type":"Value"}],
                              "bindings":[{"path":"<Touchscreen>/primaryTouch","action":"Tap"}]}]})",
                          "'maps[0].bindings[0].action'"},
        BrokenDescription{"SchemeWithoutName", R"({"maps":[],"controlSchemes":[{"bindingGroup":"Touch"}]})",
                          "'controlSchemes[0].name'"}),
    [](const testing::TestParamInfo<BrokenDescription>& info) { return std::string(info.param.what); });
