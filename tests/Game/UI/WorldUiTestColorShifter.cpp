/*
 * Runs a ColorShifter over timed frames and reads the colours it sets on a MeshRenderer as
 * overrides of the base and emission properties. With the ramp gradient the colour equals the
 * share of the loop gone by, so the expected values are simply elapsed time over loop length.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/World.h"
#include "Game/UI/ColorShifter.h"

using Game::Util::ColorShifter;

namespace {

void ExpectNear(const std::optional<glm::vec4>& actual, const glm::vec4& expected, const char* note) {
    // The assertion leaves this helper when there is no override, before the empty optional would
    // be read.
    ASSERT_TRUE(actual.has_value()) << note;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((*actual)[i], expected[i], 1e-4f) << note << " component " << i;
}

// From transparent black at 0 to opaque white at 1, so the colour at t is (t, t, t, t).
Game::UI::Gradient Ramp() { return {{{0.0f, glm::vec4(0.0f)}, {1.0f, glm::vec4(1.0f)}}}; }

TEST(WorldUiColorShifterTest, ShowsTheGradientAtTheShareOfTheLoopGoneBy) {
    Engine::World world;
    // Raised so that a frame of 0.4 s counts in full and is not cut to a shorter step.
    world.GetClock().SetMaximumDeltaTime(1.0f);
    Engine::GameObject* lamp = world.CreateObject("Lamp");
    auto* renderer = lamp->AddComponent<Engine::MeshRenderer>();
    auto* shifter = lamp->AddComponent<ColorShifter>();
    shifter->_renderer = renderer;
    shifter->_gradient = Ramp();
    shifter->_hdrColorIntensity = 0.1f;

    // The loop lasts 1 s here, so 0.4, 0.8, 1.2 and 1.6 s wrap to these shares.
    for (float expected : {0.4f, 0.8f, 0.2f, 0.6f}) {
        SCOPED_TRACE(expected);
        world.RunFrame(0.4f);
        ExpectNear(renderer->ColorOverride(ColorShifter::BaseColorProperty), glm::vec4(expected), "base");
        // The intensity scales all four components, alpha included: 0.4 becomes 0.04.
        ExpectNear(renderer->ColorOverride(ColorShifter::EmissionColorProperty), glm::vec4(expected * 0.1f),
                   "emission");
    }
    EXPECT_EQ(renderer->SharedMaterial()->color, glm::vec4(1.0f)) << "the shared material is untouched";
}

TEST(WorldUiColorShifterTest, ALoopShorterThanTheMinimumCountsAsTheMinimum) {
    Engine::World world;
    Engine::GameObject* lamp = world.CreateObject("Lamp");
    auto* renderer = lamp->AddComponent<Engine::MeshRenderer>();
    auto* shifter = lamp->AddComponent<ColorShifter>();
    shifter->_renderer = renderer;
    shifter->_gradient = Ramp();
    shifter->_loopDuration = 0.0f;

    // Two frames make 0.08 s, half of the 0.16 s minimum that stands in for the zero duration.
    world.RunFrames(2, 0.04f);
    ExpectNear(renderer->ColorOverride(ColorShifter::BaseColorProperty), glm::vec4(0.5f), "0.08 of 0.16 s");
}

TEST(WorldUiColorShifterTest, ACloneColoursItsOwnRenderer) {
    Engine::World world;
    Engine::GameObject* prefab = world.CreateTemplate("LampTemplate");
    Engine::GameObject* bulb = world.CreateObject("Bulb", prefab);
    auto* prefabRenderer = bulb->AddComponent<Engine::MeshRenderer>();
    auto* prefabShifter = prefab->AddComponent<ColorShifter>();
    // The shifter sits on the root and its renderer on a child, so cloning has to point the copy
    // at its own bulb.
    prefabShifter->_renderer = prefabRenderer;
    prefabShifter->_gradient = Ramp();

    Engine::GameObject* copy = world.Clone(*prefab);
    world.RunFrame(0.25f);
    auto* copyRenderer = copy->GetTransform().Find("Bulb")->Owner().GetComponent<Engine::MeshRenderer>();
    ExpectNear(copyRenderer->ColorOverride(ColorShifter::BaseColorProperty), glm::vec4(0.25f), "the copy's bulb");
    // An override here would mean that the copy still wrote to the template's renderer, or that
    // the template itself had run.
    EXPECT_FALSE(prefabRenderer->ColorOverride(ColorShifter::BaseColorProperty).has_value());
}

}  // namespace
