/*
 * Renders the ad overlay over a plainly coloured game canvas into an offscreen framebuffer and
 * judges the result by single pixels. The fixture sets up the context, framebuffer, world and
 * overlay and leaves the SDK at time 3 with an interstitial and a rewarded ad loaded. A test then
 * shows something, pumps on from 3 where a delay has to pass, and calls Draw, which refreshes the
 * overlay first so that the frame holds the SDK's state of that moment. Without a GL context the
 * tests are skipped.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/FrameCapture.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIRect.h"
#include "Sdk/Ads/AdOverlay.h"
#include "tests/Engine/Render/GlTestContext.h"
#include "tests/Sdk/Ads/AdsTestSupport.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using namespace AdsTests;

constexpr int Width = 540;
constexpr int Height = 960;
// Its green of 0.55 is what the tests below go by: a pixel with green under 0.1 or 0.15 cannot be
// the bare game.
constexpr glm::vec4 GameColor{0.15f, 0.55f, 0.35f, 1.0f};

// Alpha is left out of the comparison. The default tolerance is about 7 steps of an 8-bit channel,
// room for the rounding of an RGBA8 target and of blending.
bool Near(const glm::vec4& a, const glm::vec4& b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(const glm::vec4& c) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", c.r, c.g, c.b); }

// The overlay drawn over a plain game canvas into an offscreen phone-sized frame. With
// BRACKWALL_SDK_SCREENSHOTS set to a folder, each frame is also written there as a PNG.
class AdOverlayRenderingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Error);
        std::string whyNot;
        // The skip returns from SetUp before the renderer exists, and TearDown tells by the null
        // renderer that there is nothing to undo.
        if (!Testing::MakeGlContextCurrent(Testing::GlContextKind::Core33, &whyNot)) GTEST_SKIP() << whyNot;
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glGenRenderbuffers(2, _renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, _renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Width, Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _renderbuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, _renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Width, Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _renderbuffers[1]);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

        // Made here and not in the member list, since members are constructed before SetUp has
        // made the context current.
        renderer = std::make_unique<Engine::Renderer>();
        ASSERT_TRUE(renderer->IsReady());
        world.GetScreen().SetSize(Width, Height);
        Engine::GameObject* gameCanvas = world.CreateObject("GameCanvas");
        gameCanvas->AddComponent<Engine::Canvas>();
        auto* backdrop = world.CreateObject("Backdrop", gameCanvas)->AddComponent<Engine::UIRect>();
        backdrop->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        backdrop->SetSizeDelta({0.0f, 0.0f});
        backdrop->GetGameObject().AddComponent<Engine::Image>()->SetColor(GameColor);
        overlay = &Sdk::Ads::AdOverlay::Install(world, runtime.Mediation());

        Ads().SetSdkKey(SdkKey);
        Ads().InitializeSdk();
        Ads().CreateBanner(BannerUnit, Sdk::Ads::BannerPosition::BottomCenter);
        Ads().SetBannerBackgroundColor(BannerUnit, glm::vec4(0.75f));
        Pump(1.0);  // initialised
        // Asked for after initialisation, because an earlier load would fail; at 1.0 plus 2 s of
        // latency both ads are ready at 3.0.
        Ads().LoadInterstitial(InterstitialUnit);
        Ads().LoadRewardedAd(RewardedUnit);
        Pump(3.0);  // loaded
    }

    void TearDown() override {
        if (!renderer) return;
        // The renderer goes while the context is still current, and the context is released last,
        // after the GL objects made in it.
        renderer.reset();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, _renderbuffers);
        glDeleteFramebuffers(1, &_framebuffer);
        Testing::ReleaseGlContext();
    }

    Sdk::Ads::MediationSdk& Ads() { return runtime.Mediation(); }
    void Pump(double now) { runtime.Pump(now); }

    Engine::PixelImage Draw(const char* name) {
        overlay->Refresh();
        renderer->Render(world, Width, Height);
        Engine::PixelImage frame = Engine::ReadFramebuffer(Width, Height);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        if (const char* folder = std::getenv("BRACKWALL_SDK_SCREENSHOTS")) {
            Engine::WritePng(frame, std::filesystem::path(folder) / (std::string(name) + ".png"));
        }
        return frame;
    }

    Testing::LogCapture log;
    // Declared before the runtime, so the folder is there when the runtime starts its record and
    // is removed after it.
    Testing::TempDataDirectory data;
    Engine::World world;
    Sdk::Runtime runtime{TestConfig()};
    std::unique_ptr<Engine::Renderer> renderer;
    Sdk::Ads::AdOverlay* overlay = nullptr;

private:
    GLuint _framebuffer = 0;
    GLuint _renderbuffers[2] = {0, 0};
};

TEST_F(AdOverlayRenderingTest, NothingShownLeavesTheGameAsItIs) {
    const Engine::PixelImage frame = Draw("idle");
    for (const glm::ivec2 at : {glm::ivec2{270, 20}, glm::ivec2{270, 480}, glm::ivec2{10, 940}}) {
        EXPECT_TRUE(Near(frame.Get(at.x, at.y), GameColor)) << Describe(frame.Get(at.x, at.y));
    }
}

TEST_F(AdOverlayRenderingTest, TheBannerIsAStripAtTheBottomCentreInItsBackgroundColour) {
    Ads().ShowBanner(BannerUnit);
    const Engine::PixelImage frame = Draw("banner");
    // 0.75 grey at alpha 0.75 over the game.
    const glm::vec4 strip = glm::vec4(0.75f * 0.75f) + GameColor * 0.25f;
    // Blending gives about (0.60, 0.70, 0.65): for green, 0.5625 + 0.55 * 0.25 = 0.70. y counts up
    // from the bottom row.
    EXPECT_TRUE(Near(frame.Get(120, 30), strip)) << Describe(frame.Get(120, 30));
    EXPECT_TRUE(Near(frame.Get(5, 30), GameColor)) << "the strip leaves the screen's edges free";
    EXPECT_TRUE(Near(frame.Get(270, 120), GameColor)) << "and everything above it";
    // Its label is dark ink somewhere along the middle of the strip.
    bool ink = false;
    // The bare strip's red is 0.60, so a value under 0.4 in this row comes from the text; the scan
    // stops at the first one.
    for (int x = 150; x < 450 && !ink; ++x) ink = frame.Get(x, 37).r < 0.4f;
    EXPECT_TRUE(ink) << "the label is drawn";
}

TEST_F(AdOverlayRenderingTest, AFullScreenAdCoversEverythingWithItsCard) {
    Ads().ShowBanner(BannerUnit);
    Ads().ShowInterstitial(InterstitialUnit);
    Pump(3.25);
    const Engine::PixelImage frame = Draw("interstitial");
    EXPECT_TRUE(Near(frame.Get(270, 480), {0.16f, 0.45f, 0.85f, 1.0f}, 0.06f)) << Describe(frame.Get(270, 480));
    EXPECT_LT(frame.Get(10, 480).g, 0.1f) << "the dimmed card, not the game";
    EXPECT_LT(frame.Get(120, 30).g, 0.1f) << "the banner is under the card";

    // The 5 s countdown started at 3.25, so 8.25 is the first moment the close is accepted. The
    // hide is reported at 8.375, before the rewarded ad is asked for at 8.5; that one appears at
    // 8.75.
    Pump(8.25);
    Ads().CloseFullScreenAd();
    Pump(8.5);
    Ads().ShowRewardedAd(RewardedUnit);
    Pump(8.75);
    Pump(10.0);
    const Engine::PixelImage rewarded = Draw("rewarded");
    EXPECT_TRUE(Near(rewarded.Get(270, 480), {0.55f, 0.25f, 0.80f, 1.0f}, 0.06f)) << Describe(rewarded.Get(270, 480));
}

TEST_F(AdOverlayRenderingTest, TheDebuggerIsAPanelOverEverything) {
    Ads().ShowBanner(BannerUnit);
    Ads().ShowMediationDebugger();
    // No pump is needed: the debugger opens in the call, unlike an ad with its display delay.
    const Engine::PixelImage frame = Draw("debugger");
    EXPECT_LT(frame.Get(10, 480).g, 0.15f) << Describe(frame.Get(10, 480));
    EXPECT_LT(frame.Get(120, 30).g, 0.15f) << "over the banner";
}

}  // namespace
