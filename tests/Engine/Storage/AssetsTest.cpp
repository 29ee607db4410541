/*
 * Checks how asset names are turned into files below a root folder, what is logged when that
 * fails, and how the root is chosen. The fixture keeps an Assets folder inside a scratch
 * directory; tests fill it with files and symbolic links, then load by name. A failed load gives
 * nullopt and an error in the log. The tests of the root compare paths and load nothing.
 */
#include "Engine/Storage/Assets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/Support/LogCapture.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::Assets;
using Engine::LogType;
namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
protected:
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = _assets / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    Testing::TempDataDirectory _scratch;
    // Built from _scratch, and assets from this, so the three must stay in this order. The tests
    // write their files after assets is made, so lookups have to see later additions.
    fs::path _assets = _scratch.Path() / "Assets";
    const Assets assets{_assets};
};

TEST_F(AssetsTest, FindsAssetsWithoutTheirExtension) {
    Write("GameParameter.json", R"({"levels":[]})");
    Write("Ostrel/buildVersion.txt", "42");
    Write("Plain", "as given");
    // The name as given wins over ".json", and ".json" over ".txt".
    Write("Both", "bare");
    Write("Both.json", "json");
    Write("JsonOrText.json", "json");
    Write("JsonOrText.txt", "text");

    EXPECT_EQ(assets.LoadText("GameParameter"), R"({"levels":[]})");
    EXPECT_EQ(assets.LoadText("Ostrel/buildVersion"), "42");
    EXPECT_EQ(assets.LoadText("Plain"), "as given");
    EXPECT_EQ(assets.LoadText("Both"), "bare");
    EXPECT_EQ(assets.LoadText("JsonOrText"), "json");
    EXPECT_EQ(assets.LoadText("Ostrel/buildVersion.txt"), "42");
}

TEST_F(AssetsTest, LoadsJson) {
    Write("GameParameter.json", R"({"levels":[{"enemies":3}],"name":"x"})");

    const std::optional<Engine::Json> json = assets.LoadJson("GameParameter");

    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["levels"][0]["enemies"], 3);
}

TEST_F(AssetsTest, AMissingAssetIsOneErrorNamingIt) {
    // With a file where the folder should be, the system reports "not a directory" instead of a
    // missing entry, and the asset has to count as not found all the same.
    Write("Ostrel", "a file, not the folder");
    Testing::LogCapture log;

    EXPECT_EQ(assets.LoadText("Ostrel/buildVersion"), std::nullopt);
    EXPECT_EQ(assets.LoadJson("GameParameter"), std::nullopt);

    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Count(LogType::Error, {"'Ostrel/buildVersion'", "not found"}), 1);
    EXPECT_EQ(log.Count(LogType::Error, {"'GameParameter'", "not found"}), 1);
}

TEST_F(AssetsTest, MalformedJsonNamesTheAssetThePositionAndTheParserMessage) {
    Write("GameParameter.json", R"({"levels": [1, 2,]})");
    Testing::LogCapture log;

    EXPECT_EQ(assets.LoadJson("GameParameter"), std::nullopt);

    ASSERT_EQ(log.Entries().size(), 1u);
    // Column 18 is the closing bracket, where the parser finds no value after the trailing comma.
    EXPECT_EQ(log.Count(LogType::Error, {"'GameParameter'", "line 1, column 18", "syntax error"}), 1)
        << log.Entries()[0].text;
}

TEST_F(AssetsTest, PathsOutsideTheAssetsFolderAreRefused) {
    // Lands beside the Assets folder, so the first two names below would find a real file if they
    // were followed.
    Write("../outside.txt", "secret");
    Testing::LogCapture log;

    EXPECT_EQ(assets.LoadText("../outside"), std::nullopt);
    // Joining an absolute path to the root with the path's / operator would drop the root
    // altogether.
    EXPECT_EQ(assets.LoadText((_scratch.Path() / "outside").string()), std::nullopt);
    EXPECT_EQ(assets.LoadText(""), std::nullopt);

    EXPECT_EQ(log.Count(LogType::Error, {"refused"}), 3);
}

TEST_F(AssetsTest, ASymbolicLinkLeadingOutOfTheAssetsFolderIsRefused) {
    std::ofstream(_scratch.Path() / "secret.txt") << "secret";
    // Creates the Assets folder, which must be there before links can be put in it.
    Write("GameParameter.json", "{}");
    fs::create_symlink(_scratch.Path() / "secret.txt", _assets / "Leak.txt");
    // A relative target counts from the link's own folder, so this leads to the same file as the
    // absolute link.
    fs::create_symlink("../secret.txt", _assets / "RelativeLeak.txt");
    fs::create_symlink(_scratch.Path(), _assets / "Up");
    Testing::LogCapture log;

    EXPECT_EQ(assets.LoadText("Leak"), std::nullopt);
    EXPECT_EQ(assets.LoadText("RelativeLeak"), std::nullopt);
    EXPECT_EQ(assets.LoadText("Up/secret"), std::nullopt);

    EXPECT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Count(LogType::Error, {"refused", "leads outside the assets folder"}), 3);
}

TEST_F(AssetsTest, SymbolicLinksThatStayInsideTheAssetsFolderWork) {
    Write("Levels/Real.json", "inside");
    fs::create_symlink("Levels/Real.json", _assets / "Alias.json");
    fs::create_symlink(_assets / "Levels", _assets / "Shortcut");
    const fs::path linkedRoot = _scratch.Path() / "LinkedAssets";
    // With the root itself a link, resolved files lie under its target; they must be compared with
    // the resolved root, or they would seem to lead outside.
    fs::create_symlink(_assets, linkedRoot);

    EXPECT_EQ(assets.LoadText("Alias"), "inside");
    EXPECT_EQ(assets.LoadText("Shortcut/Real"), "inside");
    const Assets linked(linkedRoot);
    EXPECT_EQ(linked.LoadText("Levels/Real"), "inside");
    EXPECT_EQ(linked.LoadText("Alias"), "inside");
}

TEST(AssetsRoot, TheEnvironmentVariableNamesTheProgramsFolderAndAWorldMayReadAnother) {
    Testing::ScopedEnvironment environment;
    environment.Set("BRACKWALL_ASSETS_DIR", "/from/environment");

    EXPECT_EQ(Assets::DefaultRoot(), "/from/environment");
    EXPECT_EQ(Assets().Root(), "/from/environment");
    // A root given to the constructor wins over the variable.
    EXPECT_EQ(Assets("/from/program").Root(), "/from/program");
}

TEST(AssetsRoot, WithoutSettingsItIsBesideTheExecutable) {
    Testing::ScopedEnvironment environment;
    environment.Unset("BRACKWALL_ASSETS_DIR");
    const fs::path executableFolder = fs::read_symlink("/proc/self/exe").parent_path();

    const fs::path root = Assets::DefaultRoot();

    EXPECT_EQ(root.filename(), "Assets");
    // An executable /a/b/test may have its assets in /a/b/Assets or in /a/Assets.
    EXPECT_TRUE(root.parent_path() == executableFolder || root.parent_path() == executableFolder.parent_path());
}

}  // namespace
