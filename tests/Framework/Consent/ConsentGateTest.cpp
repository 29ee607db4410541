/*
 * Drives a consent gate through simulated runs of the game and checks where it starts, when it
 * asks the player, and what it saves and passes to the ad SDK. Each test begins with NewRun, which
 * builds a fresh SDK runtime and a fresh gate, while the settings store lives for the whole test
 * and carries the answer from one run to the next. The tests then feed the gate the SDK's
 * configuration and the player's answer, and read the result from its state, the store and the
 * SDK's call record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Storage/SettingsStore.h"
#include "Framework/Consent/ConsentGate.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Ostrel::HyperCasual::ConsentGate;
using State = ConsentGate::State;
using Sdk::Ads::ConsentDialogState;

// A gate on a settings store and an ad SDK of its own, as a run of the game starts it.
class ConsentGateTest : public ::testing::Test {
protected:
    // The SDKs of a new run of the app on the same device (the records start afresh).
    void NewRun(bool sdkHasConsent) {
        // The old gate was built on the old runtime's mediation, so it has to go before that
        // runtime is replaced below.
        gate.reset();
        Sdk::SdkConfig config;
        config.ads.hasUserConsent = sdkHasConsent;
        config.ads.consentDialogState = ConsentDialogState::Applies;
        sdks = std::make_unique<Sdk::Runtime>(config, data.Path());
        // The store is the same object as in the run before, so an answer saved there is what the
        // new gate finds. The gate settles its starting state in its constructor.
        gate = std::make_unique<ConsentGate>(store, sdks->Mediation());
    }
    // What this run told the ad SDK about consent, in order.
    std::vector<bool> ConsentCalls() const {
        std::vector<bool> calls;
        for (const Engine::Json& line : sdks->Mediation().Calls().Tail()) {
            if (line["call"] == "SetHasUserConsent") calls.push_back(line["hasUserConsent"].get<bool>());
        }
        return calls;
    }

    // The order matters: the store's path comes from the directory, and destruction runs
    // backwards, so the gate goes before the runtime and the store it was built on.
    Testing::TempDataDirectory data;
    Engine::SettingsStore store{data.Path() / "settings.sqlite"};
    std::unique_ptr<Sdk::Runtime> sdks;
    std::unique_ptr<ConsentGate> gate;
};

TEST_F(ConsentGateTest, ItStartsFromTheSavedAnswerElseFromTheAdSdksOwnConsent) {
    struct Case {
        const char* saved;
        bool sdkHasConsent;
        State state;
        std::vector<bool> toldTheSdk;
    };
    // The cases share one fixture, so each overwrites the saved answer and starts a new run. A
    // saved answer outranks the SDK's flag: "refused" with the SDK's consent given starts Refused
    // and sends false. Consent taken from the SDK itself is not sent back, and an unrecognised
    // word such as "maybe" is handled like no answer, leaving the gate Pending.
    for (const Case& c : {
             Case{"", false, State::Pending, {}},
             Case{"", true, State::Consented, {}},
             Case{"accepted", false, State::Consented, {true}},
             Case{"refused", true, State::Refused, {false}},
             Case{"maybe", false, State::Pending, {}},
         }) {
        SCOPED_TRACE(std::string("saved '") + c.saved + "', the SDK's consent " + (c.sdkHasConsent ? "given" : "none"));
        store.SetString(ConsentGate::AnswerKey, c.saved);
        NewRun(c.sdkHasConsent);
        EXPECT_EQ(gate->GetState(), c.state) << Name(gate->GetState());
        EXPECT_EQ(gate->IsOpen(), c.state != State::Pending);
        EXPECT_EQ(gate->Personalised(), c.state == State::Consented);
        EXPECT_EQ(ConsentCalls(), c.toldTheSdk) << "a saved answer reaches the SDK before anything else";
    }
}

TEST_F(ConsentGateTest, TheAdSdksConfigurationDecidesWhetherTheDialogIsShown) {
    struct Case {
        const char* saved;
        bool hasUserConsent;
        ConsentDialogState dialogState;
        bool dialog;
        State state;
    };
    // The dialog is due just when it applies and neither a saved answer nor the SDK's consent
    // settles the matter. A configuration that reports Unknown counts as not required, unlike
    // OnAdSdkConfigurationUnknown, which asks the player.
    for (const Case& c : {
             Case{"", false, ConsentDialogState::Applies, true, State::AwaitingAnswer},
             Case{"", false, ConsentDialogState::DoesNotApply, false, State::NotRequired},
             Case{"", false, ConsentDialogState::Unknown, false, State::NotRequired},
             Case{"", true, ConsentDialogState::Applies, false, State::Consented},
             Case{"refused", false, ConsentDialogState::Applies, false, State::Refused},
         }) {
        SCOPED_TRACE(std::string("saved '") + c.saved + "', " + std::string(Sdk::Ads::Name(c.dialogState)));
        store.SetString(ConsentGate::AnswerKey, c.saved);
        NewRun(false);
        // The values are handed straight to the gate, so they need not match the configuration
        // NewRun gave the SDK.
        EXPECT_EQ(gate->OnAdSdkConfiguration(c.hasUserConsent, c.dialogState), c.dialog);
        EXPECT_EQ(gate->GetState(), c.state) << Name(gate->GetState());
    }
}

TEST_F(ConsentGateTest, WhatWaitsForTheGateRunsOnceInOrderWhenItOpensAndNotOnceTakenBack) {
    NewRun(false);
    std::vector<std::string> ran;
    Engine::Subscription first = gate->WhenOpen([&] { ran.push_back("first"); });
    Engine::Subscription takenBack = gate->WhenOpen([&] { ran.push_back("taken back"); });
    Engine::Subscription second = gate->WhenOpen([&] { ran.push_back("second"); });
    takenBack.Dispose();
    ASSERT_TRUE(gate->OnAdSdkConfiguration(false, ConsentDialogState::Applies));
    EXPECT_TRUE(ran.empty()) << "nothing before the player's answer";

    // The waiting work runs inside this call, in the order it was registered; no frame has to
    // pass.
    gate->Answer(true);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    Engine::Subscription late = gate->WhenOpen([&] { ran.push_back("late"); });
    EXPECT_EQ(ran.back(), "late") << "an open gate runs it at once";
    gate->Answer(true);
    // Still "first", "second" and "late": answering an open gate again must not repeat work that
    // has already run.
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ConsentGateTest, ARefusalIsKeptForTheNextRunUntilTheResetForgetsIt) {
    NewRun(false);
    ASSERT_TRUE(gate->OnAdSdkConfiguration(false, ConsentDialogState::Applies));
    gate->Answer(false);
    EXPECT_EQ(gate->GetState(), State::Refused);
    EXPECT_TRUE(gate->IsOpen()) << "the game goes on, without anything personalised";
    EXPECT_FALSE(gate->Personalised());

    NewRun(false);
    EXPECT_EQ(gate->GetState(), State::Refused) << "kept across the restart";
    EXPECT_FALSE(gate->OnAdSdkConfiguration(false, ConsentDialogState::Applies)) << "not asked again";
    // The one call comes from the new gate passing on the saved refusal as it starts. The first
    // run's call is absent because the record belongs to this run's runtime.
    EXPECT_EQ(ConsentCalls(), std::vector<bool>{false});

    gate->ResetAnswer();
    EXPECT_EQ(ConsentCalls(), (std::vector<bool>{false, false})) << "the SDK forgets too";
    NewRun(false);
    EXPECT_EQ(gate->GetState(), State::Pending);
    EXPECT_TRUE(gate->OnAdSdkConfiguration(false, ConsentDialogState::Applies)) << "asked again at the next start";
}

TEST_F(ConsentGateTest, AStartThatEndsWithoutAnAnswerGoesOnAsARefusalThatIsNotSaved) {
    NewRun(false);
    ASSERT_TRUE(gate->OnAdSdkConfigurationUnknown()) << "without the SDK's word the player is asked";
    // The gate opens as if refused so the start can go on, but a timeout must not pass for the
    // player's choice. Had "refused" been stored, the next run would start Refused and not ask.
    gate->ProceedWithoutAnswer();
    EXPECT_EQ(gate->GetState(), State::Refused);
    EXPECT_EQ(store.GetString(ConsentGate::AnswerKey, ""), "");
    NewRun(false);
    EXPECT_EQ(gate->GetState(), State::Pending);
}

}  // namespace
