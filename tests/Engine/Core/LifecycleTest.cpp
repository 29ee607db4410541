/*
 * Pins down the order in which the world calls component callbacks, using recorders that append
 * "name.Callback" lines to a shared log. Creation and enabling happen as soon as an active object
 * gets a component, or once the whole scene is built when a scene is loading. Start waits for the
 * next frame, which then runs physics steps, updates, late updates and finally pending
 * destruction. Many tests clear the log after setup, so that the exact match covers only the calls
 * under study.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Scene/SceneManager.h"
#include "Engine/Core/World.h"
#include "tests/Support/Recorder.h"
#include "tests/Support/ScriptedContacts.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

constexpr float Frame = 0.02f;  // one physics step per frame

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the world, whose objects write to it
    World world;
};

TEST_F(LifecycleTest, SceneBuildRunsEveryCreationBeforeAnyStart) {
    Engine::SceneManager::Of(world).Register(0, "Main", [this](World& w) {
        GameObject* a = w.CreateObject("A");
        a->AddComponent<Recorder>(log, "a");
        GameObject* b = w.CreateObject("B", a);
        b->AddComponent<Recorder>(log, "b");
        // The check sits inside the builder because the log is filled by the time LoadScene
        // returns.
        EXPECT_TRUE(log.empty()) << "nothing runs while the scene is being built";
    });
    ASSERT_TRUE(Engine::SceneManager::Of(world).LoadScene(0));
    // Create and Enable run in pairs, parent before child, and no Start appears until a frame
    // runs.
    EXPECT_THAT(log, ElementsAre("a.Create", "a.Enable", "b.Create", "b.Enable"));
    log.clear();
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("a.Start", "b.Start"));
}

TEST_F(LifecycleTest, FrameRunsPhysicsThenUpdateThenLate) {
    GameObject* object = world.CreateObject("A");
    object->AddComponent<Recorder>(log, "a")->recordFrames = true;
    // Drops the Create and Enable lines that AddComponent wrote at once on the live object.
    log.clear();
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheAccumulatedTime) {
    struct Counter : Component {
        int fixed = 0;
        int frames = 0;
        void OnFixedUpdate() override { ++fixed; }
        void OnUpdate() override { ++frames; }
    };
    auto* counter = world.CreateObject("A")->AddComponent<Counter>();
    // Sixty frames of 1/60 s make one second, which holds 50 steps of 0.02 s. Some frames
    // therefore run no step, while OnUpdate still runs in all 60.
    world.RunFrames(60, 1.0f / 60.0f);  // one second
    EXPECT_EQ(counter->frames, 60);
    EXPECT_EQ(counter->fixed, 50);

    // At half speed the same sixty frames advance physics by 0.5 s, and 0.5 / 0.02 gives 25 steps.
    world.GetClock().SetTimeScale(0.5f);
    counter->fixed = 0;
    world.RunFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(counter->fixed, 25) << "physics follows scaled time";
}

TEST_F(LifecycleTest, AStalledFrameIsCappedAtTheMaximumFrameTime) {
    struct Counter : Component {
        int fixed = 0;
        void OnFixedUpdate() override { ++fixed; }
    };
    auto* counter = world.CreateObject("A")->AddComponent<Counter>();
    world.RunFrame(5.0f);
    EXPECT_FLOAT_EQ(world.GetClock().DeltaTime(), Clock::DefaultMaximumDeltaTime);
    // Sixteen steps of 0.02 s cover 0.32 s; without the cap, 5 s would ask for 250 steps in this
    // single frame.
    EXPECT_EQ(counter->fixed, 16);
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesWithoutNewCreateOrStart) {
    GameObject* parent = world.CreateObject("P");
    parent->AddComponent<Recorder>(log, "p");
    world.CreateObject("C", parent)->AddComponent<Recorder>(log, "c");
    world.RunFrame(Frame);
    log.clear();

    parent->SetActive(false);
    // FindObject passes over C although only its parent was switched off, so the search goes by
    // the state in the hierarchy.
    EXPECT_FALSE(world.FindObject("C"));
    parent->SetActive(true);
    world.RunFrame(Frame);
    // Both directions go parent first. The recorders were created and started in the earlier
    // frame, so neither callback is repeated.
    EXPECT_THAT(log, ElementsAre("p.Disable", "c.Disable", "p.Enable", "c.Enable"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    GameObject* object = world.CreateObject("A");
    // Deactivation has to come before AddComponent, which would otherwise run Create and Enable
    // straight away.
    object->SetActive(false);
    object->AddComponent<Recorder>(log, "a");
    world.RunFrame(Frame);
    EXPECT_TRUE(log.empty());
    object->SetActive(true);
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("a.Create", "a.Enable", "a.Start"));
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    GameObject* object = world.CreateObject("A");
    auto* recorder = object->AddComponent<Recorder>(log, "a");
    // Create and Enable have already run by now, so disabling adds a Disable line and only Start
    // is held back.
    recorder->SetEnabled(false);
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("a.Create", "a.Enable", "a.Disable"));
    log.clear();
    recorder->SetEnabled(true);
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("a.Enable", "a.Start"));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameWithChildren) {
    // Asks for destruction in the middle of a frame, to show that the target lives on until the
    // frame ends.
    struct Destroyer : Component {
        GameObject* target = nullptr;
        void OnUpdate() override {
            if (target) GetWorld().Destroy(target);
            // Cleared after the request, since the object is gone by the next frame and the
            // pointer would dangle.
            target = nullptr;
        }
    };
    GameObject* parent = world.CreateObject("P");
    parent->AddComponent<Recorder>(log, "p")->recordFrames = true;
    world.CreateObject("C", parent)->AddComponent<Recorder>(log, "c");
    world.CreateObject("Killer")->AddComponent<Destroyer>()->target = parent;
    world.RunFrame(Frame);
    // The late update of P still runs after Destroy was asked for in the update phase. Disable
    // then goes from parent to child, but Destroy from child to parent, so a child is torn down
    // while its parent still exists. C logs no frame callbacks because recordFrames was set on P
    // alone.
    EXPECT_THAT(log, ElementsAre("p.Create", "p.Enable", "c.Create", "c.Enable", "p.Start", "c.Start",
                                 "p.FixedUpdate", "p.Update", "p.LateUpdate", "p.Disable", "c.Disable",
                                 "c.Destroy", "p.Destroy"));
    // Only Killer is left; the child went together with its parent.
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, ContactsReachOnlyLiveComponents) {
    GameObject* zone = world.CreateObject("Zone");
    auto* live = zone->AddComponent<Recorder>(log, "live");
    auto* off = zone->AddComponent<Recorder>(log, "off");
    off->SetEnabled(false);
    GameObject* enemy = world.CreateObject("Enemy");
    // A frame of no length gets the Start calls out of the way without advancing physics time. The
    // clear below then removes the setup lines of both recorders.
    world.RunFrame(0.0f);
    log.clear();
    Testing::ScriptedContacts::Trigger(world, *zone, *enemy);
    // One full fixed step is the shortest frame sure to run physics, which the scripted contact
    // needs to be delivered.
    world.RunFrame(Engine::Clock::DefaultFixedDeltaTime);
    EXPECT_THAT(log, ElementsAre("live.TriggerEnter:Enemy"));
    (void)live;
}

}  // namespace
