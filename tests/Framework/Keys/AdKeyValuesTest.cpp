/*
 * Checks how ad keys get from a JSON asset into an AdKeyValues: the shipped asset, single faulty
 * members, syntax slips, and assets that cannot be used at all. ReadAdKeyValues takes JSON that is
 * already parsed, while LoadAdKeyValues takes an assets root and a name without its extension.
 * Each test opens a LogCapture before it reads and then looks at both results, the fields through
 * Named and the messages through the log. The rule behind most of them is that a fault is told
 * well enough to be found, yet no key or token stands whole in the log.
 */
#include "Framework/Keys/AdKeyValues.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Storage/Assets.h"
#include "tests/Support/FileText.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScopedAssetsRoot.h"
#include "tests/Support/SecretPieces.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Ostrel::HyperCasual::AdKeyValues;

// Every value, by name, to check them all at once.
std::vector<std::pair<std::string, std::string>> Named(const AdKeyValues& v) {
    // These names double as JSON member names, since the tests compare them with the member a case
    // sets. A field added to the struct goes unchecked by the loops below until it is listed here.
    return {{"MaxSdkKey", v.maxSdkKey},
            {"MaxInterstitialAdUnitId", v.maxInterstitialAdUnitId},
            {"MaxRewardedAdUnitId", v.maxRewardedAdUnitId},
            {"MaxBannerAdUnitId", v.maxBannerAdUnitId},
            {"AdjustAppToken", v.adjustAppToken},
            {"AdjustEngagementEventToken", v.adjustEngagementEventToken},
            {"AdjustGenericEventToken", v.adjustGenericEventToken},
            {"AdjustLevelEndEventToken", v.adjustLevelEndEventToken},
            {"AdjustLevelLoopEventToken", v.adjustLevelLoopEventToken},
            {"AdjustLevelStartEventToken", v.adjustLevelStartEventToken},
            {"AdjustPurchaseEventToken", v.adjustPurchaseEventToken},
            {"AdjustRewardBulletEventToken", v.adjustRewardBulletEventToken},
            {"AdjustRewardEnhanceEventToken", v.adjustRewardEnhanceEventToken},
            {"AdjustRewardMilestoneEventToken", v.adjustRewardMilestoneEventToken},
            {"AdjustRewardMoneyEventToken", v.adjustRewardMoneyEventToken},
            {"AdjustSessionStartEventToken", v.adjustSessionStartEventToken}};
}

