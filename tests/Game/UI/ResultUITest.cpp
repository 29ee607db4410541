// The result screen played through real frames: its money phase, the milestone card and the
// benefit dialog over the player's progress, and the multiplier gauge, with an ad helper that
// answers as the test says.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Engine/UI/UiElement.h"
#include "Framework/Ads/IAdHelper.h"
#include "Game/Flow/GameManager.h"
#include "Game/UI/ResultUI.h"
#include "tests/Support/DataTestAssets.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/RunUntil.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Game::RewardType;
using Game::UI::ResultUI;

// The tests wire a result screen by hand in a real world, start its coroutine and step the world
// until the widget they wait for appears, then click it. What the screen reports comes back
// through four callbacks, which append to one shared record, and tests of order compare that list
// as a whole. The stub ads and the screen's own fields are open to the tests, which set the
// needle, the zones or the ad's answer beforehand. Taking the money switches the screen off, so a
// test that plays several rounds must activate it again before each, and clear the record if it
// reads it.
constexpr float Frame = 1.0f / 60.0f;

// Rewarded ads that are ready (or not) and pay (or not) a frame after they are asked for.
struct ScriptedAds : Game::IAdHelper {
    bool ready = true;
    bool pays = true;
    // Requests are listed when they are made, so an ad that ends up not paying still counts as
    // shown.
    std::vector<RewardType> shows;

    bool IsRewardReady() const override { return ready; }
    Engine::Routine CoShowRewardIfNeeded(RewardType rewardType, std::function<void(bool)> rewardComplete) override {
        shows.push_back(rewardType);
        // Waiting a frame leaves a moment in which the ad is still playing. The tests need it to
        // see both dialog buttons hidden and to send a second request while the first is open.
        co_await Engine::NextFrame{};
        // Calling an empty std::function would throw, so a caller that passes no callback is
        // simply not answered.
        if (rewardComplete) rewardComplete(pays);
    }
};

// Three milestones: Power +2 at 4 steps; Fire Rate +1 and Income +1 at 4 steps; Range +1 at 5.
Engine::Json Parameters() {
    // Only the milestone table is replaced; the stat tables behind the expected values come from
    // the small shared parameters.
    Engine::Json parameters = DataTesting::SmallGameParameter();
    // The background name is derived from the picture's, so "pair" gives "bg_pair" and a test can
    // tell from either sprite which entry is on screen.
    const auto milestone = [](int steps, const char* name, Engine::Json stats) {
        return Engine::Json{{"requiredStep", steps}, {"sprite", name}, {"bgSprite", std::string("bg_") + name},
                            {"stats", std::move(stats)}};
    };
    // The order matters, because tests pick entries by position: index 0 is "power", and index 7
    // wraps to 7 mod 3 = 1, "pair".
    parameters["milestoneBenefits"] = {
        {"datas",
         {milestone(4, "power", {{{"type", "Power"}, {"level", 2}}}),
          milestone(4, "pair", {{{"type", "FireRate"}, {"level", 1}}, {{"type", "Income"}, {"level", 1}}}),
          milestone(5, "range", {{{"type", "Range"}, {"level", 1}}})}}};
    return parameters;
}

// What the screen told its host, in order.
struct Host {
    std::vector<std::string> calls;
    std::optional<Game::Data::MilestoneBenefitsData> claimed;
    // Empty means the host was not told an amount, which differs from being paid 0, the expected
    // result for negative or NaN money.
    std::optional<float> money;
};

