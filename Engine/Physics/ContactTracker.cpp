#include "Engine/Physics/ContactTracker.h"

namespace Engine {

bool ContactTracker::Observe(std::uint64_t a, std::uint64_t b, float nearestDistance) {
    const Pair key = Key(a, b);
    if (_touching.count(key) != 0) {
        _seen.insert(key);
        return false;
    }
    if (nearestDistance > TouchDistance) return false;
    // A second manifold of the same pair in the same step has already begun it.
    return _seen.insert(key).second;
}

void ContactTracker::EndStep() {
    _touching = std::move(_seen);
    _seen.clear();
}

}  // namespace Engine
