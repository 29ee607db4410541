/*
 * Checks how render presets get from a JSON file into a world's RenderQuality, and how that object
 * guards the active pipeline and the back-buffer size. Most tests write a presets file into a
 * temporary folder, point a World at it, and compare the loaded list and the captured log lines.
 * The folder is always set before the first RenderQuality::Of for that world. Single bad values
 * are corrected or left at their defaults, while a file that is no usable list is refused whole
 * and the built-in presets serve instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Render/RenderQuality.h"
#include "Engine/Storage/Assets.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using namespace Engine;

// An assets folder of the test's own for its worlds, holding the presets file when given one.
class RenderQualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the errors these tests provoke off the console; the counts come from LogCapture,
        // which still sees them.
        Log::SetMinimumConsoleLevel(LogType::Exception);
        _folder = Testing::MakeTemporaryFolder("render-quality-test");
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // Replaces whatever an earlier call wrote, so a loop can reuse the folder. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before a world
    // reads it.
    void WritePresets(const std::string& text) {
        std::filesystem::create_directories(_folder / "Render");
        std::ofstream(_folder / "Render" / "RenderPipelineAssets.json") << text;
    }

    // GoogleTest makes a new fixture object for each test, so these counts start at zero every
    // time.
    Testing::LogCapture log;
    std::filesystem::path _folder;
};

TEST_F(RenderQualityTest, TheShippedPresetsLoadWithoutAFault) {
    World world;  // the project's own assets
    const auto& assets = RenderQuality::Of(world).Assets();
    // No map beyond 1536: the largest is what a picture larger than every map gets, the
    // never-drawn picture of a first start on a screen below the default density included.
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0].name, "Low");
    EXPECT_EQ(assets[0].mainLightShadowmapResolution, 1024);
    EXPECT_EQ(assets[1].name, "Medium");
    EXPECT_EQ(assets[1].mainLightShadowmapResolution, 1536);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// Without the file a first start climbs the same ladder as with it: the built-in presets are the
// shipped file's, field by field, and a changed file is a changed fallback.
TEST_F(RenderQualityTest, WithoutTheAssetTheShippedPresetsServeAndNoPipelineIsActive) {
    World world;
    // The folder exists but holds no presets file, which is the case under test; it is reported as
    // a plain message, not an error.
    world.SetAssetsFolder(_folder);
    RenderQuality& quality = RenderQuality::Of(world);
    EXPECT_EQ(quality.ActivePipeline(), nullptr);
    EXPECT_EQ(quality.BackBufferResolution(), glm::ivec2(0, 0));
    EXPECT_EQ(log.Count(LogType::Message, {"built-in presets Low 1024, Medium 1536"}), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0) << "a missing file is no fault";

    // The project's own assets.
    const std::optional<std::string> shippedText = Assets().LoadText("Render/RenderPipelineAssets");
    // Must be fatal, as the next statement dereferences the optional; the same goes for the parsed
    // list and for the sizes, since the loop indexes both lists by one counter.
    ASSERT_TRUE(shippedText);
    const std::optional<std::vector<RenderPipelineAsset>> shipped =
        RenderPresets::Read(*shippedText, "RenderPipelineAssets");
    ASSERT_TRUE(shipped);
    const std::vector<RenderPipelineAsset>& builtIn = quality.Assets();
    ASSERT_EQ(builtIn.size(), shipped->size());
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        SCOPED_TRACE((*shipped)[i].name);
        EXPECT_EQ(builtIn[i].name, (*shipped)[i].name);
        EXPECT_EQ(builtIn[i].mainLightShadowmapResolution, (*shipped)[i].mainLightShadowmapResolution);
        EXPECT_EQ(builtIn[i].msaaSampleCount, (*shipped)[i].msaaSampleCount);
        EXPECT_EQ(builtIn[i].shadowCascadeCount, (*shipped)[i].shadowCascadeCount);
        // Compared exactly, not within a tolerance: the built-in number and the one parsed from
        // the file must give the same float.
        EXPECT_EQ(builtIn[i].shadowDistance, (*shipped)[i].shadowDistance);
        EXPECT_EQ(builtIn[i].renderScale, (*shipped)[i].renderScale);
    }
    // Asked again because the shipped file was read only after the first check.
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Each value out of range is corrected to the nearest sound one, with one error line naming the
// preset and the field; the others load as written.
TEST_F(RenderQualityTest, ValuesOutOfRangeAreCorrectedWithOneLineEach) {
    // One bad field and the whole preset it should lead to, so a correction that disturbs a
    // neighbouring field fails too.
    struct Case {
        const char* field;
        const char* json;  // the field's value as written
        const char* fault;
        RenderPipelineAsset expected;
    };
    // Builds an expected preset from the defaults with one change. An empty setter means the bad
    // value is dropped and the field keeps its default.
    auto with = [](auto set) {
        RenderPipelineAsset asset;
        set(asset);
        return asset;
    };
    // Two kinds of fault. A number out of range is corrected, to the nearest bound for the ranged
    // fields and to 1 for any wrong sample count, even 8. A value of the wrong kind keeps the
    // default: text, a fraction where a whole number belongs, or a number its type can't hold. So
    // 1e30 still fits a float and becomes 1000, while 1e39 is past a float's largest value, about
    // 3.4e38.
    const Case cases[] = {
        {"msaaSampleCount", "3", "3 is not 1, 2 or 4; using 1", with([](auto& a) { a.msaaSampleCount = 1; })},
        {"msaaSampleCount", "8", "8 is not 1, 2 or 4; using 1", with([](auto& a) { a.msaaSampleCount = 1; })},
        {"shadowCascadeCount", "4", "4 is not 1 or 2; using 2", with([](auto& a) { a.shadowCascadeCount = 2; })},
        {"shadowCascadeCount", "0", "0 is not 1 or 2; using 1", with([](auto& a) { a.shadowCascadeCount = 1; })},
        {"mainLightShadowmapResolution", "-5", "outside 256 to 4096; using 256",
         with([](auto& a) { a.mainLightShadowmapResolution = 256; })},
        {"mainLightShadowmapResolution", "1000000", "outside 256 to 4096; using 4096",
         with([](auto& a) { a.mainLightShadowmapResolution = 4096; })},
        {"shadowDistance", "-1", "outside 1 to 1000; using 1", with([](auto& a) { a.shadowDistance = 1.0f; })},
        {"shadowDistance", "1e30", "outside 1 to 1000; using 1000", with([](auto& a) { a.shadowDistance = 1000.0f; })},
        {"renderScale", "0", "outside 0.25 to 1; using 0.25", with([](auto& a) { a.renderScale = 0.25f; })},
        {"renderScale", "7", "outside 0.25 to 1; using 1", with([](auto& a) { a.renderScale = 1.0f; })},
        {"renderScale", "\"half\"", "expected a number", with([](auto&) {})},
        {"msaaSampleCount", "2.5", "expected a whole number", with([](auto&) {})},
        {"msaaSampleCount", "1e12", "expected a whole number", with([](auto&) {})},
        {"shadowDistance", "1e39", "expected a number", with([](auto&) {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.json);
        // A capture for this case alone, so that the counts below aren't mixed with those of
        // earlier cases.
        Testing::LogCapture faults;
        // For the first case this gives {"pipelines": [{"name": "Good"}, {"name": "Odd",
        // "msaaSampleCount": 3}]}. The faulty preset comes second so that the reported index,
        // pipelines[1], has to be worked out rather than be 0 by chance.
        WritePresets(std::string(R"({"pipelines": [{"name": "Good"}, {"name": "Odd", ")") + c.field + "\": " + c.json +
                     "}]}");
        World world;
        world.SetAssetsFolder(_folder);
        const auto& assets = RenderQuality::Of(world).Assets();
        ASSERT_EQ(assets.size(), 2u);
        // The total rules out a second error line; the next check shows that the one line names
        // the right place, field and fault.
        EXPECT_EQ(faults.Count(LogType::Error), 1);
        EXPECT_EQ(faults.Count(LogType::Error, {"Render/RenderPipelineAssets: pipelines[1].", c.field, c.fault}), 1);
        const RenderPipelineAsset& odd = assets[1];
        EXPECT_EQ(odd.name, "Odd");
        EXPECT_EQ(odd.msaaSampleCount, c.expected.msaaSampleCount);
        EXPECT_EQ(odd.shadowCascadeCount, c.expected.shadowCascadeCount);
        EXPECT_EQ(odd.mainLightShadowmapResolution, c.expected.mainLightShadowmapResolution);
        EXPECT_FLOAT_EQ(odd.shadowDistance, c.expected.shadowDistance);
        EXPECT_FLOAT_EQ(odd.renderScale, c.expected.renderScale);
    }
}

// A list of `count` presets of the default values.
std::string Presets(std::size_t count) {
    // The comma goes before each entry but the first: 2 gives [{},{}] and 0 gives [].
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i) list += std::string(i ? "," : "") + "{}";
    return list + "]";
}

TEST_F(RenderQualityTest, AFileThatIsNoListOfPresetsIsRefusedAndTheBuiltInOnesStay) {
    // Refusal covers the whole file: one entry that is no preset also discards the valid "Fine"
    // before it. The last case is one preset over the limit, the closest count that must fail.
    const std::pair<std::string, std::string> cases[] = {
        {"[", "not valid JSON"},
        {"[]", "an empty list"},
        {R"({"pipelines": {}})", "expected a list"},
        {R"({"presets": []})", "no \"pipelines\" list"},
        {R"([{"name": "Fine"}, 7])", "pipelines[1]: expected a preset"},
        {"\"text\"", "expected a list"},
        {Presets(RenderPresets::MaxCount + 1), "33 presets, more than the 32"},
    };
    for (const auto& [text, fault] : cases) {
        // Shortened because the list of 33 presets is 100 characters long.
        SCOPED_TRACE(text.substr(0, 40));
        Testing::LogCapture faults;
        WritePresets(text);
        World world;
        world.SetAssetsFolder(_folder);
        const auto& assets = RenderQuality::Of(world).Assets();
        ASSERT_EQ(assets.size(), RenderPresets::BuiltIn().size());
        // The size alone could match by accident, so the last name is compared as well.
        EXPECT_EQ(assets.back().name, RenderPresets::BuiltIn().back().name);
        EXPECT_EQ(faults.Count(LogType::Error), 1);
        EXPECT_EQ(faults.Count(LogType::Error, {"Render/RenderPipelineAssets", fault}), 1);
    }
}

TEST_F(RenderQualityTest, AsManyPresetsAsAFileMayHoldAreReadButALargerFileIsNot) {
    // Exactly at the limit, which still counts as allowed. The file is a bare list, accepted just
    // like an object with a "pipelines" list.
    WritePresets(Presets(RenderPresets::MaxCount));
    {
        World world;
        world.SetAssetsFolder(_folder);
        EXPECT_EQ(RenderQuality::Of(world).Assets().size(), RenderPresets::MaxCount);
    }

    // Valid JSON with one good preset, padded with spaces, so only its size can be the reason for
    // refusal: 65536 spaces and 18 other characters make 65554 bytes.
    WritePresets("[{\"name\": \"Fine\"}" + std::string(RenderPresets::MaxFileBytes, ' ') + "]");
    World world;
    world.SetAssetsFolder(_folder);
    // Had the file been read, there would be one preset instead of the two built-in ones.
    EXPECT_EQ(RenderQuality::Of(world).Assets().size(), RenderPresets::BuiltIn().size());
    EXPECT_EQ(log.Count(LogType::Error, {"larger than the 65536 bytes allowed"}), 1);
}

TEST_F(RenderQualityTest, AnUnknownFieldIsReportedAndTheRestOfThePresetKept) {
    WritePresets(R"([{"name": "Mine", "msaa": 4, "mainLightShadowmapResolution": 512}])");
    World world;
    world.SetAssetsFolder(_folder);
    const auto& assets = RenderQuality::Of(world).Assets();
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0].mainLightShadowmapResolution, 512);
    // The unknown "msaa" isn't taken for msaaSampleCount: its 4 is dropped and the default 1
    // stays.
    EXPECT_EQ(assets[0].msaaSampleCount, 1);
    EXPECT_EQ(log.Count(LogType::Error, {"pipelines[0].msaa: not a known field"}), 1);
}

// Whoever sets a preset's fields directly can set anything; Correct brings it back.
TEST_F(RenderQualityTest, CorrectBringsEveryFieldIntoRangeAndSaysWhat) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RenderPipelineAsset asset;
    asset.msaaSampleCount = 3;
    asset.shadowCascadeCount = -2;
    asset.mainLightShadowmapResolution = 0;
    asset.shadowDistance = nan;
    asset.renderScale = std::numeric_limits<float>::infinity();
    // Changes the preset in place and returns one entry for each corrected field, here all five.
    const auto faults = RenderPresets::Correct(asset);
    EXPECT_EQ(faults.size(), 5u);
    EXPECT_EQ(asset.msaaSampleCount, 1);
    EXPECT_EQ(asset.shadowCascadeCount, 1);
    EXPECT_EQ(asset.mainLightShadowmapResolution, RenderPresets::MinShadowmapResolution);
    // NaN has no nearest bound, so the field returns to its default, whereas infinity below is
    // simply brought down to the upper bound, 1.
    EXPECT_FLOAT_EQ(asset.shadowDistance, RenderPipelineAsset{}.shadowDistance);
    EXPECT_FLOAT_EQ(asset.renderScale, 1.0f);

    RenderPipelineAsset sound;
    sound.msaaSampleCount = 4;
    sound.shadowCascadeCount = 2;
    // A preset already in range comes back unchanged and with nothing to report, so correcting it
    // again does no harm.
    EXPECT_TRUE(RenderPresets::Correct(sound).empty());
    EXPECT_EQ(sound.msaaSampleCount, 4);
}

TEST_F(RenderQualityTest, OnlyAnExistingPipelineOrNoneCanBeMadeActive) {
    World world;
    world.SetAssetsFolder(_folder);
    RenderQuality& quality = RenderQuality::Of(world);
    quality.SetActivePipeline(1);
    ASSERT_NE(quality.ActivePipeline(), nullptr);
    EXPECT_EQ(quality.ActivePipeline()->name, "Medium");
    // With two presets the valid indices are 0 and 1, plus -1 for none. 2 and -2 lie just outside;
    // each refusal warns once and leaves index 1 active.
    for (int wrong : {2, -2, 1000}) {
        quality.SetActivePipeline(wrong);
        EXPECT_EQ(quality.ActivePipelineIndex(), 1) << wrong;
    }
    EXPECT_EQ(log.Count(LogType::Warning, {"no render pipeline"}), 3);
    quality.SetActivePipeline(-1);
    EXPECT_EQ(quality.ActivePipeline(), nullptr);

    // A list made shorter under an active index leaves none active rather than one past the end.
    quality.SetActivePipeline(1);
    // Assets() hands out the live list, so its length can change behind the stored index. With one
    // preset left, index 1 is past the end, and ActivePipeline has to notice that when asked.
    quality.Assets().pop_back();
    EXPECT_EQ(quality.ActivePipeline(), nullptr);
}

TEST_F(RenderQualityTest, ABackBufferSizeOutsideItsRangeIsRefusedAndTheSizeStays) {
    World world;
    world.SetAssetsFolder(_folder);
    RenderQuality& quality = RenderQuality::Of(world);
    quality.SetBackBufferResolution(676, 1464, true);
    EXPECT_EQ(quality.BackBufferResolution(), glm::ivec2(676, 1464));
    EXPECT_TRUE(quality.FullScreen());
    // Zero on one side only is refused, although 0 by 0 is accepted below. The last entry is one
    // pixel over the largest side.
    const glm::ivec2 refused[] = {{-4, 100}, {0, 100}, {100, 0}, {RenderQuality::MaxBackBufferSide + 1, 100}};
    for (const glm::ivec2& size : refused) {
        // Passes false for full screen on purpose: a refused size must leave that flag alone too,
        // so FullScreen stays true.
        quality.SetBackBufferResolution(size.x, size.y, false);
        EXPECT_EQ(quality.BackBufferResolution(), glm::ivec2(676, 1464)) << size.x << "x" << size.y;
        EXPECT_TRUE(quality.FullScreen());
    }
    EXPECT_EQ(log.Count(LogType::Warning, {"back-buffer resolution"}), 4);
    // Both sides zero is a valid request that clears the fixed size, back to the value a new
    // RenderQuality starts with.
    quality.SetBackBufferResolution(0, 0, false);
    EXPECT_EQ(quality.BackBufferResolution(), glm::ivec2(0, 0));
}

}  // namespace
