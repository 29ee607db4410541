#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Game/Flow/SceneBuilders.h"
#include "Game/UI/CurrencyCounter.h"
#include "Game/UI/GameUI.h"
#include "Game/UI/SaveNotice.h"
#include "Sdk/Ads/AdOverlay.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/PhoneScreens.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

using Testing::ScreenCase;
constexpr const auto& Screens = Testing::PhoneScreens;

Engine::Rect ScreenRectOf(const Engine::GameObject& object) {
    // The object must carry a UIRect; there is no check for a null component here.
    return object.GetComponent<Engine::UIRect>()->ScreenRect();
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0
    // to 10 and 10 to 20 are apart.
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

// The slack of half a pixel absorbs rounding from the canvas scale without letting a visible
// overhang through.
bool Inside(const Engine::Rect& inner, const Engine::Rect& outer, float slack = 0.5f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.Max().x <= outer.Max().x + slack && inner.Max().y <= outer.Max().y + slack;
}

std::string Describe(const Engine::Rect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") .. (" + std::to_string(r.Max().x) +
           ", " + std::to_string(r.Max().y) + ")";
}

// The game's HUD as the scene builds it, with a large amount on the money counter, and the ad
// overlay whose banner strip sits at the bottom of the same screen.
class HudLayoutTest : public ::testing::Test {
protected:
    HudLayoutTest() {
        hud = Game::SceneBuilders::MakeHud(world);
        overlay = &Sdk::Ads::AdOverlay::Install(world, sdks.Mediation());
        // Seven digits make the counter wide, which is the harder case for its neighbours.
        hud->_moneyCounter->SetDisplay(1234567);
    }

    // Every element that must stand apart, by name, in screen pixels, after a frame at this size.
    std::vector<std::pair<std::string, Engine::Rect>> Layout(const ScreenCase& screen) {
        world.GetScreen().SetSize(screen.width, screen.height);
        // The rectangles are current only after a frame at the new size, so this has to come
        // between SetSize and the reads below.
        world.RunFrame(Frame);
        std::vector<std::pair<std::string, Engine::Rect>> rects = {
            {"level label", ScreenRectOf(hud->_levelLabel->GetGameObject())},
            {"money counter", ScreenRectOf(hud->_moneyCounter->GetGameObject())},
            {"save notice", ScreenRectOf(SaveNoticePanel())},
            {"level complete label", ScreenRectOf(hud->_levelCompleteLabel->Owner())},
            {"ad banner", ScreenRectOf(overlay->BannerButton().GetGameObject())},
        };
        // The counter's own parts: the coin must not sit on the amount either.
        for (Engine::Transform* part : hud->_moneyCounter->GetTransform().Children()) {
            // The overlap test recognises the counter's parts by this prefix; change both
            // together.
            rects.push_back({"money counter's " + part->Owner().Name(), ScreenRectOf(part->Owner())});
        }
        for (std::size_t i = 0; i < hud->_starTransforms.size(); ++i) {
            rects.push_back({"star " + std::to_string(i + 1), ScreenRectOf(hud->_starTransforms[i]->Owner())});
        }
        return rects;
    }

    const Engine::GameObject& SaveNoticePanel() const {
        return hud->GetGameObject().GetComponent<Game::UI::SaveNotice>()->_panel->GetGameObject();
    }

    // Members are destroyed in reverse order, so the world and the overlay in it go before the SDK
    // runtime whose mediation the overlay was given, and the data folder goes last.
    Testing::TempDataDirectory data;
    Sdk::Runtime sdks;
    Engine::World world;
    Game::GameUI* hud = nullptr;
    Sdk::Ads::AdOverlay* overlay = nullptr;
};

TEST_F(HudLayoutTest, NoTwoElementsOverlapAndAllStayOnScreenAtEveryAspectRatio) {
    // One world for every size in turn, as a window resized live.
    for (const ScreenCase& screen : Screens) {
        SCOPED_TRACE(screen.name);
        const std::vector<std::pair<std::string, Engine::Rect>> rects = Layout(screen);
        const Engine::Rect whole{{0.0f, 0.0f}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // The banner is the ad SDK's to size; the HUD only keeps clear of it.
            EXPECT_TRUE(rects[i].first == "ad banner" || Inside(rects[i].second, whole))
                << rects[i].first << " leaves the screen: " << Describe(rects[i].second);
            // Starting at i + 1 compares each pair once and never an element with itself.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // The parts lie inside the counter by design, so that pair is let through. The
                // counter comes before its parts in the list, so testing this one order is enough.
                // Two parts are still compared with each other, which keeps the coin off the
                // amount.
                const bool counterAndPart = rects[i].first == "money counter" &&
                                            rects[j].first.rfind("money counter's ", 0) == 0;
                if (counterAndPart) continue;
                EXPECT_FALSE(Overlap(rects[i].second, rects[j].second))
                    << rects[i].first << " " << Describe(rects[i].second) << " overlaps " << rects[j].first << " "
                    << Describe(rects[j].second);
            }
        }
    }
}

