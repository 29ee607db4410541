/*
 * Poses the barrel and the armed marker relative to rest values captured at start. SetArmed
 * switches the colours and the marker at once, while the late update moves the barrel and pulses
 * the marker. Recoil is read from the animator alone and keeps no state.
 */
#include "Game/Combat/CannonLook.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/Util/EaseUtil.h"

namespace Game::Object {

using Util::EaseType;
using Util::EaseUtil;

void CannonLook::OnStart() {
    if (_barrel) _barrelRest = _barrel->LocalPosition();
    if (_armedMarker) {
        _markerRest = _armedMarker->GetTransform().LocalScale();
        // Matches the marker to the flag here, because SetArmed returns early when the flag does
        // not change.
        _armedMarker->SetActive(_armed);
    }
}

void CannonLook::SetArmed(bool armed) {
    if (armed == _armed) return;
    _armed = armed;
    // Each arming starts the pulse at the same phase: sine 0, pulse 0.5, scale 1.06.
    _armedTime = 0.0f;
    for (Engine::MeshRenderer* renderer : _litRenderers) {
        if (armed) {
            renderer->SetColorOverride(Engine::MeshRenderer::BaseColorProperty, _armedColor);
        } else {
            renderer->ClearOverrides();
        }
    }
    if (_armedMarker) _armedMarker->SetActive(armed);
}

float CannonLook::Recoil() const {
    if (!_animator || !_animator->IsActiveAndEnabled() || !_animator->IsInState("Shoot")) return 0.0f;
    // The kick is instant, the return eases out: most of the way home in the first half.
    const float t = _animator->NormalizedTime();
    // At t = 0.5 the ease has covered 75 percent, leaving 0.125 of the 0.5 units.
    return EaseUtil::Lerp(RecoilDistance, 0.0f, t, EaseType::QuadOut);
}

void CannonLook::OnLateUpdate() {
    if (_barrel) _barrel->SetLocalPosition(_barrelRest - glm::vec3(0.0f, 0.0f, Recoil()));
    if (_armed && _armedMarker) {
        _armedTime += GetWorld().GetClock().DeltaTime();
        const float pulse = 0.5f + 0.5f * std::sin(_armedTime * PulseRate * glm::two_pi<float>());
        // Ranges from 1 to 1.12, on x and z only, so the marker spreads without thickening.
        const float grow = 1.0f + 0.12f * pulse;
        _armedMarker->GetTransform().SetLocalScale({_markerRest.x * grow, _markerRest.y, _markerRest.z * grow});
    }
}

}  // namespace Game::Object
