// The debug menu's level-move buttons reach the game through the system service's callbacks:
// the next or the previous level is saved and loaded.

#include <gtest/gtest.h>

#include "Engine/Scene/SceneManager.h"
#include "Framework/System/SystemService.h"
#include "Game/Data/GameModel.h"
#include "tests/Support/FlowTestSupport.h"
#include "tests/Support/SavedFiles.h"

namespace {

using FlowTesting::Spawn;

const std::vector<std::vector<Spawn>> ThreeLevels = {{Spawn{}}, {Spawn{}, Spawn{}}, {Spawn{}, Spawn{}, Spawn{}}};

class FlowLevelMoveTest : public FlowTesting::GameSceneTest {
protected:
    Ostrel::HyperCasual::SystemService& Service() {
        return Required(World().Services().Resolve<Ostrel::HyperCasual::SystemService>(), "system service");
    }
    // Presses a button's callback and runs into the loaded scene.
    void Press(const std::function<void()>& button) {
        const int loads = Engine::SceneManager::Of(World()).LoadCount();
        ASSERT_TRUE(button);
        button();
        ASSERT_TRUE(RunUntil([&] { return Engine::SceneManager::Of(World()).LoadCount() > loads; }, 1.0f));
        RunFrames(1);
    }
};

TEST_F(FlowLevelMoveTest, NextAndPreviousLoadTheNeighbouringLevelAndNeverGoBelowTheFirst) {
    LoadGame(ThreeLevels, 1);
    Press(Service().OnNextLevelButton);
    EXPECT_EQ(Manager().Model().LevelIndex(), 2);
    EXPECT_EQ(Manager().Model().CurrentLevelData().EnemyCount(), 3);
    EXPECT_EQ(Game::Data::GameData::Load(Testing::SavedFiles(), Design()).level, 2);

    Press(Service().OnPrevLevelButton);
    Press(Service().OnPrevLevelButton);
    EXPECT_EQ(Manager().Model().LevelIndex(), 0);
    Press(Service().OnPrevLevelButton);
    EXPECT_EQ(Manager().Model().LevelIndex(), 0);
    EXPECT_EQ(Game::Data::GameData::Load(Testing::SavedFiles(), Design()).level, 0);
}

}  // namespace
