#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Log/Log.h"
#include "Engine/Routines/Routine.h"
#include "Framework/AbTests/AbTestGroups.h"
#include "Framework/Ads/AdRoutines.h"
#include "Framework/Ads/IFullScreenAds.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/Analytics/AttributionForwarding.h"
#include "Framework/Debug/DebugHooks.h"
#include "Framework/Debug/IDebugHost.h"
#include "Framework/Device/IVibrator.h"
#include "Framework/Device/VibrationFacade.h"
#include "Framework/Diagnostics/ExceptionForwarding.h"
#include "Framework/Resolution/ResolutionLadder.h"
#include "Framework/Review/ReviewRequest.h"
#include "Framework/Save/ServiceRecord.h"
#include "Framework/Sound/SoundSetting.h"
#include "Framework/Timing/PlayClock.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class SettingsStore;
class Transform;
}  // namespace Engine

namespace Ostrel {
class SoundManager;
}  // namespace Ostrel

namespace Ostrel::HyperCasual {

class AdService;
class AdjustWrapper;
class CpiTestKit;
class DebugMenuBase;
class FpsView;
class GdprDialog;
class HiddenCommand;
class NoConnectionWindow;

// The hub of the framework, a component on the framework's system object, which lives for the
// whole run. The composition root starts it on the first level's first frame with ManualStart: it
// takes analytics and attribution over from the CPI test kit, reads its saved record from the
// settings store, starts the ad service, gives analytics its Firebase back end, and from then on,
// once per frame, counts play time (not while a full-screen ad plays), steps the ad service and
// analytics, keeps the framework's overlay canvas enabled only while something on it is
// visible, and sends the attribution report to analytics once it has come. Each later level's
// ManualStart only connects that scene's canvas, buttons and screens to the running service;
// when a level's scene goes the service saves its record and lets go of them, and it saves
// once more at the end of the run.
//
// It is the face the game and the framework's other parts call; each of its duties is a class of
// its own that it delegates to, handed only what it needs: the saved record (Framework/Save), the
// play clock and the level hooks' reports (Framework/Timing), the resolution ladder
// (Framework/Resolution), the A/B draws (Framework/AbTests), the once-only store review
// (Framework/Review), the interstitial and rewarded routines (Framework/Ads), the forwarding of
// exceptions (Framework/Diagnostics) and of the attribution report (Framework/Analytics), the
// debug screens (Framework/Debug), the overlay canvas rule (Framework/Overlay), the vibration
// facade (Framework/Device) and the sound setting (Framework/Sound). The start, the consent
// dialog and the per-frame step stay here. The ad, level, diagnostic and debug hooks are in
// SystemServiceHooks.cpp.
class SystemService : public Engine::Component, public IVibrator, public IDebugHost, public IFullScreenAds {
public:
    static constexpr std::string_view SaveDataKey = ServiceRecord::Key;
    static constexpr std::string_view BuildVersionAsset = "Ostrel/buildVersion";
    // A build number and a line break; a larger file is no build number.
    static constexpr std::size_t MaxBuildVersionBytes = 1024;
    static constexpr std::string_view GdprDialogTemplate = "Ostrel/Prefabs/GdprDialog";
    static constexpr std::string_view FpsViewTemplate = DebugHooks::FpsViewTemplate;
    // A level must have lasted this long (seconds) for its frame rate to move the quality ladder.
    static constexpr double MinLevelTimeForResolution = 8.0;
    // An exception's stack trace goes to analytics in at most this many pieces.
    static constexpr int MaxTracePieces = HyperCasual::MaxTracePieces;

    // The quality ladder's presets and thresholds (Framework/Resolution).
    using ResolutionSettings = Ostrel::HyperCasual::ResolutionSettings;

    // The persisted record (Framework/Save).
    using SaveData = SystemServiceSaveData;

    // Scene values.
    std::int32_t reviewRequestTimeInSeconds = 1200;  // play time after which the store review is asked for, once
    ResolutionSettings resolutionSettings;
    // Scene references.
    HiddenCommand* hiddenCommand = nullptr;        // its match opens the debug menu
    SoundManager* soundManager = nullptr;          // silenced before an interstitial
    Engine::Transform* canvasTransform = nullptr;  // where the framework's screens are cloned
    DebugMenuBase* debugMenuPrefab = nullptr;      // the debug menu's template
    AdService* adService = nullptr;
    Engine::Canvas* canvas = nullptr;                // enabled only while something on it is visible
    Engine::GameObject* levelButtonsRoot = nullptr;  // the level-move debug buttons, hidden at start
    Engine::Button* prevLevelButton = nullptr;
    Engine::Button* nextLevelButton = nullptr;

