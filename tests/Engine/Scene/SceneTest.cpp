/*
 * Checks scene loading and the event streams of game objects, each test in a world of its own. A
 * recorder or a counter notes what happened, and a frame has to run between a request and its
 * effect where an asynchronous load or a destruction is tested. The stream tests watch what a
 * subscription delivers while objects are switched off, touched or destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Scene/SceneManager.h"
#include "Engine/Core/ObjectStreams.h"
#include "Engine/Core/World.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/Recorder.h"
#include "tests/Support/ScriptedContacts.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

constexpr float Frame = 0.02f;

TEST(SceneTest, AnAsyncLoadAtTheEndOfTheFrameReplacesTheSceneAndKeepsSurvivors) {
    // Outlives the world, because the recorders in it write to this list up to their Destroy.
    std::vector<std::string> log;
    World world;
    int builds = 0;
    Engine::SceneManager::Of(world).Register(0, "Game", [&](World& w) {
        // The count goes into the names, so level1 and level2 tell the old build from the new one
        // in the log.
        ++builds;
        w.CreateObject("Level")->AddComponent<Recorder>(log, "level" + std::to_string(builds));
    });
    GameObject* service = world.CreateObject("Service");
    service->AddComponent<Recorder>(log, "service");
    world.KeepAcrossSceneLoads(service);

    ASSERT_TRUE(Engine::SceneManager::Of(world).LoadScene(0));
    world.RunFrame(Frame);
    log.clear();

    Engine::SceneManager::Of(world).LoadSceneAsync(0);
    EXPECT_TRUE(Engine::SceneManager::Of(world).IsLoadPending());
    EXPECT_NE(world.FindObject("Level"), nullptr) << "nothing happens before the end of the frame";
    world.RunFrame(Frame);
    // The old scene is torn down before the new one is built. The kept service leaves no line, as
    // it is neither disabled nor created again.
    EXPECT_THAT(log, ElementsAre("level1.Disable", "level1.Destroy", "level2.Create", "level2.Enable"));
    EXPECT_EQ(world.ObjectCount(), 2u);
    EXPECT_NE(world.FindObject("Service"), nullptr);
    EXPECT_EQ(Engine::SceneManager::Of(world).LoadCount(), 2);
}

TEST(SceneTest, LoadingAnUnknownSceneIsAnErrorNotACrash) {
    World world;
    Testing::LogCapture log;
    EXPECT_FALSE(Engine::SceneManager::Of(world).LoadScene(3));
    EXPECT_EQ(log.Count(LogType::Error, {"3"}), 1);
}

TEST(ObjectStreamsTest, TheUpdateStreamFallsSilentWhileTheObjectIsInactive) {
    World world;
    GameObject* object = world.CreateObject("A");
    int frames = 0;
    Subscription s = UpdateStream(*object).Subscribe([&](Unit) { ++frames; });
    world.RunFrames(3, Frame);
    object->SetActive(false);
    world.RunFrames(3, Frame);
    object->SetActive(true);
    world.RunFrame(Frame);
    // Three frames before the pause and one after it; the three in between deliver nothing.
    EXPECT_EQ(frames, 4);
}

TEST(ObjectStreamsTest, TheTriggerEnterStreamReportsTheOtherObject) {
    World world;
    GameObject* zone = world.CreateObject("Zone");
    GameObject* enemy = world.CreateObject("Enemy");
    std::vector<std::string> entered;
    Subscription s = TriggerEnterStream(*zone).Subscribe([&](GameObject* o) { entered.push_back(o->Name()); });
    Testing::ScriptedContacts::Trigger(world, *zone, *enemy);
    // The frame is one fixed step long, so the scripted contact gets a physics step to be reported
    // in.
    world.RunFrame(Engine::Clock::DefaultFixedDeltaTime);
    EXPECT_THAT(entered, ElementsAre("Enemy"));
}

TEST(ObjectStreamsTest, SubscriptionsKeptByAComponentEndWithIt) {
    std::vector<std::string> log;
    World world;
    Subject<int> events;
    int heard = 0;
    GameObject* listener = world.CreateObject("Listener");
    auto* component = listener->AddComponent<Recorder>(log, "r");
    component->DisposeOnDestroy(events.Subscribe([&](int) { ++heard; }));
    events.OnNext(1);
    world.Destroy(listener);
    world.RunFrame(Frame);
    // The subject lives on after the listener; this event would raise the count to 2 if the
    // subscription had not ended with the component.
    events.OnNext(2);
    EXPECT_EQ(heard, 1);
}

}  // namespace
