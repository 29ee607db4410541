#pragma once

#include <vector>

#include "Engine/Core/World.h"

namespace Testing {

// A stand-in for physics: hands the contacts it was given back to the world at the next physics
// step, so that contact callbacks can be tested without bodies.
struct ScriptedContacts : Engine::WorldSystem {
    explicit ScriptedContacts(Engine::World&) {}

    void PhysicsStep(float, std::vector<Engine::Contact>& began) override {
        began.insert(began.end(), next.begin(), next.end());
        next.clear();
    }

    // A trigger contact between the two objects, told at the world's next physics step.
    static void Trigger(Engine::World& world, Engine::GameObject& a, Engine::GameObject& b) {
        Engine::Contact contact;
        contact.a = &a;
        contact.b = &b;
        contact.layerA = &a;
        contact.layerB = &b;
        contact.isTrigger = true;
        world.System<ScriptedContacts>().next.push_back(contact);
    }

    std::vector<Engine::Contact> next;
};

}  // namespace Testing