// Builds the screen and the services around it once per test. The constructor ends with one frame,
// so a test body starts with the player's progress loaded and no result playing yet.
class ResultUITest : public ::testing::Test {
protected:
    // TEST_F needs a default constructor; the other one lets a derived fixture put in a different
    // table before the game manager reads anything.
    ResultUITest() : ResultUITest(Parameters()) {}
    explicit ResultUITest(const Engine::Json& parameters) : assets(parameters) {
        world.SetAssetsFolder(assets.Path());
        // The world is given the address of the fixture's own member, so changing ads.ready or
        // ads.pays in the middle of a test takes effect on the running screen.
        world.Services().Register<Game::IAdHelper>(&ads);
        auto* manager = world.CreateObject("GameManager")->AddComponent<Game::GameManager>();
        world.Services().Register<Game::ILevelInPlay>(manager);

        Engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* screen = Element("Screen", canvas);
        ui = screen->AddComponent<ResultUI>();
        // The references are filled in after the component is added and before the first frame
        // runs.
        ui->_getMoneyRoot = Rect("GetMoney", screen);
        ui->_getMoney = Label("Amount", &ui->_getMoneyRoot->GetGameObject());
        ui->_rewardRoot = Rect("Card", screen);
        Engine::GameObject* card = &ui->_rewardRoot->GetGameObject();
        ui->_rewardBg = Element("Background", card)->AddComponent<Engine::Image>();
        ui->_reward = Element("Picture", card)->AddComponent<Engine::Image>();
        ui->_rewardMask2d = Rect("Fill", card);
        ui->_rewardProgress = Label("Progress", card);
        ui->_upgradeRoot = Element("Benefits", screen);
        ui->_upgradeDialogRoot = Rect("Dialog", ui->_upgradeRoot);
        Engine::GameObject* dialog = &ui->_upgradeDialogRoot->GetGameObject();
        ui->_upgradeMilestoneBenefitsBg = Element("Background", dialog)->AddComponent<Engine::Image>();
        ui->_upgradeMilestoneBenefits = Element("Picture", dialog)->AddComponent<Engine::Image>();
        ui->_benefitsValuesRoot = Rect("Values", dialog);
        // Four rows are more than any entry of the test table needs (two at most), so hiding the
        // spare ones can be checked.
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject* row = Element("Row", &ui->_benefitsValuesRoot->GetGameObject());
            ui->_benefitsValues.push_back({row, Label("Caption", row), Label("Before", row), Label("After", row)});
        }
        ui->_upgradeButton = ButtonIn("Claim", dialog);
        ui->_upgradeNoThanksButton = ButtonIn("NoThanks", dialog);
        ui->_gaugeRoot = Element("Gauge", screen);
        ui->_gaugeImage = Element("Dial", ui->_gaugeRoot)->AddComponent<Engine::Image>("gauge");
        ui->_gaugesCursor = &Element("Needle", ui->_gaugeRoot)->GetTransform();
        // Each pair is a zone's edge in degrees from the middle and its multiplier, listed from
        // the inside out. A needle at 3 is under 5 and gives x5, one at 10 is under 15 and gives
        // x3, and one at exactly 28 is in no zone.
        ui->_valueSet = {{5.0f, 5}, {15.0f, 3}, {28.0f, 2}};
        ui->_getRewardMoney = Label("Offer", ui->_gaugeRoot);
        ui->_getRewardMoneyButton = ButtonIn("Multiply", ui->_gaugeRoot);
        ui->_moneyNoThanksButton = ButtonIn("Take", ui->_gaugeRoot);
        world.RunFrame(Frame);  // the game manager loads the (fresh) progress at its start
    }

    // Every element starts at 100 by 100, so any other size a test reads later, such as the 620 by
    // 888 dialog, was set by the screen.
    Engine::GameObject* Element(const char* name, Engine::GameObject* parent) {
        return Engine::CreateUiElement(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.0f, 100.0f});
    }
    Engine::UIRect* Rect(const char* name, Engine::GameObject* parent) {
        return Element(name, parent)->GetComponent<Engine::UIRect>();
    }
    Engine::Text* Label(const char* name, Engine::GameObject* parent) {
        return Element(name, parent)->AddComponent<Engine::Text>();
    }
    // The button gets no Image of its own; the test of the grey look adds one where it needs it.
    Engine::Button* ButtonIn(const char* name, Engine::GameObject* parent) {
        return Element(name, parent)->AddComponent<Engine::Button>();
    }

    // Starts the routine and returns; the rest plays out only as the caller runs frames. The
    // screen has to be active first. The part before the routine's first wait runs within this
    // call, which is why the amount's text can be checked right after it. The defaults fit the
    // gauge tests: 240 times 3 is 720.
    void Play(std::int32_t index, std::int32_t step, float money = 240.0f) {
        ui->StartRoutine(ui->InitializeAndPlay(
            index, step, money,
            [this](const Game::Data::MilestoneBenefitsData& benefit) {
                host.calls.push_back("claim");
                // The benefit arrives by reference, so a copy is kept for checks made long after
                // the callback has returned.
                host.claimed = benefit;
            },
            [this] { host.calls.push_back("no thanks"); }, [this] { host.calls.push_back("next level"); },
            [this](float amount) {
                host.calls.push_back("money");
                host.money = amount;
            }));
    }
    // Gives back whether the condition came true in time instead of asserting, so a timeout is
    // reported at the test's own line through ASSERT_TRUE.
    bool RunUntil(const std::function<bool()>& condition, float seconds = 10.0f) {
        return Testing::RunUntil(world, condition, seconds, Frame);
    }
    // Asks about the whole chain of parents: a button whose own flag is on still counts as hidden
    // while its dialog or gauge root is off.
    static bool Shown(const Engine::Button* button) { return button->GetGameObject().ActiveInHierarchy(); }
    // The player presses the button once it can be pressed.
    bool Press(Engine::Button* button) {
        // Waiting for both conditions matters because a button can be visible before it accepts
        // presses. Tests that want a press at this very moment, such as a double click, call Click
        // directly.
        if (!RunUntil([&] { return Shown(button) && button->Interactable(); })) return false;
        button->Click();
        return true;
    }
    // Plays on to the gauge with the needle held at `degrees`: a swing of no width rests there.
    void PlayToGauge(float degrees, std::int32_t step = 0) {
        // The swing's limits must be set before the routine starts. With the default step 0 the
        // first milestone only goes from 0 to 1 of 4 steps, so no dialog stands between the start
        // and the gauge.
        ui->_gagueMin = ui->_gagueMax = degrees;
        Play(0, step);
        ASSERT_TRUE(RunUntil([&] { return Shown(ui->_moneyNoThanksButton); }));
    }

    // Members are destroyed in reverse order, so the data and asset folders, declared first, exist
    // before the world and outlast it.
    Testing::TempDataDirectory data;
    DataTesting::ScopedAssetFolder assets;
    Engine::World world;
    ScriptedAds ads;
    // Owned by the world through its game object; the fixture only looks at it.
    ResultUI* ui = nullptr;
    Host host;
};

