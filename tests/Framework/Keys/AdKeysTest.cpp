/*
 * Checks which object AdKeys::Instantiate hands out: one made by the earliest registration still
 * alive, or a plain AdKeys whose getters give empty strings, with an entry in the log. A subclass
 * counts as registered for as long as its Registration object lives. Instantiate is static and
 * sees registrations made anywhere in the process, so each test keeps its own in a local and the
 * tests need a binary that registers no other subclass.
 */
#include "Framework/Keys/AdKeys.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "tests/Support/LogCapture.h"

namespace {

using Ostrel::HyperCasual::AdKeys;

// Says that no derived class of AdKeys was found. It is matched against the logged error, so it
// has to follow any change to that message.
constexpr const char* NoSubclass = "AdKeys の派生クラスが見当たりません。";

// Every property, to check them all at once.
constexpr std::string (AdKeys::*Properties[])() const = {
    &AdKeys::MaxSdkKey,
    &AdKeys::MaxInterstitialAdUnitId,
    &AdKeys::MaxRewardedAdUnitId,
    &AdKeys::MaxBannerAdUnitId,
    &AdKeys::AdjustAppToken,
    &AdKeys::AdjustEngagementEventToken,
    &AdKeys::AdjustGenericEventToken,
    &AdKeys::AdjustLevelEndEventToken,
    &AdKeys::AdjustLevelLoopEventToken,
    &AdKeys::AdjustLevelStartEventToken,
    &AdKeys::AdjustPurchaseEventToken,
    &AdKeys::AdjustRewardBulletEventToken,
    &AdKeys::AdjustRewardEnhanceEventToken,
    &AdKeys::AdjustRewardMilestoneEventToken,
    &AdKeys::AdjustRewardMoneyEventToken,
    &AdKeys::AdjustSessionStartEventToken,
};

// typeid of a polymorphic reference gives the type of the object itself. A dynamic_cast to AdKeys
// would not do, as it succeeds for subclasses too.
bool IsPlain(const AdKeys& keys) { return typeid(keys) == typeid(AdKeys); }

// Overrides only two getters, so that the others show what the base class answers.
class ProductKeys : public AdKeys {
public:
    std::string AdjustAppToken() const override { return "product00001"; }
    std::string MaxBannerAdUnitId() const override { return "0123456789abcdef"; }
};

// Its app token differs from that of ProductKeys, which is how a test tells the two apart.
class OtherProductKeys : public AdKeys {
public:
    std::string AdjustAppToken() const override { return "otherprod001"; }
};

TEST(AdKeysTest, WithoutAProductSubclassEveryKeyIsAbsentAndEachCallSaysSo) {
    Testing::LogCapture log;
    for (int call = 1; call <= 2; ++call) {
        const std::unique_ptr<AdKeys> keys = AdKeys::Instantiate();
        ASSERT_TRUE(keys);
        EXPECT_TRUE(IsPlain(*keys));
        for (const auto property : Properties) EXPECT_EQ(((*keys).*property)(), "");
        // The count grows with each round, 1 and then 2, so the error is not held back after its
        // first time.
        EXPECT_EQ(log.Count(Engine::LogType::Error, {NoSubclass}), call);
    }
}

TEST(AdKeysTest, TheRegisteredSubclassIsMadeAfreshOnEveryCall) {
    Testing::LogCapture log;
    {
        const AdKeys::Registration product("ProductKeys", [] { return std::make_unique<ProductKeys>(); });
        const std::unique_ptr<AdKeys> first = AdKeys::Instantiate();
        const std::unique_ptr<AdKeys> second = AdKeys::Instantiate();
        ASSERT_TRUE(dynamic_cast<ProductKeys*>(first.get()));
        ASSERT_TRUE(dynamic_cast<ProductKeys*>(second.get()));
        // Both objects are alive here, so different addresses do prove two objects.
        EXPECT_NE(first.get(), second.get());
        for (const auto property : Properties) EXPECT_EQ(((*first).*property)(), ((*second).*property)());
        EXPECT_EQ(first->AdjustAppToken(), "product00001");
        EXPECT_EQ(first->AdjustPurchaseEventToken(), "");  // not overridden: the base answer
        EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
    }
    // Once the registration has gone, the plain keys again.
    EXPECT_TRUE(IsPlain(*AdKeys::Instantiate()));
    EXPECT_EQ(log.Count(Engine::LogType::Error, {NoSubclass}), 1);
}

TEST(AdKeysTest, WithTwoSubclassesTheFirstStillRegisteredWins) {
    // Held by pointer so that it can end before the second registration, which a plain local
    // declared first could not.
    auto first = std::make_unique<AdKeys::Registration>("ProductKeys", [] { return std::make_unique<ProductKeys>(); });
    const AdKeys::Registration second("OtherProductKeys", [] { return std::make_unique<OtherProductKeys>(); });
    EXPECT_EQ(AdKeys::Instantiate()->AdjustAppToken(), "product00001");
    first.reset();
    EXPECT_EQ(AdKeys::Instantiate()->AdjustAppToken(), "otherprod001");
}

TEST(AdKeysTest, ASubclassThatCannotBeMadeGivesThePlainKeys) {
    Testing::LogCapture log;
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    const AdKeys::Registration throwing(
        "BrokenKeys", []() -> std::unique_ptr<AdKeys> { throw std::runtime_error("keys unavailable"); });
    EXPECT_TRUE(IsPlain(*AdKeys::Instantiate()));
    EXPECT_EQ(log.Count(Engine::LogType::Exception, {"keys unavailable"}), 1);
}

}  // namespace
