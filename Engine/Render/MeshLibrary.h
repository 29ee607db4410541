#pragma once

#include <array>
#include <epoxy/gl.h>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Render/GlObjects.h"

namespace Engine {

// The unit primitives (see PrimitiveGeometry.h) uploaded once, each in its own vertex array:
// position at attribute 0, normal at 1, texture coordinates at 2.
class MeshLibrary {
public:
    MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Binds the mesh's vertex array and draws all its triangles.
    void Draw(PrimitiveMesh mesh) const;

private:
    struct GpuMesh {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };
    static constexpr std::size_t MeshCount = 5;

    std::array<GpuMesh, MeshCount> _meshes;
};

}  // namespace Engine