    // Set by the game; the level-move debug buttons call them.
    std::function<void()> OnPrevLevelButton;
    std::function<void()> OnNextLevelButton;

    // On the world's settings store.
    SystemService();
    // On this store, which must outlive the service.
    explicit SystemService(Engine::SettingsStore& store);
    ~SystemService() override;
    std::unique_ptr<Engine::Component> Clone() const override;

    // The A/B tests the product declares (Framework/AbTests).
    using AbTestEntry = Ostrel::HyperCasual::AbTestEntry;
    using AbTestEntries = Ostrel::HyperCasual::AbTestEntries;

    // Starts the framework (see the class comment). The A/B entries and the callback are for the
    // A/B tests, which draw groups on a first start; the stored draws are cut to the entries'
    // slots (see KeepDeclaredTestGroups).
    void ManualStart(CpiTestKit& cpiTestKit, const AbTestEntries& abTestEntries = {},
                     std::function<void()> onTestGroupAssign = {});

    // Draws a group for each entry, in order (ascending index, no index twice), stores the draws
    // in the record at their indexes, marks the groups as assigned and saves. Absent entries are
    // skipped. Called by the start-up while no groups were drawn yet.
    void InitializeAbTests(const AbTestEntries& entries);
    void InitializeAbTest(const AbTestEntry& entry);
    // Keeps of the stored draws only those at the slots of the entries: the list ends with the
    // last entry's slot, and a slot that no entry holds is emptied. A record from elsewhere (an
    // older build, a hand edit) then costs no more than the product's own tests.
    void KeepDeclaredTestGroups(const AbTestEntries& entries);

    // ---- Ads, level hooks, diagnostics and debug ----

    // Requests the store review once, when the play time has reached reviewRequestTimeInSeconds
    // (and shows no ad then); otherwise shows an interstitial when at least `interval` seconds of
    // play have passed since the last one shown, silencing the sound first. Waits first while the
    // no-connection window is up. LastInterstitialShown tells the outcome.
    Engine::Routine CoTryShowInterstitial(float interval) override;
    // Shows a rewarded ad; LastRewardedReceived tells afterwards whether it paid.
    Engine::Routine CoShowRewarded() override;
    // Shows the consent dialog until the player accepts, then tells the ad SDK.
    Engine::Routine CoShowGdprDialog();

    // Level hooks; with sendEvent false no analytics event is recorded. A level start that ends
    // a level of MinLevelTimeForResolution seconds or more lets its frame rate move the quality
    // ladder, then starts the level's counters afresh and saves.
    void OnLevelStart(bool sendEvent);
    void OnLevelEnd(bool sendEvent);
    void OnPastLevelEnd(bool sendEvent);
    void OnLevelFail(bool sendEvent);
    void OnPastLevelFail(bool sendEvent);

    // Makes the no-connection window, shown by CoTryShowInterstitial once the device has been
    // offline longer than the tolerance.
    void InitNoConnectionWindow(int torrelanceSeconds);

    // Debug hooks.
    void ShowDebugMenu();
    void SetEnableFpsView(bool enabled) override;
    void SetEnableLevelMoveDebug(bool enabled) override;

    // The log's messages: exceptions go on to OnException, which records "ox_exception" with the
    // message and the stack trace in at most MaxTracePieces pieces.
    void OnLogReceived(const std::string& logString, const std::string& stackTrace, Engine::LogType type);
    void OnException(const std::string& logString, const std::string& stackTrace);
    // The stack trace's non-empty lines, the last piece holding the rest with its line breaks.
    static std::vector<std::string> SplitStackTrace(std::string_view stackTrace, int maxPieces = MaxTracePieces);

    // The framework's screens, while they exist.
    GdprDialog* GetGdprDialog() const { return _gdprDialog; }
    DebugMenuBase* DebugMenu() const { return _debug.DebugMenu(); }
    FpsView* GetFpsView() const { return _debug.GetFpsView(); }
    NoConnectionWindow* GetNoConnectionWindow() const { return _noConnectionWindow; }

    // ---- Adaptive resolution ----

