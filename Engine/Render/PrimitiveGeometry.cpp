#include "Engine/Render/PrimitiveGeometry.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Engine {

namespace {

// How finely the round primitives are cut, by detail.
struct Rounding {
    int segments;     // around the y axis
    int sphereRings;  // pole to pole
    int capRings;     // pole to rim of one capsule cap
};

Rounding RoundingOf(MeshDetail detail) {
    switch (detail) {
        case MeshDetail::Full: return {20, 10, 5};
        case MeshDetail::Reduced: return {12, 6, 3};
        case MeshDetail::Coarse: return {8, 4, 2};
    }
    return {20, 10, 5};
}

std::uint16_t NextIndex(const MeshData& mesh) { return static_cast<std::uint16_t>(mesh.vertices.size()); }

void AddTriangle(MeshData& mesh, int a, int b, int c) {
    mesh.indices.insert(mesh.indices.end(),
                        {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(c)});
}

// One face of the box, centred at normal × 0.5. The texture's u runs along uAxis and v along
// vAxis, as a viewer outside the face sees them (u to the right, v up).
void AddBoxFace(MeshData& mesh, const glm::vec3& normal, const glm::vec3& uAxis, const glm::vec3& vAxis) {
    const int first = NextIndex(mesh);
    const glm::vec3 centre = normal * 0.5f;
    const glm::vec2 corners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const glm::vec2& uv : corners) {
        mesh.vertices.push_back({centre + uAxis * (uv.x - 0.5f) + vAxis * (uv.y - 0.5f), normal, uv});
    }
    // The corners follow (u, v); whether that is counter-clockwise about the normal depends on
    // the axes, so the order is picked to keep every face wound the same way.
    if (glm::dot(glm::cross(uAxis, vAxis), normal) > 0.0f) {
        AddTriangle(mesh, first, first + 1, first + 2);
        AddTriangle(mesh, first, first + 2, first + 3);
    } else {
        AddTriangle(mesh, first, first + 2, first + 1);
        AddTriangle(mesh, first, first + 3, first + 2);
    }
}

MeshData BuildBox() {
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    MeshData mesh;
    // Top: v runs towards -z, so that a growing v offset carries the pattern along +z, the way
    // the game's belt moves its load.
    AddBoxFace(mesh, y, -x, -z);
    AddBoxFace(mesh, -y, -x, z);  // bottom
    AddBoxFace(mesh, -z, x, y);   // front, facing a viewer who looks along +z
    AddBoxFace(mesh, z, -x, y);   // back
    AddBoxFace(mesh, x, z, y);    // right
    AddBoxFace(mesh, -x, -z, y);  // left
    return mesh;
}

MeshData BuildPlane() {
    MeshData mesh;
    AddBoxFace(mesh, {0, 1, 0}, {-1, 0, 0}, {0, 0, -1});  // as the box's top
    for (MeshVertex& vertex : mesh.vertices) vertex.position.y = 0.0f;
    return mesh;
}

// A point of a surface of revolution's profile, from the top down: distance from the y axis,
// height, the outward normal in the (radial, y) plane and the texture's v.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
    float v;
};

