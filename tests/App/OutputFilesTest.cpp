// The files a run writes never take the place of what it reads or what the game keeps.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "App/HeadlessRun.h"
#include "App/OutputFiles.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/FileIO.h"
#include "Game/Data/GameParameter.h"
#include "tests/App/ShortLevelAssets.h"
#include "tests/Support/FileText.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TempDataDirectory.h"

using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// A data folder with the files a game keeps, and a folder elsewhere with a replay and an SDK
// configuration.
class Folders {
public:
    // The contents are only short samples, but the files have to exist: a hard link needs a real
    // target, and the replay and SDK configuration cases name files on disk.
    Folders() {
        Testing::WriteFile(Progress(), R"({"level":7})");
        Testing::WriteFile(data.Path() / "settings.sqlite", "SQLite format 3");
        Testing::WriteFile(data.Path() / "sdk" / "ads.jsonl", "{}\n");
        Testing::WriteFile(elsewhere / "run.jsonl", "{}\n");
        Testing::WriteFile(elsewhere / "sdk.json", "{}\n");
    }
    // Only the folder elsewhere is removed here; the data folder is a member with a type of its
    // own.
    ~Folders() { fs::remove_all(elsewhere); }

    // Gives the path whether or not the file exists, which the case that deletes SaveData relies
    // on.
    fs::path Progress() const { return data.Path() / "SaveData" / "UserData" / "user_data.txt"; }

    Testing::TempDataDirectory data;
    const fs::path elsewhere = Testing::MakeTemporaryFolder("brackwall-outputs");
};

