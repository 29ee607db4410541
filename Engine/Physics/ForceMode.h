#pragma once

namespace Engine {

// How RigidBody::AddForce reads its vector:
//   Force           newtons, spread over the next physics step (mass matters)
//   Impulse         newton seconds, all at once (mass matters)
//   VelocityChange  metres per second, all at once, whatever the mass
enum class ForceMode { Force, Impulse, VelocityChange };

}  // namespace Engine
