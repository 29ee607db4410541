// The cannon conveyor on the real scene: the row of bullets, what a confirm does to it, the
// counting of kills and enemies through, and the enemy schedule.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Data/GameModel.h"
#include "Game/Events/IGameEventStream.h"
#include "tests/Support/FlowTestSupport.h"

namespace {

using FlowTesting::Spawn;
using Game::Object::BulletSortableObject;
using Game::Util::Pattern::ServiceLocator;

class ConveyorTest : public FlowTesting::GameSceneTest {
protected:
    static float LocalZ(const BulletSortableObject* item) { return item->GetTransform().LocalPosition().z; }

    // Every item at its place in the row, at rest.
    void ExpectRowInPlace() {
        const auto& row = Queue().Objects();
        for (std::size_t i = 0; i < row.size(); ++i) {
            const glm::vec3 position = row[i]->GetTransform().LocalPosition();
            EXPECT_NEAR(position.z, -2.0f * static_cast<float>(i), 1e-4f) << "item " << i;
            EXPECT_NEAR(position.x, 0.0f, 1e-6f) << "item " << i;
            EXPECT_NEAR(position.y, 0.0f, 1e-6f) << "item " << i;
            EXPECT_FLOAT_EQ(row[i]->CurrentYaw(), 0.0f) << "item " << i;
        }
    }

    bool RunUntilDone(const Engine::RoutineHandle& handle) {
        return RunUntil([&] { return handle.IsDone(); }, 3.0f);
    }
};

TEST_F(ConveyorTest, InitBuildsTenBulletsTwoUnitsApartAtRestWithTheFirstCloneInFront) {
    LoadGame({{Spawn{}}});

    ASSERT_EQ(Queue().Objects().size(), 10u);
    ExpectRowInPlace();
    // The clones are the row parent's children in creation order.
    Engine::Transform* row = Queue()._queueParentTransform;
    ASSERT_EQ(row->ChildCount(), 10);
    EXPECT_EQ(&Queue().ActiveObject()->GetGameObject(), &row->Child(0)->Owner());
    EXPECT_EQ(Queue().ActiveObject(), Queue().Objects().front());
}

TEST_F(ConveyorTest, AConfirmFiresThatSideOnceAndMovesTheRowOnByOnePlace) {
    LoadGame({{Spawn{}}});
    const std::vector<BulletSortableObject*> before(Queue().Objects().begin(), Queue().Objects().end());

    const Engine::RoutineHandle confirm = Queue().Confirm(true);
    ASSERT_TRUE(RunUntilDone(confirm));

    EXPECT_EQ(Shots(true), 1);
    EXPECT_EQ(Shots(false), 0);
    EXPECT_EQ(Queue().ActiveObject(), before[1]);
    EXPECT_EQ(Queue().Objects().back(), before[0]);
    // The former front jumps to the back at once and is at rest again.
    EXPECT_FLOAT_EQ(LocalZ(before[0]), -18.0f);
    EXPECT_FLOAT_EQ(before[0]->CurrentYaw(), 0.0f);
    // The others slide forward together over 0.2 s.
    EXPECT_FLOAT_EQ(LocalZ(before[1]), -2.0f);
    RunFrames(6);  // 0.1 s
    EXPECT_GT(LocalZ(before[1]), -2.0f);
    EXPECT_LT(LocalZ(before[1]), 0.0f);
    RunFrames(7);  // 0.2 s and a frame
    ExpectRowInPlace();

    const Engine::RoutineHandle left = Queue().Confirm(false);
    ASSERT_TRUE(RunUntilDone(left));
    EXPECT_EQ(Shots(true), 1);
    EXPECT_EQ(Shots(false), 1);
    EXPECT_EQ(Queue().ActiveObject(), before[2]);
}

TEST_F(ConveyorTest, ConfirmsInQuickSuccessionStillLeaveEveryBulletInItsPlace) {
    LoadGame({{Spawn{}}});
    // Tilted past the exit angle, a bullet leaves at once, so the next confirm comes while the
    // row is still sliding from the last one.
    for (int i = 0; i < 3; ++i) {
        Queue().Slide(3.0f);
        EXPECT_TRUE(Queue().Confirm(true).IsDone());
        RunFrames(2);
    }
    EXPECT_EQ(Shots(true), 3);
    RunFrames(15);
    ExpectRowInPlace();
}

enum class Event { Kill, Through };

struct CountCase {
    std::string name;
    std::vector<Event> events;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class ConveyorCountTest : public ConveyorTest, public ::testing::WithParamInterface<CountCase> {};

INSTANTIATE_TEST_SUITE_P(
    OrdersOfFiveEvents, ConveyorCountTest,
    ::testing::Values(CountCase{"KillsFirst", {Event::Kill, Event::Kill, Event::Kill, Event::Through, Event::Through}},
                      CountCase{"ThroughFirst", {Event::Through, Event::Through, Event::Kill, Event::Kill, Event::Kill}},
                      CountCase{"Mixed", {Event::Kill, Event::Through, Event::Kill, Event::Through, Event::Kill}},
                      CountCase{"AllThrough",
                                {Event::Through, Event::Through, Event::Through, Event::Through, Event::Through}}),
    [](const auto& info) { return info.param.name; });

TEST_P(ConveyorCountTest, TheFifthOfFiveEnemiesCompletesTheLevelWhetherKilledOrThrough) {
    LoadGame({{Spawn{}, Spawn{}, Spawn{}, Spawn{}, Spawn{}}});
    Game::IGameEventStream& events = *World().Services().Resolve<Game::IGameEventStream>();
    int completions = 0;
    Engine::Subscription completed = events.LevelCompleteEventStream().Subscribe([&](Engine::Unit) { ++completions; });

    int kills = 0;
    const std::vector<Event>& order = GetParam().events;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == Event::Kill) {
            events.SendEnemyKillEvent(Game::Object::EnemyData{});
            ++kills;
            // The stars of 3 kills of 5: whatever got through before does not count.
            if (kills == 3) {
                EXPECT_EQ(Manager().Model().AccumulatedScore(), 1);
            }
        } else {
            events.SendDamageEvent(nullptr);
        }
        EXPECT_EQ(completions, i + 1 == order.size() ? 1 : 0) << "after event " << i + 1;
    }
    EXPECT_EQ(Queue().KillCount(), kills);
    EXPECT_EQ(Queue().DamageCount(), 5 - kills);

