/*
 * Drives the timed routines of GameUtil frame by frame and checks its scene helpers. A routine is
 * started on a host component, the world is advanced by known time steps, and the recorded calls
 * show which shares of the duration were reported. The order matters: the clock and the token must
 * be set up before the routine starts, and nothing moves between calls to RunFrame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/World.h"
#include "Game/Util/GameUtil.h"
#include "tests/Support/LogCapture.h"

using Game::Util::GameUtil;
using ::testing::ElementsAre;
using ::testing::FloatNear;

namespace {

// An empty component is enough, because the routines only need something to be started on.
struct Host : Engine::Component {};

class GameUtilRoutinesTest : public ::testing::Test {
protected:
    GameUtilRoutinesTest() {
        host = world.CreateObject("Host")->AddComponent<Host>();
        // This frame passes before any routine exists and must not count: the first share reported
        // below is 0.3, not 0.6.
        world.RunFrame(0.03f);
    }
    // Declared before the world so that it is destroyed after it. The recording callbacks write
    // here through the fixture pointer, and the world that runs them is gone first.
    std::vector<float> calls;
    Engine::World world;
    Engine::Component* host;
    std::function<void(float)> Record() {
        return [this](float t) { calls.push_back(t); };
    }
};

TEST_F(GameUtilRoutinesTest, IterateForDurationReportsEachFramesShareAndEndsOnOne) {
    Engine::RoutineHandle handle = host->StartRoutine(GameUtil::IterateForDuration(Record(), 0.1f));
    EXPECT_TRUE(calls.empty()) << "never called with 0";
    world.RunFrames(5, 0.03f);
    // Each frame adds 0.03 / 0.1 = 0.3. The fourth would reach 1.2 and is reported as exactly 1,
    // and the fifth adds no call.
    EXPECT_THAT(calls, ElementsAre(FloatNear(0.3f, 1e-5f), FloatNear(0.6f, 1e-5f), FloatNear(0.9f, 1e-5f), 1.0f));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(GameUtilRoutinesTest, ANonPositiveDurationCallsOneAtOnce) {
    for (float duration : {0.0f, -1.0f}) {
        calls.clear();
        host->StartRoutine(GameUtil::IterateForDuration(Record(), duration));
        host->StartRoutine(GameUtil::IterateForFixedDuration(Record(), duration));
        // No frame has run since the start, so both calls came from inside StartRoutine, one for
        // each kind of routine.
        EXPECT_THAT(calls, ElementsAre(1.0f, 1.0f)) << "duration " << duration;
    }
}

TEST_F(GameUtilRoutinesTest, IterateForFixedDurationCountsPhysicsStepsAndStopsOnCancellation) {
    world.GetClock().SetFixedDeltaTime(0.01f);  // three physics steps per 0.03 s frame
    Engine::CancellationSource source;
    // The token is cancelled during the second step; the routine sees it before its next wait.
    auto cancelAfterSecond = [&](float t) {
        calls.push_back(t);
        if (calls.size() == 2) source.Cancel();
    };
    Engine::RoutineHandle handle =
        host->StartRoutine(GameUtil::IterateForFixedDuration(cancelAfterSecond, 1.0f, source.Token()));
    world.RunFrames(3, 0.03f);
    // The cancelling step is the second of three in the first frame, so even the third step of
    // that frame must stay silent.
    EXPECT_THAT(calls, ElementsAre(FloatNear(0.01f, 1e-6f), FloatNear(0.02f, 1e-6f)));
    EXPECT_TRUE(handle.IsDone());

    calls.clear();
    host->StartRoutine(GameUtil::IterateForFixedDuration(Record(), 1.0f, source.Token()));
    world.RunFrame(0.03f);
    EXPECT_TRUE(calls.empty()) << "an already cancelled token calls nothing";
}

TEST_F(GameUtilRoutinesTest, IterateForFixedDurationWithoutATokenRunsToOne) {
    Engine::RoutineHandle handle = host->StartRoutine(GameUtil::IterateForFixedDuration(Record(), 0.05f));
    world.RunFrames(4, 0.02f);
    // Stops the test here if nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), 1.0f);
    EXPECT_EQ(calls.size(), 3u);  // 0.02, 0.04, then 0.06 > 0.05
    EXPECT_TRUE(handle.IsDone());
}

TEST(GameUtilSceneTest, SetLayerReccursivelyCoversTheWholeTree) {
    Engine::World world;
    Engine::GameObject* root = world.CreateObject("Enemy");
    Engine::GameObject* body = world.CreateObject("Body", root);
    Engine::GameObject* label = world.CreateObject("Label", body);
    // Three levels deep, so setting only the root and its direct children would leave the label
    // behind.
    GameUtil::SetLayerReccursively(root->GetTransform(), 8);
    EXPECT_EQ(root->Layer(), 8);
    EXPECT_EQ(body->Layer(), 8);
    EXPECT_EQ(label->Layer(), 8);
}

TEST(GameUtilSceneTest, GetRandomPicksEveryElementAndRefusesAnEmptySequence) {
    Engine::Random random(7);
    const std::vector<int> values{1, 2, 3};
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) seen.insert(GameUtil::GetRandom(values, random));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

    Testing::LogCapture log;
    // The empty case returns a default int, 0, and reports the problem in the log instead of
    // throwing.
    EXPECT_EQ(GameUtil::GetRandom(std::vector<int>{}, random), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"empty"}), 1);
}

}  // namespace
