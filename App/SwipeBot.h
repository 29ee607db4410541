#pragma once

#include <cstdint>
#include <random>

namespace Engine {
class World;
}

namespace App {

// Plays the game through the real input path: while the game waits for a swipe it puts a
// finger down, drags it to one side and lifts it, aiming at the lane whose nearest enemy is
// closest to its cannon. It does nothing while no enemy is walking.
class SwipeBot {
public:
    explicit SwipeBot(std::uint32_t seed) : _random(seed) {}

    // Called at the start of every frame, before input is processed: looks at the world's game
    // and queues its touches on the world's input.
    void Step(Engine::World& world);
    // One frame of the world with nobody but the bot playing.
    void RunFrame(Engine::World& world, float frameTime);

private:
    enum class Phase { Idle, Down, Dragging, Lifting };

    // Which lane needs a shot most, or -1 for none: 0 left, 1 right.
    static int LaneToShoot(const Engine::World& world);

    std::mt19937 _random;
    Phase _phase = Phase::Idle;
    float _startX = 0.0f;
    float _endX = 0.0f;
    float _y = 0.0f;
};

}  // namespace App