    // Applies a rendering density (dpi), MSAA count and cascade flag: picks the render preset
    // by the rendered size, sets its MSAA, cascades and shadow distance, the back buffer's size
    // and makes the preset the active one. Answers the density actually applied, which never
    // exceeds the screen's.
    float UpdateResolution(float dpi, std::int32_t msaa, bool shadowCascadeEnabled);
    // The decision at a level start, from the level's average frame time in milliseconds.
    void TryChangeResolution(double avgFrameTime);
    // Applies and saves the setting when it differs from the saved one.
    void TryUpdateResolution(float newDpi, std::int32_t newMsaa, bool newShadowCascadeEnabled, float fps);
    // One step up or down the ladder.
    void UpResolution(float& dpi, std::int32_t& msaa, bool& shadowCascadeEnabled) const;
    void DownResolution(float& dpi, std::int32_t& msaa, bool& shadowCascadeEnabled) const;
    // The next multiple of 4 at or above x.
    static std::int32_t RoundUp4(std::int32_t x) { return ResolutionLadder::RoundUp4(x); }
    // A shadow distance that wins over the cascades' own (0 or less: none).
    void SetShadowDistanceOverride(float value);
    void ClearShadowDistanceOverride();
    void UpdateShadowDistance();
    float ShadowDistanceOverride() const { return _resolution.ShadowDistanceOverride(); }

    // ---- A/B tests: reading the draws ----

    // The stored draw at the index ("prefix_value"), or nullopt when there is none.
    std::optional<std::string> GetTestGroupRawValue(std::int32_t index) const;
    // The tests the product declared at ManualStart, by slot (the debug menu lists them).
    const AbTestEntries& DeclaredAbTests() const override { return _abTests.DeclaredAbTests(); }
    // The value of the draw at the index when it belongs to the test named prefix.
    bool TryGetTestGroupStringValue(std::string& value, std::int32_t index, std::string_view prefix) const override;
    bool HasTestGroupValue(const AbTestEntry& entry) const;
    // The draw's value, or the default: the given one, or the entry's first value. An absent
    // entry (null) answers the given default.
    std::string GetTestGroupStringValue(std::int32_t index, std::string_view prefix, std::string defaultValue) const;
    std::string GetTestGroupStringValue(const AbTestEntry& entry) const;
    std::string GetTestGroupStringValue(const AbTestEntry* entry, std::string defaultValue) const;
    bool GetTestGroupBoolValue(std::int32_t index, std::string_view prefix, bool defaultValue) const;
    bool GetTestGroupBoolValue(const AbTestEntry& entry) const;
    bool GetTestGroupBoolValue(const AbTestEntry* entry, bool defaultValue) const;
    std::int32_t GetTestGroupIntValue(std::int32_t index, std::string_view prefix, std::int32_t defaultValue) const;
    std::int32_t GetTestGroupIntValue(const AbTestEntry& entry) const;
    std::int32_t GetTestGroupIntValue(const AbTestEntry* entry, std::int32_t defaultValue) const;
    float GetTestGroupFloatValue(std::int32_t index, std::string_view prefix, float defaultValue) const;
    float GetTestGroupFloatValue(const AbTestEntry& entry) const;
    float GetTestGroupFloatValue(const AbTestEntry* entry, float defaultValue) const;
    // "on" / "off" in any case; a decimal integer; a number with a point, whatever the locale.
    // Anything else, and null or "", is the default.
    static bool ToBool(const std::optional<std::string>& value, bool defaultValue);
    static std::int32_t ToInt(const std::optional<std::string>& value, std::int32_t defaultValue);
    static float ToFloat(const std::optional<std::string>& value, float defaultValue);

    // ---- Vibration ----
    bool HasVibrator() const override { return _vibration.HasVibrator(); }
    bool VibrationEnabled() const override { return _vibration.VibrationEnabled(); }
    void SetEnableVibration(bool enabled) override { _vibration.SetEnableVibration(enabled); }
    void VibrateWeak() override { _vibration.VibrateWeak(); }
    void VibrateStrong() override { _vibration.VibrateStrong(); }
    IVibrator& GetVibrator() { return *this; }

    // ---- Sound ----
    // The player's sound setting, kept in the record (on until the record says otherwise).
    bool SoundEnabled() const { return _sound.Enabled(); }
    // Saves the setting at once and mutes or unmutes every sound of the world.
    void SetEnableSound(bool enabled);
    // Mutes or unmutes the world's sounds as the record says; a host that offers the setting
    // calls it once the service has started, so a saved mute holds from the first frame.
    void ApplySoundSetting();