// Sweeps the profile around the y axis. Rings of radius zero (poles) get no degenerate triangles.
void AddRevolution(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const int first = NextIndex(mesh);
    const int ringSize = segments + 1;  // the seam column is doubled for the texture
    for (const ProfilePoint& point : profile) {
        const glm::vec2 normal = glm::normalize(point.normal);
        for (int j = 0; j <= segments; ++j) {
            const float angle = glm::two_pi<float>() * static_cast<float>(j) / segments;
            const float c = std::cos(angle), s = std::sin(angle);
            mesh.vertices.push_back({{point.radius * c, point.y, point.radius * s},
                                     glm::normalize(glm::vec3(normal.x * c, normal.y, normal.x * s)),
                                     {static_cast<float>(j) / segments, point.v}});
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const int upper = first + static_cast<int>(i) * ringSize;
        const int lower = upper + ringSize;
        for (int j = 0; j < segments; ++j) {
            // Along the ring the angle grows; down the profile y falls: (angle, down) is
            // counter-clockwise about the outward normal.
            if (profile[i].radius > 0.0f) AddTriangle(mesh, upper + j, upper + j + 1, lower + j + 1);
            if (profile[i + 1].radius > 0.0f) AddTriangle(mesh, upper + j, lower + j + 1, lower + j);
        }
    }
}

// A flat disc at height y facing up (facingUp) or down.
void AddDisc(MeshData& mesh, float y, bool facingUp, int segments) {
    const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    const int centre = NextIndex(mesh);
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    for (int j = 0; j <= segments; ++j) {
        const float angle = glm::two_pi<float>() * static_cast<float>(j) / segments;
        const glm::vec3 position(0.5f * std::cos(angle), y, 0.5f * std::sin(angle));
        mesh.vertices.push_back({position, normal, {position.x + 0.5f, position.z + 0.5f}});
    }
    for (int j = 0; j < segments; ++j) {
        const int here = centre + 1 + j;
        if (facingUp) {
            AddTriangle(mesh, centre, here + 1, here);
        } else {
            AddTriangle(mesh, centre, here, here + 1);
        }
    }
}

MeshData BuildCylinder(const Rounding& rounding) {
    MeshData mesh;
    AddRevolution(mesh, {{0.5f, 0.5f, {1.0f, 0.0f}, 1.0f}, {0.5f, -0.5f, {1.0f, 0.0f}, 0.0f}}, rounding.segments);
    AddDisc(mesh, 0.5f, true, rounding.segments);
    AddDisc(mesh, -0.5f, false, rounding.segments);
    return mesh;
}

MeshData BuildSphere(const Rounding& rounding) {
    const int rings = rounding.sphereRings;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float polar = glm::pi<float>() * static_cast<float>(i) / rings;
        const float s = i == rings ? 0.0f : std::sin(polar);  // exact zero at both poles
        profile.push_back({0.5f * s, 0.5f * std::cos(polar), {s, std::cos(polar)},
                           1.0f - static_cast<float>(i) / rings});
    }
    MeshData mesh;
    AddRevolution(mesh, profile, rounding.segments);
    return mesh;
}

MeshData BuildCapsule(const Rounding& rounding) {
    const int capRings = rounding.capRings;
    // Each cap is half an ellipsoid: 0.5 across, 0.25 high, centred at y ±0.25. The normal of
    // an ellipsoid is the gradient (r / a², (y - centre) / b²).
    constexpr float across = 0.5f, high = 0.25f;
    std::vector<ProfilePoint> profile;
    auto addCapRing = [&](float polar, float centre) {
        const float s = std::abs(std::sin(polar)) < 1e-6f ? 0.0f : std::sin(polar);
        const float r = across * s;
        const float y = centre + high * std::cos(polar);
        profile.push_back({r, y, {r / (across * across), (y - centre) / (high * high)}, y + 0.5f});
    };
    for (int i = 0; i <= capRings; ++i) addCapRing(glm::half_pi<float>() * static_cast<float>(i) / capRings, 0.25f);
    for (int i = 0; i <= capRings; ++i) {
        addCapRing(glm::half_pi<float>() * (1.0f + static_cast<float>(i) / capRings), -0.25f);
    }
    MeshData mesh;
    AddRevolution(mesh, profile, rounding.segments);
    return mesh;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh mesh, MeshDetail detail) {
    const Rounding rounding = RoundingOf(detail);
    switch (mesh) {
        case PrimitiveMesh::Box:
            return BuildBox();
        case PrimitiveMesh::Cylinder:
            return BuildCylinder(rounding);
        case PrimitiveMesh::Sphere:
            return BuildSphere(rounding);
        case PrimitiveMesh::Capsule:
            return BuildCapsule(rounding);
        case PrimitiveMesh::Plane:
            return BuildPlane();
    }
    return BuildBox();
}

}  // namespace Engine
