/*
 * Gives the ad tests a shared configuration and a recorder that turns the SDK's event streams into
 * lines of text. A test builds a runtime from the configuration, attaches the recorder before it
 * starts the SDK, pumps time forward and compares the lines with the expected ones. The runtime
 * must outlive the recorder, whose callbacks read the runtime's clock.
 */
#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Reactive/Subscription.h"
#include "Sdk/Ads/MediationSdk.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace AdsTests {

inline constexpr const char* SdkKey = "sdkKey-0123456789abcdef-WXYZ";
// The units end in different digits, so they can still be told apart once masked.
inline constexpr const char* BannerUnit = "banner-unit-1111";
inline constexpr const char* InterstitialUnit = "inter-unit-2222";
inline constexpr const char* RewardedUnit = "reward-unit-3333";

// Round numbers, every ad fills: the tests see each delay on its own.
inline Sdk::SdkConfig TestConfig() {
    Sdk::SdkConfig config;
    config.ads.initializationDelay = 1.0;
    // Fractions that binary floating point holds exactly, so sums can be compared as text: an
    // interstitial shown at 3 appears at 3.25, ends its 5 s at 8.25 and, if closed then, reports
    // it at 8.375.
    config.ads.displayDelay = 0.25;
    config.ads.hideDelay = 0.125;
    config.ads.revenueDelay = 0.5;
    config.ads.bannerRefreshInterval = 30.0;
    config.ads.viewerCloseTime = 8.0;
    for (Sdk::AdFormatConfig* format : {&config.ads.banner, &config.ads.interstitial, &config.ads.rewarded}) {
        format->fillRate = 1.0;
        format->loadLatency = 2.0;
    }
    config.ads.interstitial.length = 5.0;
    config.ads.rewarded.length = 15.0;
    return config;
}

// Every event of the SDK as "<time> <event> <ad unit>" (with the error code, the revenue or the
// reward where the event has one), in the order they arrive.
class EventLog {
public:
    // The callbacks keep this object's address, so a log must stay where it was built.
    explicit EventLog(Sdk::Runtime& runtime) {
        Sdk::Ads::MediationSdk& ads = runtime.Mediation();
        const Sdk::MainThread& main = runtime.Main();
        // The name is kept as a bare pointer, so it must outlive the log; string literals do.
        const auto plain = [&](Engine::Observable<Sdk::Ads::AdEvent>& stream, const char* name) {
            _subscriptions.Add(stream.Subscribe([this, &main, name](const Sdk::Ads::AdEvent& event) {
                Add(main, fmt::format("{} {}", name, event.adUnitId));
            }));
        };
        // The revenue goes into its own list, in order of arrival and for all formats together, so
        // the text line stays free of an amount that varies.
        const auto paid = [&](Engine::Observable<Sdk::Ads::AdEvent>& stream, const char* name) {
            _subscriptions.Add(stream.Subscribe([this, &main, name](const Sdk::Ads::AdEvent& event) {
                revenues.push_back(event.info.revenue);
                Add(main, fmt::format("{} {}", name, event.adUnitId));
            }));
        };
        // Generic, so one helper serves both load and display failures; the event needs an ad unit
        // and an error code.
        const auto failed = [&](auto& stream, const char* name) {
            _subscriptions.Add(stream.Subscribe([this, &main, name](const auto& event) {
                Add(main, fmt::format("{} {} {}", name, event.adUnitId, event.error.code));
            }));
        };
        plain(ads.BannerLoaded(), "BannerLoaded");
        failed(ads.BannerLoadFailed(), "BannerLoadFailed");
        paid(ads.BannerRevenuePaid(), "BannerRevenuePaid");
        plain(ads.BannerClicked(), "BannerClicked");
        plain(ads.InterstitialLoaded(), "InterstitialLoaded");
        failed(ads.InterstitialLoadFailed(), "InterstitialLoadFailed");
        plain(ads.InterstitialDisplayed(), "InterstitialDisplayed");
        failed(ads.InterstitialDisplayFailed(), "InterstitialDisplayFailed");
        paid(ads.InterstitialRevenuePaid(), "InterstitialRevenuePaid");
        plain(ads.InterstitialClicked(), "InterstitialClicked");
        plain(ads.InterstitialHidden(), "InterstitialHidden");
        plain(ads.RewardedLoaded(), "RewardedLoaded");
        failed(ads.RewardedLoadFailed(), "RewardedLoadFailed");
        plain(ads.RewardedDisplayed(), "RewardedDisplayed");
        failed(ads.RewardedDisplayFailed(), "RewardedDisplayFailed");
        paid(ads.RewardedRevenuePaid(), "RewardedRevenuePaid");
        _subscriptions.Add(ads.RewardedReceivedReward().Subscribe([this, &main](const Sdk::Ads::AdReward& reward) {
            Add(main, fmt::format("RewardedReceivedReward {} {} {}", reward.adUnitId, reward.amount, reward.label));
        }));
        plain(ads.RewardedClicked(), "RewardedClicked");
        plain(ads.RewardedHidden(), "RewardedHidden");
    }

    std::vector<std::string> entries;
    std::vector<double> revenues;

private:
    // The stamp is the runtime's time on arrival, so a test must pump at the exact moment it
    // expects. The g format drops trailing zeros: 3.0 becomes 3, and 8.375 stays as it is.
    void Add(const Sdk::MainThread& main, std::string text) {
        entries.push_back(fmt::format("{:g} {}", main.Now(), text));
    }

    // Declared last and so destroyed first, while the lists that the callbacks write to still
    // exist.
    Engine::SubscriptionList _subscriptions;
};

}  // namespace AdsTests
