// The game scene's play view with the shipped design data, in the default 540 x 960 window:
// every kind of enemy is readable where it appears, a standard one is about 80 pixels tall by
// the time it reaches the cannons, and the whole fight stays on screen below the HUD's top band.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameScene.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int Width = 540;
constexpr int Height = 960;

class FramingTest : public ::testing::Test {
protected:
    FramingTest() {
        world.GetScreen().SetSize(Width, Height);
        Game::GameScene::Register(world);
        Engine::SceneManager::Of(world).LoadScene(Game::GameScene::BuildIndex);
        world.RunFrame(Frame);  // the camera rig takes the live view in the late update
        camera = Engine::Camera::Main(world);
    }

    // Where an enemy of this height standing at `feet` is drawn: its feet and its head in pixels.
    std::pair<glm::vec3, glm::vec3> Drawn(const glm::vec3& feet, float height) const {
        return {camera->WorldToScreenPoint(feet), camera->WorldToScreenPoint(feet + glm::vec3(0.0f, height, 0.0f))};
    }
    float PixelsTall(const glm::vec3& feet, float height) const {
        const auto [bottom, top] = Drawn(feet, height);
        return top.y - bottom.y;
    }

    Testing::TempDataDirectory data;
    Engine::World world;
    const Engine::Camera* camera = nullptr;
};

TEST_F(FramingTest, EnemiesAreReadableWhereTheyAppearAndAboutEightyPixelsTallAtTheCannons) {
    ASSERT_NE(camera, nullptr);
    const auto& templates = Game::Data::GameParameter::Of(world).EnemyTemplates();
    ASSERT_FALSE(templates.empty());
    const float zoneZ = world.FindObject("DamageZone")->GetTransform().Position().z;
    for (const char* name : {"LeftCannon", "RightCannon"}) {
        SCOPED_TRACE(name);
        const Engine::Transform& cannon = world.FindObject(name)->GetTransform();
        const float distance = Game::Data::GameParameter::Of(world).EnemySpawnDistance();
        const glm::vec3 spawn = cannon.Position() + cannon.ForwardAxis() * distance;
        for (const Game::Data::EnemyTemplateData& enemy : templates) {
            SCOPED_TRACE(enemy.name);
            EXPECT_GE(PixelsTall(spawn, enemy.bodySize.y), 24.0f);
            // On screen, and clear of the band at the top where the level and the money are.
            const auto [feet, head] = Drawn(spawn, enemy.bodySize.y + enemy.healthLabelOffset);
            EXPECT_GT(feet.x, 0.0f);
            EXPECT_LT(feet.x, static_cast<float>(Width));
            EXPECT_LT(head.y, 0.88f * static_cast<float>(Height));
        }
        // A standard enemy, two units tall, just before the damage zone takes it.
        const glm::vec3 atCannons{cannon.Position().x, 0.0f, zoneZ + 1.0f};
        EXPECT_NEAR(PixelsTall(atCannons, 2.0f), 80.0f, 10.0f);
    }
}

}  // namespace
