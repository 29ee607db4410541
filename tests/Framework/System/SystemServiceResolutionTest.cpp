// The adaptive resolution: what the system service asks of the world's render quality at start
// (back buffer, preset, MSAA, cascades, shadow distance) and how the level-start decision moves
// the saved setting up and down the ladder.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Render/RenderQuality.h"
#include "Engine/Storage/SettingsStore.h"
#include "tests/Framework/System/SystemServiceScene.h"
#include "tests/Support/LogCapture.h"

namespace {

using Engine::LogType;
using SystemTests::SystemService;
using SystemTests::SystemServiceScene;

// The defaults are the screen most tests get by passing `{}`: at a density of 250 it gives an
// image of 644 x 1144, since 1080 * 250 / 420 = 642.9 and 1920 * 250 / 420 = 1142.9, both then
// rounded up to multiples of 4.
struct ScreenSpec {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    int refresh = 60;
};

// The order matters: the tests compare preset indexes, so the shadow maps must rise from index 0
// to index 2.
std::vector<Engine::RenderPipelineAsset> ThreePresets() {
    std::vector<Engine::RenderPipelineAsset> presets(3);
    presets[0].name = "Low";
    presets[0].mainLightShadowmapResolution = 1024;
    presets[1].name = "Medium";
    presets[1].mainLightShadowmapResolution = 2048;
    presets[2].name = "High";
    presets[2].mainLightShadowmapResolution = 4096;
    return presets;
}

// Every Start makes a new world on the same data directory, so a test may start several times. The
// log is captured for the whole test, not per start, and its counts add up over the rows of a
// loop.
class ResolutionTest : public ::testing::Test {
protected:
    // A scene on the screen, started on the stored record (none when empty).
    void Start(const ScreenSpec& spec, const std::string& record = "",
               const std::function<void(SystemService&)>& configure = {}) {
        // Queued before Build, because Build writes the queued settings into the new world's store
        // and then empties the queue. An empty record queues nothing.
        if (!record.empty()) scene.StoreAtNextBuild(std::string(SystemService::SaveDataKey), record);
        // Build runs this before it creates the framework's objects, so the presets and the screen
        // are in place by the time the service is started and sizes its image.
        scene.Build([&spec](Engine::World& world) {
            // The ladder's rule on three presets, 1024, 2048 and 4096, whatever the game ships.
            Engine::RenderQuality::Of(world).Assets() = ThreePresets();
            world.GetScreen().SetSize(spec.width, spec.height);
            world.GetScreen().SetDpi(spec.dpi);
            world.GetScreen().SetRefreshRate(spec.refresh);
        });
        // Runs after the service exists and before it starts, so a change to its
        // resolutionSettings already counts for the setting applied at start.
        if (configure) configure(scene.Service());
        // The scene's own Start is not used here: it calls Build again without a screen setup and
        // would replace the world just prepared.
        scene.Service().ManualStart(*scene.objects.cpiTestKit);
    }
    // Looked up afresh on every call, because Start replaces the world and a reference kept from
    // the previous one would dangle.
    Engine::RenderQuality& Quality() { return Engine::RenderQuality::Of(scene.World()); }
    // Dereferenced without a check, so a test in which no preset becomes active must look at
    // ActivePipelineIndex instead.
    const Engine::RenderPipelineAsset& Active() { return *Quality().ActivePipeline(); }
    const SystemService::SaveData& Saved() { return *scene.Service().Record(); }
    // Parsed from the stored text, so it shows what was really written, while Saved() shows the
    // record in memory. Text that is no JSON makes value() throw and fails the test.
    Engine::Json StoredRecord() {
        return Engine::ParseJson(scene.Settings().GetString(SystemService::SaveDataKey)).value();
    }

