#pragma once

namespace Engine {
class Button;
class GameObject;
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

// The ad service's emergency next button, built in code: a wide "NEXT" button in the lower
// middle of the screen, hidden until the ad service shows it. `canvas` is the framework's overlay
// canvas (or an object under it).
//
// That canvas is drawn above the game's interface, so a press on the button is the button's and
// never a swipe, and below the ad SDK's own full-screen ads (Sdk::Ads::AdOverlay::SortingOrder):
// on a phone a full-screen ad covers the whole game, so the button can only be seen once the ad
// has gone without telling the game, which is the case it is there for. It never offers a way
// past an ad that is still on screen.
Engine::Button* BuildEmergencyNextButton(Engine::World& world, Engine::GameObject& canvas);

}  // namespace Ostrel::HyperCasual
