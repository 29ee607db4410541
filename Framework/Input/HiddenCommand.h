#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/UI/Raycaster.h"

namespace Engine {
class Camera;
class GameObject;
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

// The way into the debug menu on a release build, with no button to see: the screen is a 3 × 3
// grid of cells numbered as on a keypad, 7 8 9 along the top, 4 5 6 across the middle and 1 2 3
// along the bottom, and tapping the cells of the pass code in order calls onMatch. Taps before
// the sequence do not matter; a wrong tap means the whole code again. Holding a finger down
// counts once, and a tap on the screen's right or top edge is outside the grid.
//
// It is a raycaster of the interface's event system that never reports a hit, so it blocks
// nothing and sees every touch, over buttons and gameplay alike. Without a pass code it uses a
// built-in one of no digits, which no taps can spell: the menu stays closed.
class HiddenCommand : public Engine::Raycaster {
public:
    static constexpr std::string_view DefaultPassword = "no-digits";

    HiddenCommand() = default;
    HiddenCommand(const HiddenCommand& other)
        : Engine::Raycaster(other), camera(other.camera), onMatch(other.onMatch), _password(other._password) {}

    // Scene reference: the event camera it answers with.
    Engine::Camera* camera = nullptr;
    // Called when the last taps spell the pass code.
    std::function<void()> onMatch;

    // Scene value: digits 1 to 9. Setting it forgets the taps so far; an empty one is the
    // built-in code.
    const std::string& Password() const { return _password; }
    void SetPassword(std::string password);
    // The last taps, as many as the pass code has characters (spaces until then).
    const std::string& Word() const { return _word; }

    Engine::Camera* EventCamera() const override { return camera; }
    void Raycast(const Engine::PointerEventData& eventData, std::vector<Engine::RaycastResult>& results) override;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HiddenCommand>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnCreate() override;

private:
    std::string _password;
    std::string _word;
    bool _down = false;
};

}  // namespace Ostrel::HyperCasual
