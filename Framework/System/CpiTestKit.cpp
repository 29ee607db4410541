#include "Framework/System/CpiTestKit.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/SettingsStore.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/Consent/ConsentGate.h"
#include "Framework/Device/Reachability.h"
#include "Framework/Save/UnreadableRecord.h"
#include "Framework/UI/ProductInfo.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace Ostrel::HyperCasual {

CpiTestKit::CpiTestKit() : _store(nullptr) {}

CpiTestKit::CpiTestKit(Engine::SettingsStore& store) : _store(&store) {}

// The record, the state and the analytics are left out, so a copy goes through its own StartUp, on
// the same store.
CpiTestKit::CpiTestKit(const CpiTestKit& other) : Component(other), adjust(other.adjust), _store(other._store) {}

CpiTestKit::~CpiTestKit() = default;

std::unique_ptr<Engine::Component> CpiTestKit::Clone() const {
    return std::unique_ptr<CpiTestKit>(new CpiTestKit(*this));
}

// The copy constructor takes the pointer as it is, to the original's wrapper, so it has to go
// through the clone map.
void CpiTestKit::OnCloned(const Engine::CloneMap& map) { adjust = map.Remap(adjust); }

Engine::GameObject* CpiTestKit::BuildTemplate(Engine::World& world) {
    Engine::GameObject* kit = world.CreateTemplate("CpiKit");
    auto* wrapper = kit->AddComponent<AdjustWrapper>();
    kit->AddComponent<CpiTestKit>()->adjust = wrapper;
    return kit;
}

Engine::SettingsStore& CpiTestKit::Store() const { return _store ? *_store : GetWorld().Settings(); }

// ---- Start ----

void CpiTestKit::OnStart() { StartUp(); }

void CpiTestKit::EnsureStarted() {
    if (_state == State::NotStarted) StartUp();
}

void CpiTestKit::StartUp() {
    if (_state != State::NotStarted) return;
    if (!adjust) {
        Engine::Log::Error("CpiTestKit: no attribution wrapper is set (adjust); the kit does not start");
        return;
    }

    const std::string text = Store().GetString(SaveDataKey);
    if (!text.empty()) {
        Engine::Log::Message(text);
        std::string error;
        _saveData = Engine::FromJsonText<SaveData>(text, &error);
        if (!_saveData) {
            Engine::Log::Exception(std::runtime_error("CpiTestKit.SaveData: " + error));
            KeepAsideUnreadable(Store(), SaveDataKey, text, "CpiTestKit");
        }
    }
    // A first open, or a record that cannot be read (kept aside above): a new record, written
    // before anything else happens, so that the next run is not a first open again.
    bool firstOpen = false;
    if (!_saveData) {
        _saveData = SaveData{};
        Save();
        firstOpen = true;
    }
    _state = State::Ready;
    // The kit outlives the scenes: each level's end (its scene going) keeps the play time so far.
    DisposeOnDestroy(Engine::SceneManager::Of(GetWorld()).SceneUnloading().Subscribe([this](int) { Save(); }));

    _analytics = std::make_unique<Analytics>(*adjust, ProductInfo::Load(GetWorld().GetAssets()).version);
    // Nothing leaves before the player's consent is decided, nor while the device is offline.
    _analytics->SetDeliveryCondition([&world = GetWorld()] {
        return ConsentGate::Of(world).IsOpen() && Reachability::IsInternetReachable(Sdk::Runtime::Of(world).Config());
    });
    _analytics->Initialize(firstOpen);
    adjust->ManualStart();
}

void CpiTestKit::ReleaseInnerServices(std::unique_ptr<Analytics>& analyticsOut, AdjustWrapper*& adjustOut) {
    // Starting first lets an early caller receive initialized analytics; without a wrapper both
    // outputs are null. The Released state then keeps EnsureStarted from building the analytics
    // again.
    EnsureStarted();
    analyticsOut = std::move(_analytics);
    adjustOut = adjust;
    adjust = nullptr;
    _state = State::Released;
}

// ---- Per frame ----

void CpiTestKit::OnUpdate() {
    // The clock caps a frame's unscaled time at the maximum frame time, so a stall counts as one
    // long frame, not as the whole stall. Full-screen ads count too.
    if (_saveData) _saveData->totalPlayTime += GetWorld().GetClock().UnscaledDeltaTime();
    // Both pointers are null after a release, while the play time above still grows.
    if (adjust) adjust->ManualUpdate();
    if (_analytics) _analytics->ManualUpdate();
}

void CpiTestKit::OnApplicationPause(bool /*paused*/) { Save(); }

void CpiTestKit::OnDestroy() { Save(); }

// ---- Levels ----

void CpiTestKit::OnLevelStart() {
    EnsureStarted();
    if (adjust) adjust->OnLevelStart();
    if (_analytics && _saveData) {
        _analytics->AddEvent(Analytics::EventType::LevelStart,
                             {Analytics::Param("level_index", _saveData->levelIndex),
                              Analytics::Param("total_play_time", _saveData->totalPlayTime)});
    }
    Save();
}

void CpiTestKit::OnLevelEnd(bool justLooped) {
    EnsureStarted();
    // justLooped goes to the wrapper alone; the level index below goes up either way.
    if (adjust) adjust->OnLevelEnd(justLooped);
    if (_saveData) {
        if (_analytics) {
            // The event carries the index of the level that ended, because the count goes up
            // afterwards: ending level 4 reports 4 and saves 5.
            _analytics->AddEvent(Analytics::EventType::LevelEnd,
                                 {Analytics::Param("level_index", _saveData->levelIndex),
                                  Analytics::Param("total_play_time", _saveData->totalPlayTime)});
        }
        // Stops at the largest count rather than wrapping to a negative one.
        if (_saveData->levelIndex < std::numeric_limits<int>::max()) ++_saveData->levelIndex;
    }
    Save();
}

void CpiTestKit::Save() {
    // Before StartUp there is no record, so an early pause writes nothing and leaves the stored
    // one as it is.
    if (!_saveData) return;
    Engine::SettingsStore& store = Store();
    store.SetString(SaveDataKey, Engine::ToJsonText(*_saveData));
    store.Save();
}

}  // namespace Ostrel::HyperCasual
