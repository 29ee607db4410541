#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Framework/System/CpiTestKitSaveData.h"

namespace Engine {
class GameObject;
class SettingsStore;
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

class AdjustWrapper;
class Analytics;

// The smallest setup of the framework: on its own it starts the attribution wrapper and the
// analytics layer, records the start of the run, counts play time and levels in a record of its
// own, and reports level starts and ends. A prototype can run with the kit alone. A full game
// hands the kit to the system service, which takes both services over at its start
// (ReleaseInnerServices) and drives them from then on; the kit then only counts play time and
// saves its record.
//
// The kit starts before its first frame, or earlier when someone needs its services. Its record
// is written at level starts and ends, whenever the application pauses or resumes, when a scene
// goes for the next (the kit is kept across scene loads) and when the kit goes at the run's end.
class CpiTestKit : public Engine::Component {
public:
    static constexpr std::string_view SaveDataKey = "Ostrel.HyperCasual.CpiTestKit.SaveData";
    // Where the application registers the kit's template (see BuildTemplate and the launcher).
    static constexpr std::string_view TemplatePath = "Ostrel/HyperCasual/Prefabs/CpiKit";

    enum class State { NotStarted = 0, Ready = 1, Released = 2 };

    // The kit's saved record (CpiTestKitSaveData.h).
    using SaveData = CpiTestKitSaveData;

    // Scene value: the attribution wrapper, required. It is handed over with the analytics layer.
    AdjustWrapper* adjust = nullptr;

    // Keeps its record in the world's settings store.
    CpiTestKit();
    // Keeps its record in this store, which must outlive the kit.
    explicit CpiTestKit(Engine::SettingsStore& store);
    ~CpiTestKit() override;
    std::unique_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& map) override;

    // The kit's usual template: the kit and its attribution wrapper on one object. An application
    // registers it under TemplatePath with Engine::TemplateLibrary.
    static Engine::GameObject* BuildTemplate(Engine::World& world);

    // Starts the kit now unless it has started already.
    void EnsureStarted();
    // Hands the started analytics layer and attribution wrapper over (starting the kit first if
    // need be); the kit keeps neither. A second call hands out nothing: both come back null.
    void ReleaseInnerServices(std::unique_ptr<Analytics>& analyticsOut, AdjustWrapper*& adjustOut);
    // The level hooks a game may call: the attribution events, and while the kit still has the
    // analytics layer, the level events with the kit's level index and play time. Both save.
    void OnLevelStart();
    void OnLevelEnd(bool justLooped);
    // Writes the record to the settings store and flushes the store.
    void Save();

    State GetState() const { return _state; }
    // Absent until the kit has started.
    const std::optional<SaveData>& GetSaveData() const { return _saveData; }
    // The analytics layer while the kit has it.
    Analytics* GetAnalytics() const { return _analytics.get(); }

protected:
    CpiTestKit(const CpiTestKit& other);

    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void StartUp();
    Engine::SettingsStore& Store() const;

    Engine::SettingsStore* _store;  // null: the world's
    State _state = State::NotStarted;
    std::optional<SaveData> _saveData;
    std::unique_ptr<Analytics> _analytics;
};

}  // namespace Ostrel::HyperCasual
