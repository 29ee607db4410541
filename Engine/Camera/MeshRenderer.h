#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Camera/Material.h"
#include "Engine/Core/Component.h"

namespace Engine {

// The built-in meshes, each fitting a unit cube about the object's origin (the plane lies in
// the XZ plane, facing up).
enum class PrimitiveMesh { Box, Cylinder, Sphere, Capsule, Plane };

// Draws a primitive mesh at its object's pose with a material. Clones of a template share the
// template's material, as do renderers given the same one, until MaterialInstance() gives a
// renderer its own copy. Per-renderer colour overrides (by shader property name) change how this
// renderer draws without touching the material, shared or not.
class MeshRenderer : public Component {
public:
    static constexpr std::string_view BaseColorProperty = "_BaseColor";

    MeshRenderer();
    explicit MeshRenderer(PrimitiveMesh mesh, std::shared_ptr<Material> material = nullptr);
    // Shares the original's material, copies its mesh, overrides and enabled flag.
    MeshRenderer(const MeshRenderer& other);

    PrimitiveMesh Mesh() const { return _mesh; }
    void SetMesh(PrimitiveMesh mesh) { _mesh = mesh; }

    // The material as shared with other renderers. Null gives a fresh default material.
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call replaces the shared one by a copy of it;
    // later calls return the same copy.
    Material& MaterialInstance();
    bool HasMaterialInstance() const { return _ownsMaterial; }

    void SetColorOverride(std::string_view property, const glm::vec4& color);
    std::optional<glm::vec4> ColorOverride(std::string_view property) const;
    void ClearOverrides() { _colorOverrides.clear(); }
    // The base colour this renderer draws with: the override of BaseColorProperty, if any, else
    // the material's colour.
    glm::vec4 EffectiveColor() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshRenderer>(*this); }

private:
    PrimitiveMesh _mesh = PrimitiveMesh::Box;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    std::map<std::string, glm::vec4, std::less<>> _colorOverrides;
};

}  // namespace Engine
