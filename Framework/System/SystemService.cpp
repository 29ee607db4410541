#include "Framework/System/SystemService.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/SettingsStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Framework/Ads/AdService.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/Analytics/EventNames.h"
#include "Framework/Analytics/FirebaseWrapper.h"
#include "Framework/Consent/ConsentGate.h"
#include "Framework/Debug/DebugMenuBase.h"
#include "Framework/Debug/FpsView.h"
#include "Framework/Input/HiddenCommand.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/Overlay/OverlayCanvasRule.h"
#include "Framework/System/CpiTestKit.h"
#include "Framework/UI/NoConnectionWindow.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace Ostrel::HyperCasual {

// ---- SystemService ----

SystemService::SystemService() = default;

// Only the address is kept, so the store must outlive this service and its clones.
SystemService::SystemService(Engine::SettingsStore& store) : _store(&store) {}

SystemService::~SystemService() = default;

// A clone takes over the settings and the store, but no running state: members not listed here get
// their initial values, so the copy has no record, analytics or started flag and needs its own
// ManualStart.
SystemService::SystemService(const SystemService& other)
    : Engine::Component(other),
      reviewRequestTimeInSeconds(other.reviewRequestTimeInSeconds),
      resolutionSettings(other.resolutionSettings),
      _store(other._store) {}

std::unique_ptr<Engine::Component> SystemService::Clone() const {
    return std::unique_ptr<Engine::Component>(new SystemService(*this));
}

Engine::SettingsStore& SystemService::Store() const { return _store ? *_store : GetWorld().Settings(); }

Sdk::Device::VibrationBridge& SystemService::DeviceVibration() const {
    return Sdk::Runtime::Of(GetWorld()).Vibration();
}

void SystemService::ManualStart(CpiTestKit& cpiTestKit, const AbTestEntries& abTestEntries,
                                std::function<void()> onTestGroupAssign) {
    // The service lives for the whole run; a later level's scene only brings its own canvas,
    // buttons and screens, which are connected to the running service.
    if (_manuallyStarted) {
        ConnectScene();
        return;
    }
    _manuallyStarted = true;

    // 1. Analytics and attribution, started by the kit if it had not started yet.
    cpiTestKit.ReleaseInnerServices(_analytics, _adjust);

    // 2. The frame rate follows the display.
    Engine::World& world = GetWorld();
    world.GetClock().SetTargetFrameRate(world.GetScreen().RefreshRate());
    Engine::Log::Message(fmt::format("SystemService.ManualStart: refreshRate={}", world.GetClock().TargetFrameRate()));

    // 3. The screen as it is at start.
    _resolution.SetScreen(world.GetScreen().Width(), world.GetScreen().Height(), world.GetScreen().Dpi());

    // 4. The hidden tap sequence opens the debug menu.
    if (hiddenCommand) hiddenCommand->onMatch = [this] { ShowDebugMenu(); };

    // 5, 6. The saved record, or a first open; of its A/B draws only the product's tests count.
    LoadSaveData();
    KeepDeclaredTestGroups(abTestEntries);
    _abTests.Declare(abTestEntries);

    // 7. The saved rendering setting; the density applied may be lower (the screen's own).
    const float dpi =
        UpdateResolution(_record.Data()->urpDpi, _record.Data()->msaa, _record.Data()->shadowCascadeEnabled);
    if (dpi != _record.Data()->urpDpi) {
        _record.Data()->urpDpi = dpi;
        Save();
    }

    // 8. A/B groups, drawn once per install.
    if (!_record.Data()->testGroupAssigned) {
        InitializeAbTests(abTestEntries);
        CallGame(onTestGroupAssign);
    }

    // 9. Exceptions in the log go to analytics. The log is the process's: only what is logged on
    // this thread (the main one, where everything of the game runs) is this service's to handle.
    const std::thread::id mainThread = std::this_thread::get_id();
    DisposeOnDestroy(Engine::Log::MessageReceived().Subscribe([this, mainThread](const Engine::LogEntry& entry) {
        if (std::this_thread::get_id() == mainThread) OnLogReceived(entry.text, entry.stackTrace, entry.type);
    }));

    // The scene's objects go before the next level's come: the service lets go of them and saves.
    DisposeOnDestroy(Engine::SceneManager::Of(world).SceneUnloading().Subscribe([this](int) { DisconnectScene(); }));

    // 10, 11. The level-move debug buttons, hidden until the debug menu turns them on.
    ConnectScene();

    // 12. The rest runs over the next frames.
    StartRoutine(CoStart(false));
}

