#pragma once

#include <functional>
#include <string_view>

#include "Engine/Core/WorldSystem.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/Reactive/Subscription.h"
#include "Sdk/Ads/AdTypes.h"

namespace Engine {
class SettingsStore;
class World;
}  // namespace Engine

namespace Sdk::Ads {
class MediationSdk;
}

namespace Ostrel::HyperCasual {

// Whether anything personal may leave the device yet, and whether it may carry the advertising
// identifier. Until the player has decided where consent is asked for, no ad is requested, the
// attribution SDK is not started and analytics delivers nothing (its events wait in its queue);
// the ad service, the attribution wrappers and analytics ask the gate before they do so.
//
// The gate starts from the player's saved answer; without one, from the ad SDK's own consent
// flag: consent given earlier opens it at once, none given keeps it shut until the ad SDK's
// configuration says whether the consent dialog applies. A saved answer is told to the ad SDK
// before anything else, so its ads are personalised or not from the first one.
//
// After a refusal ads run non-personalised and every record goes out without the advertising
// identifier. The answer is kept in the settings store under AnswerKey; the debug menu can
// forget it (ResetAnswer), so the dialog is shown again on the next start.
class ConsentGate : public Engine::WorldSystem {
public:
    static constexpr std::string_view AnswerKey = "Ostrel.HyperCasual.Consent.Answer";
    static constexpr std::string_view AcceptedText = "accepted";
    static constexpr std::string_view RefusedText = "refused";

    enum class State {
        Pending,         // no answer and no consent: waiting for the ad SDK's configuration
        AwaitingAnswer,  // the consent dialog applies: waiting for the player
        NotRequired,     // consent does not apply here
        Consented,       // the player accepted, now or earlier
        Refused,         // the player said no thanks: nothing personalised
    };

    // On the world's settings store and ad SDK.
    explicit ConsentGate(Engine::World& world);
    // On these, which must outlive the gate.
    ConsentGate(Engine::SettingsStore& store, Sdk::Ads::MediationSdk& mediation);
    static ConsentGate& Of(Engine::World& world);

    State GetState() const { return _state; }
    // Ads may be requested, attribution started and analytics delivered.
    bool IsOpen() const { return _state != State::Pending && _state != State::AwaitingAnswer; }
    // What leaves may carry the advertising identifier and serve personalised ads.
    bool Personalised() const { return _state == State::NotRequired || _state == State::Consented; }
    // The player has answered in an earlier run or this one.
    bool HasSavedAnswer() const { return _savedAnswer; }

    // Runs `action` now if the gate is open, otherwise once it opens. Disposing the subscription
    // takes back an action that has not run yet.
    [[nodiscard]] Engine::Subscription WhenOpen(std::function<void()> action);

    // The ad SDK's configuration has arrived. Answers whether the consent dialog is to be shown:
    // only where it applies, the SDK has no consent and the player has not answered before.
    bool OnAdSdkConfiguration(bool hasUserConsent, Sdk::Ads::ConsentDialogState state);
    // The ad SDK started without a configuration (no key, a fault): a gate still pending cannot
    // tell whether consent applies, so the player is asked. Answers whether to show the dialog.
    bool OnAdSdkConfigurationUnknown();
    // The player's answer: saved at once, and the gate opens.
    void Answer(bool accepted);
    // The start is over and the gate is still shut: the dialog could not be shown (its template
    // is missing or broke), so nobody could answer. This run goes on as after a refusal, which is
    // not saved: the next start asks again.
    void ProceedWithoutAnswer();
    // Forgets the saved answer and the ad SDK's consent, so that the next start asks again.
    // This run goes on as it was.
    void ResetAnswer();

private:
    void Open(State state);

    Engine::SettingsStore& _store;
    Sdk::Ads::MediationSdk& _mediation;
    State _state = State::Pending;
    bool _savedAnswer = false;
    Engine::Subject<Engine::Unit> _opened;
};

std::string_view Name(ConsentGate::State state);

}  // namespace Ostrel::HyperCasual
