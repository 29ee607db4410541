/*
 * Builds the score tower's pieces in code. The bar is made as a template, with its references
 * wired here once, for Evaluation to clone along its column. The marker goes straight under a
 * given parent and comes back as the transform to move.
 */
#include "Game/Flow/TowerBuilders.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Text.h"
#include "Game/Flow/SceneBuilders.h"
#include "Game/UI/EvaluationBar.h"

namespace Game::TowerBuilders {

namespace {

using SceneBuilders::Solid;

constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Gold{1.0f, 0.8f, 0.22f, 1.0f};

}  // namespace

UI::Gradient TowerGradient() {
    // Evaluation samples this at i / (count + 1), so the last stop is approached but not reached:
    // with 4 steps the top bar reads 4 / 5 = 0.8, the orange stop.
    return {{{0.0f, {0.2f, 0.38f, 0.92f, 1.0f}},
             {0.3f, {0.1f, 0.66f, 0.76f, 1.0f}},
             {0.55f, {0.3f, 0.7f, 0.3f, 1.0f}},
             {0.8f, {0.93f, 0.56f, 0.12f, 1.0f}},
             {1.0f, {0.88f, 0.22f, 0.22f, 1.0f}}}};
}

EvaluationBar* MakeBarTemplate(Engine::World& world) {
    Engine::GameObject* prefab = world.CreateTemplate("EvaluationBar");
    Engine::GameObject* pivot = world.CreateObject("Pivot", prefab);
    Engine::GameObject* slab =
        Solid(world, "Slab", pivot, Engine::PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, {3.0f, 0.72f, 1.0f}, White);
    // The label hangs from the pivot rather than the slab, so it grows with the pop without taking
    // on the slab's stretched scale.
    auto* label = world.CreateObject("Value", pivot)->AddComponent<Engine::Text>();
    label->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.52f});  // on the face towards the views
    label->SetFontSize(30.0f);
    label->SetAlignment(Engine::Alignment::MiddleCenter);
    label->SetColor(White);
    // Added before the bar, which poses the pop from the state this animator has already advanced
    // in the same late update.
    auto* animator = prefab->AddComponent<Engine::Animator>(EvaluationBar::PopController());
    auto* bar = prefab->AddComponent<EvaluationBar>();
    bar->_animator = animator;
    bar->_renderer = slab->GetComponent<Engine::MeshRenderer>();
    bar->_valueLabel = label;
    bar->_popTransform = &pivot->GetTransform();
    return bar;
}

Engine::Transform* MakeMarker(Engine::World& world, Engine::GameObject* parent) {
    Engine::GameObject* marker = world.CreateObject("Marker", parent);
    for (float side : {-1.0f, 1.0f}) {
        // Turned 45 degrees, a 0.56 square reaches about 0.4 from its centre, so its inner corner
        // is near 1.65, clear of the resting slab's edge at 1.5.
        Solid(world, "Diamond", marker, Engine::PrimitiveMesh::Box, {side * 2.05f, 0.0f, 0.0f}, {0.56f, 0.56f, 0.5f},
              Gold)
            ->GetTransform()
            .SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    }
    return &marker->GetTransform();
}

}  // namespace Game::TowerBuilders
