/*
 * Manages which material a mesh renderer draws with and its per-property colour overrides. The
 * constructors and SetSharedMaterial leave _material non-null, which lets MaterialInstance and
 * EffectiveColor dereference it unchecked.
 */
#include "Engine/Camera/MeshRenderer.h"

namespace Engine {

MeshRenderer::MeshRenderer() : _material(std::make_shared<Material>()) {}

MeshRenderer::MeshRenderer(PrimitiveMesh mesh, std::shared_ptr<Material> material) : _mesh(mesh) {
    SetSharedMaterial(std::move(material));
}

// _ownsMaterial is not copied and starts false, so the copy's first MaterialInstance() call
// detaches it from the original's material.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), _mesh(other._mesh), _material(other._material), _colorOverrides(other._colorOverrides) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = material ? std::move(material) : std::make_shared<Material>();
    _ownsMaterial = false;
}

Material& MeshRenderer::MaterialInstance() {
    if (!_ownsMaterial) {
        _material = std::make_shared<Material>(*_material);
        _ownsMaterial = true;
    }
    return *_material;
}

void MeshRenderer::SetColorOverride(std::string_view property, const glm::vec4& color) {
    // The map's std::less<> comparator allows lookup by string_view; a std::string is built only
    // when a new key is inserted.
    auto it = _colorOverrides.find(property);
    if (it == _colorOverrides.end()) {
        _colorOverrides.emplace(std::string(property), color);
    } else {
        it->second = color;
    }
}

std::optional<glm::vec4> MeshRenderer::ColorOverride(std::string_view property) const {
    auto it = _colorOverrides.find(property);
    if (it == _colorOverrides.end()) return std::nullopt;
    return it->second;
}

glm::vec4 MeshRenderer::EffectiveColor() const { return ColorOverride(BaseColorProperty).value_or(_material->color); }

}  // namespace Engine
