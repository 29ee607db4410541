/*
 * Checks UI graphics by their state and measurements, with nothing drawn. Sprite tags are first
 * tested on bare strings, then through Text, which returns its string as written but gives a plain
 * form and a size that take the tags into account. Image is tested for what a clone takes from its
 * template and what it then changes alone, and both components for sharing one material.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/SpriteTags.h"
#include "Engine/UI/Text.h"

using namespace Engine;

namespace {

struct TagCase {
    const char* text;
    const char* plain;
    int tags;
};

class SpriteTagTest : public ::testing::TestWithParam<TagCase> {};

// Both functions run on the same input, so they must agree on what counts as a tag.
// "a<sprite=3>b<SPRITE index=1>c" shows that case does not matter: two tags go and "abc" stays.
TEST_P(SpriteTagTest, StripsSpriteTagsOnly) {
    EXPECT_EQ(StripSpriteTags(GetParam().text), GetParam().plain);
    EXPECT_EQ(CountSpriteTags(GetParam().text), GetParam().tags);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpriteTagTest,
    ::testing::Values(TagCase{"<sprite name=coin> 100", " 100", 1},
                      TagCase{"<sprite name=\"icon_power\">Power", "Power", 1},
                      TagCase{"a<sprite=3>b<SPRITE index=1>c", "abc", 2},
                      TagCase{"<sprite name=a><sprite name=b>", "", 2}, TagCase{"LEVEL 42", "LEVEL 42", 0},
                      TagCase{"a<b>c", "a<b>c", 0} /* other tags are not sprite tags */,
                      TagCase{"<sprites>x", "<sprites>x", 0} /* the word must end the tag name */,
                      TagCase{"100 <sprite name=coin", "100 <sprite name=coin", 0} /* unclosed: text */,
                      TagCase{"<sprite", "<sprite", 0}, TagCase{"", "", 0}));

TEST(TextTest, KeepsTheTextAsWrittenAndGivesItsPlainForm) {
    World world;
    auto* label = world.CreateObject("Money")->AddComponent<Text>();
    label->SetText("<sprite name=coin>1234567");
    EXPECT_EQ(label->GetText(), "<sprite name=coin>1234567");
    EXPECT_EQ(label->PlainText(), "1234567");
}

TEST(TextTest, PreferredSizeCountsCharactersSpritesAndLines) {
    World world;
    auto* label = world.CreateObject("Label")->AddComponent<Text>();
    label->SetFontSize(40);
    label->SetText("<sprite name=coin>12");
    EXPECT_EQ(label->PreferredSize(), glm::vec2(40 + 2 * 20, 48));
    label->SetText("héllo\nab");  // five characters, not six bytes
    // Width comes from the longest line, not the sum: 5 * 20 = 100, with "ab" adding height only.
    EXPECT_EQ(label->PreferredSize(), glm::vec2(5 * 20, 2 * 48));
    label->SetText("");
    // Empty text still takes the height of one line.
    EXPECT_EQ(label->PreferredSize(), glm::vec2(0, 48));
}

TEST(ImageTest, KeepsItsColourWithAlphaAndItsPointerBlockingAndClampsTheFill) {
    World world;
    GameObject* prefab = world.CreateTemplate("Flash");
    auto* image = prefab->AddComponent<Image>("flash");
    image->SetColor({0.0f, 1.0f, 0.0f, 0.25f});
    image->SetFillAmount(0.5f);
    image->SetBlocksPointer(true);

    auto* copy = world.Clone(*prefab)->GetComponent<Image>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Color(), glm::vec4(0.0f, 1.0f, 0.0f, 0.25f));
    EXPECT_TRUE(copy->BlocksPointer()) << "an overlay card cloned from its template blocks too";
    EXPECT_EQ(copy->SpriteName(), "flash");
    EXPECT_FLOAT_EQ(copy->FillAmount(), 0.5f);

    copy->SetAlpha(0.0f);
    EXPECT_EQ(copy->Color(), glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(image->Alpha(), 0.25f) << "the template keeps its own colour";

    // NaN needs its own case: comparisons with it are false, so a plain std::clamp would hand it
    // back unchanged instead of giving 0.
    for (auto [given, kept] : {std::pair{-1.0f, 0.0f}, {1.5f, 1.0f}, {0.75f, 0.75f}, {std::nanf(""), 0.0f}}) {
        copy->SetFillAmount(given);
        EXPECT_FLOAT_EQ(copy->FillAmount(), kept) << given;
    }
}

TEST(ImageTest, AGraphicCanBorrowASharedMaterial) {
    World world;
    Material look;
    look.name = "Grayscale";
    auto grey = std::make_shared<const Material>(look);
    auto* image = world.CreateObject("Icon")->AddComponent<Image>();
    auto* label = world.CreateObject("Price")->AddComponent<Text>("100");
    EXPECT_EQ(image->GetMaterial(), nullptr);
    image->SetMaterial(grey);
    label->SetMaterial(grey);
    EXPECT_EQ(image->GetMaterial()->name, "Grayscale");
    // Compares pointers, so both graphics must hold the very same material, not equal copies.
    EXPECT_EQ(image->GetMaterial(), label->GetMaterial());
    image->SetMaterial(nullptr);
    EXPECT_EQ(image->GetMaterial(), nullptr);
}

}  // namespace
