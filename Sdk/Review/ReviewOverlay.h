#pragma once

#include <array>

#include "Engine/Core/Component.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class World;
}  // namespace Engine

namespace Sdk::Review {

class ReviewSdk;

// Draws the review stand-in's sheet over the game, on a canvas of its own: a dimmed screen and,
// at the bottom, a sheet with a title, five stars, "Not now" and "Submit" (which stays grey until
// a star is tapped). The dimmed screen takes every touch, so nothing reaches the game while the
// sheet is up. The canvas is enabled only while the sheet is shown.
//
// One overlay per world, kept across scene loads; it reads the SDK after the frame's updates.
class ReviewOverlay : public Engine::Component {
public:
    // Above the ad overlay's full-screen cards (1000): the store's sheet sits over everything.
    static constexpr int SortingOrder = 1010;
    static constexpr const char* ObjectName = "SdkReviewOverlay";

    // The world's overlay, built on first use.
    static ReviewOverlay& Install(Engine::World& world, ReviewSdk& review);

    explicit ReviewOverlay(ReviewSdk& review) : _review(review) {}

    // Brings the drawing up to date with the SDK now (OnLateUpdate does it every frame).
    void Refresh();

    Engine::Canvas& GetCanvas() const { return *_canvas; }
    // The controls, for tests that press them as a player would.
    Engine::Button& StarButton(int stars) const { return *_stars.at(static_cast<std::size_t>(stars - 1)); }
    Engine::Button& SubmitButton() const { return *_submit; }
    Engine::Button& NotNowButton() const { return *_notNow; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    void Build(Engine::Canvas& canvas);

    ReviewSdk& _review;
    bool _attached = false;
    Engine::Canvas* _canvas = nullptr;
    std::array<Engine::Button*, 5> _stars{};
    std::array<Engine::Image*, 5> _starImages{};
    Engine::Button* _submit = nullptr;
    Engine::Image* _submitImage = nullptr;
    Engine::Button* _notNow = nullptr;
    Engine::Text* _hint = nullptr;
};

}  // namespace Sdk::Review
