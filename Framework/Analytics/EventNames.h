#pragma once

#include <string_view>

#include "Framework/Analytics/Analytics.h"
#include "Sdk/Analytics/AnalyticsSdk.h"

// Every analytics event the framework sends, by name: what the analytics and attribution
// back ends receive and what a publisher's dashboards are built on. A sender takes the name from
// here; a new event gets its line here first.
namespace Ostrel::HyperCasual::EventNames {

// The standard events, sent by type (Analytics::EventType) under the analytics SDK's own names.
inline constexpr std::string_view AppOpen = Sdk::Analytics::EventAppOpen;
inline constexpr std::string_view LevelStart = Sdk::Analytics::EventLevelStart;
inline constexpr std::string_view LevelEnd = Sdk::Analytics::EventLevelEnd;

// The start of a run: the first on a device, then every one.
inline constexpr char FirstOpen[] = "ox_first_open";
inline constexpr char SessionStart[] = "ox_session_start";
// The attribution SDK's first report of a run.
inline constexpr char Attribution[] = "ox_attribution";

// The level hooks besides the standard start and end.
inline constexpr char PastLevelEnd[] = "ox_past_level_end";
inline constexpr char LevelFail[] = "ox_level_fail";
inline constexpr char PastLevelFail[] = "ox_past_level_fail";

// Ads and the store.
inline constexpr char InterstitialNotReady[] = "ox_interstitial_not_ready";
inline constexpr char AdClick[] = "ox_ad_click";
inline constexpr char Revenue[] = "ox_revenue";
inline constexpr char Purchase[] = "ox_purchase";
inline constexpr char StoreReview[] = "ox_store_review";
inline constexpr char GdprAccept[] = "ox_gdpr_accept";

// Faults.
inline constexpr char Error[] = "ox_error";
inline constexpr char Exception[] = "ox_exception";

// An event's name as it is sent: the standard name of its type, or its own for a custom one;
// empty for a type without a name.
inline std::string_view NameOf(const Analytics::Event& event) {
    switch (event.GetType()) {
        case Analytics::EventType::AppOpen: return AppOpen;
        case Analytics::EventType::LevelStart: return LevelStart;
        case Analytics::EventType::LevelEnd: return LevelEnd;
        case Analytics::EventType::Custom: return event.CustomName();
    }
    return {};
}

}  // namespace Ostrel::HyperCasual::EventNames
