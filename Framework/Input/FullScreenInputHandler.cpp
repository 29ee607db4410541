/*
 * Answers pointer events inside the screen with a hit on the receiver and records where each
 * pointer was. Raycast does both in one pass, so the stored positions change only when an event is
 * raycast. PointerState later reads them through GetPointers.
 */
#include "Framework/Input/FullScreenInputHandler.h"

#include <algorithm>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/World.h"

namespace Ostrel {

void FullScreenInputHandler::Pointer::Update(glm::vec2 screenPosition, glm::vec2 normalizedScreenPosition) {
    ScreenPosition = screenPosition;
    NormalizedScreenPosition = normalizedScreenPosition;
}

std::vector<const FullScreenInputHandler::Pointer*> FullScreenInputHandler::GetPointers() const {
    std::vector<const Pointer*> pointers;
    pointers.reserve(_pointers.size());
    // Map nodes do not move, so these addresses stay good while new pointers are added, as long as
    // the handler lives.
    for (const auto& [id, pointer] : _pointers) pointers.push_back(&pointer);
    return pointers;
}

void FullScreenInputHandler::OnCloned(const Engine::CloneMap& map) {
    // Copying took over the original's references, so both have to go through the map.
    attachedCamera = map.Remap(attachedCamera);
    receiver = map.Remap(receiver);
}

void FullScreenInputHandler::Raycast(const Engine::PointerEventData& eventData,
                                     std::vector<Engine::RaycastResult>& results) {
    const Engine::Screen& screen = GetWorld().GetScreen();
    const glm::vec2 p = eventData.position;
    const auto width = static_cast<float>(screen.Width()), height = static_cast<float>(screen.Height());
    // Written so that NaN is outside too. Without a receiver there is nothing to hit.
    if (!receiver || !(p.x >= 0.0f && p.y >= 0.0f && p.x < width && p.y < height)) return;

    Engine::RaycastResult hit;
    hit.gameObject = receiver;
    hit.module = this;
    hit.distance = distanceFromCamera;
    hit.index = static_cast<int>(results.size());
    // Without a camera the hit keeps its default world position and normal.
    if (attachedCamera) {
        const Engine::Transform& view = attachedCamera->GetTransform();
        const glm::vec3 forward = view.ForwardAxis();
        hit.worldPosition = view.Position() + forward * distanceFromCamera;
        hit.worldNormal = -forward;
    }
    hit.screenPosition = p;
    results.push_back(hit);

    _screenPosition = p;
    // On a 1080 by 1920 screen (540, 960) becomes about (0.5, 0.89), so the longer side runs past
    // 1. The bounds check above guarantees a divisor above 0.
    _normalizedScreenPosition = p / std::min(width, height);
    _pointers[eventData.pointerId].Id = eventData.pointerId;
    _pointers[eventData.pointerId].Update(_screenPosition, _normalizedScreenPosition);
}

}  // namespace Ostrel
