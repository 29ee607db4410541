#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Core/Component.h"

namespace Engine {
class Animator;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Game::Object {

// How a cannon looks in play. While its animator plays "Shoot" the barrel kicks back along its
// axis and eases home by the end of the clip; while it is armed (the swipe in progress would
// fire it) its lit parts glow and the marker under it shows, pulsing.
//
// It poses in the late update; added after the cannon's animator, it runs after the animator
// has advanced, so the frame that fires already shows the kick.
class CannonLook : public Engine::Component {
public:
    static constexpr float RecoilDistance = 0.5f;  // units the barrel kicks back
    static constexpr float PulseRate = 4.0f;       // marker pulses per second while armed

    // Scene references and data.
    Engine::Animator* _animator = nullptr;
    Engine::Transform* _barrel = nullptr;  // slides back along its parent's z on a shot
    std::vector<Engine::MeshRenderer*> _litRenderers;
    Engine::GameObject* _armedMarker = nullptr;
    glm::vec4 _armedColor{1.0f, 0.78f, 0.22f, 1.0f};

    void SetArmed(bool armed);
    bool IsArmed() const { return _armed; }
    // How far back the barrel sits now (0 at rest).
    float Recoil() const;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    glm::vec3 _barrelRest{0.0f};
    glm::vec3 _markerRest{1.0f};
    bool _armed = false;
    float _armedTime = 0.0f;
};

}  // namespace Game::Object
