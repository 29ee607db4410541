#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {

class World;

// A view of the scene from its object's pose: the object's forward axis (+Z) is the viewing
// direction, its up axis (+Y) the screen's up. It holds what a renderer needs (projection values,
// culling mask, clear colour) and converts between world and screen points. Screen points are
// pixels with the origin at the bottom left, x to the right, as the touchscreen reports them;
// the screen is the world's.
class Camera : public Component {
public:
    static constexpr int AllLayers = ~0;

    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;

    // The world's first enabled camera marked main, in the order the cameras were enabled; null
    // when there is none.
    static Camera* Main(const World& world);
    // The world's enabled cameras, in the order they were enabled.
    static std::vector<Camera*> AllCameras(const World& world);

    bool IsMain() const { return _isMain; }
    void SetMain(bool isMain) { _isMain = isMain; }

    // Vertical field of view in degrees, for a perspective camera.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }
    // Refused with a warning unless 0 < near < far.
    void SetClipPlanes(float nearClip, float farClip);
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the height of the view in world units, for an orthographic camera.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    // Bit n set: objects on layer n are drawn.
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    bool SeesLayer(int layer) const;
    const glm::vec4& ClearColor() const { return _clearColor; }
    void SetClearColor(const glm::vec4& color) { _clearColor = color; }

    // Screen width over height.
    float Aspect() const;
    // World to camera space (+Z ahead), without the object's scale.
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space (depth -1 to 1), left-handed to match the view.
    glm::mat4 ProjectionMatrix() const;

    // x, y in screen pixels; z is the distance ahead of the camera along its forward axis
    // (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    // The world point at screen pixel (x, y) and distance z ahead of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Camera>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's width and height at one unit ahead (perspective) or in total (orthographic).
    glm::vec2 HalfExtent(float distance) const;

    bool _isMain = false;
    // The world's list of enabled cameras, while enabled; a copy starts outside any list.
    struct EnabledList {
        std::vector<Camera*>* list = nullptr;
        EnabledList() = default;
        EnabledList(const EnabledList&) {}
        EnabledList& operator=(const EnabledList&) { return *this; }
    } _enabledIn;
    float _fieldOfView = 60.0f;
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    int _cullingMask = AllLayers;
    glm::vec4 _clearColor{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace Engine
