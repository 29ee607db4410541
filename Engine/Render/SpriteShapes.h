#pragma once

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <span>

// Signed distances to the shapes sprites are painted from: negative inside, positive outside,
// in the units of the point given. Shapes combine with Union (min), Cut (max with the negated
// cutter) and Intersect (max).
namespace Engine::Shapes {

inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float shape, float cutter) { return std::max(shape, -cutter); }
inline float Intersect(float a, float b) { return std::max(a, b); }

inline float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// An axis-aligned ellipse; close to the true distance near its edge, which is all the edge needs.
inline float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
}

// An annulus of the given half width about the circle of that radius.
inline float Ring(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth) {
    return std::abs(glm::length(p - centre) - radius) - halfWidth;
}

inline float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A stroke from a to b with round ends.
inline float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - halfWidth;
}

// A stroke that narrows from radius ra round a to radius rb round b.
inline float TaperedCapsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float ra, float rb) {
    const glm::vec2 axis = b - a;
    const float length = glm::length(axis);
    const glm::vec2 along = axis / length;
    // In the stroke's own frame: x across (folded), y along.
    glm::vec2 q(std::abs(glm::dot(p - a, glm::vec2(-along.y, along.x))), glm::dot(p - a, along));
    const float slope = (ra - rb) / length;
    const float side = std::sqrt(std::max(1.0f - slope * slope, 0.0f));
    const float k = glm::dot(q, glm::vec2(-slope, side));
    if (k < 0.0f) return glm::length(q) - ra;
    if (k > side * length) return glm::length(q - glm::vec2(0.0f, length)) - rb;
    return glm::dot(q, glm::vec2(side, slope)) - ra;
}

// A stroke along the arc of `radius` about `centre`, `halfAngle` radians either side of the
// direction `facing` (a unit vector), with round ends.
inline float Arc(glm::vec2 p, glm::vec2 centre, glm::vec2 facing, float radius, float halfAngle, float halfWidth) {
    // Turned so that the arc faces +y, and folded about that axis.
    const glm::vec2 d = p - centre;
    glm::vec2 q(std::abs(d.x * facing.y - d.y * facing.x), d.x * facing.x + d.y * facing.y);
    const glm::vec2 end(std::sin(halfAngle), std::cos(halfAngle));
    const float distance =
        end.y * q.x > end.x * q.y ? glm::length(q - end * radius) : std::abs(glm::length(q) - radius);
    return distance - halfWidth;
}

// A closed polygon, its corners in order either way round.
inline float Polygon(std::span<const glm::vec2> corners, glm::vec2 p) {
    float nearest = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const glm::vec2 a = corners[j], b = corners[i];
        const glm::vec2 edge = b - a;
        const float t = std::clamp(glm::dot(p - a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(p - (a + edge * t)));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * edge.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

}  // namespace Engine::Shapes
