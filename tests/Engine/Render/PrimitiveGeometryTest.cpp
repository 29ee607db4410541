/*
 * Checks the built-in meshes by their geometry alone, without drawing: extent, normals, texture
 * coordinates, winding and the coarser details. Each test runs once per PrimitiveCase, builds the
 * mesh from the case's PrimitiveMesh and compares it with the case's bounds or with rules that
 * hold for every shape. ExpectFills is the shared check of the extent, used for the full mesh and
 * again for the lower details.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Engine/Render/PrimitiveGeometry.h"

namespace {

using namespace Engine;

struct PrimitiveCase {
    const char* name;
    PrimitiveMesh mesh;
    glm::vec3 expectedMin, expectedMax;
};

class PrimitiveGeometryTest : public ::testing::TestWithParam<PrimitiveCase> {};

// The lambda ends each test's name with the case's name, as in FillsTheUnitCube/Box, so names must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveGeometryTest,
    ::testing::Values(PrimitiveCase{"Box", PrimitiveMesh::Box, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{"Cylinder", PrimitiveMesh::Cylinder, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{"Sphere", PrimitiveMesh::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{"Capsule", PrimitiveMesh::Capsule, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{"Plane", PrimitiveMesh::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

// The mesh's vertices reach exactly the corners of the case's box.
void ExpectFills(const MeshData& mesh, const PrimitiveCase& expected) {
    ASSERT_FALSE(mesh.vertices.empty());
    // Starts inside out, so the first vertex replaces both bounds whatever its position.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], expected.expectedMin[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(high[axis], expected.expectedMax[axis], 1e-4f) << "axis " << axis;
    }
}

TEST_P(PrimitiveGeometryTest, FillsTheUnitCube) { ExpectFills(BuildPrimitive(GetParam().mesh), GetParam()); }

// Normals are unit length and point out of the surface; texture coordinates stay in 0..1.
TEST_P(PrimitiveGeometryTest, NormalsPointOutward) {
    const MeshData mesh = BuildPrimitive(GetParam().mesh);
    for (const MeshVertex& vertex : mesh.vertices) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        // The solids are centred on the origin, so a vertex's own position points outward. The
        // plane lies at y = 0, where position and normal are perpendicular and their dot product
        // would be 0, so it is measured against straight up.
        const glm::vec3 outward = GetParam().mesh == PrimitiveMesh::Plane ? glm::vec3(0, 1, 0) : vertex.position;
        EXPECT_GT(glm::dot(vertex.normal, outward), 0.0f) << "at " << vertex.position.x << ", " << vertex.position.y
                                                           << ", " << vertex.position.z;
        EXPECT_GE(vertex.uv.x, 0.0f);
        EXPECT_LE(vertex.uv.x, 1.0f);
        EXPECT_GE(vertex.uv.y, 0.0f);
        EXPECT_LE(vertex.uv.y, 1.0f);
    }
}

// Every triangle has an area and winds counter-clockwise about its corners' normals, the
// one winding the renderer's back-face culling expects.
TEST_P(PrimitiveGeometryTest, TrianglesAllWindTheSameWay) {
    const MeshData mesh = BuildPrimitive(GetParam().mesh);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        // The cross product is twice the triangle's area long and points to the side from which
        // the corners run counter-clockwise. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0):
        // facing up.
        const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::length(facing), 1e-7f) << "triangle " << i / 3 << " has no area";
        EXPECT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " faces inward";
    }
}

// The lower details of a round mesh are the same shape cut into fewer triangles, still closed
// over the unit cube and wound outwards; the box and the plane have one detail.
TEST_P(PrimitiveGeometryTest, LowerDetailsCutFewerTrianglesOfTheSameShape) {
    const bool round = GetParam().mesh != PrimitiveMesh::Box && GetParam().mesh != PrimitiveMesh::Plane;
    // Index count of the next finer detail: Reduced is compared with Full, then Coarse with
    // Reduced, so it is replaced only after the comparison.
    std::size_t finer = BuildPrimitive(GetParam().mesh, MeshDetail::Full).indices.size();
    for (MeshDetail detail : {MeshDetail::Reduced, MeshDetail::Coarse}) {
        SCOPED_TRACE(static_cast<int>(detail));
        const MeshData mesh = BuildPrimitive(GetParam().mesh, detail);
        if (round) {
            EXPECT_LT(mesh.indices.size(), finer);
        } else {
            EXPECT_EQ(mesh.indices.size(), finer);
        }
        finer = mesh.indices.size();
        // A coarser ring must still have corners on both axes. Six even sides starting on x would
        // reach only 0.5 * sin 60° = 0.433 along z and fail the 1e-4 tolerance.
        ExpectFills(mesh, GetParam());
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
            const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " faces inward";
        }
    }
}

}  // namespace
