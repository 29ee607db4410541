#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Collision.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Physics/SphereCollider.h"

// Small scene pieces for the physics tests: every test runs them through World::RunFrames at
// one physics step (0.02 s) per frame.
namespace PhysicsScene {

constexpr float Step = 0.02f;

// Writes down the contacts its object is told about.
class ContactLog : public Engine::Component {
public:
    ContactLog() = default;
    ContactLog(const ContactLog& other) : Component(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContactLog>(*this); }

    std::vector<Engine::Collision> collisions;
    std::vector<Engine::GameObject*> triggers;
    // The names of the other sides, collisions and triggers alike, in the order they came.
    std::vector<std::string> others;

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override {
        collisions.push_back(collision);
        others.push_back(collision.gameObject->Name());
    }
    void OnTriggerEnter(Engine::GameObject& other) override {
        triggers.push_back(&other);
        others.push_back(other.Name());
    }
};

// Moves its object by code, a fixed distance each physics step.
class StepMover : public Engine::Component {
public:
    explicit StepMover(const glm::vec3& perStep) : perStep(perStep) {}
    glm::vec3 perStep;

protected:
    void OnFixedUpdate() override { GetTransform().SetPosition(GetTransform().Position() + perStep); }
};

// A ground box whose top face is at y = 0.
inline Engine::GameObject* Ground(Engine::World& world, const std::string& name = "Ground") {
    Engine::GameObject* ground = world.CreateObject(name);
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
    return ground;
}

// A dynamic ball of radius 0.5.
inline Engine::GameObject* Ball(Engine::World& world, const glm::vec3& position, const std::string& name = "Ball") {
    Engine::GameObject* ball = world.CreateObject(name);
    ball->GetTransform().SetPosition(position);
    ball->AddComponent<Engine::RigidBody>();
    ball->AddComponent<Engine::SphereCollider>();
    return ball;
}

inline Engine::RigidBody& Body(Engine::GameObject* object) { return *object->GetComponent<Engine::RigidBody>(); }

inline glm::vec3 Position(Engine::GameObject* object) { return object->GetTransform().Position(); }

}  // namespace PhysicsScene
