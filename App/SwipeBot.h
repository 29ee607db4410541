#pragma once

#include <cstdint>
#include <random>

namespace Engine {
class InputSystem;
}

namespace App {

// Plays the game through the real input path: while the game waits for a swipe it puts a
// finger down, drags it to one side and lifts it, aiming at the lane whose nearest enemy is
// closest to its cannon. It does nothing while no enemy is walking.
class SwipeBot {
public:
    explicit SwipeBot(std::uint32_t seed) : _random(seed) {}

    // Called at the start of every frame, before input is processed.
    void Step(Engine::InputSystem& input);

private:
    enum class Phase { Idle, Down, Dragging, Lifting };

    // Which lane needs a shot most, or -1 for none: 0 left, 1 right.
    static int LaneToShoot();
    static bool GameWaitsForSwipe();

    std::mt19937 _random;
    Phase _phase = Phase::Idle;
    float _startX = 0.0f;
    float _endX = 0.0f;
    float _y = 0.0f;
};

}  // namespace App
