/*
 * Reads SDK configs from the shipped assets, from inline JSON and from files on disk, and checks
 * the config or the error that comes out. A failed read returns nothing and fills `error` with one
 * line: the file, the dotted path of the field where there is one, and the rule it broke. Whole
 * configs are compared through ToJson, so a difference in any field written there shows up. The
 * last two tests go through the runtime: how it takes or refuses a config, and how each world gets
 * a runtime of its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Engine/Storage/Json.h"
#include "Sdk/Runtime/SdkConfig.h"
#include "Engine/Core/World.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::Json;
using Sdk::SdkConfig;

// For text that is well-formed JSON, whether or not it makes a valid config. If it does not parse,
// the check fails with the text shown and the caller gets a null value, so the test runs on.
Json Parse(const char* text) {
    std::optional<Json> json = Engine::ParseJson(text);
    EXPECT_TRUE(json) << text;
    return json.value_or(Json());
}

// The file the game ships is the defaults written out, so reading it changes nothing.
TEST(SdkConfigTest, TheShippedFileHoldsTheDefaults) {
    std::string error;
    const std::optional<SdkConfig> config = Sdk::LoadSdkConfig(Engine::Assets(), &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(Sdk::ToJson(*config), Sdk::ToJson(SdkConfig{}));
    // The validator returns the problem it found, so an empty answer means the config is accepted.
    EXPECT_FALSE(Sdk::ValidateSdkConfig(SdkConfig{})) << "the defaults are sane";
}

TEST(SdkConfigTest, FieldsLeftOutKeepTheirDefaults) {
    std::string error;
    const std::optional<SdkConfig> config = Sdk::ReadSdkConfig(
        Parse(R"({"seed": 7, "ads": {"rewarded": {"fillRate": 0.25}}, "faults": {"noCountryCode": true},
                  "attribution": {"report": {"network": "Unattributed", "costAmount": 0.35}}})"),
        &error);
    ASSERT_TRUE(config) << error;
    // Starts from the defaults and changes just the five fields named in the JSON. Comparing
    // everything then also proves that their neighbours, such as the other rewarded ad settings,
    // were not reset or lost.
    SdkConfig expected;
    expected.seed = 7;
    expected.ads.rewarded.fillRate = 0.25;
    expected.faults.noCountryCode = true;
    expected.attribution.report.network = "Unattributed";
    expected.attribution.report.costAmount = 0.35;
    EXPECT_EQ(Sdk::ToJson(*config), Sdk::ToJson(expected));
}

TEST(SdkConfigTest, AFaultyFieldIsNamedWithItsFileInOneLine) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each entry breaks one rule. Where the file itself is no object, the message has no field
    // path. The revenue pair is in range number by number, but 0.1 is below the minimum of 0.5,
    // and the blame falls on revenueMax. "fillrate" shows that names are matched with their case,
    // and the loadErrorCode of 2.5 that a fraction is refused, not rounded.
    const Case cases[] = {
        {R"([1, 2])", "Sdk/sdk.json: the file must hold an object (a { } record)"},
        {R"({"ads": 3})", "Sdk/sdk.json: ads: must be an object (a { } record)"},
        {R"({"ads": {"initializationDelay": -0.5}})",
         "Sdk/sdk.json: ads.initializationDelay: must be a number from 0 to 3600"},
        {R"({"ads": {"banner": {"fillRate": 1.5}}})",
         "Sdk/sdk.json: ads.banner.fillRate: must be a number from 0 to 1"},
        {R"({"ads": {"interstitial": {"fillRate": "high"}}})",
         "Sdk/sdk.json: ads.interstitial.fillRate: must be a number from 0 to 1"},
        {R"({"ads": {"rewarded": {"revenueMin": 0.5, "revenueMax": 0.1}}})",
         "Sdk/sdk.json: ads.rewarded.revenueMax: must be at least revenueMin"},
        {R"({"ads": {"rewarded": {"loadErrorCode": 2.5}}})",
         "Sdk/sdk.json: ads.rewarded.loadErrorCode: must be a whole number from -2147483648 to 2147483647"},
        {R"({"ads": {"banner": {"fillrate": 0.5}}})", "Sdk/sdk.json: ads.banner.fillrate: is not a known field"},
        {R"({"ads": {"banner": {"length": 5}}})", "Sdk/sdk.json: ads.banner.length: is not a known field"},
        {R"({"ads": {"consentDialogState": "Maybe"}})",
         R"(Sdk/sdk.json: ads.consentDialogState: must be one of "Unknown", "Applies", "DoesNotApply")"},
        {R"({"ads": {"hasUserConsent": 1}})", "Sdk/sdk.json: ads.hasUserConsent: must be true or false"},
        {R"({"ads": {"viewerConsent": "Later"}})",
         R"(Sdk/sdk.json: ads.viewerConsent: must be one of "Accept", "Refuse")"},
        {R"({"analytics": {"dependencyStatus": "Missing"}})",
         "Sdk/sdk.json: analytics.dependencyStatus: must be one of \"Available\", \"UnavailableDisabled\", "
         "\"UnavailableInvalid\", \"UnavailableMissing\", \"UnavailablePermission\", \"UnavailableUpdating\", "
         "\"UnavailableUpdaterequired\", \"UnavailableOther\""},
        {R"({"attribution": {"report": {"costAmount": "0.3"}}})",
         "Sdk/sdk.json: attribution.report.costAmount: must be a number from 0 to 1e+09"},
        {R"({"attribution": {"report": {"network": null}}})", "Sdk/sdk.json: attribution.report.network: must be text"},
        {R"({"seed": -1})", "Sdk/sdk.json: seed: must be a whole number from 0 to 4294967295"},
        {R"({"faults": {"adSdkNeverInitialises": true}})",
         "Sdk/sdk.json: faults.adSdkNeverInitialises: is not a known field"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Sdk::ReadSdkConfig(Parse(c.json), &error)) << c.json;
        // The whole message is compared, so changing the wording, a limit or the list of allowed
        // names in the reader means changing the table too.
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(SdkConfigTest, AFileTheProgramNamesThatIsMissingOrNoJsonIsNamedToo) {
    Testing::TempDataDirectory folder;
    const std::filesystem::path missing = folder.Path() / "none.json";
    const std::filesystem::path broken = folder.Path() / "broken.json";
    // The comma before the closing brace makes this invalid JSON. The stream is a temporary,
    // closed at the end of the statement, so the text is on disk before the file is loaded.
    std::ofstream(broken) << "{\"ads\": {\"countryCode\": \"US\",}}";
    std::string error;
    EXPECT_FALSE(Sdk::LoadSdkConfigFile(missing, &error));
    EXPECT_EQ(error, missing.string() + ": is missing or not a file");
    EXPECT_FALSE(Sdk::LoadSdkConfigFile(broken, &error));
    // Only the start is compared, which leaves the exact column and the parser's own words open.
    EXPECT_TRUE(error.starts_with(broken.string() + ": line 1, column ")) << error;

    // Replaces the broken text with valid JSON whose value is too large, 1e9 against a limit of
    // 3600. The error now names the field, still behind the path given and not behind
    // Sdk/sdk.json.
    std::ofstream(broken, std::ios::trunc) << R"({"ads": {"viewerCloseTime": 1e9}})";
    EXPECT_FALSE(Sdk::LoadSdkConfigFile(broken, &error));
    EXPECT_EQ(error, broken.string() + ": ads.viewerCloseTime: must be a number from 0 to 3600");
}

TEST(SdkConfigTest, TheRuntimeRefusesAnInsaneConfigAndKeepsItsOwn) {
    Testing::LogCapture log;
    // Applies to the console only: the capture still has to count the Error that the refused
    // config logs below.
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    Sdk::Runtime runtime;
    SdkConfig slow;
    // An accepted config goes in first, so that the refused one has something to overwrite.
    // `insane` carries the default delay beside its bad fill rate, and the 5.0 has to survive it.
    slow.ads.initializationDelay = 5.0;
    ASSERT_TRUE(runtime.Configure(slow));
    SdkConfig insane;
    insane.ads.interstitial.fillRate = -0.1;
    EXPECT_FALSE(runtime.Configure(insane));
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"ads.interstitial.fillRate"}), 1);
    EXPECT_DOUBLE_EQ(runtime.Config().ads.initializationDelay, 5.0);
    // The refused config must not be applied in part either: the fill rate is still the default
    // that `slow` brought along.
    EXPECT_DOUBLE_EQ(runtime.Config().ads.interstitial.fillRate, SdkConfig{}.ads.interstitial.fillRate);
}

TEST(SdkRuntimeTest, EachWorldKeepsOneRuntimeOfItsOwnForItsLife) {
    Engine::World world;
    Sdk::Runtime& first = Sdk::Runtime::Of(world);
    // The first runtime is set up before the second world exists, so a state shared between worlds
    // would make the last check find the other runtime already initialised.
    first.Mediation().SetSdkKey("key-of-the-first-world");
    first.Mediation().InitializeSdk();
    // Asking again returns the same object, not an equal copy, so references handed out earlier
    // keep pointing at the runtime in use.
    EXPECT_EQ(&Sdk::Runtime::Of(world), &first);
    Engine::World other;
    EXPECT_NE(&Sdk::Runtime::Of(other), &first);
    EXPECT_FALSE(Sdk::Runtime::Of(other).Mediation().IsInitialized());
}

}  // namespace
