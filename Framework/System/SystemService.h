#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Storage/Json.h"
#include "Framework/Analytics/Analytics.h"

namespace Engine {
class Canvas;
class SettingsStore;
}  // namespace Engine

namespace Ostrel {
class SoundManager;
}  // namespace Ostrel

namespace Ostrel::HyperCasual {

class AdService;
class AdjustWrapper;
class CpiTestKit;

// The hub of the framework, a component on the framework's system object. The composition root
// starts it once, on its first frame, with ManualStart: it takes analytics and attribution over
// from the CPI test kit, reads its saved record from the settings store, starts the ad service,
// gives analytics its Firebase back end, and from then on, once per frame, counts play time (not
// while a full-screen ad plays), steps the ad service and analytics, keeps the framework's
// overlay canvas enabled only while something on it is visible, and sends the attribution
// report to analytics once it has come.
class SystemService : public Engine::Component {
public:
    static constexpr std::string_view SaveDataKey = "Ostrel.HyperCasual.SystemService.SaveData";
    static constexpr std::string_view BuildVersionAsset = "Ostrel/buildVersion";

    // The rendering density a first start begins with (dots per inch).
    struct ResolutionSettings {
        float defaultUrpDpi = 250.0f;
    };

    // The persisted record, one JSON object with these members in this order.
    struct SaveData {
        double totalPlayTime = 0.0;  // seconds, over all runs
        bool vibrationEnabled = true;
        bool soundEnabled = true;
        bool testGroupAssigned = false;
        bool reviewRequested = false;
        std::vector<std::string> testGroupValues;
        float urpDpi = 0.0f;
        std::int32_t msaa = 0;
        bool shadowCascadeEnabled = false;
        std::string firstOpenTime;
        std::string userData;
        float prevFps = 0.0f;
        float prevUrpDpi = 0.0f;

        SaveData() = default;
        SaveData(float urpDpi, bool shadowCascadeEnabled);
        // Repairs a stored record: msaa 0 becomes 1, urpDpi 0 becomes the given density.
        void Verify(float defaultUrpDpi);
        bool operator==(const SaveData&) const = default;
    };

    // Scene values.
    std::int32_t reviewRequestTimeInSeconds = 1200;
    ResolutionSettings resolutionSettings;
    // Scene references.
    AdService* adService = nullptr;
    SoundManager* soundManager = nullptr;
    Engine::Canvas* canvas = nullptr;

    // On the process's settings store.
    SystemService();
    // On this store, which must outlive the service.
    explicit SystemService(Engine::SettingsStore& store);
    ~SystemService() override;
    std::unique_ptr<Engine::Component> Clone() const override;

    // Starts the framework (see the class comment). The A/B entries and the callback are for the
    // A/B tests, which draw groups on a first start.
    struct AbTestEntry;
    void ManualStart(CpiTestKit& cpiTestKit, const std::vector<AbTestEntry>& abTestEntries = {},
                     std::function<void()> onTestGroupAssign = {});

    // Draws a group for each entry, in order (ascending index, no index twice), stores the draws
    // in the record at their indexes, marks the groups as assigned and saves. Called by the
    // start-up while no groups were drawn yet.
    void InitializeAbTests(const std::vector<AbTestEntry>& entries);
    void InitializeAbTest(const AbTestEntry& entry);

    // Passed through to the ad service.
    void LoadRewarded();
    void HideBanner();
    void ShowMediationDebugger();
    bool LastRewardedReceived() const;
    bool RewardedReady() const;
    bool InterstitialReady() const;
    bool AdPlaying() const;
    bool LastInterstitialShown() const { return _lastInterstitialShown; }
    void SetLastInterstitialShown(bool shown) { _lastInterstitialShown = shown; }
    SoundManager* GetSoundManager() const { return soundManager; }

    // Forwards a purchase the store reports to analytics.
    void OnPurchase(const Analytics::PurchasedProduct& item);

    // The build number from the text asset "Ostrel/buildVersion"; 0 when absent or no number.
    std::int32_t BuildVersion() const { return _buildVersion; }
    void SetBuildVersion(std::int32_t version) { _buildVersion = version; }
    // The rendering density of the record, and whether it reaches the screen's own.
    float ScreenDpi() const;
    bool HasHighPerformance() const;

    // A game record kept inside the framework's record, as JSON text.
    bool HasUserData() const;
    template <class T>
    T LoadUserData() const;
    template <class T>
    bool SaveUserData(const T& data);

    // Writes the record under its key and flushes the store to disk.
    void Save();

    // Microseconds since 1970 of the app's install: the oldest creation time of the data folder,
    // its parent, the assets folder and its parent; the largest 64-bit value when none is known.
    std::int64_t GetInstallTimestamp() const;
    // The folder's creation time in whole seconds since 1970, as microseconds; 0 when unknown.
    static std::int64_t GetDirectoryCreateTimestamp(const std::string& path);

    // State, for the framework's other parts and tests.
    const std::optional<SaveData>& Record() const { return _saveData; }
    Analytics* GetAnalytics() const { return _analytics.get(); }
    AdjustWrapper* Adjust() const { return _adjust; }
    double LevelTime() const { return _levelTime; }
    std::int32_t LevelFrames() const { return _levelFrames; }
    double InterstitialTimer() const { return _interstitialTimer; }
    // CoStart has run to its end.
    bool Started() const { return _started; }

    void OnUpdate() override;

protected:
    SystemService(const SystemService& other);

private:
    Engine::Routine CoStart(bool unused);
    void LoadSaveData();
    // Keeps an unreadable stored text under a free key beside the record's, so that the new
    // record does not destroy it.
    void KeepAsideUnreadable(const std::string& text);
    void SendAttributionOnce();
    Engine::SettingsStore& Store() const;

    Engine::SettingsStore* _store = nullptr;
    std::optional<SaveData> _saveData;
    std::unique_ptr<Analytics> _analytics;
    AdjustWrapper* _adjust = nullptr;
    std::int32_t _buildVersion = 0;
    bool _lastInterstitialShown = false;
    bool _attributionSent = false;
    bool _manuallyStarted = false;
    bool _started = false;
    double _levelTime = 0.0;
    std::int32_t _levelFrames = 0;
    double _interstitialTimer = 0.0;
    std::int32_t _physicalWidth = 0;
    std::int32_t _physicalHeight = 0;
    float _physicalDpi = 0.0f;
};

// One A/B test the product runs: its slot in the saved list, its name and its candidate values
// (the first is the default). Groups are drawn on a first start.
struct SystemService::AbTestEntry {
    std::int32_t index = 0;
    std::string prefix;
    std::vector<std::string> values;
};

void to_json(Engine::Json& json, const SystemService::SaveData& data);
void from_json(const Engine::Json& json, SystemService::SaveData& data);

template <class T>
T SystemService::LoadUserData() const {
    if (!HasUserData()) return T{};
    std::string error;
    if (std::optional<T> data = Engine::FromJsonText<T>(_saveData->userData, &error)) return *data;
    Engine::Log::Error("SystemService.LoadUserData: " + error);
    return T{};
}

template <class T>
bool SystemService::SaveUserData(const T& data) {
    if (!_saveData) return false;
    std::string text = Engine::ToJsonText(data);
    if (text.empty()) return false;
    _saveData->userData = std::move(text);
    Save();
    return true;
}

}  // namespace Ostrel::HyperCasual
