#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace Engine {
class Button;
class World;
}  // namespace Engine

namespace App {

// The economy's screens played as a player would, through the same taps: in the shop it buys
// levels of the four stats in turn for as long as the money covers one, now and then watches an ad
// for a free upgrade, then presses PLAY; on the result screen it claims the milestone benefit or declines it, and watches
// the ad that multiplies the money or takes the plain amount, each decided at random (seeded) when
// an ad is ready, and without one the way that needs none. It pauses a moment before each tap, as
// one reads a screen before pressing. It leaves the swipes to another bot.
class EconomyBot {
public:
    explicit EconomyBot(std::uint32_t seed) : _random(seed) {}

    // Called at the start of every frame, before input is processed. True while it has a tap
    // under way or a screen of the economy in front of it: the frame's input is its own.
    bool Step(Engine::World& world);

private:
    // The button to tap on the screen now up, or none yet (a dialog whose way out has not come).
    Engine::Button* Choose(const Engine::World& world);
    bool Chance(double p) { return std::bernoulli_distribution(p)(_random); }

    std::mt19937 _random;
    bool _lifting = false;
    glm::vec2 _tap{0.0f};
    double _readyAt = -1.0;  // when the next tap may come; negative: not waiting
    // Whether to watch the shop's ad is decided once per visit of the shop.
    bool _shopAdDecided = false;
    std::size_t _nextCard = 0;  // the stat card it buys next, in turn
};

}  // namespace App
