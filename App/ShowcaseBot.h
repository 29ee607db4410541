#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace Engine {
class World;
}

namespace App {

// Plays a showcase through the real input path, as a curious player would: while the showcase's
// game manager waits for a swipe it swipes the front item to a random side; otherwise, every
// second or so, it taps the middle of one of the interactable buttons on the showcase's own
// canvases (never the framework's overlay, so it does not open the debug screens), picked at
// random. Seeded, so a headless run repeats exactly.
class ShowcaseBot {
public:
    explicit ShowcaseBot(std::uint32_t seed) : _random(seed) {}

    // Called at the start of every frame, before input is processed.
    void Step(Engine::World& world);

private:
    enum class Phase { Idle, Tapping, SwipeDown, SwipeDragging, SwipeLifting };

    bool StartSwipe(Engine::World& world);
    bool StartTap(Engine::World& world);

    std::mt19937 _random;
    Phase _phase = Phase::Idle;
    double _nextActionTime = -1.0;  // unset until the first step: the showcase settles for a second first
    glm::vec2 _start{0.0f};
    glm::vec2 _end{0.0f};
};

}  // namespace App
