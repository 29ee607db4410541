/*
 * Builds each primitive at each detail once, uploads it to its own vertex array and buffers, and
 * later draws it by table lookup. The constructor and Draw both make GL calls, so a context must
 * be current for each.
 */
#include "Engine/Render/MeshLibrary.h"

#include <cstddef>

#include "Engine/Render/PrimitiveGeometry.h"

namespace Engine {

namespace {

// Each kind's enum value, not its place here, picks its row in _meshes, so the values must stay
// below MeshCount.
constexpr PrimitiveMesh AllMeshes[] = {PrimitiveMesh::Box, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere,
                                       PrimitiveMesh::Capsule, PrimitiveMesh::Plane};

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// The limits belong to the finer level: 48 is Full, 47.9 and 16 are Reduced, 15.9 is Coarse.
MeshDetail MeshLibrary::DetailFor(float pixelsAcross) {
    if (pixelsAcross >= FullDetailPixels) return MeshDetail::Full;
    if (pixelsAcross >= ReducedDetailPixels) return MeshDetail::Reduced;
    return MeshDetail::Coarse;
}

MeshLibrary::MeshLibrary() {
    for (PrimitiveMesh kind : AllMeshes) {
        for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Reduced, MeshDetail::Coarse}) {
            const MeshData data = BuildPrimitive(kind, detail);
            GpuMesh& mesh = _meshes[static_cast<std::size_t>(kind)][static_cast<std::size_t>(detail)];
            // Bound first, because the vertex array records the index buffer and attribute
            // pointers set below.
            glBindVertexArray(mesh.vertexArray.Id());
            glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.Id());
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.Id());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            constexpr GLsizei stride = sizeof(MeshVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
            mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        }
    }
    // Unbound so that a later index buffer bind cannot alter the last mesh.
    glBindVertexArray(0);
}

void MeshLibrary::Draw(PrimitiveMesh kind, MeshDetail detail) const {
    const auto index = static_cast<std::size_t>(kind);
    if (index >= MeshCount) return;
    const GpuMesh& mesh = _meshes[index][static_cast<std::size_t>(detail)];
    glBindVertexArray(mesh.vertexArray.Id());
    // The index type must match the 16-bit indices uploaded; nullptr means offset 0 in the
    // recorded index buffer. The vertex array stays bound.
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace Engine
