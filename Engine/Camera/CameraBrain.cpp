/*
 * Copies the pose and lens of the winning virtual camera onto the rig at each late update. The
 * winner is searched for again each time, so switching or a changed priority takes effect at the
 * next one.
 */
#include "Engine/Camera/CameraBrain.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/GameObject.h"

namespace Engine {

VirtualCamera* CameraBrain::LiveCamera() const {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : VirtualCamera::SwitchedOn(GetWorld())) {
        // With priorities 10, 20 and 20, switched on in that order, the third wins.
        if (!live || camera->Priority() > live->Priority() ||
            (camera->Priority() == live->Priority() && camera->SwitchedOnOrder() > live->SwitchedOnOrder())) {
            live = camera;
        }
    }
    return live;
}

Camera* CameraBrain::OutputCamera() const { return GetGameObject().GetComponentInChildren<Camera>(true); }

void CameraBrain::OnLateUpdate() {
    VirtualCamera* live = LiveCamera();
    if (!live) return;
    Transform& rig = GetTransform();
    rig.SetPosition(live->DesiredPosition());
    rig.SetRotation(live->DesiredRotation());
    // A rig without a camera still moves.
    if (Camera* camera = OutputCamera()) {
        camera->SetOrthographic(live->Orthographic());
        camera->SetFieldOfView(live->FieldOfView());
        camera->SetOrthographicSize(live->OrthographicSize());
    }
}

}  // namespace Engine
