/*
 * Flattens the object tree into the lists of a DrawList, depth first. Collect keeps the camera,
 * its position and the target list in members for the walk, while the matrix and the canvas flag
 * travel down as arguments of Visit. Entries hold raw pointers to components, so a list is good
 * only while those components live. Distances are stored with meshes and labels, but nothing is
 * sorted here.
 */
#include "Engine/Render/SceneCollector.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"

namespace Engine {

namespace {

// Alpha from this value up counts as opaque, so a colour that rounding leaves just short of 1
// stays out of the transparent list.
constexpr float OpaqueAlpha = 0.999f;

}  // namespace

void SceneCollector::Collect(World& world, const Camera* camera, DrawList& list) {
    list.Clear();
    _camera = camera;
    _cameraPosition = camera ? camera->GetTransform().Position() : glm::vec3(0.0f);
    _list = &list;
    for (const GameObject* root : world.RootObjects()) Visit(*root, glm::mat4(1.0f), false);
    _list = nullptr;
}

void SceneCollector::Visit(const GameObject& object, const glm::mat4& parentMatrix, bool underCanvas) {
    if (object.IsTemplate() || !object.ActiveInHierarchy()) return;
    const Transform& transform = object.GetTransform();
    // Scale applies first, then rotation, translation and the parent's matrix: for an unrotated
    // object at x = 2 with scale 3, a local x of 1 lands at 3 + 2 = 5 in the parent's space.
    const glm::mat4 matrix = parentMatrix * glm::translate(glm::mat4(1.0f), transform.LocalPosition()) *
                             glm::mat4_cast(transform.LocalRotation()) *
                             glm::scale(glm::mat4(1.0f), transform.LocalScale());
    // Tested for each object by itself: children are still visited when their parent's layer is
    // not seen.
    const bool seen = _camera && _camera->SeesLayer(object.Layer());
    // Everything on and under a canvas belongs to the interface, even while the canvas is disabled.
    Canvas* canvas = object.GetComponent<Canvas>();
    const bool inInterface = underCanvas || canvas != nullptr;
    // Only the outermost canvas is listed, without a layer test; one nested under another is left
    // out even when the outer one is disabled.
    if (canvas && !underCanvas && canvas->IsActiveAndEnabled()) _list->canvases.push_back(canvas);
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
            if (!seen) continue;
            const glm::vec3 position(matrix[3]);
            MeshDraw draw{renderer, matrix, glm::length(position - _cameraPosition)};
            if (renderer->EffectiveColor().a < OpaqueAlpha) {
                _list->transparentMeshes.push_back(draw);
            } else {
                _list->opaqueMeshes.push_back(draw);
            }
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
            if (seen && particles->ParticleCount() > 0) _list->particleSystems.push_back(particles);
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            if (seen && !inInterface && !text->GetText().empty()) {
                const glm::vec3 position(matrix[3]);
                _list->labels.push_back({text, position, glm::length(position - _cameraPosition)});
            }
        }
    }
    for (const Transform* child : transform.Children()) Visit(child->Owner(), matrix, inInterface);
}

}  // namespace Engine
