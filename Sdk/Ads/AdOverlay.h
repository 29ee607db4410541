#pragma once

#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class World;
}  // namespace Engine

namespace Sdk::Ads {

class MediationSdk;

// Draws what the mediation SDK has on screen, with the engine's interface toolkit, on a canvas
// of its own above the game's: the banner as a strip at the bottom centre, a full-screen ad as
// a card with its countdown and close control, and the mediation debugger as a panel listing
// the ad units. The canvas is enabled only while one of them is shown, so in normal play it
// costs no drawing and takes no touches.
//
// A full-screen card and the debugger panel cover the screen with a control that does nothing,
// so the interface's pointer router gives every touch on them to the overlay and none reaches
// the game as a swipe. The banner takes the touches on its strip only.
//
// One overlay per world, kept across scene loads; it reads the SDK's state after the frame's
// updates (OnLateUpdate), so what is drawn is the state of this frame.
class AdOverlay : public Engine::Component {
public:
    // Above the game's canvases (0); a framework canvas that must sit over a full-screen ad (an
    // emergency close, say) takes a higher order.
    static constexpr int SortingOrder = 1000;
    static constexpr const char* ObjectName = "SdkAdOverlay";

    // The world's overlay, built on first use.
    static AdOverlay& Install(Engine::World& world, MediationSdk& mediation);

    explicit AdOverlay(MediationSdk& mediation) : _mediation(mediation) {}

    // Brings the drawing up to date with the SDK now (OnLateUpdate does it every frame).
    void Refresh();

    Engine::Canvas& GetCanvas() const { return *_canvas; }
    // The controls, for tests that press them as a player would.
    Engine::Button& BannerButton() const { return *_bannerButton; }
    Engine::Button& CardBlocker() const { return *_cardBlocker; }
    Engine::Button& CardCreativeButton() const { return *_cardCreativeButton; }
    Engine::Button& CardCloseButton() const { return *_cardCloseButton; }
    Engine::Button& DebuggerCloseButton() const { return *_debuggerCloseButton; }
    const Engine::Text& CountdownLabel() const { return *_countdownLabel; }
    const Engine::Text& DebuggerList() const { return *_debuggerList; }

protected:
    void OnLateUpdate() override;

private:
    void Build(Engine::Canvas& canvas);

    MediationSdk& _mediation;
    Engine::Canvas* _canvas = nullptr;
    Engine::GameObject* _banner = nullptr;
    Engine::Image* _bannerImage = nullptr;
    Engine::Button* _bannerButton = nullptr;
    Engine::GameObject* _card = nullptr;
    Engine::Button* _cardBlocker = nullptr;
    Engine::Image* _cardCreative = nullptr;
    Engine::Text* _cardHint = nullptr;
    Engine::Text* _cardTitle = nullptr;
    Engine::Button* _cardCreativeButton = nullptr;
    Engine::Text* _countdownLabel = nullptr;
    Engine::GameObject* _cardClose = nullptr;
    Engine::Button* _cardCloseButton = nullptr;
    Engine::Text* _cardCloseLabel = nullptr;
    Engine::GameObject* _debugger = nullptr;
    Engine::Text* _debuggerSummary = nullptr;
    Engine::Text* _debuggerList = nullptr;
    Engine::Button* _debuggerCloseButton = nullptr;
};

}  // namespace Sdk::Ads
