#pragma once

#include <cstdint>
#include <random>
#include <string_view>

namespace Engine {
class World;
}

namespace App {

// How well a balance bot plays. Each bot swipes through the real touch input, as a finger
// would: down, a drag over some frames, up.
enum class BotSkill {
    // Swipes the moment the game takes a swipe, from the middle of the screen to its edge, at
    // the lane whose nearest enemy is closest once the bullets already flying have been counted.
    Perfect,
    // A player who looks: a reaction of a quarter to half a second before each swipe, a drag of
    // a few frames, the lane of the nearest enemy (without counting the bullets in the air), and
    // now and then a swipe that falls short.
    Human,
    // Swipes at a human pace without looking, two or three times a second: a random side and a
    // random length, about one swipe in five too short to count.
    Careless,
};

constexpr BotSkill AllBotSkills[] = {BotSkill::Perfect, BotSkill::Human, BotSkill::Careless};

std::string_view BotSkillName(BotSkill skill);

// A bot of one skill playing the game scene of a world. It draws from its own generator, so a
// seed repeats the same game.
class BalanceBot {
public:
    BalanceBot(BotSkill skill, std::uint32_t seed) : _skill(skill), _random(seed) {}

    // Called at the start of every frame, before input is processed: looks at the world's game
    // and queues its touches on the world's input.
    void Step(Engine::World& world);

private:
    // Which lane to shoot now, or -1 for none: 0 left, 1 right.
    int ChooseLane(const Engine::World& world);
    // Seconds to wait, once the game takes a swipe, before this swipe starts.
    float DrawDelay();
    void StartSwipe(Engine::World& world, int lane);
    float Uniform(float min, float max) { return std::uniform_real_distribution<float>(min, max)(_random); }

    BotSkill _skill;
    std::mt19937 _random;
    // The swipe under way: frames of drag left before the lift, and where it goes.
    int _dragFramesLeft = 0;
    int _dragFrames = 0;
    int _dragFrame = 0;
    float _startX = 0.0f;
    float _endX = 0.0f;
    float _y = 0.0f;
    bool _touching = false;
    // Since when the game has been ready for a swipe that the bot wants to make; negative: not.
    double _readySince = -1.0;
    float _delay = 0.0f;
};

}  // namespace App
