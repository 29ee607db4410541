/*
 * Checks the two jobs of PlayerHealthBar. SetFillRate spreads one rate over the fill image, the
 * needle, the heat meter and its animator; SetFollowTransform places the bar over a world object
 * and then moves it at physics steps. BuildHealthBar puts together the same parts under a live
 * canvas or under a template, and the expected places on screen come from the fixture's camera. A
 * clone must drive its own parts and leave the template's alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Core/PhysicsStepStream.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIRect.h"
#include "Game/UI/PlayerHealthBar.h"
#include "tests/Support/LogCapture.h"

using Game::UI::PlayerHealthBar;

namespace {

const glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 Green{0.0f, 1.0f, 0.0f, 1.0f};

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, const char* note = "") {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << note;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << note;
}

void ExpectNear(const glm::vec4& actual, const glm::vec4& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

// The needle's swing from upright, in degrees, positive turning its tip to the left.
float NeedleAngle(const Engine::UIRect& needle) {
    // Turns the up vector by the needle's rotation and measures where it ends. A tip swung to the
    // left has a negative x, so the sign is flipped: (-1, 0, 0) gives atan2(1, 0), or 90 degrees.
    const glm::vec3 up = needle.GetTransform().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::degrees(std::atan2(-up.x, up.y));
}

std::shared_ptr<const Engine::AnimatorController> HeatController() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = "Heat";
    controller->states = {{"Glow", 1.0f, true, ""}};
    // The bar writes its rate to the float of this name, which starts at 0.
    controller->floats = {{"Rate", 0.0f}};
    return controller;
}

// A bar built the way a scene template builds it: the bar's rectangle with the fill, the
// needle and a two-piece heat meter below it, on a canvas at half the reference resolution.
struct HealthBarParts {
    // The world owns all of these objects; the struct only points at them and must not outlive it.
    Engine::GameObject* root = nullptr;
    PlayerHealthBar* bar = nullptr;
    Engine::Image* fill = nullptr;
    Engine::UIRect* needle = nullptr;
    Engine::Image* heatFrame = nullptr;
    Engine::Image* heatGlow = nullptr;
    Engine::Animator* heatAnimator = nullptr;
};

// The parent decides whether the bar is live: the canvas makes a working bar, a template makes one
// to be cloned.
HealthBarParts BuildHealthBar(Engine::World& world, Engine::GameObject* parent) {
    HealthBarParts parts;
    parts.root = world.CreateObject("HealthBar", parent);
    parts.root->AddComponent<Engine::UIRect>();
    parts.fill = world.CreateObject("Fill", parts.root)->AddComponent<Engine::Image>();
    parts.needle = world.CreateObject("Needle", parts.root)->AddComponent<Engine::UIRect>();
    Engine::GameObject* heat = world.CreateObject("Heat", parts.root);
    parts.heatFrame = heat->AddComponent<Engine::Image>();
    parts.heatAnimator = heat->AddComponent<Engine::Animator>(HeatController());
    // The glow hangs under the heat object, so it is a grandchild of the bar, and the meter's list
    // names both images.
    parts.heatGlow = world.CreateObject("Glow", heat)->AddComponent<Engine::Image>();

    parts.bar = parts.root->AddComponent<PlayerHealthBar>();
    // Red at 0 and green at 1 make the colour at a rate r within the range (1 - r, r, 0), which is
    // easy to check.
    parts.bar->_fillGradient.colorKeys = {{0.0f, Red}, {1.0f, Green}};
    parts.bar->_fill = parts.fill;
    parts.bar->_index = parts.needle;
    parts.bar->_heatMeter = {parts.heatFrame, parts.heatGlow};
    parts.bar->_heatAnimator = parts.heatAnimator;
    // Two units upwards, so a target at (1, 0, 15) puts the bar over (1, 2, 15).
    parts.bar->_followOffset = {0.0f, 2.0f, 0.0f};
    return parts;
}

class WorldUiHealthBarTest : public ::testing::Test {
protected:
    WorldUiHealthBarTest() {
        world.GetScreen().SetSize(540, 960);
        camera = world.CreateObject("Camera")->AddComponent<Engine::Camera>();
        camera->SetMain(true);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }

    glm::vec2 ScreenPointOf(const glm::vec3& worldPoint) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
        return {screen.x, screen.y};
    }

    Engine::World world;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* canvas = nullptr;
};

// One bar goes through all the rates in turn, so each case also shows that nothing is left over
// from the one before. The drop from 1.5 to -0.5 proves that a hidden heat meter comes back.
TEST_F(WorldUiHealthBarTest, FillRateDrivesFillNeedleHeatMeterAndAnimation) {
    struct Case {
        float rate;
        float fillAmount;  // the image keeps its fill amount within 0 to 1
        glm::vec4 color;
        float needleDegrees;
        float heatMeterAlpha;
    };
    // The needle stands at -32 + 64 * rate degrees, with the rate held within 0 to 1: 0.25 gives
    // -16 and 0.99 gives 31.36. The heat meter does not fade along with it; it stays fully visible
    // at 0.99 and vanishes at 1.
    const Case cases[] = {
        {0.0f, 0.0f, Red, -32.0f, 1.0f},
        {0.25f, 0.25f, {0.75f, 0.25f, 0.0f, 1.0f}, -16.0f, 1.0f},
        {0.5f, 0.5f, {0.5f, 0.5f, 0.0f, 1.0f}, 0.0f, 1.0f},
        {0.99f, 0.99f, {0.01f, 0.99f, 0.0f, 1.0f}, 31.36f, 1.0f},
        {1.0f, 1.0f, Green, 32.0f, 0.0f},
        {1.5f, 1.0f, Green, 32.0f, 0.0f},
        {-0.5f, 0.0f, Red, -32.0f, 1.0f},
    };
    HealthBarParts parts = BuildHealthBar(world, canvas);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        parts.bar->SetFillRate(c.rate);
        EXPECT_FLOAT_EQ(parts.fill->FillAmount(), c.fillAmount);
        ExpectNear(parts.fill->Color(), c.color);
        EXPECT_NEAR(NeedleAngle(*parts.needle), c.needleDegrees, 1e-3f);
        EXPECT_EQ(parts.heatFrame->Alpha(), c.heatMeterAlpha);
        EXPECT_EQ(parts.heatGlow->Alpha(), c.heatMeterAlpha);
        // Unlike the fill and the needle, the animator receives 1.5 and -0.5 without limits.
        EXPECT_FLOAT_EQ(parts.heatAnimator->GetFloat("Rate"), c.rate) << "the animation hears the raw rate";
    }
}

TEST_F(WorldUiHealthBarTest, ARateThatIsNotANumberCountsAsEmpty) {
    HealthBarParts parts = BuildHealthBar(world, canvas);
    // Capturing has to begin before the call that logs the warning.
    Testing::LogCapture log;
    parts.bar->SetFillRate(std::nanf(""));
    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"HealthBar", "not a number"}), 1);
    EXPECT_NEAR(NeedleAngle(*parts.needle), -32.0f, 1e-3f);
    EXPECT_EQ(parts.heatGlow->Alpha(), 1.0f);
    // Here the animator gets 0 and not the raw value, so the bad number goes no further than the
    // bar.
    EXPECT_EQ(parts.heatAnimator->GetFloat("Rate"), 0.0f);
}

TEST_F(WorldUiHealthBarTest, PlacedAtOnceThenMovedAtEachPhysicsStep) {
    HealthBarParts parts = BuildHealthBar(world, canvas);
    auto* rect = parts.root->GetComponent<Engine::UIRect>();
    Engine::Transform& target = world.CreateObject("Player")->GetTransform();
    target.SetPosition({1.0f, 0.0f, 15.0f});

    // Places the bar inside the call, so the first check needs no frame.
    parts.bar->SetFollowTransform(&target);
    ExpectNear(rect->ScreenPosition(), ScreenPointOf({1.0f, 2.0f, 15.0f}), "placed at once, with the offset");

    target.SetPosition({-2.0f, 1.0f, 12.0f});
    // A frame of 0.01 s is too short for a physics step to fall due; together with the next one it
    // is long enough, and only then does the bar move.
    world.RunFrame(0.01f);
    ExpectNear(rect->ScreenPosition(), ScreenPointOf({1.0f, 2.0f, 15.0f}), "no physics step yet");
    world.RunFrame(0.01f);
    ExpectNear(rect->ScreenPosition(), ScreenPointOf({-2.0f, 3.0f, 12.0f}), "moved by the physics step");

    // A new object replaces the old one; the bar keeps a single physics-step subscription.
    Engine::Transform& other = world.CreateObject("Other")->GetTransform();
    other.SetPosition({3.0f, -1.0f, 18.0f});
    parts.bar->SetFollowTransform(&other);
    // The old target moves too, so a bar that still listened to it would land in the wrong place.
    target.SetPosition({0.0f, 0.0f, 30.0f});
    world.RunFrame(0.02f);
    ExpectNear(rect->ScreenPosition(), ScreenPointOf({3.0f, 1.0f, 18.0f}), "follows the newest object");
    auto* source = parts.root->GetComponent<Engine::PhysicsStepStreamSource>();
    ASSERT_NE(source, nullptr);
    // A second subscription left over from the first target would show up here as 2.
    EXPECT_EQ(source->Stream().SubscriberCount(), 1u);

    other.SetPosition({0.0f, -4.0f, 18.0f});
    world.RunFrame(0.02f);
    ExpectNear(rect->ScreenPosition(), ScreenPointOf({0.0f, -2.0f, 18.0f}));
}

TEST_F(WorldUiHealthBarTest, ACloneDrivesItsOwnParts) {
    Engine::GameObject* prefab = world.CreateTemplate("HealthBarTemplate");
    HealthBarParts original = BuildHealthBar(world, prefab);
    // Marks the template's fill with a value that the copy never sets, so a write to the wrong
    // image would be seen.
    original.fill->SetFillAmount(0.3f);

    Engine::GameObject* copy = world.Clone(*original.root, canvas);
    auto* copyBar = copy->GetComponent<PlayerHealthBar>();
    ASSERT_NE(copyBar, nullptr);
    // The full rate changes every part from its starting value, which lets the checks below tell
    // the copy from the template.
    copyBar->SetFillRate(1.0f);

    Engine::Transform& copyRoot = copy->GetTransform();
    auto* copyFill = copyRoot.Find("Fill")->Owner().GetComponent<Engine::Image>();
    // The lookup by name starts at the copy's root and reaches the glow, although it lies one
    // level further down.
    auto* copyGlow = copyRoot.Find("Glow")->Owner().GetComponent<Engine::Image>();
    auto* copyNeedle = copyRoot.Find("Needle")->Owner().GetComponent<Engine::UIRect>();
    auto* copyAnimator = copyRoot.Find("Heat")->Owner().GetComponent<Engine::Animator>();
    EXPECT_EQ(copyFill->FillAmount(), 1.0f);
    ExpectNear(copyFill->Color(), Green);
    EXPECT_NEAR(NeedleAngle(*copyNeedle), 32.0f, 1e-3f);
    EXPECT_EQ(copyGlow->Alpha(), 0.0f);
    EXPECT_EQ(copyAnimator->GetFloat("Rate"), 1.0f);

    EXPECT_EQ(original.fill->FillAmount(), 0.3f) << "the template's parts are left alone";
    // The template's needle still stands upright because no rate was ever set on it; even an empty
    // bar would have turned it to -32.
    EXPECT_NEAR(NeedleAngle(*original.needle), 0.0f, 1e-5f);
    EXPECT_EQ(original.heatGlow->Alpha(), 1.0f);
    EXPECT_EQ(original.heatAnimator->GetFloat("Rate"), 0.0f);
}

}  // namespace
