// The progress a game world plays from when saving fails, when the saved file is unreadable and
// stuck in place, and when killed saves left temporary files behind.

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <memory>

#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/ProgressStore.h"
#include "tests/Support/DataTestAssets.h"
#include "tests/Support/FileText.h"
#include "tests/Support/FileSizeLimit.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"
#include "tests/Support/SavedFiles.h"

namespace {

using Testing::ReadFile;
using Testing::WriteFile;

using Game::Data::GameData;
using Game::Data::ProgressStore;

// Members are built in the order declared and destroyed in reverse, so the data directory is there
// before everything else and outlasts the world, and a file size limit still in force is lifted
// first.
class ProgressStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // _design without checking it again.
        ASSERT_TRUE(_design);
        // The world gets the same assets that _design was loaded from, so fresh progress from the
        // store can be compared with GameData::Fresh(*_design).
        _world.SetAssetsFolder(_assets.Path());
    }

    std::filesystem::path SaveFolder() const { return _data.Path() / "SaveData" / "UserData"; }
    std::filesystem::path SaveFile() const { return SaveFolder() / "user_data.txt"; }
    // Saving fails as on a full disk, while the file saved before stays readable.
    void BlockSaving() { _diskFull.emplace(40); }
    // Destroying the limit object lifts the limit; with no limit set this does nothing.
    void UnblockSaving() { _diskFull.reset(); }

    // Plays one level to its end the way a game scene does: a model from the store, saving to it.
    void CompleteALevel(ProgressStore& store) {
        // The model starts from what the store holds now, not from the file, so repeated calls
        // build on each other even while saves fail.
        Game::GameModel model(store.Load(), *_design);
        // The saver must be set before the level is completed, since completing it is what
        // triggers the save. It holds the store by reference, which is fine because the model ends
        // with this function.
        model.SetSaver([&store](const GameData& data) { return store.Save(data); });
        model.SetLevelComplete(true);
    }

    Testing::TempDataDirectory _data;
    DataTesting::ScopedAssetFolder _assets{DataTesting::SmallGameParameter()};
    const std::unique_ptr<Game::Data::GameParameter> _design = Game::Data::GameParameter::Load(_assets.Assets());
    Engine::World _world;
    // Empty while saving works. The 40 bytes allowed by BlockSaving are far fewer than a full
    // record needs.
    std::optional<Testing::ScopedFileSizeLimit> _diskFull;
};

TEST_F(ProgressStoreTest, AfterAFailedSaveTheNextSceneGoesOnFromMemoryAndTheNextGoodSaveCatchesUp) {
    ProgressStore& store = ProgressStore::Of(_world);
    CompleteALevel(store);
    // Read from the disk and not through the store, to show that the save really reached the file.
    ASSERT_EQ(GameData::Load(Testing::SavedFiles(), *_design).level, 1);

    BlockSaving();
    Testing::LogCapture log;
    CompleteALevel(store);
    CompleteALevel(store);
    EXPECT_EQ(store.FailedSaves(), 2);
    EXPECT_TRUE(store.HasUnsavedProgress());
    // One saved completion plus two that failed to save give 3, while the file still says 1.
    EXPECT_EQ(store.Load().level, 3) << "the file is stale";
    EXPECT_EQ(store.Load().clearCount, 3);
    EXPECT_GE(log.Count(Engine::LogType::Error, {"not saved"}), 2);

    UnblockSaving();
    // This completion starts from the 3 held in memory, so one good save writes 4 and the file
    // skips the levels it missed.
    CompleteALevel(store);
    EXPECT_FALSE(store.HasUnsavedProgress());
    EXPECT_EQ(GameData::Load(Testing::SavedFiles(), *_design).level, 4);
    EXPECT_EQ(store.Load().level, 4);
    // A good save clears the unsaved state but not the count, which is a running total.
    EXPECT_EQ(store.FailedSaves(), 2);
}

TEST_F(ProgressStoreTest, ThePlayerIsToldOnceForEachStretchOfFailedSaves) {
    ProgressStore& store = ProgressStore::Of(_world);
    constexpr double Lasts = 5.0;
    CompleteALevel(store);
    EXPECT_FALSE(store.CurrentNotice(0.0, Lasts)) << "saves work: nothing to say";

    BlockSaving();
    CompleteALevel(store);
    CompleteALevel(store);
    // The notice's time starts when it is first asked for, not when the save failed: asked at
    // 10.0, its age is 0.
    const std::optional<ProgressStore::Notice> notice = store.CurrentNotice(10.0, Lasts);
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->text.find("could not be saved"), std::string::npos);
    EXPECT_EQ(notice->age, 0.0);
    EXPECT_EQ(store.CurrentNotice(14.0, Lasts)->age, 4.0) << "shown for its time, whoever asks";
    // 15.0 - 10.0 equals the full 5.0, and the notice is already gone at that age.
    EXPECT_FALSE(store.CurrentNotice(15.0, Lasts));
    CompleteALevel(store);
    EXPECT_FALSE(store.CurrentNotice(16.0, Lasts)) << "the same stretch of failures";

    // One good save ends the stretch of failures, so the next failure raises a notice of its own.
    UnblockSaving();
    CompleteALevel(store);
    BlockSaving();
    CompleteALevel(store);
    EXPECT_TRUE(store.CurrentNotice(20.0, Lasts)) << "a new stretch";
}

