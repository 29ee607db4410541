#pragma once

#include <array>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/GlObjects.h"
#include "Engine/Render/PrimitiveGeometry.h"

namespace Engine {

// The unit primitives (see PrimitiveGeometry.h) uploaded once, each in its own vertex array:
// position at attribute 0, normal at 1, texture coordinates at 2.
class MeshLibrary {
public:
    MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Binds the mesh's vertex array at that detail and draws all its triangles.
    void Draw(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Full) const;

    // The detail for a mesh this many pixels (or shadow-map texels) across: below 16 its facets
    // are too small to see at 8 segments around, below 48 at 12.
    static MeshDetail DetailFor(float pixelsAcross);
    static constexpr float FullDetailPixels = 48.0f;
    static constexpr float ReducedDetailPixels = 16.0f;

private:
    struct GpuMesh {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };
    static constexpr std::size_t MeshCount = 5;

    static constexpr std::size_t DetailCount = 3;

    std::array<std::array<GpuMesh, DetailCount>, MeshCount> _meshes;
};

}  // namespace Engine