TEST_F(ResultUITest, TheMoneyPopsUpRoundedAndTakingPaysExactlyTheBase) {
    struct Case {
        float money;
        const char* text;
        float paid;
        int errors;
    };
    // NaN compares false with everything, so a plain "less than zero" check would let it through;
    // it has to end up as 0 like the negative amount.
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{123.6f, "GET $124!!", 123.6f, 0}, Case{-5.0f, "GET $0!!", 0.0f, 1},
                          Case{NaN, "GET $0!!", 0.0f, 1}}) {
        // The previous round left its calls in the record and the screen switched off, so both are
        // put back before playing again.
        host = {};
        ui->GetGameObject().SetActive(true);
        // A new capture for each round keeps the error count to that round: none for 123.6, one
        // each for -5 and NaN.
        Testing::LogCapture log;
        Play(0, 0, c.money);
        // No frame has run yet, so the text is already in place when the pop-in begins. 123.6 is
        // rounded to 124 for display only; the payment below is still 123.6.
        EXPECT_EQ(ui->_getMoney->GetText(), c.text);
        ASSERT_TRUE(RunUntil([&] { return ui->_getMoneyRoot->GetTransform().LocalScale().x > 1.0f; }))
            << "it pops in past full size";
        ASSERT_TRUE(RunUntil([&] { return Shown(ui->_moneyNoThanksButton); }));
        // Were the multiplier 1 here, a payment of the base amount would not prove that taking
        // ignores the needle.
        EXPECT_NE(ui->Multiplier(), 1) << "the needle offers more than the base";
        ui->_moneyNoThanksButton->Click();
        // The second click must neither pay again nor move on twice. Both calls are already
        // recorded without another frame.
        ui->_moneyNoThanksButton->Click();
        EXPECT_EQ(host.calls, (std::vector<std::string>{"money", "next level"}));
        // An empty optional is not equal to any number, so this also proves that the callback ran.
        EXPECT_EQ(host.money, c.paid);
        EXPECT_FALSE(ui->GetGameObject().ActiveSelf()) << "the screen is done";
        EXPECT_EQ(log.Count(Engine::LogType::Error), c.errors);
        EXPECT_TRUE(ads.shows.empty());
    }
}

