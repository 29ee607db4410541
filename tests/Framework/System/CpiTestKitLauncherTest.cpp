#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/System/CpiTestKit.h"
#include "Framework/System/CpiTestKitLauncher.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::LogType;
using Ostrel::HyperCasual::AdjustWrapper;
using Ostrel::HyperCasual::CpiTestKit;
using Ostrel::HyperCasual::CpiTestKitLauncher;

// Every kit in play in the world.
std::vector<CpiTestKit*> KitsInPlay(const Engine::World& world) {
    std::vector<CpiTestKit*> kits;
    for (Engine::GameObject* root : world.RootObjects()) {
        if (!root->IsTemplate()) root->GetComponentsInChildren(kits, true);
    }
    return kits;
}

// Scenes whose builders put a launcher (and, if asked, a kit of their own) in the scene. The kits
// use the process's SDKs and shared settings store, in a temporary data folder.
class CpiTestKitLauncherTest : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    CpiTestKitLauncherTest() {
        Engine::SceneManager::Of(world).Register(0, "Launcher", [](Engine::World& w) {
            w.CreateObject("Launcher")->AddComponent<CpiTestKitLauncher>();
        });
    }

    void RegisterTemplate() {
        Engine::TemplateLibrary::Of(world).Register(std::string(CpiTestKit::TemplatePath), &CpiTestKit::BuildTemplate);
    }


    Testing::TempDataDirectory data;
    Testing::LogCapture log;
    Engine::World world;
};

// The first scene makes the kit from its template and keeps it; the launchers of the scenes
// after it find that kit and make none.
TEST_F(CpiTestKitLauncherTest, MakesOneKitThatOutlivesSceneLoads) {
    RegisterTemplate();
    Engine::SceneManager::Of(world).LoadScene(0);
    world.RunFrame(FrameTime);
    std::vector<CpiTestKit*> kits = KitsInPlay(world);
    ASSERT_EQ(kits.size(), 1u);
    CpiTestKit* kit = kits[0];
    EXPECT_EQ(kit->GetState(), CpiTestKit::State::Ready) << "the copy runs";
    ASSERT_NE(kit->adjust, nullptr);
    EXPECT_EQ(kit->adjust, kit->GetGameObject().GetComponent<AdjustWrapper>()) << "its own wrapper, not the template's";

    for (int load = 0; load < 2; ++load) {
        Engine::SceneManager::Of(world).LoadScene(0);
        world.RunFrame(FrameTime);
    }
    kits = KitsInPlay(world);
    ASSERT_EQ(kits.size(), 1u);
    EXPECT_EQ(kits[0], kit);
}

// A kit already in the scene, even an inactive one, is the kit: the launcher makes none and does
// not even look for the template.
TEST_F(CpiTestKitLauncherTest, MakesNoneWhenAKitIsAlreadyInTheScene) {
    Engine::GameObject* own = world.CreateObject("SceneKit");
    own->AddComponent<CpiTestKit>();
    own->SetActive(false);
    world.CreateObject("Launcher")->AddComponent<CpiTestKitLauncher>();
    world.RunFrame(FrameTime);
    EXPECT_EQ(KitsInPlay(world).size(), 1u);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(CpiTestKitLauncherTest, WithoutARegisteredTemplateItSaysWhichPathAndMakesNone) {
    Engine::SceneManager::Of(world).LoadScene(0);
    world.RunFrame(FrameTime);
    EXPECT_TRUE(KitsInPlay(world).empty());
    EXPECT_EQ(log.Count(LogType::Error, {"Ostrel/HyperCasual/Prefabs/CpiKit"}), 1);
}

}  // namespace
