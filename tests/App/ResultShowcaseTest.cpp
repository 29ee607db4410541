// The result showcase played headless with the real framework and the shipped design data: the
// player takes the plain money, which flies to the counter, the progress file gets the money and
// the milestone step, and the screen plays again from the new progress.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/Json.h"
#include "Engine/UI/Text.h"
#include "tests/App/ShowcaseTest.h"

namespace {

constexpr int Finger = 4;

// The SDKs keep their default config, a phone on a good network.
class ResultShowcaseTest : public AppTesting::ShowcaseTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open("result")); }

    bool Visible(const char* name) const { return world->FindObject(name) != nullptr; }
    const std::string& TextOf(const char* name) { return Object(name).GetComponent<Engine::Text>()->GetText(); }
};

TEST_F(ResultShowcaseTest, TakingTheMoneySavesItWithTheStepAndPlaysAgainFromTheNewProgress) {
    // A new player: no money, the first milestone (four steps) not begun.
    ASSERT_TRUE(RunUntil([&] { return Visible("TakeMoney"); }, 10.0f));
    EXPECT_EQ(TextOf("CounterAmount"), "0") << "the counter shows the player's money";
    EXPECT_EQ(TextOf("ProgressPill"), "25%") << "this level is the first step of four";
    Tap("TakeMoney", Finger);
    EXPECT_FALSE(Visible("ResultScreen")) << "the screen is done";

    const std::optional<Engine::Json> saved = SavedProgress();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["money"], 240);
    EXPECT_EQ((*saved)["milestoneStep"], 1);
    EXPECT_EQ((*saved)["milestoneIndex"], 0);

    // The money flies to the counter, which counts it as it lands; then the next level.
    ASSERT_TRUE(RunUntil([&] { return TextOf("CounterAmount") == "240"; }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return Engine::SceneManager::Of(*world).LoadCount() == 2; }, 5.0f));
    ASSERT_TRUE(RunUntil([&] { return Visible("TakeMoney"); }, 10.0f));
    EXPECT_EQ(TextOf("CounterAmount"), "240");
    EXPECT_EQ(TextOf("ProgressPill"), "50%");
}

}  // namespace