TEST_F(ResultUITest, TheCardFillsOneStepAndTheDialogOpensOnlyWhenTheMilestoneIsReached) {
    struct Case {
        std::int32_t step;
        const char* from;
        const char* to;
        bool dialog;
    };
    // Four steps are needed. Step 2 goes from 2/4 to 3/4 and stops short; step 3 goes from 3/4 to
    // 4/4 and reaches the milestone.
    for (const Case& c : {Case{2, "50%", "75%", false}, Case{3, "75%", "100%", true}}) {
        SCOPED_TRACE(c.step);
        host = {};
        ui->GetGameObject().SetActive(true);
        Play(0, c.step);
        ASSERT_TRUE(RunUntil([&] { return ui->_rewardRoot->GetGameObject().ActiveSelf(); }));
        EXPECT_EQ(ui->_rewardProgress->GetText(), c.from);
        // A full picture is 256 high, so step 3 starts at 192 and ends at 256.
        EXPECT_FLOAT_EQ(ui->_rewardMask2d->SizeDelta().y, 256.0f * (c.step / 4.0f));
        EXPECT_EQ(ui->_rewardBg->SpriteName(), "bg_power");

        // Noted while the frames run, because the order of dialog and gauge has to be seen at the
        // moment the first of them turns up.
        bool dialogBeforeGauge = false;
        ASSERT_TRUE(RunUntil([&] {
            dialogBeforeGauge |= ui->_upgradeRoot->ActiveSelf() && !ui->_gaugeRoot->ActiveSelf();
            return ui->_upgradeRoot->ActiveSelf() || ui->_gaugeRoot->ActiveSelf();
        }));
        EXPECT_EQ(ui->_rewardProgress->GetText(), c.to);
        EXPECT_FLOAT_EQ(ui->_rewardMask2d->SizeDelta().y, 256.0f * ((c.step + 1) / 4.0f));
        EXPECT_EQ(dialogBeforeGauge, c.dialog);
        if (c.dialog) {
            // The dialog holds the routine until it is answered; without this press the gauge
            // would not come.
            ASSERT_TRUE(Press(ui->_upgradeNoThanksButton));
        }
        // Taking the money closes the screen, which ends this round so that the next can start
        // afresh.
        ASSERT_TRUE(Press(ui->_moneyNoThanksButton));
    }
}

TEST_F(ResultUITest, ALoopedMilestoneShowsItsEntryItsLoopBonusAndOnlyTheRowsItNeeds) {
    // Index 7 of three milestones: the third pass (loop 2) through the table, at its second entry.
    Play(7, 3);
    ASSERT_TRUE(RunUntil([&] { return ui->_upgradeRoot->ActiveSelf(); }));
    EXPECT_EQ(ui->_rewardBg->SpriteName(), "bg_pair");
    EXPECT_EQ(ui->_upgradeMilestoneBenefits->SpriteName(), "pair");
    EXPECT_EQ(ui->_upgradeDialogRoot->SizeDelta(), glm::vec2(620.0f, 888.0f));
    EXPECT_EQ(ui->_benefitsValuesRoot->SizeDelta(), glm::vec2(520.0f, 221.0f));
    // The "pair" entry has two stats, so the first two of the four rows are used and the rest are
    // switched off.
    EXPECT_TRUE(ui->_benefitsValues[0].root->ActiveSelf());
    EXPECT_TRUE(ui->_benefitsValues[1].root->ActiveSelf());
    EXPECT_FALSE(ui->_benefitsValues[2].root->ActiveSelf());
    EXPECT_FALSE(ui->_benefitsValues[3].root->ActiveSelf());
    // The fresh player has Fire Rate level 1 (worth 110) and Income level 4 (worth 506). After:
    // the table value with the benefit's and the player's levels together, plus the loop bonus
    // of 2, plus the player's value.
    const Game::UI::MilestoneBenefitsValue& fireRate = ui->_benefitsValues[0];
    EXPECT_EQ(fireRate.caption->GetText(), "Fire Rate");
    EXPECT_EQ(fireRate.before->GetText(), "+110");
    EXPECT_EQ(fireRate.after->GetText(), "+233");  // 121 + 2 + 110
    EXPECT_EQ(fireRate.after->Color(), Game::UI::MilestoneBenefitsValue::UpgradeColor());
    // Income is read at the benefit's 1 plus the player's 4, level 5, worth 759. The Fire Rate row
    // above is read at 1 + 1 = 2, worth 121.
    EXPECT_EQ(ui->_benefitsValues[1].caption->GetText(), "Income");
    EXPECT_EQ(ui->_benefitsValues[1].after->GetText(), "+1267");  // 759 + 2 + 506
}

