// The system service's hooks: the consent dialog, full-screen ads with the once-only store review,
// the level hooks, the no-connection window, exceptions to analytics, the install time and the
// debug screens. All but the consent dialog hand the work to the duty's own class.

#include <limits>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Storage/Assets.h"
#include "Framework/Analytics/EventNames.h"
#include "Framework/Consent/ConsentGate.h"
#include "Framework/Diagnostics/ExceptionForwarding.h"
#include "Framework/Save/InstallTime.h"
#include "Framework/System/SystemService.h"
#include "Framework/UI/GdprDialog.h"
#include "Framework/UI/NoConnectionWindow.h"
#include "Framework/UI/ScriptedConsentAnswer.h"
#include "Framework/Util/SdkBoundary.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace Ostrel::HyperCasual {

namespace {

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

// A clone of the template under the parent (the root when there is none), keeping its layout.
Engine::GameObject* CloneUnder(Engine::World& world, const Engine::GameObject& original, Engine::Transform* parent) {
    return world.Clone(original, parent ? &parent->Owner() : nullptr);
}

}  // namespace

// An event that comes before analytics exists is dropped, not queued.
void SystemService::RecordEvent(Analytics::EventType type, std::string customName,
                                std::vector<Analytics::Param> params) {
    if (_analytics) _analytics->AddEvent(type, std::move(customName), std::move(params));
}

// ---- Consent ----

Engine::Routine SystemService::CoShowGdprDialog() {
    Engine::World& world = GetWorld();
    const Engine::GameObject* original = Engine::TemplateLibrary::Of(world).Load(GdprDialogTemplate);
    // Without the template the routine ends here, and the consent gate gets no answer from it.
    if (!original) co_return;
    Engine::GameObject* object = CloneUnder(world, *original, canvasTransform);
    _gdprDialog = object->GetComponent<GdprDialog>();
    if (!_gdprDialog) {
        Engine::Log::Error(fmt::format("SystemService: the template '{}' holds no consent dialog", GdprDialogTemplate));
        // _gdprDialog is null on this path, so only the clone has to go.
        world.Destroy(object);
        co_return;
    }
    Sdk::Ads::MediationSdk& mediation = Sdk::Runtime::Of(world).Mediation();
    // Nobody watches this run: the scripted viewer answers as configured.
    if (const std::optional<Sdk::Ads::ConsentAnswer> answer = mediation.ScriptedViewerConsent()) {
        // Added before CoShow is awaited, so the answer's component is in place while the dialog
        // waits.
        object->AddComponent<ScriptedConsentAnswer>(*answer);
    }
    _gdprDialog->ShowBlackScreen();
    co_await _gdprDialog->CoShow();

    // Read before the clone is destroyed, since the dialog is a component of it. The pointer is
    // cleared as well, so that GetGdprDialog does not hand out a destroyed dialog.
    const bool accepted = _gdprDialog->Accepted();
    world.Destroy(object);
    _gdprDialog = nullptr;
    // Holds what the SDK reports back and serves the log line alone; it stays false if the read
    // does not get through. The gate and the event go by the player's own answer in accepted.
    bool consent = false;
    SdkBoundary boundary;
    boundary.Run([&mediation, accepted] { mediation.SetHasUserConsent(accepted); });
    boundary.Run([&mediation, &consent] { consent = mediation.HasUserConsent(); });
    // Kept, so the player is not asked again; ads, attribution and analytics may go now.
    ConsentGate::Of(world).Answer(accepted);
    // Recorded after the gate has its answer, and for an acceptance only; a refusal leaves just
    // the log line.
    if (accepted) RecordEvent(Analytics::EventType::Custom, EventNames::GdprAccept, {});
    Engine::Log::Message(std::string(accepted ? "Accept Gdpr: " : "Refuse Gdpr: ") + TrueOrFalse(consent));
}

// ---- Full-screen ads ----

Engine::Routine SystemService::CoTryShowInterstitial(float interval) {
    // Cleared before anything else, so a call that ends in the review, or without an ad, does not
    // leave the previous call's success standing.
    _adRoutines.SetLastInterstitialShown(false);
    if (_noConnectionWindow) co_await _noConnectionWindow->CoTryShow();
    // Once due, the store review takes the interstitial's place.
    if (_review.Due(reviewRequestTimeInSeconds)) {
        // The return that follows means that a call which asks for the review never goes on to an
        // ad, whatever the interval.
        co_await _review.CoRequest(Sdk::Runtime::Of(GetWorld()).Review(), _analytics.get(), reviewRequestTimeInSeconds);
        co_return;
    }
    co_await _adRoutines.CoTryShowInterstitial(interval, adService, soundManager);
}

// No coroutine itself: it passes on the routine AdRoutines makes, so adService is read at the call
// and not when the routine is later resumed.
Engine::Routine SystemService::CoShowRewarded() { return AdRoutines::CoShowRewarded(adService); }

// ---- Level hooks ----

