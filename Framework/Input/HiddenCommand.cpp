#include "Framework/Input/HiddenCommand.h"

#include <cmath>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/World.h"

namespace Ostrel::HyperCasual {

void HiddenCommand::OnCreate() { SetPassword(std::move(_password)); }

void HiddenCommand::SetPassword(std::string password) {
    _password = password.empty() ? std::string(DefaultPassword) : std::move(password);
    _word.assign(_password.size(), ' ');
    _down = false;
}

void HiddenCommand::OnCloned(const Engine::CloneMap& map) { camera = map.Remap(camera); }

void HiddenCommand::Raycast(const Engine::PointerEventData& eventData,
                            std::vector<Engine::RaycastResult>& /*results*/) {
    // Holding a finger down counts once: wait for the lift.
    if (_down || !eventData.pressed) {
        _down = eventData.pressed;
        return;
    }
    _down = true;
    const Engine::Screen& screen = GetWorld().GetScreen();
    if (screen.Width() <= 0 || screen.Height() <= 0 || _word.empty()) return;
    const float column = std::floor(eventData.position.x * 3.0f / static_cast<float>(screen.Width()));
    const float row = std::floor(eventData.position.y * 3.0f / static_cast<float>(screen.Height()));
    // Also false for NaN: a position nobody can tap is no digit.
    if (!(column >= 0.0f && column <= 2.0f && row >= 0.0f && row <= 2.0f)) return;

    _word.erase(0, 1);
    _word.push_back(static_cast<char>('1' + static_cast<int>(column) + 3 * static_cast<int>(row)));
    if (_word == _password && onMatch) {
        // A copy: the callback may set another.
        const std::function<void()> matched = onMatch;
        matched();
    }
}

}  // namespace Ostrel::HyperCasual