TEST_F(ResultUITest, TheWayOutAppearsASecondAfterTheOfferAndDecliningNeverClaims) {
    ads.pays = false;
    Play(0, 3);
    ASSERT_TRUE(RunUntil([&] { return Shown(ui->_upgradeButton); }));
    // The clock is read in the frame the claim button first shows, which is when the dialog starts
    // to pop in.
    const double offered = world.GetClock().TimeSinceStart();
    EXPECT_FALSE(Shown(ui->_upgradeNoThanksButton));
    ASSERT_TRUE(RunUntil([&] { return Shown(ui->_upgradeNoThanksButton); }));
    // Both moments are only noticed at frame steps, hence a tolerance of two frames.
    EXPECT_NEAR(world.GetClock().TimeSinceStart() - offered, 1.5, 2 * Frame) << "0.5 s of pop-in, then 1 s";

    // An ad that does not pay brings both buttons back and pays nothing.
    ui->_upgradeButton->Click();
    // Both buttons go within the click itself, before any frame, so neither can be pressed while
    // the ad is up.
    EXPECT_FALSE(Shown(ui->_upgradeButton));
    EXPECT_FALSE(Shown(ui->_upgradeNoThanksButton));
    ASSERT_TRUE(RunUntil([&] { return Shown(ui->_upgradeButton) && Shown(ui->_upgradeNoThanksButton); }));
    EXPECT_EQ(ads.shows, std::vector<RewardType>{RewardType::Milestone});
    EXPECT_TRUE(host.calls.empty());

    ASSERT_TRUE(Press(ui->_upgradeNoThanksButton));
    // A repeated press on a dialog already answered must not be reported twice, as the single "no
    // thanks" below shows.
    ui->_upgradeNoThanksButton->Click();
    ASSERT_TRUE(RunUntil([&] { return ui->_gaugeRoot->ActiveSelf(); }));
    EXPECT_FALSE(ui->_upgradeRoot->ActiveSelf());
    EXPECT_EQ(host.calls, std::vector<std::string>{"no thanks"});
}

TEST_F(ResultUITest, AClaimWatchedToTheEndReportsTheBenefitOnceThenTheGaugeFollows) {
    Play(0, 3);
    // The way out comes later than the claim button, so waiting for it means both choices are open
    // when the claim is made.
    ASSERT_TRUE(RunUntil([&] { return Shown(ui->_upgradeNoThanksButton); })) << "the dialog is up and has both ways";
    ASSERT_TRUE(Press(ui->_upgradeButton));
    ASSERT_TRUE(RunUntil([&] { return ui->_gaugeRoot->ActiveSelf(); }));
    // No money is listed yet, because the gauge has only just opened and nothing on it has been
    // pressed.
    EXPECT_EQ(host.calls, std::vector<std::string>{"claim"});
    ASSERT_TRUE(host.claimed.has_value());
    EXPECT_EQ(host.claimed->sprite, "power");
    EXPECT_FALSE(ui->IsRewardPlaying());
}