    // A further event announces the end again.
    events.SendEnemyKillEvent(Game::Object::EnemyData{});
    EXPECT_EQ(completions, 2);
}

TEST_F(ConveyorTest, TheScheduleSpawnsAfterEachIntervalFromThePreviousSpawnAtTheLaneCannon) {
    LoadGame({{Spawn{1.5f, false}, Spawn{0.0f, true}, Spawn{2.0f, false}}});
    const double initAt = Now();  // the level started in the first frame
    auto* factory = World().Services().Resolve<Game::EnemyFactory>();
    const std::vector<Game::Object::Enemy*>& spawned = factory->PreparedObjects(*Queue()._enemyPrefabs.at("Scout"));

    std::vector<double> spawnTimes;
    ASSERT_TRUE(RunUntil(
        [&] {
            while (spawnTimes.size() < spawned.size()) spawnTimes.push_back(Now() - initAt);
            return spawnTimes.size() >= 3;
        },
        5.0f));

    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_GE(spawnTimes[0], 1.5 - 1e-4);
    EXPECT_LE(spawnTimes[0], 1.5 + Frame + 1e-4);
    EXPECT_LE(spawnTimes[1] - spawnTimes[0], Frame + 1e-4);
    EXPECT_GE(spawnTimes[2], 3.5 - 1e-4);
    EXPECT_LE(spawnTimes[2], 3.5 + 2 * Frame + 1e-4);

    EXPECT_EQ(spawned[0]->Target(), &Cannon(false).GetTransform());
    EXPECT_EQ(spawned[1]->Target(), &Cannon(true).GetTransform());
    EXPECT_EQ(spawned[2]->Target(), &Cannon(false).GetTransform());
    EXPECT_EQ(spawned[1]->Data().health, 10);
    EXPECT_FLOAT_EQ(spawned[1]->Speed(), 5.0f);
    EXPECT_EQ(TraceCount("spawn"), 3);
}

}  // namespace
