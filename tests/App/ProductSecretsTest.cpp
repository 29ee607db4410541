// A slip in the syntax of the product's files of secrets (the ad keys, the debug pass code) puts
// none of them in the clear anywhere a run writes: the log, the SDK records, the settings store,
// the progress.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "App/HeadlessRun.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Game/Data/GameParameter.h"
#include "tests/Support/FileText.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScopedAssetsRoot.h"
#include "tests/Support/SecretPieces.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

namespace fs = std::filesystem;

struct Slip {
    const char* what;
    std::string adKeys;  // the file with the slip
    std::string debug;
};

// Breaks both files in each pass, plays one level with them, then searches the captured log and
// every file in the data folder for pieces of the secrets.
TEST(ProductSecretsTest, ASyntaxSlipLeavesNoKeyOrPassCodeInTheLogOrAnyRecord) {
    const fs::path shipped = Engine::Assets::DefaultRoot();
    const std::string keys = Testing::ReadFile(shipped / "Product" / "AdKeys.json");
    const std::optional<Engine::Json> keysJson = Engine::ParseJson(keys);
    ASSERT_TRUE(keysJson && keysJson->is_object());
    // The pass code is spelled out because the broken Debug texts below are written by hand; the
    // ad keys come from the shipped file.
    std::vector<std::string> secrets = {"79315"};
    for (const auto& [name, value] : keysJson->items()) secrets.push_back(value.get<std::string>());
    const std::string sdkKey = (*keysJson)["MaxSdkKey"];
    const std::string appToken = (*keysJson)["AdjustAppToken"];
    // Changes the first match in a copy of the shipped text. The piece must be present, since
    // replace throws when find returns npos.
    const auto slipped = [&](const std::string& from, const std::string& to) {
        std::string text = keys;
        text.replace(text.find(from), from.size(), to);
        return text;
    };

    // Each slip is invalid JSON: a raw line break in a string, a string never closed, an unknown
    // escape. The first and last also cut the secret in two, so a search for the whole value would
    // miss a leak.
    const Slip slips[] = {
        {"a newline inside a value", slipped(sdkKey, sdkKey.substr(0, 30) + "\n" + sdkKey.substr(30)),
         "{\"hiddenCommandPassword\": \"793\n15\"}"},
        {"a missing quote", slipped("\"" + appToken + "\"", "\"" + appToken),
         "{\"hiddenCommandPassword\": \"79315}"},
        {"a bad escape", slipped(appToken, appToken.substr(0, 4) + "\\x" + appToken.substr(4)),
         "{\"hiddenCommandPassword\": \"79\\315\"}"},
    };
    for (const Slip& slip : slips) {
        SCOPED_TRACE(slip.what);
        const Testing::TempDataDirectory data;
        const Testing::ScopedAssetsRoot assets;
        // A full copy, so that the slips never touch the shipped files and everything else still
        // loads.
        fs::copy(shipped, assets.Path(), fs::copy_options::recursive);
        Testing::WriteFile(assets.Path() / "Product" / "AdKeys.json", slip.adKeys);
        Testing::WriteFile(assets.Path() / "Product" / "Debug.json", slip.debug);
        // Loading must succeed despite the slips. It comes before the capture starts, so the
        // errors counted below are those of the run itself.
        ASSERT_TRUE(Game::Data::GameParameter::Load(assets.Assets()));
        const Testing::LogCapture log;
        App::Options options;
        options.assetsDir = assets.Path().string();
        options.headless = true;
        options.bot = true;
        options.levels = 1;
        std::ostringstream out;

        EXPECT_EQ(App::RunHeadless(options, out).exitCode, App::Success);

        // The error has to stay useful: it names the file and a line, though it may not quote what
        // stands there.
        EXPECT_GE(log.Count(Engine::LogType::Error, {"Product/AdKeys", "line "}), 1);
        EXPECT_GE(log.Count(Engine::LogType::Error, {"Product/Debug", "line "}), 1);
        EXPECT_EQ(Testing::EntryShowingASecret(log.Entries(), secrets), "");
        int records = 0;
        for (const auto& entry : fs::recursive_directory_iterator(data.Path())) {
            if (!entry.is_regular_file()) continue;
            ++records;
            const std::string text = Testing::ReadFile(entry.path());
            for (const std::string& secret : secrets) {
                EXPECT_EQ(Testing::SecretPieceIn(text, secret), "") << entry.path();
            }
        }
        // Guards the loop above, which would pass without checking anything if the folder were
        // empty.
        EXPECT_GE(records, 3) << "the progress, the settings and the SDK records";
    }
}

}  // namespace