void SystemService::ConnectScene() {
    _sceneSubscriptions.DisposeAll();
    if (prevLevelButton) {
        _sceneSubscriptions.Add(
            prevLevelButton->ClickStream().Subscribe([this](const Engine::Unit&) { CallGame(OnPrevLevelButton); }));
    }
    if (nextLevelButton) {
        _sceneSubscriptions.Add(
            nextLevelButton->ClickStream().Subscribe([this](const Engine::Unit&) { CallGame(OnNextLevelButton); }));
    }
    if (levelButtonsRoot) levelButtonsRoot->SetActive(false);
}

void SystemService::DisconnectScene() {
    // A level's end: what was played so far is kept, so a killed run loses at most the level
    // being played.
    Save();
    _sceneSubscriptions.DisposeAll();
    canvas = nullptr;
    canvasTransform = nullptr;
    levelButtonsRoot = nullptr;
    prevLevelButton = nullptr;
    nextLevelButton = nullptr;
    _gdprDialog = nullptr;
    _debug.Forget();
    _noConnectionWindow = nullptr;
    // They belong to the game's scene that is going; the next one sets its own.
    OnPrevLevelButton = nullptr;
    OnNextLevelButton = nullptr;
    if (adService) adService->SetEmergencyNextButton(nullptr);
}

void SystemService::OnDestroy() { Save(); }

// Keeps an exception of the game's code from leaving the framework: ManualStart goes on with its
// remaining steps, and a click handler returns normally. An unset callback is simply skipped.
void SystemService::CallGame(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& exception) {
        Engine::Log::Exception(exception);
    } catch (...) {
        Engine::Log::Exception(std::runtime_error("unknown exception in a callback of the game"));
    }
}

void SystemService::LoadSaveData() {
    if (_record.Load(Store(), resolutionSettings.defaultUrpDpi) && _analytics) {
        _analytics->AddEvent(EventNames::FirstOpen, {Analytics::Param("install_time", GetInstallTimestamp())});
    }
}

Engine::Routine SystemService::CoStart(bool /*unused*/) {
    // 1. The ad service: waits as long as the ad SDK takes to initialise.
    if (adService && _analytics) {
        Engine::Routine start = adService->CoStart(this, *_analytics, AdKeys::Instantiate(GetWorld().GetAssets()));
        co_await start;
    }
    // 2.
    if (_adjust) _adjust->OnMaxSdkInitialized();
    // 3. The build number.
    const Engine::Assets& assets = GetWorld().GetAssets();
    if (const std::optional<std::string> text = assets.LoadText(BuildVersionAsset, MaxBuildVersionBytes)) {
        std::int32_t version = 0;
        const std::string_view trimmed(*text);
        const std::size_t begin = trimmed.find_first_not_of(" \t\r\n");
        const std::size_t end = trimmed.find_last_not_of(" \t\r\n");
        const std::string_view digits =
            begin == std::string_view::npos ? std::string_view() : trimmed.substr(begin, end - begin + 1);
        const std::from_chars_result parsed = std::from_chars(digits.data(), digits.data() + digits.size(), version);
        _buildVersion = parsed.ec == std::errc() && parsed.ptr == digits.data() + digits.size() ? version : 0;
    }
    if (_analytics) {
        // 4. From here on analytics can deliver what it has queued.
        _analytics->SetFirebase(std::make_unique<FirebaseWrapper>(adService && adService->IsInChina(), Sdk::Runtime::Of(GetWorld())));
        // 5. The A/B groups as user properties.
        std::vector<std::pair<std::string, std::string>> properties;
        if (_record.Data()) {
            for (std::size_t i = 0; i < _record.Data()->testGroupValues.size(); ++i) {
                properties.emplace_back(fmt::format("test_group_{}", i), _record.Data()->testGroupValues[i]);
            }
        }
        _analytics->SetUserProperty(std::move(properties));
    }
    // 6. The consent dialog, where the ad SDK says one is needed.
    if (adService && adService->NeedGdprDialog()) co_await CoShowGdprDialog();
    // A dialog that could not be shown is no consent: the run goes on without anything personal.
    ConsentGate::Of(GetWorld()).ProceedWithoutAnswer();
    _started = true;
}

