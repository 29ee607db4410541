/*
 * Checks the game's event hub with recording subscribers: handlers append to a local list, events
 * are sent, and the list's exact contents and order are compared. The hub is built on a float
 * subject that stands for the physics steps, and only the last test drives that subject. The other
 * two use the hub's own Send methods.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Reactive/Subject.h"
#include "Game/Events/GameEventStream.h"

using ::testing::ElementsAre;

namespace {

TEST(GameEventStreamTest, EachSendReachesItsOwnStreamInSubscriptionOrder) {
    Engine::Subject<float> fixedUpdates;
    Game::GameEventStream hub(fixedUpdates);
    std::vector<std::string> calls;
    Engine::Subscription a = hub.EnemyKillEventStream().Subscribe(
        [&](const Game::Object::EnemyData& d) { calls.push_back("kill1:" + std::to_string(d.health)); });
    Engine::Subscription b = hub.EnemyKillEventStream().Subscribe(
        [&](const Game::Object::EnemyData& d) { calls.push_back("kill2:" + std::to_string(d.health)); });
    Engine::Subscription c = hub.LevelCompleteEventStream().Subscribe([&](Engine::Unit) { calls.push_back("done"); });
    Engine::Subscription d = hub.RewardEventStream().Subscribe(
        [&](const Game::RewardData& r) { calls.push_back("reward:" + std::to_string(r.money)); });
    // The handler only tests the pointer, so sending null is enough to record "damage".
    Engine::Subscription e =
        hub.DamageEventStream().Subscribe([&](Game::Object::Enemy* enemy) { calls.push_back(enemy ? "x" : "damage"); });

    Game::Object::EnemyData data;
    data.health = 30;
    hub.SendEnemyKillEvent(data);
    hub.SendDamageEvent(nullptr);
    hub.SendRewardEvent({12, {}});
    hub.SendLevelCompleteEvent();
    // Damage was subscribed last but sent second, so its place here follows the sends, not the
    // subscriptions.
    EXPECT_THAT(calls, ElementsAre("kill1:30", "kill2:30", "damage", "reward:12", "done"));
}

TEST(GameEventStreamTest, ASubscriberMaySendFromInsideAHandler) {
    Engine::Subject<float> fixedUpdates;
    Game::GameEventStream hub(fixedUpdates);
    std::vector<std::string> calls;
    Engine::Subscription kills = hub.EnemyKillEventStream().Subscribe([&](const Game::Object::EnemyData&) {
        calls.push_back("kill");
        hub.SendLevelCompleteEvent();  // as the conveyor does on the last enemy
        calls.push_back("kill handled");
    });
    Engine::Subscription done = hub.LevelCompleteEventStream().Subscribe([&](Engine::Unit) { calls.push_back("complete"); });
    hub.SendEnemyKillEvent({});
    // "complete" between the two kill entries shows that the nested send runs its handler before
    // returning; a queued send would put it last.
    EXPECT_THAT(calls, ElementsAre("kill", "complete", "kill handled"));
}

TEST(GameEventStreamTest, PhysicsStepsArePassedOnUntilDisposed) {
    // Declared before the hub, so it is destroyed after it.
    Engine::Subject<float> fixedUpdates;
    Game::GameEventStream hub(fixedUpdates);
    std::vector<float> steps;
    Engine::Subscription s = hub.GameFixedUpdateStream().Subscribe([&](float v) { steps.push_back(v); });
    fixedUpdates.OnNext(0.02f);
    hub.Dispose();
    // Passed on, this step would add a second 0.02 and fail the match below.
    fixedUpdates.OnNext(0.02f);
    EXPECT_THAT(steps, ElementsAre(0.02f));
}

}  // namespace
