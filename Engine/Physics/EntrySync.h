#pragma once

#include <glm/vec3.hpp>

namespace Engine {

struct PhysicsEntry;

// Moves state between the components and their Bullet objects around a physics step.
class EntrySync {
public:
    // A body's mass or kinematic flag changed since they were last applied.
    static bool SettingsOutOfDate(const PhysicsEntry& entry);
    // Applies mass, inertia and the kinematic flag; the entry must be out of the Bullet scene.
    static void ApplySettings(PhysicsEntry& entry);

    // Before the step: places the Bullet object where its transform is (a dynamic body only
    // when code moved it, keeping its velocity), and hands a body its gravity, damping,
    // velocity set by code and the forces added since the last step.
    static void PushBeforeStep(PhysicsEntry& entry, const glm::vec3& gravity);
    // After the step: writes a dynamic body's pose to its transform, and a body's velocities
    // to its component.
    static void PullAfterStep(PhysicsEntry& entry);

    // The entry's velocity for the contacts of this step: a dynamic body's before the step
    // (before the contacts changed it), a kinematic body's over the step, zero for the rest.
    static glm::vec3 ContactVelocity(const PhysicsEntry& entry);

private:
    static void PushBody(PhysicsEntry& entry, const glm::vec3& gravity);
};

}  // namespace Engine
