// The product's debug settings: the hidden command's pass code from Assets/Product/Debug.json.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Framework/Debug/DebugSettings.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Ostrel::HyperCasual::DebugSettings;

// Each case gives a JSON text, the pass code expected from it and how many errors and warnings it
// logs. One to 32 digits from 1 to 9 are accepted. A value of any other form gives an empty code
// and one error.
TEST(DebugSettings, APassCodeOfAnotherFormIsLoggedAndLeavesTheCommandLocked) {
    struct Case {
        const char* json;
        const char* password;
        int errors;
        int warnings;
    };
    // Key names only cause warnings. An unknown key beside a valid code leaves the code in force,
    // while "passcode" alone gives one warning and an empty code.
    const Case cases[] = {
        {R"({"hiddenCommandPassword": "79315"})", "79315", 0, 0},
        {R"({"hiddenCommandPassword": "9"})", "9", 0, 0},
        {R"({"hiddenCommandPassword": "12345678912345678912345678912345"})", "12345678912345678912345678912345", 0, 0},
        {R"({"hiddenCommandPassword": "123456789123456789123456789123456"})", "", 1, 0},  // 33 digits
        {R"({"hiddenCommandPassword": ""})", "", 1, 0},
        {R"({"hiddenCommandPassword": "7930"})", "", 1, 0},   // no cell is 0
        {R"({"hiddenCommandPassword": "79 15"})", "", 1, 0},
        {R"({"hiddenCommandPassword": 79315})", "", 1, 0},
        {R"({"hiddenCommandPassword": null})", "", 1, 0},
        {R"(["79315"])", "", 1, 0},
        {R"({"passcode": "79315"})", "", 0, 1},
        {R"({"hiddenCommandPassword": "123", "extra": true})", "123", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case keeps the counts from adding up across the table.
        Testing::LogCapture log;
        // Every text in the table is well-formed JSON, so the parse result can be dereferenced. A
        // root that is not an object is left for Read to reject.
        const DebugSettings settings = DebugSettings::Read(*Engine::ParseJson(c.json), "Debug.json");
        EXPECT_EQ(settings.hiddenCommandPassword, c.password);
        EXPECT_EQ(log.Count(Engine::LogType::Error, {"Debug.json"}), c.errors);
        EXPECT_EQ(log.Count(Engine::LogType::Warning, {"Debug.json"}), c.warnings);
        // The code never reaches the log, right or wrong.
        EXPECT_EQ(log.Count(Engine::LogType::Error, {"7931"}), 0);
    }
}

TEST(DebugSettings, TheShippedFileHoldsAPassCodeATesterCanTap) {
    // This reads the real asset. DebugScene taps the same digits to open the menu, so a new pass
    // code has to be changed there too.
    const DebugSettings settings = DebugSettings::Load();
    EXPECT_EQ(settings.hiddenCommandPassword, "79315");
}

TEST(DebugSettings, AMissingFileIsLoggedAndLeavesTheCommandLocked) {
    const std::filesystem::path root = Testing::MakeTemporaryFolder("debug-settings");
    Engine::Assets::SetRoot(root);
    Testing::LogCapture log;
    const DebugSettings settings = DebugSettings::Load();
    // The asset root is shared by the whole process, so it is reset before the folder goes and
    // later tests find the real assets again.
    Engine::Assets::ClearRoot();
    std::filesystem::remove_all(root);

    EXPECT_EQ(settings.hiddenCommandPassword, "");
    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"Product/Debug", "locked"}), 1);
}

}  // namespace
