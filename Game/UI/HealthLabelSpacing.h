#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {
class Text;
}

namespace Game {

class EnemyFactory;

// Keeps the enemies' health labels readable in dense waves. Walking each lane from the cannons
// outwards, an enemy's label shows only when it stands at least a label's height (times
// `_spacing`) above the last label shown in that lane on the screen. The front enemy of a lane
// always shows its health, and a column of enemies shows a label every so often instead of a
// tower of numbers over the enemies behind.
class HealthLabelSpacing : public Engine::Component {
public:
    // Scene values.
    EnemyFactory* _enemies = nullptr;
    float _spacing = 1.5f;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HealthLabelSpacing>(*this); }

protected:
    void OnLateUpdate() override;

private:
    struct Walker {
        const void* lane;
        float distance;  // from its cannon
        Engine::Text* label;
    };
    std::vector<Walker> _walkers;  // kept between frames for its memory
};

}  // namespace Game
