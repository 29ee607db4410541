#pragma once

#include "Engine/Core/Component.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Game::UI {

// A small line at the bottom of the screen that tells the player, once, when their progress
// could not be saved, then fades away; a scene load in between does not cut it short. It sits
// on an object that stays active.
class SaveNotice : public Engine::Component {
public:
    static constexpr float ShownSeconds = 5.0f;
    static constexpr float FadeSeconds = 0.5f;

    // Scene references: a dark strip, shown only while there is something to say, and the
    // line on it.
    Engine::Image* _panel = nullptr;
    Engine::Text* _label = nullptr;

    bool IsShowing() const;

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace Game::UI
