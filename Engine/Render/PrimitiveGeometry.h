#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "Engine/Camera/MeshRenderer.h"

namespace Engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;  // unit length, pointing out of the surface
    glm::vec2 uv;
};

// A triangle list. Seen from outside, each triangle's corners run counter-clockwise about its
// outward normal (cross(b - a, c - a) points out).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

// The unit primitives, each filling the cube from -0.5 to 0.5 about the origin:
//   Box       the cube itself; every face carries the whole texture, unmirrored as seen from
//             outside: the sides with v going up, the top with v running towards -z (so a
//             growing v offset moves the pattern along +z) and u towards -x
//   Cylinder  radius 0.5 about the y axis, from y -0.5 to 0.5, with flat caps
//   Sphere    radius 0.5
//   Capsule   radius 0.5 about the y axis; a straight middle from y -0.25 to 0.25 and a
//             rounded cap a quarter of the height at each end, so that stretched to twice
//             its width along y it has round ends
//   Plane     the square from -0.5 to 0.5 in x and z at y 0, facing up, mapped as the box's top
// The round ones (cylinder, sphere, capsule) come in three details, for their size on the
// screen: 20 segments around (10 rings pole to pole on a sphere, 5 on each capsule cap), 12
// (6, 3) and 8 (4, 2). The box and the plane are the same at every detail.
enum class MeshDetail { Full, Reduced, Coarse };
MeshData BuildPrimitive(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Full);

}  // namespace Engine
