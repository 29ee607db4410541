// A level ends while the progress cannot be saved: the next scene still plays the next level,
// and the player is told once.

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/Data/ProgressStore.h"
#include "Game/Flow/GameStates.h"
#include "Game/UI/SaveNotice.h"
#include "tests/Support/FileSizeLimit.h"
#include "tests/Support/FlowTestSupport.h"
#include "tests/Support/SavedFiles.h"

namespace {

using FlowTesting::Spawn;

const std::vector<std::vector<Spawn>> ThreeLevels = {{Spawn{0.5f}}, {Spawn{0.5f, true}, Spawn{0.5f}}, {Spawn{0.5f}}};
constexpr float NearSpawn = 8.0f;

class FlowSaveFailureTest : public FlowTesting::GameSceneTest {
protected:
    // Runs the current level to its end and on into the next scene's first frame.
    void PlayIntoNextLevel() {
        const int loads = Engine::SceneManager::Of(World()).LoadCount();
        ASSERT_TRUE(RunUntil([this] { return CurrentStateAs<Game::LevelCompleteGameState>() != nullptr; }, 20.0f));
        ASSERT_TRUE(RunUntil([&] { return Engine::SceneManager::Of(World()).LoadCount() > loads; }, 5.0f));
        RunFrames(1);
    }
    Engine::GameObject& Notice() {
        Engine::GameObject& canvas = Required(World().FindObject("Canvas"), "canvas");
        return Required(canvas.GetComponent<Game::UI::SaveNotice>(), "save notice")._panel->GetGameObject();
    }
};

TEST_F(FlowSaveFailureTest, TheNextSceneGoesOnFromMemoryAndTheNoticeIsShownOnceThenFades) {
    LoadGame(ThreeLevels, 0, NearSpawn);
    EXPECT_FALSE(Notice().ActiveSelf());
    {
        Testing::ScopedFileSizeLimit diskFull(40);
        PlayIntoNextLevel();
    }
    EXPECT_EQ(TraceCount("save_failed"), 1);
    EXPECT_EQ(Manager().Model().LevelIndex(), 1) << "not the stale level 0 from the file";
    EXPECT_EQ(Manager().Model().CurrentLevelData().EnemyCount(), 2);
    ASSERT_TRUE(Notice().ActiveSelf());
    const auto& text = Notice().GetComponentInChildren<Engine::Text>()->GetText();
    EXPECT_NE(text.find("could not be saved"), std::string::npos);

    ASSERT_TRUE(RunUntil([this] { return !Notice().ActiveSelf(); }, Game::UI::SaveNotice::ShownSeconds));

    // Saving works again: the next level end writes everything played.
    PlayIntoNextLevel();
    EXPECT_EQ(TraceCount("save_failed"), 1);
    EXPECT_EQ(Game::Data::GameData::Load(Testing::SavedFiles(), Design()).level, 2);
    EXPECT_FALSE(Notice().ActiveSelf());
    EXPECT_EQ(Game::Data::ProgressStore::Of(World()).FailedSaves(), 1);
}

}  // namespace
