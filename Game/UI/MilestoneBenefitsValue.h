#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Game::UI {

// One row of the milestone benefit dialog: the stat's name, its value now and after the benefit.
struct MilestoneBenefitsValue {
    // The after value of a stat the benefit raises is drawn in this yellow-green.
    static glm::vec4 UpgradeColor() { return {228.0f / 255.0f, 1.0f, 0.0f, 1.0f}; }

    Engine::GameObject* root = nullptr;
    Engine::Text* caption = nullptr;
    Engine::Text* before = nullptr;
    Engine::Text* after = nullptr;

    // Fills the row; the after label turns yellow-green for a stat that goes up, white otherwise.
    void Setup(std::string c, std::string b, std::string a, bool isUpgrade) const;
};

}  // namespace Game::UI
