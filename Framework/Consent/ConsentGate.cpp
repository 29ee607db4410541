/*
 * Decides from the saved answer, the ad SDK's consent flag and its configuration whether the gate
 * is open, and wakes those who wait for it. The constructor sets the state directly, since nobody
 * can have subscribed yet; later openings pass through Open, which notifies. A saved answer
 * outranks what the ad SDK reports, while an unsaved refusal lasts for this run only.
 */
#include "Framework/Consent/ConsentGate.h"

#include <string>
#include <utility>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/SettingsStore.h"
#include "Framework/Util/SdkBoundary.h"
#include "Sdk/Ads/MediationSdk.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace Ostrel::HyperCasual {

std::string_view Name(ConsentGate::State state) {
    switch (state) {
        case ConsentGate::State::Pending: return "Pending";
        case ConsentGate::State::AwaitingAnswer: return "AwaitingAnswer";
        case ConsentGate::State::NotRequired: return "NotRequired";
        case ConsentGate::State::Consented: return "Consented";
        case ConsentGate::State::Refused: return "Refused";
    }
    return "Pending";
}

ConsentGate::ConsentGate(Engine::World& world)
    : ConsentGate(world.Settings(), Sdk::Runtime::Of(world).Mediation()) {}

ConsentGate::ConsentGate(Engine::SettingsStore& store, Sdk::Ads::MediationSdk& mediation)
    : _store(store), _mediation(mediation) {
    const std::string saved = _store.GetString(AnswerKey, "");
    SdkBoundary boundary;
    // Only the two exact texts count as an answer; anything else is treated as if none were saved,
    // with a warning unless it is empty.
    if (saved == AcceptedText || saved == RefusedText) {
        const bool accepted = saved == AcceptedText;
        _savedAnswer = true;
        _state = accepted ? State::Consented : State::Refused;
        // The SDK may have forgotten (a reinstall of its data); it hears the answer before it serves.
        boundary.Run([&] { _mediation.SetHasUserConsent(accepted); });
        return;
    }
    if (!saved.empty()) Engine::Log::Warning("ConsentGate: the saved answer '" + saved + "' is no answer; asking again");
    bool consented = false;
    // If the call throws, consented stays false and the gate stays Pending until the configuration
    // arrives.
    boundary.Run([&] { consented = _mediation.HasUserConsent(); });
    if (consented) _state = State::Consented;
}

ConsentGate& ConsentGate::Of(Engine::World& world) { return world.System<ConsentGate>(); }

Engine::Subscription ConsentGate::WhenOpen(std::function<void()> action) {
    // The action has already run here, so the empty subscription has nothing to take back.
    if (IsOpen()) {
        action();
        return {};
    }
    return _opened.Subscribe([action = std::move(action)](const Engine::Unit&) { action(); });
}

bool ConsentGate::OnAdSdkConfiguration(bool hasUserConsent, Sdk::Ads::ConsentDialogState state) {
    if (_savedAnswer) return false;
    if (hasUserConsent) {
        Open(State::Consented);
        return false;
    }
    if (state == Sdk::Ads::ConsentDialogState::Applies) {
        // A gate that is already open keeps its state and is not shut again, yet the dialog is
        // still asked for.
        if (!IsOpen()) _state = State::AwaitingAnswer;
        return true;
    }
    // Does not apply, or the SDK cannot tell: the game goes on as it would without the dialog.
    Open(State::NotRequired);
    return false;
}

bool ConsentGate::OnAdSdkConfigurationUnknown() {
    // Any other state means the question is already settled or being asked, so no second dialog is
    // requested.
    if (_state != State::Pending) return false;
    _state = State::AwaitingAnswer;
    return true;
}

void ConsentGate::Answer(bool accepted) {
    _savedAnswer = true;
    // Stored and flushed before Open, so the answer is on record by the time the waiting actions
    // run.
    _store.SetString(AnswerKey, std::string(accepted ? AcceptedText : RefusedText));
    _store.Save();
    Open(accepted ? State::Consented : State::Refused);
}

void ConsentGate::ProceedWithoutAnswer() {
    if (IsOpen()) return;
    Engine::Log::Warning("ConsentGate: the start ended without the player's answer; nothing personalised this run");
    Open(State::Refused);
}

void ConsentGate::ResetAnswer() {
    _savedAnswer = false;
    _store.DeleteKey(AnswerKey);
    _store.Save();
    SdkBoundary boundary;
    // Only the SDK's flag and the stored key change; _state is left alone, so an open gate stays
    // open.
    boundary.Run([&] { _mediation.SetHasUserConsent(false); });
    Engine::Log::Message("ConsentGate: the consent answer is forgotten; the dialog shows on the next start");
}

void ConsentGate::Open(State state) {
    // Read before the state changes, because only the step from shut to open notifies. Going from
    // Refused to Consented changes Personalised but runs no waiting action again; the new state is
    // in place before subscribers are called.
    const bool wasOpen = IsOpen();
    _state = state;
    if (!wasOpen) _opened.OnNext(Engine::Unit{});
}

}  // namespace Ostrel::HyperCasual
