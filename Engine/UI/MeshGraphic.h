#pragma once

#include <cstdint>
#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "Engine/UI/Graphic.h"
#include "Engine/UI/Rect.h"

namespace Engine {

struct UiTexture;

// A corner of a mesh graphic's quad: canvas units from the graphic's pivot (y up), an 8-bit
// colour and a texture coordinate.
struct UIVertex {
    glm::vec2 position{0.0f};
    glm::u8vec4 color{255};
    glm::vec2 uv{0.0f};

    bool operator==(const UIVertex&) const = default;
};

// The geometry a mesh graphic builds: axis-aligned quads, four vertices each in the order they
// are given, and the two triangles 0-1-2 and 2-3-0 over each.
class UIMesh {
public:
    void Clear();
    void AddQuad(const UIVertex& v0, const UIVertex& v1, const UIVertex& v2, const UIVertex& v3);

    const std::vector<UIVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    std::size_t QuadCount() const { return _vertices.size() / 4; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

// The colour as a vertex takes it: each channel clamped to 0…1 and rounded to 8 bits.
glm::u8vec4 ToVertexColor(const glm::vec4& color);

// A graphic that builds its own mesh in its object's UIRect and is drawn with its main texture
// (white when it has none). The vertices carry their final colours; the graphic's colour is for
// the mesh to use. The mesh is built again when it is asked for after SetVerticesDirty, or when
// the rectangle's size or pivot has changed since it was built.
class MeshGraphic : public Graphic {
public:
    // `rect` is the graphic's rectangle in canvas units, relative to its pivot.
    const UIMesh& Mesh(const Rect& rect) const;
    void SetVerticesDirty() { _dirty = true; }

    virtual const std::shared_ptr<const UiTexture>& MainTexture() const = 0;

protected:
    MeshGraphic() = default;
    MeshGraphic(const MeshGraphic& other) : Graphic(other) {}

    virtual void OnPopulateMesh(UIMesh& mesh, const Rect& rect) const = 0;

private:
    mutable UIMesh _mesh;
    mutable Rect _builtFor;
    mutable bool _dirty = true;
};

}  // namespace Engine