TEST_F(ProgressStoreTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverSavedOver) {
    // Cut off inside a key, so it cannot be parsed although the first fields look whole.
    const std::string damaged = R"({"money":12,"level":7,"fireRate)";
    WriteFile(SaveFile(), damaged);
    // Every backup name is taken, so the file cannot be kept aside.
    WriteFile(SaveFolder() / "user_data.txt.corrupt", "");
    // With the plain name above, this takes the numbered names 1 to 10000. Each unnamed stream
    // creates an empty file and closes it at once.
    for (int number = 1; number <= 10000; ++number) {
        std::ofstream(SaveFolder() / fmt::format("user_data.txt.corrupt.{}", number));
    }
    ProgressStore& store = ProgressStore::Of(_world);
    Testing::LogCapture log;

    const GameData first = store.Load();
    EXPECT_EQ(first, GameData::Fresh(*_design));
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"nothing is saved over"}), 1);
    const std::optional<ProgressStore::Notice> notice = store.CurrentNotice(0.0, 5.0);
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->text.find("Unreadable"), std::string::npos);

    CompleteALevel(store);
    CompleteALevel(store);
    // Both completions asked for a save, yet the damaged file must keep its exact text, as it is
    // the only copy of the player's progress.
    EXPECT_EQ(ReadFile(SaveFile()), damaged);
    // Fresh progress starts at level 0, so two completions give 2.
    EXPECT_EQ(store.Load().level, 2) << "play goes on in memory";
    EXPECT_EQ(store.FailedSaves(), 2);
    // Also covers the two refused saves since then: they count as failures but raise no second
    // notice.
    EXPECT_FALSE(store.CurrentNotice(5.0, 5.0)) << "said once";
    EXPECT_FALSE(store.CurrentNotice(60.0, 5.0));
}

TEST_F(ProgressStoreTest, TemporaryFilesOfKilledSavesAreRemovedWhenTheStoreStarts) {
    WriteFile(SaveFile(), "{\"level\":3}\n");
    // A leftover has the leading dot, the save's own name and exactly six characters after "tmp-".
    // The files below each break one of these: another name, no dot, seven characters.
    WriteFile(SaveFolder() / ".user_data.txt.tmp-a1B2c3", "{\"level\":4");
    WriteFile(SaveFolder() / ".user_data.txt.tmp-zzzzzz", "");
    // Not ours: other names stay.
    WriteFile(SaveFolder() / ".other.txt.tmp-a1B2c3", "keep");
    WriteFile(SaveFolder() / "user_data.txt.tmp-a1B2c3", "keep");
    WriteFile(SaveFolder() / ".user_data.txt.tmp-toolong", "keep");

    // Getting the store is enough to clean up; nothing has to be loaded or saved.
    ProgressStore::Of(_world);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SaveFolder())) names.push_back(entry.path().filename());
    // Directory iteration has no set order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".other.txt.tmp-a1B2c3", ".user_data.txt.tmp-toolong", "user_data.txt",
                                               "user_data.txt.tmp-a1B2c3"}));
    EXPECT_EQ(GameData::Load(Testing::SavedFiles(), *_design).level, 3);
}

TEST_F(ProgressStoreTest, TheLevelAndClearCountsStopAtTheLargestValueInsteadOfWrapping) {
    constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
    GameData saved = GameData::Fresh(*_design);
    // One below the maximum: the first completion reaches it and the next two must stay there.
    saved.level = Largest - 1;
    saved.clearCount = Largest - 1;
    ASSERT_TRUE(saved.Save(Testing::SavedFiles()));
    ProgressStore& store = ProgressStore::Of(_world);

    CompleteALevel(store);
    CompleteALevel(store);
    CompleteALevel(store);

    const GameData after = GameData::Load(Testing::SavedFiles(), *_design);
    EXPECT_EQ(after.level, Largest);
    EXPECT_EQ(after.clearCount, Largest);
    // A wrapped count would be negative, which loading treats as unreadable and moves aside, so a
    // backup here would mean lost progress.
    EXPECT_FALSE(std::filesystem::exists(SaveFile().string() + ".corrupt")) << "what was saved reads back";
}

}  // namespace
