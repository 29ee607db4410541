#pragma once

#include <cstdint>
#include <set>
#include <utility>

namespace Engine {

// Tells which contacts begin in a physics step. A pair starts touching when its nearest
// contact point is within a millimetre, and stays touching until it has no contact point left
// (Bullet lets points go once they are some 2 cm apart), so a resting contact that jitters
// about zero distance begins once, and again only after the two have separated.
class ContactTracker {
public:
    static constexpr float TouchDistance = 0.001f;

    // Called once per step for each pair with contact points; true when its contact begins now.
    bool Observe(std::uint64_t a, std::uint64_t b, float nearestDistance);
    // The pairs not observed in this step have separated.
    void EndStep();

private:
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    static Pair Key(std::uint64_t a, std::uint64_t b) { return a < b ? Pair{a, b} : Pair{b, a}; }

    std::set<Pair> _touching;  // as of the last step
    std::set<Pair> _seen;      // in this step
};

}  // namespace Engine
