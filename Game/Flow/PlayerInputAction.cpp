/*
 * Builds the touch action from its JSON description and manages the receivers that hear it. Each
 * receiver's subscriptions are kept in the wrapper, and reports are forwarded to it until those
 * are disposed.
 */
#include "Game/Flow/PlayerInputAction.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Engine/Log/Log.h"

namespace Game::Input {

PlayerInputAction::PlayerInputAction() {
    std::string error;
    _asset = Engine::InputActionAsset::FromJson(Description, &error);
    if (_asset) {
        m_Player = _asset->FindActionMap("Player");
        m_Player_Touch = m_Player ? m_Player->FindAction("Touch") : nullptr;
    }
    // One check covers a description that did not load, a missing map and a missing action, so
    // Touch() and Get() can dereference without testing.
    if (!m_Player_Touch) {
        // The description is part of the program; reaching this is a programming error.
        Engine::Log::Error("PlayerInputAction: the action Player/Touch is missing: " + error);
        std::abort();
    }
}

void PlayerInputAction::PlayerActions::AddCallbacks(IPlayerActions* instance) {
    auto& receivers = m_Wrapper->m_PlayerActionsCallbackInterfaces;
    // A null or already listed instance is ignored, so adding a receiver twice does not double its
    // reports.
    if (!instance ||
        std::any_of(receivers.begin(), receivers.end(), [&](const auto& r) { return r.instance == instance; })) {
        return;
    }
    CallbackReceiver receiver{instance, {}};
    Engine::InputAction& touch = Touch();
    // Captures the raw pointer: the receiver must stay alive until its subscriptions are disposed.
    auto forward = [instance](const Engine::InputActionContext& context) { instance->OnTouch(context); };
    receiver.subscriptions.push_back(touch.Started().Subscribe(forward));
    receiver.subscriptions.push_back(touch.Performed().Subscribe(forward));
    receiver.subscriptions.push_back(touch.Canceled().Subscribe(forward));
    receivers.push_back(std::move(receiver));
}

void PlayerInputAction::PlayerActions::UnregisterCallbacks(IPlayerActions* instance) {
    // Entries stay in the list, because SetCallbacks calls this while looping over the same
    // vector.
    for (auto& receiver : m_Wrapper->m_PlayerActionsCallbackInterfaces) {
        if (receiver.instance == instance) {
            for (auto& subscription : receiver.subscriptions) subscription.Dispose();
        }
    }
}

void PlayerInputAction::PlayerActions::RemoveCallbacks(IPlayerActions* instance) {
    UnregisterCallbacks(instance);
    std::erase_if(m_Wrapper->m_PlayerActionsCallbackInterfaces,
                  [&](const auto& receiver) { return receiver.instance == instance; });
}

// Replaces all receivers with this one; null just leaves the list empty.
void PlayerInputAction::PlayerActions::SetCallbacks(IPlayerActions* instance) {
    auto& receivers = m_Wrapper->m_PlayerActionsCallbackInterfaces;
    for (auto& receiver : receivers) UnregisterCallbacks(receiver.instance);
    receivers.clear();
    AddCallbacks(instance);
}

}  // namespace Game::Input
