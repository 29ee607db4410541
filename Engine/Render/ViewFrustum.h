#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

// The space a camera sees, as six planes taken from its view-projection matrix (clip depth
// -1 to 1). It answers, cheaply and erring on the side of "yes", whether a sphere may show.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool MayShowSphere(const glm::vec3& centre, float radius) const;
    // The same for the sphere moved along `sweep` from the centre, every place on the way
    // included: false only when all of them lie outside one plane. A caster swept along the
    // light shows this way whether its shadow can fall where the camera looks.
    bool MaySeeSweptSphere(const glm::vec3& centre, float radius, const glm::vec3& sweep) const;

private:
    std::array<glm::vec4, 6> _planes;  // xyz: normal pointing inward (unit length), w: offset
};

}  // namespace Engine
