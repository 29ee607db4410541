/*
 * Checks the text lookups of the player stats from both sides. The first test walks a table of
 * stats and compares display name, sprite tag and increase format, then goes back from the member
 * name to the stat. The second casts numbers that are no stat into the enum and checks the
 * fallback text together with what was logged.
 */
#include <string>

#include <gtest/gtest.h>

#include "Game/Data/PlayerStatTypeExtensions.h"
#include "tests/Support/LogCapture.h"

namespace {

using Game::Util::PlayerStatType;
using Game::Util::PlayerStatTypeExtensions;

struct StatTextCase {
    PlayerStatType type;
    const char* memberName;
    const char* displayName;
    const char* spriteName;
};

TEST(PlayerStatTypeTest, EachStatHasItsNameIconAndIncreaseFormat) {
    const StatTextCase cases[] = {
        {PlayerStatType::FireRate, "FireRate", "Fire Rate", "<sprite name=\"icon_firerate\">"},
        {PlayerStatType::Range, "Range", "Range", "<sprite name=\"icon_range\">"},
        {PlayerStatType::Power, "Power", "Power", "<sprite name=\"icon_power\">"},
        {PlayerStatType::Income, "Income", "Income", "<sprite name=\"icon_income\">"},
    };
    for (const StatTextCase& c : cases) {
        // A failure inside the loop then names the stat it came from.
        SCOPED_TRACE(c.memberName);
        EXPECT_EQ(PlayerStatTypeExtensions::ToDisplayName(c.type), c.displayName);
        EXPECT_EQ(PlayerStatTypeExtensions::ToSpriteName(c.type), c.spriteName);
        EXPECT_EQ(PlayerStatTypeExtensions::ToDisplayFormat(c.type), "+{0}");
        EXPECT_EQ(PlayerStatTypeExtensions::FromMemberName(c.memberName), c.type);
    }
    // Only the exact member name is found: the display name with its space and the lower-case
    // spelling both give no value.
    EXPECT_EQ(PlayerStatTypeExtensions::FromMemberName("Fire Rate"), std::nullopt);
    EXPECT_EQ(PlayerStatTypeExtensions::FromMemberName("power"), std::nullopt);
}

TEST(PlayerStatTypeTest, AValueThatIsNoStatGivesItsNumberOrAnEmptyTextAndAnErrorNamingTheArgument) {
    Testing::LogCapture log;
    const auto unknown = static_cast<PlayerStatType>(7);

    EXPECT_EQ(PlayerStatTypeExtensions::ToDisplayName(unknown), "7");
    EXPECT_EQ(PlayerStatTypeExtensions::ToDisplayName(static_cast<PlayerStatType>(-1)), "-1");
    // Checked before the next two calls, because those do log: the name lookup falls back to the
    // number silently.
    EXPECT_EQ(log.Entries().size(), 0u);

    EXPECT_EQ(PlayerStatTypeExtensions::ToSpriteName(unknown), "");
    EXPECT_EQ(PlayerStatTypeExtensions::ToDisplayFormat(static_cast<PlayerStatType>(4)), "");
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"ToSpriteName", "'type'", "7"}), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"ToDisplayFormat", "'type'", "4"}), 1);
}

}  // namespace
