/*
 * Builds quad geometry for interface graphics and keeps it between requests, handing the work of
 * filling it to the derived graphic only when the stored mesh is out of date.
 */
#include "Engine/UI/MeshGraphic.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void UIMesh::Clear() {
    _vertices.clear();
    _indices.clear();
}

void UIMesh::AddQuad(const UIVertex& v0, const UIVertex& v1, const UIVertex& v2, const UIVertex& v3) {
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), {v0, v1, v2, v3});
    // Indices count from the start of the whole mesh, so a second quad, with first = 4, adds 4, 5,
    // 6, 6, 7, 4.
    _indices.insert(_indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

glm::u8vec4 ToVertexColor(const glm::vec4& color) {
    auto channel = [](float value) {
        // NaN becomes 0, like any value below the range.
        const float clamped = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
        return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

const UIMesh& MeshGraphic::Mesh(const Rect& rect) const {
    if (_dirty || rect != _builtFor) {
        // OnPopulateMesh appends, so old quads must go first.
        _mesh.Clear();
        OnPopulateMesh(_mesh, rect);
        _builtFor = rect;
        _dirty = false;
    }
    return _mesh;
}

}  // namespace Engine