void SystemService::OnUpdate() {
    if (!_manuallyStarted) return;
    Engine::World& world = GetWorld();
    // 1. Play time, outside full-screen ads.
    if (!AdPlaying()) {
        const Engine::Clock& clock = world.GetClock();
        const double dt = std::min(clock.UnscaledDeltaTime(), clock.MaximumDeltaTime());
        _playClock.Step(dt, _record.Data() ? &*_record.Data() : nullptr, !_gdprDialog);
    }
    // 2.
    if (adService) adService->ManualUpdate();
    if (_analytics) _analytics->ManualUpdate();
    // 3, 4.
    StepNoConnectionWindowAndCanvas();
    // 5.
    _attribution.Step(_adjust, _analytics.get());
}

void SystemService::StepNoConnectionWindowAndCanvas() {
    if (_noConnectionWindow) _noConnectionWindow->ManualUpdate(GetWorld().GetClock().DeltaTime());
    EnableOverlayCanvasWhileVisible(canvas, {adService, _noConnectionWindow, _gdprDialog, _debug.DebugMenu(),
                                             levelButtonsRoot, _debug.GetFpsView()});
}

// This and the next two calls pass straight to the ad service and do nothing without one.
void SystemService::LoadRewarded() {
    if (adService) adService->LoadRewarded();
}

void SystemService::HideBanner() {
    if (adService) adService->HideBanner();
}

void SystemService::ShowMediationDebugger() {
    if (adService) adService->ShowMediationDebugger();
}

// Without an ad service these four answer false, so a game sees no ad as ready, and OnUpdate
// counts play time without a break.
bool SystemService::LastRewardedReceived() const { return adService && adService->LastRewardedReceived(); }
bool SystemService::RewardedReady() const { return adService && adService->RewardedReady(); }
bool SystemService::InterstitialReady() const { return adService && adService->InterstitialReady(); }
bool SystemService::AdPlaying() const { return adService && adService->Playing(); }

void SystemService::OnPurchase(const Analytics::PurchasedProduct& item) {
    if (_analytics) _analytics->AddPurchaseEvent(item);
}

float SystemService::ScreenDpi() const { return _record.Data() ? _record.Data()->urpDpi : 0.0f; }

bool SystemService::HasHighPerformance() const {
    return _record.Data() && _record.Data()->urpDpi >= _resolution.PhysicalDpi();
}

// ---- Sound ----

void SystemService::SetEnableSound(bool enabled) { _sound.SetEnabled(GetWorld(), enabled); }

void SystemService::ApplySoundSetting() { _sound.Apply(GetWorld()); }

// ---- Adaptive resolution ----

float SystemService::UpdateResolution(float dpi, std::int32_t msaa, bool shadowCascadeEnabled) {
    return _resolution.UpdateResolution(GetWorld(), dpi, msaa, shadowCascadeEnabled);
}

void SystemService::TryChangeResolution(double avgFrameTime) {
    _resolution.TryChangeResolution(GetWorld(), avgFrameTime);
}

void SystemService::TryUpdateResolution(float newDpi, std::int32_t newMsaa, bool newShadowCascadeEnabled, float fps) {
    _resolution.TryUpdateResolution(GetWorld(), newDpi, newMsaa, newShadowCascadeEnabled, fps);
}

void SystemService::UpResolution(float& dpi, std::int32_t& msaa, bool& shadowCascadeEnabled) const {
    _resolution.UpResolution(dpi, msaa, shadowCascadeEnabled);
}

void SystemService::DownResolution(float& dpi, std::int32_t& msaa, bool& shadowCascadeEnabled) const {
    _resolution.DownResolution(dpi, msaa, shadowCascadeEnabled);
}

