// The product's debug settings: the hidden command's pass code from Assets/Product/Debug.json.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Framework/Debug/DebugSettings.h"
#include "tests/Support/FileText.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScopedAssetsRoot.h"
#include "tests/Support/SecretPieces.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Ostrel::HyperCasual::DebugSettings;

// Read takes JSON that is already parsed and hands back the code or an empty string, and empty
// means locked. A code passes as a string of 1 to 32 digits from 1 to 9: the 32-digit case is kept
// and the 33-digit one refused.
TEST(DebugSettings, APassCodeOfAnotherFormIsLoggedAndLeavesTheCommandLocked) {
    struct Case {
        const char* json;
        const char* password;
        int errors;
        // A present but unusable value, or a root that is not an object, costs one error. A
        // missing or an unknown key costs one warning, and an unknown key beside a good code
        // leaves that code in force.
        int warnings;
    };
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
        // Made anew for each case, so the exact counts below cover one read only.
        Testing::LogCapture log;
        // The parse result is dereferenced unchecked, so every case must be well-formed JSON;
        // broken syntax goes through Load in the next test.
        const DebugSettings settings = DebugSettings::Read(*Engine::ParseJson(c.json), "Debug.json");
        EXPECT_EQ(settings.hiddenCommandPassword, c.password);
        EXPECT_EQ(log.Count(Engine::LogType::Error, {"Debug.json"}), c.errors);
        EXPECT_EQ(log.Count(Engine::LogType::Warning, {"Debug.json"}), c.warnings);
        // The code never reaches the log, right or wrong.
        EXPECT_EQ(log.Count(Engine::LogType::Error, {"7931"}), 0);
    }
}

TEST(DebugSettings, ASyntaxSlipIsToldByItsLineAndColumnWithoutTheCode) {
    const char* slips[] = {
        "{\n  \"hiddenCommandPassword\": \"793\n15\"\n}",   // a newline inside the code
        "{\n  \"hiddenCommandPassword\": \"79315\n}",       // its closing quote missing
        "{\n  \"hiddenCommandPassword\": 79315\"\n}",       // its opening quote missing
        "{\n  \"hiddenCommandPassword\": \"79\\315\"\n}",   // a bad escape
        "{\n  \"hiddenCommandPassword\" \"79315\"\n}",      // no colon
        "{\n  \"hiddenCommandPassword\": \"79315",          // cut short
        "{\n  \"hiddenCommandPassword\": \"79315\"x\n}",    // a stray letter after it
    };
    const Testing::ScopedAssetsRoot assets;
    for (const char* slip : slips) {
        SCOPED_TRACE(slip);
        Testing::WriteFile(assets.Path() / "Product" / "Debug.json", slip);
        Testing::LogCapture log;

        EXPECT_EQ(DebugSettings::Load(assets.Assets()).hiddenCommandPassword, "");

        // The pattern stops after "column " since the column differs from slip to slip.
        EXPECT_EQ(log.Count(Engine::LogType::Error, {"Product/Debug", "not valid JSON: line 2, column "}), 1);
        // Not even three digits of it.
        EXPECT_EQ(Testing::EntryShowingASecret(log.Entries(), {"79315"}, 3), "");
    }
}

TEST(DebugSettings, TheShippedFileHoldsAPassCodeATesterCanTap) {
    // No root is passed here, so this reads the default assets and not a temporary folder.
    const DebugSettings settings = DebugSettings::Load(Engine::Assets());
    EXPECT_EQ(settings.hiddenCommandPassword, "79315");
}

TEST(DebugSettings, AMissingFileIsLoggedAndLeavesTheCommandLocked) {
    const std::filesystem::path root = Testing::MakeTemporaryFolder("debug-settings");
    Testing::LogCapture log;
    // The new folder holds no Debug.json. That is a warning, unlike the error for a file that is
    // there but broken.
    const DebugSettings settings = DebugSettings::Load(Engine::Assets(root));
    // Load has returned, and the checks need only the settings and the log.
    std::filesystem::remove_all(root);

    EXPECT_EQ(settings.hiddenCommandPassword, "");
    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"Product/Debug", "locked"}), 1);
}

}  // namespace
