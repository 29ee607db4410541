#pragma once

#include "Engine/Core/Component.h"

namespace Engine {
class Text;
}

namespace Game::UI {

// A small line at the bottom of the screen that tells the player, once, when their progress
// could not be saved, then fades away; a scene load in between does not cut it short. It sits
// on an object that stays active; the label is shown only while there is something to say.
class SaveNotice : public Engine::Component {
public:
    static constexpr float ShownSeconds = 5.0f;
    static constexpr float FadeSeconds = 0.5f;

    // Scene reference.
    Engine::Text* _label = nullptr;

    bool IsShowing() const;

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace Game::UI
