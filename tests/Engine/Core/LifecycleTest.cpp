/*
 * Pins down the order in which a world calls its components: Create and Enable, Start, the
 * physics, update and late update passes, then Disable and Destroy. Recorder components append a
 * line per callback to one shared log, and the tests compare that log with the exact sequence
 * expected. Many tests clear the log after the setup so that only the callbacks of the next frame
 * remain. Small local components count steps, or switch and destroy other objects in the middle of
 * a frame.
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
    // Registering only stores the builder under index 0; LoadScene runs it. Outside a scene build
    // AddComponent runs Create and Enable at once, so the empty log inside the builder shows that
    // they are held back until it returns.
    Engine::SceneManager::Of(world).Register(0, "Main", [this](World& w) {
        GameObject* a = w.CreateObject("A");
        a->AddComponent<Recorder>(log, "a");
        GameObject* b = w.CreateObject("B", a);
        b->AddComponent<Recorder>(log, "b");
        EXPECT_TRUE(log.empty()) << "nothing runs while the scene is being built";
    });
    ASSERT_TRUE(Engine::SceneManager::Of(world).LoadScene(0));
    EXPECT_THAT(log, ElementsAre("a.Create", "a.Enable", "b.Create", "b.Enable"));
    log.clear();
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("a.Start", "b.Start"));
}

TEST_F(LifecycleTest, FrameRunsPhysicsThenUpdateThenLate) {
    GameObject* object = world.CreateObject("A");
    object->AddComponent<Recorder>(log, "a")->recordFrames = true;
    // Create and Enable were logged by AddComponent itself, and are dropped here.
    log.clear();
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

// Components that override only some per-frame callbacks: each callback reaches those that have
// it, in the order they came into play, also after being switched off and on again.
TEST_F(LifecycleTest, EachPerFrameCallbackReachesItsComponentsInTheOrderTheyCameIntoPlay) {
    // A local class cannot reach the test's own members, so the log is handed in as a pointer.
    struct UpdateOnly : Component {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void OnUpdate() override { log->push_back(name + ".Update"); }
    };
    struct LateOnly : Component {
        std::vector<std::string>* log = nullptr;
        std::string name;
        GameObject* wake = nullptr;  // activated during this component's late update
        void OnLateUpdate() override {
            log->push_back(name + ".LateUpdate");
            if (wake) wake->SetActive(true);
            wake = nullptr;
        }
    };
    struct Silent : Component {};
    // The unused pointer parameter only lets the compiler deduce T, which saves the awkward syntax
    // for giving a lambda its template argument. Every object also gets a component with no
    // per-frame callbacks, which must not disturb the order of the others.
    const auto add = [this]<class T>(const char* name, T*) {
        GameObject* object = world.CreateObject(name);
        object->AddComponent<Silent>();
        T* component = object->AddComponent<T>();
        component->log = &log;
        component->name = name;
        return component;
    };
    add("a", static_cast<UpdateOnly*>(nullptr));
    LateOnly* b = add("b", static_cast<LateOnly*>(nullptr));
    UpdateOnly* c = add("c", static_cast<UpdateOnly*>(nullptr));
    GameObject* all = world.CreateObject("d");
    all->AddComponent<Recorder>(log, "d")->recordFrames = true;
    GameObject* late = world.CreateObject("e");
    late->SetActive(false);
    late->AddComponent<Recorder>(log, "e")->recordFrames = true;
    // In the first frame b activates e during the late update, after that frame's starts. That is
    // why e.Start opens the second frame, ahead of the physics step.
    b->wake = late;
    world.RunFrame(Frame);
    log.clear();
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("e.Start", "d.FixedUpdate", "e.FixedUpdate", "a.Update", "c.Update", "d.Update",
                                 "e.Update", "b.LateUpdate", "d.LateUpdate", "e.LateUpdate"));

    c->GetGameObject().SetActive(false);
    world.RunFrame(Frame);
    log.clear();
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("d.FixedUpdate", "e.FixedUpdate", "a.Update", "d.Update", "e.Update",
                                 "b.LateUpdate", "d.LateUpdate", "e.LateUpdate"));
    c->GetGameObject().SetActive(true);
    // Switching b off and on with no frame in between is enough to move it behind d and e in the
    // late updates. Meanwhile c returns behind e in the updates, and gets no second Start.
    b->SetEnabled(false);
    b->SetEnabled(true);
    log.clear();
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("d.FixedUpdate", "e.FixedUpdate", "a.Update", "d.Update", "e.Update", "c.Update",
                                 "d.LateUpdate", "e.LateUpdate", "b.LateUpdate"))
        << "a component switched on again goes to the end of each of its callbacks";
}

// A component switched off by another during a pass misses the rest of it; the pass goes on
// over every other component, and the lists close their gaps without losing anyone.
TEST_F(LifecycleTest, AComponentSwitchedOffDuringAPassMissesTheRestOfIt) {
    struct Switcher : Component {
        std::vector<Component*> targets;
        void OnUpdate() override {
            // Each update flips the targets, so the first frame switches them off and the second
            // switches them on again.
            for (Component* target : targets) target->SetEnabled(!target->Enabled());
        }
    };
    std::vector<Recorder*> recorders;
    // The switcher is created first so that its update runs ahead of the recorders' and can still
    // take the targets out of the same pass.
    auto* switcher = world.CreateObject("switcher")->AddComponent<Switcher>();
    for (int i = 0; i < 8; ++i) {
        GameObject* object = world.CreateObject("r" + std::to_string(i));
        recorders.push_back(object->AddComponent<Recorder>(log, "r" + std::to_string(i)));
        recorders.back()->recordFrames = true;
    }
    // The targets include single components and the neighbours 3 and 4, so the list has to close
    // gaps of one and of two.
    switcher->targets = {recorders[1], recorders[3], recorders[4], recorders[6]};
    world.RunFrame(Frame);
    log.clear();
    world.RunFrame(Frame);  // switches them on again, at the end of the lists
    // The dot matters: it keeps r0.Update but drops r0.FixedUpdate and r0.LateUpdate, which also
    // end in Update.
    std::erase_if(log, [](const std::string& line) { return !line.ends_with(".Update"); });
    // The targets are enabled again by now but still absent: a component added to the list during
    // a pass waits for the next one.
    EXPECT_THAT(log, ElementsAre("r0.Update", "r2.Update", "r5.Update", "r7.Update"));
    log.clear();
    // With no targets left the switcher stops flipping, so the following frames show the settled
    // order, with the returned components at the end.
    switcher->targets.clear();
    world.RunFrame(Frame);
    std::erase_if(log, [](const std::string& line) { return !line.ends_with(".Update"); });
    EXPECT_THAT(log, ElementsAre("r0.Update", "r2.Update", "r5.Update", "r7.Update", "r1.Update", "r3.Update",
                                 "r4.Update", "r6.Update"));
    log.clear();
    // One component that never left its place and one that was moved to the end, so removal is
    // checked in both parts of the list.
    recorders[5]->SetEnabled(false);
    recorders[3]->SetEnabled(false);
    world.RunFrame(Frame);
    std::erase_if(log, [](const std::string& line) { return !line.ends_with(".Update"); });
    EXPECT_THAT(log, ElementsAre("r0.Update", "r2.Update", "r7.Update", "r1.Update", "r4.Update", "r6.Update"));
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheAccumulatedTime) {
    struct Counter : Component {
        int fixed = 0;
        int frames = 0;
        void OnFixedUpdate() override { ++fixed; }
        void OnUpdate() override { ++frames; }
    };
    auto* counter = world.CreateObject("A")->AddComponent<Counter>();
    // A frame of 1/60 s is shorter than a physics step of 0.02 s, so some frames run no step and
    // the remainder carries over: 1 / 0.02 gives 50 steps in 60 frames. At half the time scale 0.5
    // s passes, which gives 25.
    world.RunFrames(60, 1.0f / 60.0f);  // one second
    EXPECT_EQ(counter->frames, 60);
    EXPECT_EQ(counter->fixed, 50);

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
    // Uncapped, 5 s would take 250 steps of 0.02 s; the 16 that run cover 0.32 s.
    EXPECT_EQ(counter->fixed, 16);
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesWithoutNewCreateOrStart) {
    GameObject* parent = world.CreateObject("P");
    parent->AddComponent<Recorder>(log, "p");
    world.CreateObject("C", parent)->AddComponent<Recorder>(log, "c");
    world.RunFrame(Frame);
    log.clear();

    parent->SetActive(false);
    // The child is not switched off itself, but an inactive parent is enough to hide it from
    // FindObject.
    EXPECT_FALSE(world.FindObject("C"));
    parent->SetActive(true);
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("p.Disable", "c.Disable", "p.Enable", "c.Enable"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    GameObject* object = world.CreateObject("A");
    // The object is switched off before the component is added; the other way round, AddComponent
    // would log Create and Enable straight away.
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
    // Enable has already run when the component is switched off, but Start waits for a frame in
    // which it is enabled, so it comes only after the second Enable.
    recorder->SetEnabled(false);
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("a.Create", "a.Enable", "a.Disable"));
    log.clear();
    recorder->SetEnabled(true);
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("a.Enable", "a.Start"));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameWithChildren) {
    struct Destroyer : Component {
        GameObject* target = nullptr;
        void OnUpdate() override {
            if (target) GetWorld().Destroy(target);
            // Cleared because the target is gone after this frame, and a later update would hand
            // Destroy a dangling pointer.
            target = nullptr;
        }
    };
    GameObject* parent = world.CreateObject("P");
    parent->AddComponent<Recorder>(log, "p")->recordFrames = true;
    world.CreateObject("C", parent)->AddComponent<Recorder>(log, "c");
    world.CreateObject("Killer")->AddComponent<Destroyer>()->target = parent;
    world.RunFrame(Frame);
    // The parent still gets its late update after Destroy was called on it. Then Disable runs from
    // parent to child and Destroy from child to parent, so a parent outlives its children's last
    // callback.
    EXPECT_THAT(log, ElementsAre("p.Create", "p.Enable", "c.Create", "c.Enable", "p.Start", "c.Start",
                                 "p.FixedUpdate", "p.Update", "p.LateUpdate", "p.Disable", "c.Disable",
                                 "c.Destroy", "p.Destroy"));
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, ContactsReachOnlyLiveComponents) {
    GameObject* zone = world.CreateObject("Zone");
    auto* live = zone->AddComponent<Recorder>(log, "live");
    auto* off = zone->AddComponent<Recorder>(log, "off");
    off->SetEnabled(false);
    GameObject* enemy = world.CreateObject("Enemy");
    // A frame of zero length gets the starts out of the way without moving time on, so the log
    // cleared next holds nothing but the contact.
    world.RunFrame(0.0f);
    log.clear();
    Testing::ScriptedContacts::Trigger(world, *zone, *enemy);
    // One full physics step, in which the scripted contact is delivered. Both recorders sit on the
    // same object, so only the disabled state can keep the second one out of the log.
    world.RunFrame(Engine::Clock::DefaultFixedDeltaTime);
    EXPECT_THAT(log, ElementsAre("live.TriggerEnter:Enemy"));
    (void)live;
}

}  // namespace