TEST_F(HudLayoutTest, TheLabelsKeepToTheirTopCornersAndTheCoinAndAmountToTheCounter) {
    for (const ScreenCase& screen : Screens) {
        SCOPED_TRACE(screen.name);
        // Called for its effect, the resize and the frame; the list it returns is not needed here.
        Layout(screen);
        const float width = static_cast<float>(screen.width);
        const float height = static_cast<float>(screen.height);
        // A corner margin is a few percent of the shorter side, whatever the shape.
        const float near = 0.06f * static_cast<float>(std::min(screen.width, screen.height));
        const Engine::Rect level = ScreenRectOf(hud->_levelLabel->GetGameObject());
        EXPECT_LE(level.min.x, near);
        // Screen y grows upwards, so the top edge of the screen is at the full height.
        EXPECT_GE(level.Max().y, height - near);
        const Engine::Rect money = ScreenRectOf(hud->_moneyCounter->GetGameObject());
        EXPECT_GE(money.Max().x, width - near);
        EXPECT_GE(money.Max().y, height - near);
        for (Engine::Transform* part : hud->_moneyCounter->GetTransform().Children()) {
            // Looking at the parts as well catches a counter whose own rectangle fits while its
            // amount spills out of it.
            EXPECT_TRUE(Inside(ScreenRectOf(part->Owner()), money))
                << part->Owner().Name() << " " << Describe(ScreenRectOf(part->Owner())) << " sticks out of the counter "
                << Describe(money);
        }
    }
}

// A phone with a notch (and the browser's safe-area insets) at 3 pixels a point, upright and on
// its side: the level and the money stay inside the safe area and apart.
TEST_F(HudLayoutTest, TheLevelAndTheMoneyKeepClearOfANotch) {
    struct Case {
        const char* name;
        ScreenCase screen;
        Engine::Screen::SafeArea safe;
    };
    const Case cases[] = {
        {"portrait, notch on top", {"", 1170, 2532}, {0, 102, 1170, 2532 - 102 - 141}},
        {"landscape, the notch's side kept clear on both", {"", 2532, 1170}, {141, 63, 2532 - 141 - 141, 1170 - 63}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.GetScreen().SetSize(c.screen.width, c.screen.height);
        world.GetScreen().SetSafeArea(c.safe);
        const std::vector<std::pair<std::string, Engine::Rect>> rects = Layout(c.screen);
        const Engine::Rect safe{{static_cast<float>(c.safe.x), static_cast<float>(c.safe.y)},
                                {static_cast<float>(c.safe.width), static_cast<float>(c.safe.height)}};
        const Engine::Rect level = rects[0].second;
        const Engine::Rect money = rects[1].second;
        EXPECT_TRUE(Inside(level, safe)) << "level label " << Describe(level) << " safe " << Describe(safe);
        EXPECT_TRUE(Inside(money, safe)) << "money counter " << Describe(money) << " safe " << Describe(safe);
        EXPECT_FALSE(Overlap(level, money));
        // Still near their corners of the safe area, not pushed further in than they need.
        const float near = 0.06f * static_cast<float>(std::min(c.screen.width, c.screen.height));
        EXPECT_LE(level.min.x - safe.min.x, near);
        EXPECT_LE(safe.Max().y - level.Max().y, near);
        EXPECT_LE(safe.Max().x - money.Max().x, near);
    }
}

}  // namespace
