#pragma once

#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "Engine/Reactive/Observable.h"
#include "Sdk/Ads/AdTypes.h"

namespace Sdk::Ads {
class MediationSdk;
}  // namespace Sdk::Ads

namespace Ostrel::HyperCasual {

class AdKeys;
class SdkBoundary;

// What sets one full-screen ad format apart: its ad unit key, the SDK's calls and events for it,
// and the names it goes by in the log and in analytics. One constant row per format
// (InterstitialAdFormat, RewardedAdFormat); the ad service holds a FullScreenAdSlot for each.
struct FullScreenAdFormat {
    using Mediation = Sdk::Ads::MediationSdk;
    template <class Payload>
    using Event = Engine::Observable<Payload>& (Mediation::*)();

    std::string_view logName;             // in the load-failure log line
    std::string_view placement;           // as analytics names it
    std::string_view displayFailedError;  // the analytics error of a failed display
    std::string_view notReadyEvent;       // the analytics event of a show without a loaded ad; empty: none
    std::string_view loadMessage;         // logged with each load request; empty: none
    // Loaded only when the game asks (LoadRewarded): not at start, and not again after a show that
    // earned its reward. Otherwise the first ad loads at start and the next after each show.
    bool loadsOnRequest = false;

    std::string (AdKeys::*adUnitId)() const = nullptr;
    void (Mediation::*load)(std::string_view) = nullptr;
    bool (Mediation::*isReady)(std::string_view) const = nullptr;
    void (Mediation::*show)(std::string_view) = nullptr;
    Event<Sdk::Ads::AdEvent> hidden = nullptr;
    Event<Sdk::Ads::AdDisplayFailure> displayFailed = nullptr;
    Event<Sdk::Ads::AdEvent> revenuePaid = nullptr;
    Event<Sdk::Ads::AdLoadFailure> loadFailed = nullptr;
    Event<Sdk::Ads::AdEvent> clicked = nullptr;
    Event<Sdk::Ads::AdReward> rewardReceived = nullptr;  // null: the format pays no reward
};

extern const FullScreenAdFormat InterstitialAdFormat;
extern const FullScreenAdFormat RewardedAdFormat;
// Every full-screen format, for what treats them all alike.
inline const std::array<const FullScreenAdFormat*, 2> FullScreenAdFormats{&InterstitialAdFormat, &RewardedAdFormat};

// One full-screen format's ad as the ad service keeps it loaded ahead of need: its ad unit, its
// load state and the back-off of its failed loads. The SDK calls go through the service's
// boundary, so what they throw is logged and counts as a failed request.
class FullScreenAdSlot {
public:
    // The load state lives in the timer:
    //   LoadReady (float max)          loaded and not yet shown
    //   above 0, below the threshold   queued: counting down, in unscaled seconds, to a load request
    //   0                              loading: the request is with the SDK, polled for completion
    //   LoadIdle (minus float max)     nothing requested
    static constexpr float LoadReady = std::numeric_limits<float>::max();
    static constexpr float LoadIdle = -std::numeric_limits<float>::max();
    static constexpr float LoadStateThreshold = 1e10f;
    // A queued load that goes out on the next update.
    static constexpr float LoadSoon = 0.001f;
    // The retry after the nth failure waits 2^min(n, MaxBackOffExponent) seconds.
    static constexpr int MaxBackOffExponent = 6;

    // A format loaded at start begins as loading, which polls nothing until it has an ad unit.
    explicit FullScreenAdSlot(const FullScreenAdFormat& format)
        : _format(format), _timer(format.loadsOnRequest ? LoadIdle : 0.0f) {}

    const FullScreenAdFormat& Format() const { return _format; }
    // Empty when the product has no ad unit for the format: nothing is loaded or shown then.
    const std::string& AdUnitId() const { return _adUnitId; }
    void ReadAdUnitId(const AdKeys& keys);

    bool Ready() const { return _timer > LoadStateThreshold; }
    bool Queued() const { return _timer > 0.0f && _timer < LoadStateThreshold; }
    bool Loading() const { return _timer > -LoadStateThreshold && _timer <= 0.0f; }

    // Queues a load for the next update.
    void QueueLoad() { _timer = LoadSoon; }
    void SetIdle() { _timer = LoadIdle; }
    // The ad has been used (closed or failed to display): the next one loads at once, unless the
    // format waits to be asked and the show earned its reward.
    void OnShowEnded(bool rewardEarned) {
        if (_format.loadsOnRequest && rewardEarned) {
            SetIdle();
        } else {
            QueueLoad();
        }
    }

    // Counts a queued load down by dt; whether its wait is now over and the request is to go out.
    bool CountDown(float dt);
    // Sends the load request. Offline, it fails at once and is retried after the shortest back-off.
    void Load(bool reachable, Sdk::Ads::MediationSdk& sdk, SdkBoundary& boundary);
    // Polls the SDK: whether the ad is loaded, which marks it ready.
    bool PollReady(Sdk::Ads::MediationSdk& sdk, SdkBoundary& boundary);
    // Counts a failure and queues the retry after its back-off.
    void OnLoadFailed();

private:
    const FullScreenAdFormat& _format;
    std::string _adUnitId;
    int _failCount = 0;
    float _timer;
};

}  // namespace Ostrel::HyperCasual