    SystemServiceScene scene;
    Testing::LogCapture log;
};

TEST(RoundUp4Test, TheNextMultipleOfFourAtOrAbove) {
    // 675 and 1463 are the sides behind the first row of the next test: 1080 * 0.625 = 675 and
    // 2340 * 0.625 = 1462.5. A multiple of 4 stays as it is.
    const int cases[][2] = {{0, 0}, {1, 4}, {3, 4}, {4, 4}, {5, 8}, {675, 676}, {1463, 1464}, {1080, 1080}};
    for (const auto& [x, expected] : cases) EXPECT_EQ(SystemService::RoundUp4(x), expected) << x;
}

// The saved density applied at start: the image's size, rounded up to multiples of 4, the preset
// whose shadow map is the first one above the image's longer side, and the density actually
// applied, which replaces the saved one when it differs.
TEST_F(ResolutionTest, TheSavedDensityIsAppliedAtStart) {
    // The scale is the saved density over the screen's, at most 1, and raised where the smaller
    // side would fall below 480. In the second row 150 / 400 would give 405 pixels, so the scale
    // becomes 480 / 1080, the image 480 x 1040 and the density 177.8. Its longer side, 1040, is
    // already above 1024, so the preset is Medium.
    const struct {
        const char* name;
        ScreenSpec screen;
        float savedDpi;
        int width, height;
        int preset;  // Low 1024, Medium 2048, High 4096
        // The density that matches the final scale. It differs from savedDpi in the rows where a
        // limit took hold, and there the stored record must change too.
        float applied;
    } cases[] = {
        {"below the screen's density", {1080, 2340, 400.0f}, 250.0f, 676, 1464, 1, 250.0f},
        {"the smaller side held at 480", {1080, 2340, 400.0f}, 150.0f, 480, 1040, 1, 400.0f * 480.0f / 1080.0f},
        {"above the screen's density", {1080, 2340, 400.0f}, 500.0f, 1080, 2340, 2, 400.0f},
        {"landscape: the height held at 480", {2340, 1080, 400.0f}, 150.0f, 1040, 480, 1, 400.0f * 480.0f / 1080.0f},
        {"a small image", {720, 1280, 320.0f}, 130.0f, 480, 856, 0, 320.0f * 480.0f / 720.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The test groups are marked as drawn, so that drawing them is no reason for this start to
        // save the record.
        Start(c.screen, R"({"testGroupAssigned":true,"urpDpi":)" + std::to_string(c.savedDpi) + "}");
        EXPECT_EQ(Quality().BackBufferResolution(), glm::ivec2(c.width, c.height));
        EXPECT_TRUE(Quality().FullScreen());
        EXPECT_EQ(Quality().ActivePipelineIndex(), c.preset);
        EXPECT_NEAR(Saved().urpDpi, c.applied, 0.01f);
        EXPECT_NEAR(StoredRecord()["urpDpi"].get<float>(), c.applied, 0.01f) << "written when it changed";
        EXPECT_EQ(Active().msaaSampleCount, 1);
        EXPECT_EQ(Active().shadowCascadeCount, 1);
        EXPECT_EQ(Active().shadowDistance, 64.0f);
        EXPECT_EQ(Active().renderScale, 1.0f);
    }
    // Counted after the loop over the messages of all five starts; only the first row makes an
    // image of 676 x 1464, hence exactly one.
    EXPECT_EQ(log.Count(LogType::Message, {"SetReso: 676x1464 physicalDpi=400 settingDpi=250 1080x2340 scale=0.625 "
                                           "shadow=2048 msaa=1 index=1 cascadeS=False"}),
              1);
}

TEST_F(ResolutionTest, AFirstStartOnAScreenBelowTheDefaultDensityKeepsTheScreensOwn) {
    // With no record the density starts from the default of 250, which is above the screen's 200.
    // It is lowered to 200, the scale is 1 and the image keeps the full 1080 x 1920.
    Start({1080, 1920, 200.0f});
    EXPECT_EQ(Saved().urpDpi, 200.0f);
    EXPECT_EQ(StoredRecord()["urpDpi"], 200.0);
    EXPECT_EQ(Quality().BackBufferResolution(), glm::ivec2(1080, 1920));
}

// A record written by hand or by another build may hold what the ladder never makes; it is put
// right before anything is applied, never handed to the renderer as it is.
TEST_F(ResolutionTest, AStoredSettingOutOfRangeIsCorrectedBeforeItIsApplied) {
    // Two kinds of correction meet here. A density of -5 is replaced by the default 250, while
    // 3.0e38 and 1e-30 are positive numbers and are brought to the nearest limit: the screen's
    // 420, and 420 * 480 / 1080 = 186.7, where the smaller side is 480. The MSAA counts 3, -2 and
    // 8 all become 1. The last row is valid and must pass unchanged.
    const struct {
        const char* record;
        float dpi;
        int msaa;
        glm::ivec2 backBuffer;
    } cases[] = {
        {R"({"urpDpi":-5,"msaa":3})", 250.0f, 1, {644, 1144}},
        {R"({"urpDpi":3.0e38,"msaa":-2})", 420.0f, 1, {1080, 1920}},
        {R"({"urpDpi":1e-30,"msaa":8})", 420.0f * 480.0f / 1080.0f, 1, {480, 856}},
        {R"({"urpDpi":NaN})", 250.0f, 1, {644, 1144}},  // no JSON: kept aside, a first open
        {R"({"urpDpi":250,"msaa":4,"shadowCascadeEnabled":true})", 250.0f, 4, {644, 1144}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        Start({}, c.record);
        EXPECT_NEAR(Saved().urpDpi, c.dpi, 0.01f);
        EXPECT_EQ(Saved().msaa, c.msaa);
        EXPECT_EQ(Active().msaaSampleCount, c.msaa);
        EXPECT_EQ(Quality().BackBufferResolution(), c.backBuffer);
    }
    // The world of the last row is still up after the loop. Its record is the one with cascades
    // on, which means two cascades and a distance of 256 instead of one and 64.
    EXPECT_EQ(Active().shadowCascadeCount, 2) << "the last row's cascades";
    EXPECT_EQ(Active().shadowDistance, 256.0f);
}

// The record is filled in memory because JSON has no way to write NaN or infinity. NaN compares
// false with every number, so a check written only as "below zero" would let it through.
TEST(ResolutionVerifyTest, NumbersThatAreNoNumbersAreForgotten) {
    SystemService::SaveData data;
    data.urpDpi = std::numeric_limits<float>::quiet_NaN();
    data.msaa = 3;
    data.prevFps = std::numeric_limits<float>::infinity();
    data.prevUrpDpi = std::numeric_limits<float>::quiet_NaN();
    data.totalPlayTime = -1.0;
    // The argument is the density to fall back on when the saved one is unusable.
    data.Verify(250.0f);
    EXPECT_EQ(data.urpDpi, 250.0f);
    EXPECT_EQ(data.msaa, 1);
    EXPECT_EQ(data.prevFps, 0.0f);
    EXPECT_EQ(data.prevUrpDpi, 0.0f);
    EXPECT_EQ(data.totalPlayTime, 0.0);
}

TEST_F(ResolutionTest, ADensityThatIsNoNumberIsRefusedAndAnUnsupportedMsaaIsAppliedAsOne) {
    Start({});
    // The return value is the density in force. NaN is refused and the 250 from the start stays,
    // yet the MSAA count of the same call is still handled, with 3 taken as 1.
    EXPECT_EQ(scene.Service().UpdateResolution(std::numeric_limits<float>::quiet_NaN(), 3, false), 250.0f);
    EXPECT_EQ(log.Count(LogType::Error, {"UpdateResolution", "refused"}), 1);
    EXPECT_EQ(Quality().BackBufferResolution(), glm::ivec2(644, 1144));
    EXPECT_EQ(Active().msaaSampleCount, 1);
}

TEST_F(ResolutionTest, WithoutPresetsNothingIsAppliedTheFaultIsReportedAndTheStartGoesOn) {
    // The list is emptied between Build and ManualStart, so the application at start is the one
    // that finds no preset.
    Start({}, "", [](SystemService& service) { service.resolutionSettings.urpAssets.clear(); });
    EXPECT_EQ(log.Count(LogType::Exception, {"解像度がありえない: "}), 1);
    EXPECT_EQ(Quality().ActivePipelineIndex(), -1);
    EXPECT_EQ(Quality().BackBufferResolution(), glm::ivec2(0, 0)) << "the window's own size";
    EXPECT_TRUE(scene.RunUntilStarted());
}

TEST_F(ResolutionTest, APresetTheWorldDoesNotHaveIsSkipped) {
    // The list holds indexes into the world's presets. The image is 1144 high, for which the full
    // ladder would pick index 1; that index is not listed, so after skipping 7 the service takes
    // 2.
    Start({}, "", [](SystemService& service) { service.resolutionSettings.urpAssets = {7, 2}; });
    EXPECT_EQ(log.Count(LogType::Error, {"no render preset 7"}), 1);
    EXPECT_EQ(Quality().ActivePipelineIndex(), 2);
}

// One decision at a level start, from a saved setting and the level's frame rate, on a screen of
// 1080 x 1920 at 420 dpi and 60 Hz.
TEST_F(ResolutionTest, TheDecisionClimbsWhileTheDeviceKeepsUpAndStepsDownWhenItDoesNot) {
    // A density step up is a factor of 1.1 and a step down 0.9: 250 * 1.1 * 1.1 = 302.5 and 250 *
    // 0.9 * 0.9 = 202.5. At 60 Hz the limits are 54 fps for keeping up and 24 fps for two steps
    // down. Between them the previous measurement decides, and the rows stand on both sides of the
    // premium: a gain of 3 fps counts and 1 does not, a loss of 1 fps is accepted and 3 is not.
    const struct {
        const char* name;
        const char* record;  // urpDpi, msaa, shadowCascadeEnabled, prevFps, prevUrpDpi
        float fps;
        // Whether the service may switch cascades on, as opposed to shadowCascadeEnabled in the
        // record, which says whether they are on now.
        bool cascadesAllowed;
        float dpi;
        int msaa;
        bool cascade;
    } cases[] = {
        {"exactly 0.9 x refresh keeps up; far below the screen: two steps", R"({"urpDpi":250})", 54.0f, false, 302.5f,
         1, false},
        {"just below 0.9 x refresh, nothing measured before: one step down", R"({"urpDpi":250})", 53.9f, false, 225.0f,
         1, false},
        {"30 fps, nothing measured before: one step down, no second", R"({"urpDpi":250})", 30.0f, false, 225.0f, 1,
         false},
        {"below 0.4 x refresh: two steps down", R"({"urpDpi":250})", 20.0f, false, 202.5f, 1, false},
        {"two steps down take the cascade, then halve MSAA", R"({"urpDpi":420,"msaa":4,"shadowCascadeEnabled":true})",
         20.0f, true, 420.0f, 2, false},
        {"lowering gained more than the premium: lower on", R"({"urpDpi":225,"prevFps":40,"prevUrpDpi":250})", 43.0f,
         false, 202.5f, 1, false},
        {"lowering gained no more than the premium: undo", R"({"urpDpi":225,"prevFps":40,"prevUrpDpi":250})", 41.0f,
         false, 247.5f, 1, false},
        {"raising cost less than the premium: up", R"({"urpDpi":275,"prevFps":50,"prevUrpDpi":250})", 49.0f, false,
         302.5f, 1, false},
        {"raising cost more than the premium: down", R"({"urpDpi":275,"prevFps":50,"prevUrpDpi":250})", 47.0f, false,
         247.5f, 1, false},
        {"the rate did not fall: up", R"({"urpDpi":250,"prevFps":30,"prevUrpDpi":250})", 35.0f, false, 275.0f, 1,
         false},
        {"the same rate at the same density: down", R"({"urpDpi":250,"prevFps":30,"prevUrpDpi":250})", 30.0f, false,
         225.0f, 1, false},
        {"at the screen's density MSAA climbs", R"({"urpDpi":420})", 60.0f, false, 420.0f, 2, false},
        {"the top without cascades stays", R"({"urpDpi":420,"msaa":4})", 60.0f, false, 420.0f, 4, false},
        {"the top with cascades allowed takes them", R"({"urpDpi":420,"msaa":4})", 60.0f, true, 420.0f, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string record = c.record;
        // Inserted just behind the opening brace. The trailing comma needs at least one field
        // after it, so a row's record must not be empty.
        record.insert(1, R"("testGroupAssigned":true,)");
        Start({}, record,
              [&c](SystemService& service) { service.resolutionSettings.shadowCascadeEnabled = c.cascadesAllowed; });
        // Copied before the decision, which overwrites urpDpi. The frame rate belongs to this
        // density, and prevUrpDpi must hold it rather than the newly chosen one.
        const float measuredAt = Saved().urpDpi;
        // The argument is a frame time in milliseconds: 20 fps is passed as 50.
        scene.Service().TryChangeResolution(1000.0 / c.fps);
        EXPECT_NEAR(Saved().urpDpi, c.dpi, 0.01f);
        EXPECT_EQ(Saved().msaa, c.msaa);
        EXPECT_EQ(Saved().shadowCascadeEnabled, c.cascade);
        EXPECT_NEAR(Saved().prevFps, c.fps, 1e-3f) << "the measurement is remembered";
        EXPECT_EQ(Saved().prevUrpDpi, measuredAt);
        // What was decided is what is drawn.
        EXPECT_EQ(Active().msaaSampleCount, c.msaa);
        EXPECT_EQ(Active().shadowCascadeCount, c.cascade ? 2 : 1);
        EXPECT_EQ(Active().shadowDistance, c.cascade ? 256.0f : 64.0f);
    }
}

TEST_F(ResolutionTest, AChangeIsLoggedAndSavedAndNoChangeSavesNothing) {
    // The top of the ladder without cascades: the screen's own density and MSAA 4. At 60 fps there
    // is nothing left to raise.
    Start({}, R"({"testGroupAssigned":true,"urpDpi":420,"msaa":4})");
    const std::string before = scene.Settings().GetString(SystemService::SaveDataKey);
    scene.Service().TryChangeResolution(1000.0 / 60.0);
    EXPECT_EQ(log.Count(LogType::Message, {"TryChangeReso:"}), 0);
    EXPECT_EQ(scene.Settings().GetString(SystemService::SaveDataKey), before)
        << "the level start saves the remembered measurement, not the decision";

    // 20 fps is below 0.4 x 60 = 24, so two steps are taken. Both halve MSAA, 4 to 2 to 1, while
    // the density stays at 420; the two steps give one log line.
    scene.Service().TryChangeResolution(1000.0 / 20.0);
    EXPECT_EQ(
        log.Count(LogType::Message, {"TryChangeReso: fps=20.00 dpi: 420 -> 420 aa: 4 -> 1 shadow: False -> False"}), 1);
    EXPECT_EQ(StoredRecord()["msaa"], 1);
    // Zero or negative time gives no usable frame rate. The two messages counted below come from
    // these calls, since the line logged for a change reads "TryChangeReso:" and does not contain
    // the longer name.
    scene.Service().TryChangeResolution(0.0);
    scene.Service().TryChangeResolution(-5.0);
    EXPECT_EQ(log.Count(LogType::Message, {"TryChangeResolution"}), 2) << "no decision without a frame time";
}

TEST_F(ResolutionTest, AShadowDistanceOverrideWinsUntilCleared) {
    Start({}, R"({"testGroupAssigned":true,"shadowCascadeEnabled":true})");
    scene.Service().SetShadowDistanceOverride(100.0f);
    EXPECT_EQ(Active().shadowDistance, 100.0f);
    EXPECT_EQ(Active().shadowCascadeCount, 2) << "only the distance changes";
    // Without the override, cascades off would mean a distance of 64.
    scene.Service().UpdateResolution(250.0f, 1, false);
    EXPECT_EQ(Active().shadowDistance, 100.0f) << "later applications keep it";
    scene.Service().ClearShadowDistanceOverride();
    // 256 and not 64: the UpdateResolution call above did not alter the saved record, whose
    // cascades are still on.
    EXPECT_EQ(Active().shadowDistance, 256.0f) << "the saved cascades' own";
}

}  // namespace
