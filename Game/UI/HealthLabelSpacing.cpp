/*
 * Decides each late update which enemy health labels are enabled. It gathers the eligible enemies
 * into a reused list, sorts them by lane and distance, then walks the list once, comparing each
 * label's screen height with the last one shown in its lane. Without a main camera or a parented
 * factory, the labels keep their previous state.
 */
#include "Game/UI/HealthLabelSpacing.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Render/WorldLabelDrawer.h"
#include "Engine/UI/Text.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Util/LayerEnum.h"

namespace Game {

void HealthLabelSpacing::OnLateUpdate() {
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    if (!camera || !_enemies || !_enemies->Parent()) return;

    // The pool's enemies, in the order they were made (their order among the pool's children).
    _walkers.clear();
    for (Object::Enemy* enemy : _enemies->CreatedObjects()) {
        const Engine::GameObject& object = enemy->GetGameObject();
        // Enemies skipped here don't take part in the spacing, and their labels are left
        // untouched.
        if (!enemy->_healthLabel || !enemy->Target() || !object.ActiveInHierarchy() ||
            object.Layer() != static_cast<int>(Util::LayerEnum::ActiveEnemy)) {
            continue;
        }
        _walkers.push_back({enemy->Target(),
                            glm::distance(object.GetTransform().Position(), enemy->Target()->Position()),
                            enemy->_healthLabel});
    }
    // A lane is identified by its target's address, so sorting only has to bring equal addresses
    // together; the order between lanes doesn't matter.
    std::sort(_walkers.begin(), _walkers.end(), [](const Walker& a, const Walker& b) {
        return a.lane != b.lane ? a.lane < b.lane : a.distance < b.distance;
    });

    const void* lane = nullptr;
    float lastShown = -std::numeric_limits<float>::infinity();
    for (const Walker& walker : _walkers) {
        if (walker.lane != lane) {
            lane = walker.lane;
            lastShown = -std::numeric_limits<float>::infinity();
        }
        // Where the label stands on the screen, and how tall it is there.
        const glm::vec3 at = walker.label->GetTransform().Position();
        const float height = walker.label->FontSize() * Engine::WorldLabelDrawer::WorldUnitsPerFontSize;
        const glm::vec3 bottom = camera->WorldToScreenPoint(at);
        const glm::vec3 top = camera->WorldToScreenPoint(at + glm::vec3(0.0f, height, 0.0f));
        // With a label 20 pixels tall and a spacing of 1.5 the gap must be 30: after one shown at
        // 100, a label at 129 hides and one at 130 shows. The negative infinity lets the first
        // label of a lane pass.
        const bool show = bottom.y - lastShown >= (top.y - bottom.y) * _spacing;
        if (show) lastShown = bottom.y;
        walker.label->SetEnabled(show);
    }
}

}  // namespace Game