void SystemService::OnLevelStart(bool sendEvent) {
    // The clock still holds the level that has just ended, so the ladder has to be judged before
    // StartLevel resets the counters. A level of 7.9 seconds leaves the quality alone, one of 8.0
    // seconds is judged.
    if (_playClock.LevelTime() >= MinLevelTimeForResolution) {
        // At least one frame has been counted, since a frame adds at most the maximum frame time.
        const double avgFrameTime = _playClock.AverageFrameTimeMs();
        TryChangeResolution(avgFrameTime);
        Engine::Log::Message(
            fmt::format("LevelStart: t={:.3f} avgFrameTime={:.2f}", _playClock.LevelTime(), avgFrameTime));
    }
    // A null analytics pointer is how sendEvent false reaches the clock; the counters start afresh
    // and the record is saved either way.
    _playClock.StartLevel(sendEvent ? _analytics.get() : nullptr, TotalPlayTime());
    Save();
}

// The one outcome hook with a standard event type, hence the empty custom name; the other three
// are custom events told apart by name.
void SystemService::OnLevelEnd(bool sendEvent) {
    _playClock.ReportLevelOutcome("LevelEnd", Analytics::EventType::LevelEnd, {},
                                  sendEvent ? _analytics.get() : nullptr, TotalPlayTime());
}

// Shares the "LevelEnd" label with OnLevelEnd; the event type and name make the difference.
void SystemService::OnPastLevelEnd(bool sendEvent) {
    _playClock.ReportLevelOutcome("LevelEnd", Analytics::EventType::Custom, EventNames::PastLevelEnd,
                                  sendEvent ? _analytics.get() : nullptr, TotalPlayTime());
}

void SystemService::OnLevelFail(bool sendEvent) {
    _playClock.ReportLevelOutcome("LevelFail", Analytics::EventType::Custom, EventNames::LevelFail,
                                  sendEvent ? _analytics.get() : nullptr, TotalPlayTime());
}

// Differs from OnLevelFail in the event name alone.
void SystemService::OnPastLevelFail(bool sendEvent) {
    _playClock.ReportLevelOutcome("LevelFail", Analytics::EventType::Custom, EventNames::PastLevelFail,
                                  sendEvent ? _analytics.get() : nullptr, TotalPlayTime());
}

// ---- Connection ----

void SystemService::InitNoConnectionWindow(int torrelanceSeconds) {
    // A repeated call restarts the existing window with the new tolerance instead of cloning a
    // second one, and so needs no canvas.
    if (_noConnectionWindow) {
        _noConnectionWindow->ManualStart(torrelanceSeconds);
        return;
    }
    if (!canvasTransform) {
        Engine::Log::Error("SystemService.InitNoConnectionWindow: no canvas to put the window on");
        return;
    }
    _noConnectionWindow = NoConnectionWindow::Instantiate(*canvasTransform);
    // If no window could be made the pointer stays null: CoTryShowInterstitial then skips its
    // wait, and a later call here tries again.
    if (_noConnectionWindow) _noConnectionWindow->ManualStart(torrelanceSeconds);
}

// ---- Exceptions ----

void SystemService::OnLogReceived(const std::string& logString, const std::string& stackTrace, Engine::LogType type) {
    // Messages of other log types stop here and do not reach analytics.
    if (type == Engine::LogType::Exception) OnException(logString, stackTrace);
}

std::vector<std::string> SystemService::SplitStackTrace(std::string_view stackTrace, int maxPieces) {
    // The namespace must be spelled out: the bare name would find this member first, and the
    // function would call itself.
    return HyperCasual::SplitStackTrace(stackTrace, maxPieces);
}

void SystemService::OnException(const std::string& logString, const std::string& stackTrace) {
    ForwardException(logString, stackTrace, _analytics.get());
}

// ---- Install time ----

std::int64_t SystemService::GetDirectoryCreateTimestamp(const std::string& path) {
    return DirectoryCreateTimestamp(path);
}

std::int64_t SystemService::GetInstallTimestamp() const {
    try {
        return InstallTimestamp(GetWorld().DataFolder(), GetWorld().GetAssets().Root());
    } catch (const std::exception& exception) {
        Engine::Log::Exception(exception);
        // The same value that stands for an unknown install time, so callers have a single case to
        // handle. The exception is logged rather than passed on to them.
        return std::numeric_limits<std::int64_t>::max();
    }
}

// ---- Debug ----

void SystemService::ShowDebugMenu() { _debug.ShowDebugMenu(GetWorld(), debugMenuPrefab, canvasTransform, *this); }

// _debug keeps the view, and GetFpsView reads it back from there.
void SystemService::SetEnableFpsView(bool enabled) {
    _debug.SetEnableFpsView(GetWorld(), enabled, canvasTransform, *this);
}

// Works on the current scene's buttons and stores nothing in _debug. Since each later level's
// ManualStart hides its own buttons, the setting has to be made again there.
void SystemService::SetEnableLevelMoveDebug(bool enabled) {
    DebugHooks::SetEnableLevelMoveDebug(levelButtonsRoot, enabled);
}

}  // namespace Ostrel::HyperCasual
