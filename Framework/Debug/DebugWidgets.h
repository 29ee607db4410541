#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "Engine/UI/Alignment.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class Toggle;
class UIRect;
class World;
}  // namespace Engine

// The pieces the debug screens are built from, in canvas units of the 1080 x 1920 reference.
namespace Ostrel::HyperCasual::DebugWidgets {

inline constexpr glm::vec4 CardColor{0.11f, 0.12f, 0.15f, 0.97f};
inline constexpr glm::vec4 ButtonColor{0.24f, 0.27f, 0.33f, 1.0f};
inline constexpr glm::vec4 LabelColor{0.92f, 0.93f, 0.95f, 1.0f};
inline constexpr glm::vec4 DimLabelColor{0.62f, 0.66f, 0.72f, 1.0f};
inline constexpr glm::vec4 CheckColor{0.35f, 0.85f, 0.45f, 1.0f};

// Stretches the object over its parent, inset by `inset` on every side.
Engine::UIRect* Fill(Engine::GameObject& object, float inset = 0.0f);
// A band across the parent, `inset` in from its sides, `top` below its top edge, `height` high.
Engine::UIRect* Band(Engine::GameObject& object, float top, float height, float inset);

// A text object filling its parent.
Engine::Text* AddLabel(Engine::World& world, Engine::GameObject& parent, std::string text, float fontSize,
                       Engine::Alignment alignment, const glm::vec4& color = LabelColor);
// A button with a centred label; place it with Band or its UIRect.
Engine::Button* AddButton(Engine::World& world, Engine::GameObject& parent, const std::string& name,
                          std::string label, float fontSize = 48.0f);
// A row that flips a checkbox at its left, with the label beside it; off to begin with.
Engine::Toggle* AddToggle(Engine::World& world, Engine::GameObject& parent, const std::string& name,
                          std::string label);

}  // namespace Ostrel::HyperCasual::DebugWidgets
