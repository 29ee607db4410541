#pragma once

#include <cstdint>

#include "Engine/Core/Component.h"

namespace Engine {
class LayoutGroup;
class Text;
}  // namespace Engine

namespace Game::UI {

// Shows an amount of money as a plain integer and refits the layout around it.
class CurrencyCounter : public Engine::Component {
public:
    // Scene references.
    Engine::LayoutGroup* _layoutTransform = nullptr;
    Engine::Text* _amountLabel = nullptr;

    void SetDisplay(std::int64_t amount);
};

}  // namespace Game::UI