// A host that wired the buttons to something else before finds its listeners gone: each button
// does what the screen says and nothing more. Once the ads' way (claim, multiply), once the free
// way (no thanks, take).
TEST_F(ResultUITest, TheDialogAndTheGaugeReplaceEveryListenerOfTheirButtons) {
    // Each path names the button to press in the dialog, the one to press on the gauge, and the
    // calls expected from that pair.
    const struct {
        Engine::Button* dialogButton;
        Engine::Button* gaugeButton;
        std::vector<std::string> calls;
    } paths[] = {{ui->_upgradeButton, ui->_getRewardMoneyButton, {"claim", "money", "next level"}},
                 {ui->_upgradeNoThanksButton, ui->_moneyNoThanksButton, {"no thanks", "money", "next level"}}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.calls.front());
        int earlier = 0;
        // Kept until the end of the round, so that a count of 0 cannot come from the subscriptions
        // having been dropped early.
        std::vector<Engine::Subscription> wired;
        for (Engine::Button* button : {ui->_upgradeButton, ui->_upgradeNoThanksButton, ui->_getRewardMoneyButton,
                                       ui->_moneyNoThanksButton}) {
            // Subscribed before the screen is played, and again each round, since playing it is
            // what removes them.
            wired.push_back(button->ClickStream().Subscribe([&earlier](Engine::Unit) { ++earlier; }));
        }
        host = {};
        ui->GetGameObject().SetActive(true);
        Play(0, 3);
        ASSERT_TRUE(RunUntil([&] { return Shown(ui->_upgradeNoThanksButton); }));
        ASSERT_TRUE(Press(path.dialogButton));
        ASSERT_TRUE(RunUntil([&] { return Shown(ui->_moneyNoThanksButton); }));
        ASSERT_TRUE(Press(path.gaugeButton));
        // On the multiply path an ad comes between the press and the payment, so the last calls
        // arrive some frames later.
        ASSERT_TRUE(RunUntil([&] { return host.calls.size() == 3; }));
        EXPECT_EQ(host.calls, path.calls);
        EXPECT_EQ(earlier, 0);
    }
}

TEST_F(ResultUITest, TheNeedleFoldsItsAngleIntoTheZonesAndAZoneEdgeKeepsTheValue) {
    // Angles are folded to their distance from the middle: 350 becomes 10, and -10 reads 350 and
    // so becomes 10 too. Both are under 15, giving 240 x 3 = 720; an angle of 3 is under 5, giving
    // 240 x 5 = 1200.
    struct Case {
        float degrees;
        std::int32_t multiplier;
        const char* offer;
    };
    // A needle resting on the edge of the outer zone (28, or -28 which reads 332) matches no zone:
    // the multiplier stays where it started, x1.
    for (const Case& c : {Case{350.0f, 3, "+720"}, Case{3.0f, 5, "+1200"}, Case{-10.0f, 3, "+720"},
                          Case{28.0f, 1, "+240"}, Case{-28.0f, 1, "+240"}}) {
        SCOPED_TRACE(c.degrees);
        ui->GetGameObject().SetActive(true);
        PlayToGauge(c.degrees);
        EXPECT_EQ(ui->Multiplier(), c.multiplier);
        EXPECT_EQ(ui->_getRewardMoney->GetText(), c.offer);
        // Closes the screen for the next angle. The record of calls is not cleared between rounds
        // because this test does not read it.
        ui->_moneyNoThanksButton->Click();
    }
}

TEST_F(ResultUITest, WithoutZonesTheGaugeOffersThePlainAmount) {
    ui->_valueSet.clear();
    ui->_gaugeMoveTime = 0.0f;  // no NaN from a swing of no time either
    Testing::LogCapture log;
    Play(0, 0);
    ASSERT_TRUE(RunUntil([&] { return Shown(ui->_moneyNoThanksButton); }));
    EXPECT_EQ(ui->Multiplier(), 1);
    EXPECT_EQ(ui->_getRewardMoney->GetText(), "+240");
    // One line for the whole swing, not one for every frame it lasts.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"swing"}), 1);
}

TEST_F(ResultUITest, MultiplyingPaysTheNeedlesZoneAndAFailedAdSwingsAgainOnTheRawAngle) {
    ads.pays = false;
    PlayToGauge(350.0f);
    ASSERT_EQ(ui->Multiplier(), 3);
    ASSERT_TRUE(Press(ui->_getRewardMoneyButton));
    ASSERT_TRUE(RunUntil([&] { return Shown(ui->_getRewardMoneyButton); }));
    // An ad that does not pay leaves the offer open: the host hears neither an amount nor the move
    // to the next level.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(Shown(ui->_moneyNoThanksButton)) << "both buttons come back";
    // The second swing compares 350 itself with the zones: none matches, x3 stays, and the amount
    // loses its plus sign.
    EXPECT_EQ(ui->Multiplier(), 3);
    EXPECT_EQ(ui->_getRewardMoney->GetText(), "720");

    // The same screen goes on with ads that now pay, so the multiplier kept from the first swing
    // is the one paid: 240 x 3 = 720.
    ads.pays = true;
    ASSERT_TRUE(Press(ui->_getRewardMoneyButton));
    ASSERT_TRUE(RunUntil([&] { return !host.calls.empty(); }));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"money", "next level"}));
    EXPECT_EQ(host.money, 720.0f);
    EXPECT_EQ(ads.shows, (std::vector<RewardType>{RewardType::Money, RewardType::Money}));
}

