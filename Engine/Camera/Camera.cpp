/*
 * Tracks the enabled cameras of each world and converts between world space, camera space and
 * screen pixels. Enabling a camera adds it to a list kept in a system of its world, and disabling
 * or destroying it takes it out; Main and AllCameras read that list. The point conversions share
 * HalfExtent, which gives the size of the view at a distance, and so follow the same lens settings
 * as ProjectionMatrix without going through a matrix.
 */
#include "Engine/Camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {

// The enabled cameras of one world, in the order they were enabled.
struct EnabledCameras : WorldSystem {
    explicit EnabledCameras(World&) {}
    std::vector<Camera*> cameras;
};

}  // namespace

// A camera destroyed while still enabled must leave the list, or Main would follow a dangling
// pointer.
Camera::~Camera() {
    if (_enabledIn.list) std::erase(*_enabledIn.list, this);
}

void Camera::OnEnable() {
    _enabledIn.list = &GetWorld().System<EnabledCameras>().cameras;
    _enabledIn.list->push_back(this);
}

void Camera::OnDisable() {
    if (_enabledIn.list) std::erase(*_enabledIn.list, this);
    // Null marks the camera as being in no list, so the destructor does not touch the world's list
    // again.
    _enabledIn.list = nullptr;
}

Camera* Camera::Main(const World& world) {
    const auto* enabled = world.FindSystem<EnabledCameras>();
    if (!enabled) return nullptr;
    for (Camera* camera : enabled->cameras) {
        if (camera->_isMain) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras(const World& world) {
    const auto* enabled = world.FindSystem<EnabledCameras>();
    // The list is returned as a copy, so a caller can enable or disable cameras while looping over
    // it.
    return enabled ? enabled->cameras : std::vector<Camera*>{};
}

// ---- Settings ----

void Camera::SetFieldOfView(float degrees) { _fieldOfView = std::clamp(degrees, 0.01f, 179.0f); }

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // Written as a negated condition so that NaN, for which every comparison is false, is refused
    // as well.
    if (!(nearClip > 0.0f && farClip > nearClip)) {
        Log::Warning("Camera on '" + GetGameObject().Name() + "': clip planes " + std::to_string(nearClip) + " to " +
                     std::to_string(farClip) + " refused (0 < near < far)");
        return;
    }
    _nearClip = nearClip;
    _farClip = farClip;
}

bool Camera::SeesLayer(int layer) const {
    // The range is tested first because shifting by a negative amount or by 32 and more is
    // undefined. A mask of 5 sees layers 0 and 2.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(_cullingMask) >> layer & 1u) != 0;
}

// ---- Projection ----

float Camera::Aspect() const {
    const Screen& screen = GetWorld().GetScreen();
    return static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    // The camera's pose maps camera space to the world; the view needs the opposite direction.
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (_orthographic) {
        const float halfHeight = _orthographicSize;
        const float halfWidth = halfHeight * Aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, _nearClip, _farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _nearClip, _farClip);
}

glm::vec2 Camera::HalfExtent(float distance) const {
    // A 60 degree view is about 5.77 units half-high at distance 10; an orthographic one has the
    // same size at every distance.
    const float halfHeight = _orthographic ? _orthographicSize : std::tan(glm::radians(_fieldOfView) * 0.5f) * distance;
    return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const Transform& transform = GetTransform();
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (worldPoint - transform.Position());
    const glm::vec2 half = HalfExtent(local.z);
    const Screen& screen = GetWorld().GetScreen();
    // A perspective view has no extent at distance 0, so such a point gets pixel (0, 0) instead of
    // a division by zero.
    if (half.x == 0.0f || half.y == 0.0f) return {0.0f, 0.0f, local.z};
    const float ndcX = local.x / half.x;
    const float ndcY = local.y / half.y;
    // From -1 to 1 into pixels: on a screen 800 wide, 0 becomes 400 and 0.5 becomes 600. Points
    // outside the view are not clamped.
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(screen.Width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(screen.Height()), local.z};
}

// Runs the steps of WorldToScreenPoint backwards, with z giving the distance at which the pixel is
// placed.
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    const Screen& screen = GetWorld().GetScreen();
    const float ndcX = screenPoint.x / static_cast<float>(screen.Width()) * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / static_cast<float>(screen.Height()) * 2.0f - 1.0f;
    const glm::vec2 half = HalfExtent(screenPoint.z);
    const glm::vec3 local(ndcX * half.x, ndcY * half.y, screenPoint.z);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

}  // namespace Engine