// Looks through entries of every log type, not errors alone. An empty text would be found in any
// entry, so callers pass only values that are not empty.
bool AnyLogHolds(const Testing::LogCapture& log, const std::string& text) {
    for (const Engine::LogEntry& entry : log.Entries()) {
        if (entry.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// The product's shipped file (the assets folder of the sources).
TEST(AdKeyValuesTest, TheShippedFileHoldsFifteenKeysOfTheirFormsAndNoPurchaseToken) {
    Testing::LogCapture log;
    const AdKeyValues values = Ostrel::HyperCasual::LoadAdKeyValues(Engine::Assets(), "Product/AdKeys");
    for (const auto& [name, value] : Named(values)) {
        SCOPED_TRACE(name);
        // One comparison covers both halves: for the purchase token both sides must be true, for
        // the other fifteen names both must be false.
        EXPECT_EQ(value.empty(), name == "AdjustPurchaseEventToken");
    }
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
    // None of them reaches the log in the clear.
    for (const auto& [name, value] : Named(values)) {
        if (!value.empty()) {
            EXPECT_FALSE(AnyLogHolds(log, value)) << name;
        }
    }
}

TEST(AdKeyValuesTest, AFaultyMemberIsLeftOutAndNamedWithoutItsValueWhileTheRestIsRead) {
    const std::string goodAppToken = "abcdef012345";
    // The fault is a fragment of the message, so a case may quote only its start. The first value
    // has 81 + 4 = 85 characters, one short of 86; the second has 85 + 1 = 86, so only its '!' is
    // wrong.
    struct Case {
        const char* member;
        Engine::Json value;
        const char* fault;      // empty: no fault
        bool showsTail = true;  // the fault shows the masked value
    } cases[] = {
        {"MaxSdkKey", std::string(81, 'K') + "wxyz", "expected 86 letters, digits, '-' or '_', found 85 characters"},
        {"MaxSdkKey", std::string(85, 'K') + "!", "expected 86 letters"},
        {"MaxBannerAdUnitId", "0123456789ABCDEF", "expected 16 lower-case hexadecimal digits"},
        {"MaxRewardedAdUnitId", "0123456789abcdeg", "expected 16 lower-case hexadecimal digits"},
        {"AdjustAppToken", "abcdef-12345", "expected 12 lower-case letters or digits"},
        {"AdjustLevelEndEventToken", "abc1234", "expected 6 lower-case letters or digits, found 7"},
        {"AdjustLevelEndEventToken", 123456, "expected a string, found number"},
        {"MaxSdkKy", std::string(86, 'k'), "MaxSdkKy: no such ad key", false},
        {"AdjustLevelEndEventToken", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.value.dump());
        Engine::Json json{{"AdjustAppToken", goodAppToken}};
        if (std::string(c.member) != "AdjustAppToken") json["AdjustLevelStartEventToken"] = "lvst01";
        // Assigned last, so that in the case about AdjustAppToken the faulty value overwrites the
        // good one. That case then has no good neighbour left, which is why the check of the rest
        // passes it over.
        json[c.member] = c.value;
        Testing::LogCapture log;
        const AdKeyValues values = Ostrel::HyperCasual::ReadAdKeyValues(json, "Product/AdKeys.json");

        for (const auto& [name, value] : Named(values)) {
            // For the misspelt MaxSdkKy no name matches and this loop proves nothing; there the
            // log check carries the case.
            if (name == c.member) {
                EXPECT_EQ(value, "");
            }
        }
        if (std::string(c.member) != "AdjustAppToken") {
            EXPECT_EQ(values.adjustAppToken, goodAppToken);
            EXPECT_EQ(values.adjustLevelStartEventToken, "lvst01");
        }
        // An empty fault starts with the terminating zero. It marks the case of an empty value,
        // which counts as absent and is no error.
        if (*c.fault) {
            EXPECT_EQ(log.Count(Engine::LogType::Error, {"Product/AdKeys.json: ", c.fault, "; ignored"}), 1);
            if (c.value.is_string()) {
                // Named masked, down to its last four characters.
                const std::string value = c.value.get<std::string>();
                EXPECT_FALSE(AnyLogHolds(log, value));
                // For the first case this looks for "*wxyz)". Taking the tail needs at least four
                // characters, which every faulty string in the table has. An unknown member is
                // told by its name alone, so no tail may show.
                EXPECT_EQ(AnyLogHolds(log, "*" + value.substr(value.size() - 4) + ")"), c.showsTail);
            }
        } else {
            EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
        }
    }
}

// The parser's own message quotes the text it read last, which here is a key or a token.
TEST(AdKeyValuesTest, ASyntaxSlipIsToldByItsLineAndColumnWithoutAnyKeyInTheClear) {
    // The raw text is kept beside the parsed JSON because the slips are cut into the text, while
    // the parsed members supply the values to look for.
    const std::string shipped = Testing::ReadFile(Engine::Assets::DefaultRoot() / "Product" / "AdKeys.json");
    const std::optional<Engine::Json> shippedJson = Engine::ParseJson(shipped);
    ASSERT_TRUE(shippedJson && shippedJson->is_object());
    std::vector<std::string> secrets;
    for (const auto& [name, value] : shippedJson->items()) secrets.push_back(value.get<std::string>());
    // The line numbers in the cases rest on the layout of the shipped file: moving either member
    // to another line calls for new numbers there.
    const std::string sdkKey = (*shippedJson)["MaxSdkKey"];  // on line 2
    const std::string appToken = (*shippedJson)["AdjustAppToken"];  // on line 6

    struct Case {
        const char* slip;
        std::string from;
        std::string to;
        int line;
    };
    // Each case swaps the first occurrence of one text for another. The cuts at 40, 50 and 60 fit
    // an 86-character key, those at 3 and 6 a 12-character token. In the last case the text
    // replaced runs from the key to the end of the file, so nothing follows the cut.
    const Case cases[] = {
        {"a newline inside a value", sdkKey, sdkKey.substr(0, 40) + "\n" + sdkKey.substr(40), 2},
        {"a tab inside a value", appToken, appToken.substr(0, 6) + "\t" + appToken.substr(6), 6},
        {"a missing closing quote", "\"" + appToken + "\"", "\"" + appToken, 6},
        {"a missing opening quote", "\"" + appToken + "\"", appToken + "\"", 6},
        {"a bad escape", sdkKey, sdkKey.substr(0, 50) + "\\q" + sdkKey.substr(50), 2},
        {"a bad unicode escape", appToken, appToken.substr(0, 3) + "\\u12g4" + appToken.substr(3), 6},
        {"a missing colon", "\"AdjustAppToken\": ", "\"AdjustAppToken\" ", 6},
        {"a stray letter after a value", "\"" + appToken + "\"", "\"" + appToken + "\"x", 6},
        {"the file cut inside a value", sdkKey + shipped.substr(shipped.find(sdkKey) + sdkKey.size()),
         sdkKey.substr(0, 60), 2},
    };
    const Testing::ScopedAssetsRoot assets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slip);
        std::string text = shipped;
        const std::size_t at = text.find(c.from);
        // A text that is not found, say after a change of spacing around the colon, would
        // otherwise hand npos to replace, which throws.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        Testing::WriteFile(assets.Path() / "Product" / "AdKeys.json", text);
        Testing::LogCapture log;

        const AdKeyValues values = Ostrel::HyperCasual::LoadAdKeyValues(assets.Assets(), "Product/AdKeys");

        for (const auto& [name, value] : Named(values)) EXPECT_EQ(value, "") << name;
        EXPECT_EQ(log.Count(Engine::LogType::Error,
                            {"Product/AdKeys", "not valid JSON: line " + std::to_string(c.line) + ", column "}),
                  1);
        EXPECT_EQ(Testing::EntryShowingASecret(log.Entries(), secrets), "");
    }
}

TEST(AdKeyValuesTest, AMissingOrMalformedFileGivesNoKeys) {
    const std::filesystem::path root = Testing::MakeTemporaryFolder("brackwall-adkeys");
    std::filesystem::create_directories(root / "Product");
    struct Case {
        const char* text;  // null: no file
        const char* fault;
    } cases[] = {
        {nullptr, "not found"},
        {"{\"MaxSdkKey\": ", "not valid JSON"},
        {"[\"abcdef012345\"]", "expected an object of ad keys, found array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Clears what the case before wrote, so that the null case really finds no file. Removing
        // a file that does not exist is no error here.
        std::filesystem::remove(root / "Product" / "AdKeys.json");
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the load.
        if (c.text) std::ofstream(root / "Product" / "AdKeys.json") << c.text;
        Testing::LogCapture log;
        const AdKeyValues values = Ostrel::HyperCasual::LoadAdKeyValues(Engine::Assets(root), "Product/AdKeys");
        for (const auto& [name, value] : Named(values)) EXPECT_EQ(value, "") << name;
        EXPECT_GE(log.Count(Engine::LogType::Error, {c.fault}), 1);
    }
    // Reached even after a failed expectation, since EXPECT, unlike ASSERT, does not leave the
    // test.
    std::filesystem::remove_all(root);
}

}  // namespace