TEST_F(ResultUITest, AMultipliedAmountStopsAtTheLargest32BitAmount) {
    // A needle held at 0 is in the inner zone, so the offer would be 1e9 x 5 = 5e9, well over the
    // 32-bit limit of 2147483647.
    ui->_gagueMin = ui->_gagueMax = 0.0f;
    Play(0, 0, 1e9f);
    ASSERT_TRUE(Press(ui->_getRewardMoneyButton));
    ASSERT_TRUE(RunUntil([&] { return host.money.has_value(); }));
    // A float cannot hold 2147483647 and rounds it to 2147483648, so the expected value is cast
    // the same way. The label below shows the exact limit.
    EXPECT_EQ(*host.money, static_cast<float>(std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(ui->_getRewardMoney->GetText(), "+2147483647");
}

TEST_F(ResultUITest, TheRewardButtonsTakePressesOnlyWhileAnAdIsReadyAndLookGreyOtherwise) {
    Engine::Image* look = ui->_getRewardMoneyButton->GetGameObject().AddComponent<Engine::Image>();
    ads.ready = false;
    PlayToGauge(0.0f);
    EXPECT_FALSE(ui->_getRewardMoneyButton->Interactable());
    // The dialog's button follows the ads as well, although this round goes straight to the gauge
    // and does not open the dialog.
    EXPECT_FALSE(ui->_upgradeButton->Interactable());
    // Fatal on purpose, since the next line reads through the pointer.
    ASSERT_NE(look->GetMaterial(), nullptr);
    EXPECT_TRUE(look->GetMaterial()->grayscale);

    ads.ready = true;
    // One frame is enough, so the screen looks at the ads again while the gauge is open instead of
    // only when it opens.
    world.RunFrame(Frame);
    EXPECT_TRUE(ui->_getRewardMoneyButton->Interactable());
    // No material at all means the image is back to its ordinary look.
    EXPECT_EQ(look->GetMaterial(), nullptr);
}

TEST_F(ResultUITest, ASecondAdRequestWhileOneIsPlayingIsIgnored) {
    std::vector<bool> answers;
    ui->StartRoutine(ui->ShowReward(RewardType::Money, [&](bool paid) { answers.push_back(paid); }));
    // No frame runs between the two starts, so the first ad is still in its one-frame wait when
    // this request comes.
    ui->StartRoutine(ui->ShowReward(RewardType::Milestone, [&](bool paid) { answers.push_back(paid); }));
    ASSERT_TRUE(RunUntil([&] { return !ui->IsRewardPlaying(); }));
    // The second callback is not called at all, not even with false, so a caller must not count on
    // an answer when an ad is already playing.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(ads.shows, std::vector<RewardType>{RewardType::Money});
}

// A parameter asset that does not load leaves no milestone table.
class ResultUIWithoutMilestonesTest : public ResultUITest {
protected:
    // The table is built before the base class exists, so the function that makes it is static and
    // touches no member.
    ResultUIWithoutMilestonesTest() : ResultUITest(Broken()) {}
    static Engine::Json Broken() {
        Engine::Json parameters = Parameters();
        parameters["milestoneBenefits"]["datas"] = Engine::Json::array();
        return parameters;
    }
};

TEST_F(ResultUIWithoutMilestonesTest, TheCardIsSkippedWithALogLineAndTheGaugeFollows) {
    Testing::LogCapture log;
    // An empty table has no entry to wrap index 5 into, so the screen has to notice that before it
    // picks one.
    Play(5, 2);
    ASSERT_TRUE(RunUntil([&] { return ui->_gaugeRoot->ActiveSelf(); }));
    EXPECT_FALSE(ui->_rewardRoot->GetGameObject().ActiveSelf());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"milestone table is empty"}), 1);
    ASSERT_TRUE(Press(ui->_moneyNoThanksButton));
    // Skipping the card costs the player nothing else: the money is still paid and the next level
    // still follows.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"money", "next level"}));
}

}  // namespace