// Each row sets up one clash between an output and something to be kept, and names a part of the
// message expected for it.
TEST(OutputFilesTest, AnOutputOnAnInputOrAKeptFileIsRefusedInOneLine) {
    using Setter = std::function<void(App::Options&, const Folders&)>;
    struct Case {
        const char* what;
        Setter set;
        const char* said;
    };
    // The table is built before any folders exist. Paths are worked out only when a row's setter
    // is called with the folders of that pass.
    const Case cases[] = {
        {"the trace on the progress", [](App::Options& o, const Folders& f) { o.traceFile = f.Progress().string(); },
         "would overwrite the player's progress in "},
        {"the recording on the progress",
         [](App::Options& o, const Folders& f) { o.recordFile = f.Progress().string(); }, "the player's progress"},
        {"the trace through a link to the progress",
         [](App::Options& o, const Folders& f) {
             // The link lies outside the data folder and its name gives nothing away, so the check
             // has to follow it to the progress.
             fs::create_symlink(f.Progress(), f.elsewhere / "link.jsonl");
             o.traceFile = (f.elsewhere / "link.jsonl").string();
         },
         "the player's progress"},
        {"the trace on a hard link to the progress",
         [](App::Options& o, const Folders& f) {
             // A hard link has no target to follow. Its path leads nowhere near the progress, and
             // only the identity of the file on disk shows that both names are one file.
             fs::create_hard_link(f.Progress(), f.elsewhere / "hard.jsonl");
             o.traceFile = (f.elsewhere / "hard.jsonl").string();
         },
         "the player's progress"},
        {"the trace through a link to a progress not made yet",
         [](App::Options& o, const Folders& f) {
             // With SaveData gone the link points at nothing, so a test for an existing file would
             // miss it. Writing through it could still put a trace where the progress belongs.
             fs::remove_all(f.data.Path() / "SaveData");
             fs::create_symlink(f.Progress(), f.elsewhere / "dangling.jsonl");
             o.traceFile = (f.elsewhere / "dangling.jsonl").string();
         },
         "the player's progress"},
        {"the trace climbing into the progress folder",
         [](App::Options& o, const Folders& f) { o.traceFile = (f.data.Path() / "sdk/../SaveData/x.jsonl").string(); },
         "the player's progress"},
        {"the trace on the settings",
         [](App::Options& o, const Folders& f) { o.traceFile = (f.data.Path() / "settings.sqlite").string(); },
         "the game's settings"},
        {"the trace on a settings journal not made yet",
         [](App::Options& o, const Folders& f) { o.traceFile = (f.data.Path() / "settings.sqlite-journal").string(); },
         "the game's settings"},
        {"the trace on an SDK record",
         [](App::Options& o, const Folders& f) { o.traceFile = (f.data.Path() / "sdk" / "ads.jsonl").string(); },
         "the SDK records"},
        {"the trace on the data folder's lock",
         [](App::Options& o, const Folders& f) { o.traceFile = (f.data.Path() / "brackwall.lock").string(); },
         "a file the game keeps"},
        {"the trace on the SDK configuration",
         [](App::Options& o, const Folders& f) {
             // This file is read by the run, so it is protected although it lies outside the data
             // folder.
             o.sdkConfigFile = (f.elsewhere / "sdk.json").string();
             o.traceFile = o.sdkConfigFile;
         },
         "the SDK configuration"},
        {"the trace on the replay",
         [](App::Options& o, const Folders& f) {
             o.replayFile = (f.elsewhere / "run.jsonl").string();
             o.traceFile = o.replayFile;
         },
         "the replay"},
        {"the recording through a link to the replay",
         [](App::Options& o, const Folders& f) {
             o.replayFile = (f.elsewhere / "run.jsonl").string();
             // A relative target is resolved from the folder of the link, not the working
             // directory, so "run.jsonl" here means the replay in the same folder.
             fs::create_symlink("run.jsonl", f.elsewhere / "again.jsonl");
             o.recordFile = (f.elsewhere / "again.jsonl").string();
         },
         "the replay"},
        {"the screenshot among the assets",
         [](App::Options& o, const Folders&) {
             // No such picture has to exist: a new file anywhere under the assets root is refused
             // as well. The default root applies because the options name no other.
             o.screenshotFile = (Engine::Assets::DefaultRoot() / "shot.png").string();
         },
         "the game's assets in "},
        {"the trace and the recording on one file",
         [](App::Options& o, const Folders& f) {
             // Neither file exists and neither is an input; the two outputs would only spoil each
             // other. The message is expected to point at the trace file.
             o.traceFile = (f.elsewhere / "both.jsonl").string();
             o.recordFile = o.traceFile;
         },
         "it is the trace file too"},
        {"the screenshot on a device", [](App::Options& o, const Folders&) { o.screenshotFile = "/dev/full"; },
         "Cannot write the screenshot /dev/full: not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for every row, since some setters delete folders or leave links that would
        // disturb the next one.
        const Folders folders;
        App::Options options;
        c.set(options, folders);
        std::ostringstream errors;

        EXPECT_FALSE(App::CheckOutputFiles(options, errors));

        const std::string said = errors.str();
        EXPECT_THAT(said, HasSubstr(c.said));
        // Exactly one line break means one complaint, even where a path could break more than one
        // rule.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

// The counterpart of the refusals: the data folder itself is not closed to outputs, only the names
// the game keeps there.
TEST(OutputFilesTest, OutputsBesideTheKeptFilesAreWritten) {
    const Folders folders;
    App::Options options;
    options.traceFile = (folders.data.Path() / "trace.jsonl").string();
    options.recordFile = (folders.data.Path() / "touches.jsonl").string();
    options.screenshotFile = (folders.elsewhere / "frame.png").string();
    options.replayFile = (folders.elsewhere / "run.jsonl").string();
    // An output left by an earlier run may be replaced, so existing already is no reason to refuse
    // it.
    Testing::WriteFile(options.traceFile, "an earlier trace\n");
    std::ostringstream errors;

    EXPECT_TRUE(App::CheckOutputFiles(options, errors)) << errors.str();

    EXPECT_EQ(errors.str(), "");
}

// The bot plays in a folder of its own, and the player's folder is still kept.
TEST(OutputFilesTest, ARunInAFolderOfItsOwnKeepsAwayFromThePlayersProgress) {
    const Folders folders;
    const fs::path players = Testing::MakeTemporaryFolder("brackwall-players");
    Testing::WriteFile(players / "SaveData" / "UserData" / "user_data.txt", R"({"level":40})");
    Testing::ScopedEnvironment environment;
    // The variable points at the player's folder while the bot option is set, so the check has to
    // consider this folder besides the one the bot plays in.
    environment.Set("BRACKWALL_DATA_DIR", players.string());
    App::Options options;
    options.bot = true;
    options.traceFile = (players / "SaveData" / "UserData" / "user_data.txt").string();
    std::ostringstream errors;

    EXPECT_FALSE(App::CheckOutputFiles(options, errors));

    // The message must name the player's SaveData, which shows that the refusal did not come from
    // the other data folder.
    EXPECT_THAT(errors.str(), HasSubstr("the player's progress in " + (players / "SaveData").string()));
    fs::remove_all(players);
}

// The whole path through the headless runner: a first run earns progress, and a second one aimed
// at that file must stop before it plays.
TEST(OutputFilesRunTest, ATracePointedAtTheProgressEndsTheRunBeforeItAndKeepsTheLevels) {
    ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
    Testing::TempDataDirectory data;
    const fs::path progress = data.Path() / "SaveData" / "UserData" / "user_data.txt";
    {
        // The short levels serve only the first run and go with this block. The second run needs
        // none, as it is refused before play.
        const AppTesting::ShortLevelAssets assets;
        App::Options play;
        assets.Use(play);
        play.headless = true;
        play.bot = true;
        play.levels = 2;
        std::ostringstream out;
        ASSERT_EQ(App::RunHeadless(play, out).exitCode, App::Success);
    }
    const std::string saved = Testing::ReadFile(progress);
    // Makes sure there is progress to lose; otherwise the comparison at the end could pass on a
    // file without any.
    ASSERT_THAT(saved, HasSubstr(R"("level":2)"));

    App::Options traced;
    traced.headless = true;
    traced.bot = true;
    traced.levels = 1;
    traced.traceFile = progress.string();
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(App::RunHeadless(traced, out, errors).exitCode, App::UsageOrFileError);

    EXPECT_THAT(errors.str(), HasSubstr("Cannot write the trace file " + progress.string()));
    EXPECT_EQ(out.str(), "") << "nothing was played";
    // Compared as whole text, so even a rewrite with the same level but another layout would fail.
    EXPECT_EQ(Testing::ReadFile(progress), saved);
}

}  // namespace