    // ---- Passed through to the ad service ----
    void LoadRewarded() override;
    void HideBanner();
    void ShowMediationDebugger() override;
    bool LastRewardedReceived() const override;
    bool RewardedReady() const override;
    bool InterstitialReady() const override;
    bool AdPlaying() const override;
    bool LastInterstitialShown() const { return _adRoutines.LastInterstitialShown(); }
    void SetLastInterstitialShown(bool shown) { _adRoutines.SetLastInterstitialShown(shown); }
    SoundManager* GetSoundManager() const { return soundManager; }

    // Forwards a purchase the store reports to analytics.
    void OnPurchase(const Analytics::PurchasedProduct& item);

    // The build number from the text asset "Ostrel/buildVersion"; 0 when absent or no number.
    std::int32_t BuildVersion() const override { return _buildVersion; }
    void SetBuildVersion(std::int32_t version) { _buildVersion = version; }
    // The rendering density of the record, and whether it reaches the screen's own.
    float ScreenDpi() const override;
    bool HasHighPerformance() const;

    // A game record kept inside the framework's record, as JSON text.
    bool HasUserData() const { return _record.HasUserData(); }
    template <class T>
    T LoadUserData() const {
        return _record.LoadUserData<T>();
    }
    template <class T>
    bool SaveUserData(const T& data) {
        return _record.SaveUserData(data);
    }

    // Writes the record under its key and flushes the store to disk.
    void Save() { _record.Save(); }

    // Microseconds since 1970 of the app's install: the oldest creation time of the data folder,
    // its parent, the assets folder and its parent; the largest 64-bit value when none is known.
    std::int64_t GetInstallTimestamp() const;
    // The folder's creation time in whole seconds since 1970, as microseconds; 0 when unknown.
    static std::int64_t GetDirectoryCreateTimestamp(const std::string& path);

    // State, for the framework's other parts and tests.
    const std::optional<SaveData>& Record() const { return _record.Data(); }
    Analytics* GetAnalytics() const override { return _analytics.get(); }
    AdjustWrapper* Adjust() const { return _adjust; }
    double TotalPlayTime() const { return _record.Data() ? _record.Data()->totalPlayTime : 0.0; }
    double LevelTime() const { return _playClock.LevelTime(); }
    std::int32_t LevelFrames() const { return _playClock.LevelFrames(); }
    double InterstitialTimer() const { return _playClock.InterstitialTimer(); }
    // CoStart has run to its end.
    bool Started() const { return _started; }

    void OnUpdate() override;

protected:
    // The end of the run: the record is saved with the play time up to the last frame.
    void OnDestroy() override;

    SystemService(const SystemService& other);

private:
    Engine::Routine CoStart(bool unused);
    void LoadSaveData();
    // Binds the scene's level-move buttons and hides them (the start, and every later level's
    // ManualStart); DisconnectScene saves and lets go of the scene's objects before they go.
    void ConnectScene();
    void DisconnectScene();
    void StepNoConnectionWindowAndCanvas();
    // An event of a standard type, or a custom one by its name.
    void RecordEvent(Analytics::EventType type, std::string customName, std::vector<Analytics::Param> params);
    // Calls a callback of the game's; what it throws is logged (and so reaches analytics).
    static void CallGame(const std::function<void()>& callback);
    Engine::SettingsStore& Store() const;
    // The world's vibration bridge, for the run's vibrator.
    Sdk::Device::VibrationBridge& DeviceVibration() const;

    Engine::SettingsStore* _store = nullptr;
    // The duties, each handed what it works on.
    ServiceRecord _record;
    PlayClock _playClock;
    ResolutionLadder _resolution{resolutionSettings, _record};
    AbTestGroups _abTests{_record};
    ReviewRequest _review{_record};
    AdRoutines _adRoutines{_playClock};
    AttributionForwarding _attribution;
    DebugHooks _debug;
    VibrationFacade _vibration{_record, [this]() -> Sdk::Device::VibrationBridge& { return DeviceVibration(); }};
    SoundSetting _sound{_record};

    std::unique_ptr<Analytics> _analytics;
    AdjustWrapper* _adjust = nullptr;
    std::int32_t _buildVersion = 0;
    bool _manuallyStarted = false;
    bool _started = false;
    GdprDialog* _gdprDialog = nullptr;
    NoConnectionWindow* _noConnectionWindow = nullptr;
    Engine::SubscriptionList _sceneSubscriptions;  // on the scene's buttons
};

}  // namespace Ostrel::HyperCasual