void SystemService::SetShadowDistanceOverride(float value) { _resolution.SetShadowDistanceOverride(GetWorld(), value); }
void SystemService::ClearShadowDistanceOverride() { _resolution.ClearShadowDistanceOverride(GetWorld()); }
void SystemService::UpdateShadowDistance() { _resolution.UpdateShadowDistance(GetWorld()); }

// ---- A/B tests ----

void SystemService::InitializeAbTests(const AbTestEntries& entries) {
    _abTests.InitializeAbTests(entries, GetWorld().FrameworkRandom());
}

void SystemService::InitializeAbTest(const AbTestEntry& entry) {
    _abTests.InitializeAbTest(entry, GetWorld().FrameworkRandom());
}

void SystemService::KeepDeclaredTestGroups(const AbTestEntries& entries) { _abTests.KeepDeclaredTestGroups(entries); }

std::optional<std::string> SystemService::GetTestGroupRawValue(std::int32_t index) const {
    return _abTests.GetTestGroupRawValue(index);
}

bool SystemService::TryGetTestGroupStringValue(std::string& value, std::int32_t index, std::string_view prefix) const {
    return _abTests.TryGetTestGroupStringValue(value, index, prefix);
}

bool SystemService::HasTestGroupValue(const AbTestEntry& entry) const { return _abTests.HasTestGroupValue(entry); }

std::string SystemService::GetTestGroupStringValue(std::int32_t index, std::string_view prefix,
                                                   std::string defaultValue) const {
    return _abTests.GetTestGroupStringValue(index, prefix, std::move(defaultValue));
}

std::string SystemService::GetTestGroupStringValue(const AbTestEntry& entry) const {
    return _abTests.GetTestGroupStringValue(entry);
}

std::string SystemService::GetTestGroupStringValue(const AbTestEntry* entry, std::string defaultValue) const {
    return _abTests.GetTestGroupStringValue(entry, std::move(defaultValue));
}

bool SystemService::GetTestGroupBoolValue(std::int32_t index, std::string_view prefix, bool defaultValue) const {
    return _abTests.GetTestGroupBoolValue(index, prefix, defaultValue);
}

bool SystemService::GetTestGroupBoolValue(const AbTestEntry& entry) const {
    return _abTests.GetTestGroupBoolValue(entry);
}

bool SystemService::GetTestGroupBoolValue(const AbTestEntry* entry, bool defaultValue) const {
    return _abTests.GetTestGroupBoolValue(entry, defaultValue);
}

std::int32_t SystemService::GetTestGroupIntValue(std::int32_t index, std::string_view prefix,
                                                 std::int32_t defaultValue) const {
    return _abTests.GetTestGroupIntValue(index, prefix, defaultValue);
}

std::int32_t SystemService::GetTestGroupIntValue(const AbTestEntry& entry) const {
    return _abTests.GetTestGroupIntValue(entry);
}

std::int32_t SystemService::GetTestGroupIntValue(const AbTestEntry* entry, std::int32_t defaultValue) const {
    return _abTests.GetTestGroupIntValue(entry, defaultValue);
}

float SystemService::GetTestGroupFloatValue(std::int32_t index, std::string_view prefix, float defaultValue) const {
    return _abTests.GetTestGroupFloatValue(index, prefix, defaultValue);
}

float SystemService::GetTestGroupFloatValue(const AbTestEntry& entry) const {
    return _abTests.GetTestGroupFloatValue(entry);
}

float SystemService::GetTestGroupFloatValue(const AbTestEntry* entry, float defaultValue) const {
    return _abTests.GetTestGroupFloatValue(entry, defaultValue);
}

bool SystemService::ToBool(const std::optional<std::string>& value, bool defaultValue) {
    return AbTestGroups::ToBool(value, defaultValue);
}

std::int32_t SystemService::ToInt(const std::optional<std::string>& value, std::int32_t defaultValue) {
    return AbTestGroups::ToInt(value, defaultValue);
}

float SystemService::ToFloat(const std::optional<std::string>& value, float defaultValue) {
    return AbTestGroups::ToFloat(value, defaultValue);
}

}  // namespace Ostrel::HyperCasual
