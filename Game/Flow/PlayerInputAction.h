/*
 * Wraps an input asset parsed from an embedded JSON text and gives typed access to its single map
 * and action. The constructor looks both up once, and the accessors then use the stored pointers.
 * Callers take a light view from Player(), register receivers through it and enable the input with
 * an input system. Views hold no state but a pointer to the wrapper, so receivers added through
 * one view can be removed through another.
 */
#pragma once

#include <memory>
#include <vector>

#include "Engine/Input/InputAction.h"
#include "Engine/Input/InputActionAsset.h"
#include "Engine/Input/InputActionMap.h"

namespace Game::Input {

// The game's only input: the touchscreen's primary touch, bound to the action "Touch" of the
// map "Player". Built from the action description below when constructed.
class PlayerInputAction {
public:
    // Receives every report of the touch action (started, performed and canceled).
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        // All three phases arrive here, so an implementation has to tell them apart from the
        // context.
        virtual void OnTouch(const Engine::InputActionContext& context) = 0;
    };

    // A view of the "Player" map.
    class PlayerActions {
    public:
        explicit PlayerActions(PlayerInputAction& wrapper) : m_Wrapper(&wrapper) {}
        Engine::InputAction& Touch() const { return *m_Wrapper->m_Player_Touch; }
        Engine::InputActionMap& Get() const { return *m_Wrapper->m_Player; }
        void Enable(Engine::InputSystem& system) { Get().Enable(system); }
        void Disable() { Get().Disable(); }
        bool enabled() const { return Get().IsEnabled(); }
        void AddCallbacks(IPlayerActions* instance);
        void UnregisterCallbacks(IPlayerActions* instance);
        void RemoveCallbacks(IPlayerActions* instance);
        void SetCallbacks(IPlayerActions* instance);

    private:
        // Not owned: the wrapper must outlive each view of it.
        PlayerInputAction* m_Wrapper;
    };

    // The constructor searches for the names "Player" and "Touch", and the binding refers to its
    // action by name, so a rename has to be made in all these places.
    static constexpr const char* Description = R"({
    "name": "PlayerInputAction",
    "maps": [
        {
            "name": "Player",
            "id": "835d2116-c153-41d2-9202-dcff6dd6f185",
            "actions": [
                {
                    "name": "Touch",
                    "type": "Value",
                    "id": "51033dae-560c-41da-8e09-0be423f0fd75",
                    "expectedControlType": "Touch",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "1e6c83b8-8a19-4096-acda-3220252eec10",
                    "path": "<Touchscreen>/primaryTouch",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Touch",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
})";

    PlayerInputAction();
    // Not copyable, since views and the stored map and action pointers refer to this one object
    // and its asset.
    PlayerInputAction(const PlayerInputAction&) = delete;
    PlayerInputAction& operator=(const PlayerInputAction&) = delete;

    Engine::InputActionAsset& asset() const { return *_asset; }
    void Enable(Engine::InputSystem& system) { _asset->Enable(system); }
    void Disable() { _asset->Disable(); }
    bool Contains(const Engine::InputAction& action) const { return _asset->Contains(action); }
    Engine::InputAction* FindAction(std::string_view actionNameOrId) const { return _asset->FindAction(actionNameOrId); }
    PlayerActions Player() { return PlayerActions(*this); }

private:
    // One registered receiver with its three subscriptions: started, performed and canceled.
    struct CallbackReceiver {
        IPlayerActions* instance;
        std::vector<Engine::Subscription> subscriptions;
    };

    std::unique_ptr<Engine::InputActionAsset> _asset;
    // Found in _asset by the constructor and not owned here; both are non-null once construction
    // has finished.
    Engine::InputActionMap* m_Player = nullptr;
    Engine::InputAction* m_Player_Touch = nullptr;
    // Declared after _asset, so it is destroyed first and the subscriptions go before the asset
    // does.
    std::vector<CallbackReceiver> m_PlayerActionsCallbackInterfaces;
};

}  // namespace Game::Input
