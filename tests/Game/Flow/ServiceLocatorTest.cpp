/*
 * Checks a registry that maps a type to one object pointer, first alone and then as a world's
 * services. The first tests register stack objects, so the registry must not delete what it holds.
 * The last test loads the same scene twice, with a consumer that looks up the event stream when it
 * starts and a root that provides it, to show that registration comes before start and that a
 * reload replaces the entry.
 */
#include <gtest/gtest.h>

#include "Engine/Scene/SceneManager.h"
#include "Engine/Core/World.h"
#include "Game/Flow/CompositionRoot.h"
#include "Game/Flow/GameManager.h"
#include "Game/Util/ServiceLocator.h"

using Game::Util::Pattern::ServiceLocator;

namespace {

struct IAudio {
    virtual ~IAudio() = default;
};
struct Audio : IAudio {};

class ServiceLocatorTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for every test, so each one begins with an empty
    // registry.
    ServiceLocator services;
};

TEST_F(ServiceLocatorTest, ResolvesByTheExactRegisteredTypeAndNullOtherwise) {
    Audio audio;
    EXPECT_EQ(services.Resolve<IAudio>(), nullptr);
    services.Register<IAudio>(&audio);
    EXPECT_EQ(services.Resolve<IAudio>(), &audio);
    EXPECT_EQ(services.Resolve<Audio>(), nullptr) << "the key is the type argument, not the object's type";
}

TEST_F(ServiceLocatorTest, ASecondRegistrationReplacesTheFirst) {
    Audio first;
    Audio second;
    services.Register<IAudio>(&first);
    services.Register<IAudio>(&second);
    EXPECT_EQ(services.Resolve<IAudio>(), &second);
    // Passing the replaced object must leave the entry alone; otherwise an owner that goes away
    // late would remove its successor's registration.
    services.Unregister<IAudio>(&first);
    EXPECT_EQ(services.Resolve<IAudio>(), &second) << "only the registered object clears its entry";
    services.Reset();
    EXPECT_EQ(services.Resolve<IAudio>(), nullptr);
}

TEST_F(ServiceLocatorTest, TheCompositionRootRegistersBeforeAnyStartAndEachSceneOverwrites) {
    Engine::World world;
    struct Consumer : Engine::Component {
        Game::IGameEventStream* found = nullptr;
        // The lookup happens once, at start, so a stream registered any later would leave the
        // pointer null.
        void OnStart() override { found = GetWorld().Services().Resolve<Game::IGameEventStream>(); }
    };
    Consumer* consumer = nullptr;
    Game::CompositionRoot* root = nullptr;
    // The builder runs on each load and writes both captured pointers again, so after the second
    // load they refer to the new scene's objects.
    Engine::SceneManager::Of(world).Register(0, "Game", [&](Engine::World& w) {
        // The consumer comes first in the scene, the root after it.
        consumer = w.CreateObject("Consumer")->AddComponent<Consumer>();
        root = w.CreateObject("CompositionRoot")->AddComponent<Game::CompositionRoot>();
        // The hub needs only the manager's physics-step stream; the manager itself stays out of play.
        Engine::GameObject* manager = w.CreateObject("GameManager");
        // Deactivated before the component is added, so the manager joins an object that is
        // already inactive.
        manager->SetActive(false);
        root->_gameManager = manager->AddComponent<Game::GameManager>();
    });
    Engine::SceneManager::Of(world).LoadScene(0);
    world.RunFrame(0.02f);
    ASSERT_NE(consumer->found, nullptr);
    EXPECT_EQ(consumer->found, root->EventStream());

    Engine::SceneManager::Of(world).LoadScene(0);
    world.RunFrame(0.02f);
    // The root pointer was replaced by the reload, so an entry still holding the first scene's hub
    // would not match.
    EXPECT_EQ(world.Services().Resolve<Game::IGameEventStream>(), root->EventStream()) << "the new scene's hub";
}

}  // namespace
