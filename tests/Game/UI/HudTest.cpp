/*
 * Drives the HUD through a hand-built object tree and a small model, and reads the results back
 * from labels, scales, colours and active flags. The fixture wires the HUD's fields, runs one
 * frame, and leaves each test to make a model and pass it to Initialize before acting. Text and
 * layout are checked at once, while the star animation and the answer flash are sampled frame by
 * frame at a fixed step. Timings are therefore compared within a few frames, but the final star,
 * holder and label scales must be exact.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameModel.h"
#include "Game/UI/CurrencyCounter.h"
#include "Game/UI/GameUI.h"
#include "tests/Support/DataTestAssets.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

// A step of 0.01 s makes 100 frames one second and the 3.5-frame tolerance below 0.035 s.
constexpr float Frame = 1.0f / 100.0f;

// The HUD on a canvas, with its labels, the money counter, the after-game panel with three
// stars and the answer flash. Money changes save the progress into a temporary folder.
class HudTest : public ::testing::Test {
protected:
    HudTest() {
        // Set before any test builds a model, since Model() reads the game parameters through this
        // world.
        world.SetAssetsFolder(assets.Path());
        Engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        hud = canvas->AddComponent<Game::GameUI>();
        hud->_levelLabel = Element("LevelLabel", canvas)->AddComponent<Engine::Text>();

        Engine::GameObject* money = Element("MoneyCounter", canvas);
        auto* layout = money->AddComponent<Engine::LayoutGroup>(Engine::LayoutGroup::Direction::Horizontal);
        // Lets the group size its children, which is how the amount's width comes to follow its
        // text.
        layout->SetControlChildSize(true);
        auto* counter = money->AddComponent<Game::UI::CurrencyCounter>();
        counter->_layoutTransform = layout;
        Engine::GameObject* amount = Element("Amount", money);
        amountRect = amount->GetComponent<Engine::UIRect>();
        counter->_amountLabel = amount->AddComponent<Engine::Text>();
        hud->_moneyCounter = counter;

        aftergame = Element("AftergameUI", canvas);
        // Starts inactive, so the animation itself has to switch the panel on; Play() checks that
        // it does.
        aftergame->SetActive(false);
        hud->_aftergameUI = aftergame;
        Engine::GameObject* rating = Element("Rating", aftergame);
        hud->_ratingTransform = &rating->GetTransform();
        // The count must stay at three: the animation record and its loops index exactly that many
        // stars.
        for (int i = 0; i < 3; ++i) hud->_starTransforms.push_back(&Element("Star", rating)->GetTransform());
        hud->_levelCompleteLabel = &Element("LevelComplete", aftergame)->GetTransform();
        hud->_answerEffectImage = Element("AnswerEffect", canvas)->AddComponent<Engine::Image>();
        world.RunFrame(Frame);
    }

    Engine::GameObject* Element(const char* name, Engine::GameObject* parent) {
        Engine::GameObject* object = world.CreateObject(name, parent);
        object->AddComponent<Engine::UIRect>();
        return object;
    }

    // The caller owns the model and keeps it in a local while the HUD works with it.
    std::unique_ptr<Game::GameModel> Model(std::int32_t level = 0, std::int64_t money = 0) {
        Game::Data::GameData data;
        data.level = level;
        data.money = money;
        return std::make_unique<Game::GameModel>(data, Game::Data::GameParameter::Of(world));
    }

    const std::string& AmountText() const { return hud->_moneyCounter->_amountLabel->GetText(); }

    // Members are destroyed in reverse order, so the world goes first, while both folders still
    // exist.
    Testing::TempDataDirectory data;
    DataTesting::ScopedAssetFolder assets{DataTesting::SmallGameParameter()};
    Engine::World world;
    Game::GameUI* hud = nullptr;
    Engine::UIRect* amountRect = nullptr;
    Engine::GameObject* aftergame = nullptr;
};

TEST_F(HudTest, TheLevelLabelCountsFromOne) {
    struct Case {
        std::int32_t levelIndex;
        const char* text;
    };
    // The last index is the largest 32-bit value, so adding one has to happen in a wider type to
    // give 2147483648 instead of overflowing.
    for (const Case& c : {Case{0, "LEVEL 1"}, Case{41, "LEVEL 42"},
                          Case{std::numeric_limits<std::int32_t>::max(), "LEVEL 2147483648"}}) {
        auto model = Model(c.levelIndex);
        hud->Initialize(*model, false);
        EXPECT_EQ(hud->_levelLabel->GetText(), c.text);
    }
}

TEST_F(HudTest, InitializeHidesTheLevelCompleteLabelAndClearsTheFlash) {
    // A visible colour first, so that the check below proves Initialize wrote the transparent
    // white.
    hud->_answerEffectImage->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    auto model = Model();
    hud->Initialize(*model, true);
    // Reads the label's own flag, because its parent panel is inactive and would hide it anyway.
    EXPECT_FALSE(hud->_levelCompleteLabel->Owner().ActiveSelf());
    EXPECT_EQ(hud->_answerEffectImage->Color(), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
}

TEST_F(HudTest, TheMoneyCounterFollowsTheModelInPlainDigitsAndRefitsAtOnce) {
    auto model = Model(0, 0);
    hud->Initialize(*model, false);
    EXPECT_EQ(AmountText(), "0");
    const float narrow = amountRect->Size().x;

    // No frame runs between this call and the checks, so text and width must both change within
    // it.
    model->AddMoney(1234567);
    EXPECT_EQ(AmountText(), "1234567");
    EXPECT_FLOAT_EQ(amountRect->Size().x, hud->_moneyCounter->_amountLabel->PreferredSize().x)
        << "the layout is rebuilt with the new text, before any frame";
    // Shows that the width really grew; the equality above alone would also hold if the preferred
    // width had not changed.
    EXPECT_GT(amountRect->Size().x, narrow);
}

// ---- After-game animation ----

// What one run of the animation showed: the largest and the final scale of each piece, and when
// the level-complete label came up.
struct AnimationRecord {
    // Peaks start at zero, so a star that stays hidden in every sampled frame leaves exactly 0
    // here.
    std::vector<float> starPeak = std::vector<float>(3, 0.0f);
    std::vector<float> starEnd = std::vector<float>(3, 0.0f);
    float ratingEnd = 0.0f;
    float labelPeak = 0.0f;
    float labelEnd = 0.0f;
    // Negative means it has not happened yet. That lets the first sighting be kept and makes a
    // label that stays hidden fail the timing check.
    double labelShownAfter = -1.0;
    double doneAfter = -1.0;
};

class LevelCompleteAnimationTest : public HudTest {
protected:
    // Plays the animation once for a score and samples it after every frame. Initialize hides the
    // label again, so several scores can be played in turn on one HUD.
    AnimationRecord Play(std::int32_t score) {
        auto model = Model();
        hud->Initialize(*model, false);
        model->SetAccumulatedScore(score);
        // Full size beforehand, so the animation has to shrink the stars itself. One it forgot
        // would record a peak of 1 instead of 0.
        for (Engine::Transform* star : hud->_starTransforms) star->SetLocalScale(glm::vec3(1.0f));

        AnimationRecord record;
        const double start = world.GetClock().TimeSinceStart();
        const Engine::RoutineHandle run = hud->StartRoutine(hud->CoLevelCompleteAnimation());
        // Checked before any frame runs, so the routine must show the panel during the start call
        // itself.
        EXPECT_TRUE(aftergame->ActiveSelf());
        // The cap of 3 s keeps a stuck routine from hanging the test; the longest case should end
        // near 1.25 s.
        for (int frame = 0; frame < 300 && !run.IsDone(); ++frame) {
            world.RunFrame(Frame);
            const double now = world.GetClock().TimeSinceStart() - start;
            for (std::size_t i = 0; i < 3; ++i) {
                record.starPeak[i] = std::max(record.starPeak[i], hud->_starTransforms[i]->LocalScale().x);
            }
            if (hud->_levelCompleteLabel->Owner().ActiveSelf() && record.labelShownAfter < 0.0) {
                record.labelShownAfter = now;
            }
            record.labelPeak = std::max(record.labelPeak, hud->_levelCompleteLabel->LocalScale().x);
            if (run.IsDone()) record.doneAfter = now;
        }
        for (std::size_t i = 0; i < 3; ++i) record.starEnd[i] = hud->_starTransforms[i]->LocalScale().x;
        record.ratingEnd = hud->_ratingTransform->LocalScale().x;
        record.labelEnd = hud->_levelCompleteLabel->LocalScale().x;
        return record;
    }
};

TEST_F(LevelCompleteAnimationTest, TheEarnedStarsPopInInTurnAndTheOthersStayHidden) {
    struct Case {
        std::int32_t score;
        // A score above three still shows three stars, as the case with score 5 checks.
        int shown;
        // For score 2 this is 0.15 + (0.2 + 0) + (0.2 + 0.05) = 0.60 s. A third star adds 0.2 +
        // 0.1 and gives 0.90 s.
        double labelShownAfter;  // seconds after the start
    };
    // The holder takes 0.15 s; each star 0.2 s, then a pause of 0, 0.05 and 0.1 s (a pause
    // of 0 s still lasts until the next frame).
    for (const Case& c : {Case{0, 0, 0.15}, Case{2, 2, 0.60}, Case{5, 3, 0.90}}) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        const AnimationRecord record = Play(c.score);
        for (int i = 0; i < 3; ++i) {
            const auto star = static_cast<std::size_t>(i);
            if (i < c.shown) {
                EXPECT_GT(record.starPeak[star], 1.05f) << "star " << i << " overshoots";
                // Exact equality needs the end scale to be precisely 1, not a value just short of
                // it from the last step.
                EXPECT_EQ(record.starEnd[star], 1.0f) << "star " << i << " settles exactly";
            } else {
                EXPECT_EQ(record.starPeak[star], 0.0f) << "star " << i << " never shows";
            }
        }
        EXPECT_EQ(record.ratingEnd, 1.0f);
        // Waits end on frame boundaries, so several in a row can add up to a few frames of delay.
        EXPECT_NEAR(record.labelShownAfter, c.labelShownAfter, 3.5 * Frame);
        EXPECT_GT(record.labelPeak, 1.05f);
        EXPECT_EQ(record.labelEnd, 1.0f);
        // For score 0 the whole run should take about 0.15 + 0.35 = 0.50 s.
        EXPECT_NEAR(record.doneAfter, c.labelShownAfter + 0.35, 3.5 * Frame) << "the label's pop-in ends it";
    }
}

// ---- Answer flash ----

TEST_F(HudTest, TheAnswerFlashBlinksItsColourFiveTimesAndEndsTransparent) {
    struct Case {
        bool isCorrect;
        glm::vec3 rgb;
    };
    // The colours' own alpha is not used.
    hud->_answerCorrectColor = {0.0f, 1.0f, 0.0f, 0.3f};
    // Were this alpha applied, the blinks would peak near 0.5 and miss the 0.95 check.
    hud->_answerWrongColor = {1.0f, 0.0f, 0.0f, 0.5f};
    auto model = Model();
    hud->Initialize(*model, false);
    // Both answers run on the same HUD, so the second flash starts from the state the first one
    // left.
    for (const Case& c : {Case{true, {0.0f, 1.0f, 0.0f}}, Case{false, {1.0f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.isCorrect ? "correct" : "wrong");
        Engine::Image& flash = *hud->_answerEffectImage;
        hud->OnAnswerConfirmed(c.isCorrect);
        EXPECT_FALSE(flash.GetGameObject().ActiveSelf()) << "hidden until the end of the frame";

        int blinks = 0;
        bool rising = true;
        float previous = 0.0f;
        // Shown at the end of the first frame; then a second of blinking, written at the end
        // of each frame.
        world.RunFrame(Frame);
        ASSERT_TRUE(flash.GetGameObject().ActiveSelf());
        EXPECT_EQ(flash.Alpha(), 0.0f);
        // One second in all, so five blinks average 20 frames each.
        for (int frame = 0; frame < 100; ++frame) {
            world.RunFrame(Frame);
            EXPECT_EQ(glm::vec3(flash.Color()), c.rgb);
            const float alpha = flash.Alpha();
            // A blink is counted at the first fall after a rise. For alphas 0.8, 1.0, 0.9, 0.7 it
            // counts once, at 0.9, with the peak 1.0 in previous; at 0.7 rising is already false.
            if (rising && alpha < previous) {
                ++blinks;
                EXPECT_GT(previous, 0.95f) << "a blink reaches full strength";
            }
            // Equal values count as rising, so a flat top is not taken for a fall and a flat
            // bottom readies the next count.
            rising = alpha >= previous;
            previous = alpha;
        }
        EXPECT_EQ(blinks, 5);
        world.RunFrames(3, Frame);  // the frame times' float sum may leave the last write (t = 1) to the next frame
        EXPECT_NEAR(flash.Alpha(), 0.0f, 1e-6f) << "ends transparent";
        EXPECT_TRUE(flash.GetGameObject().ActiveSelf()) << "and stays shown";
    }
}

}  // namespace
