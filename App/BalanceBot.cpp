#include "App/BalanceBot.h"

#include <limits>
#include <vector>

#include "App/BotSenses.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Game/Combat/Bullet.h"
#include "Game/Combat/BulletFactory.h"
#include "Game/Combat/Cannon.h"
#include "Game/Combat/Enemy.h"

namespace App {

namespace {

struct Walker {
    float distance = 0.0f;  // from its cannon
    std::int64_t health = 0;
};

bool IsRight(const glm::vec3& position) { return position.x > 0.0f; }

// The enemies walking in each lane that a shot can reach, nearest first.
void FindWalkers(const Engine::World& world, std::vector<Walker> (&lanes)[2]) {
    const float reach = BotSenses::ShotRange(world);
    BotSenses::ForEachWalkingEnemy(world, [&lanes, reach](const Game::Object::Enemy& enemy, float distance) {
        if (distance > reach) return;
        lanes[IsRight(enemy.Target()->Position()) ? 1 : 0].push_back({distance, enemy.Health()});
    });
    for (std::vector<Walker>& lane : lanes) {
        std::sort(lane.begin(), lane.end(), [](const Walker& a, const Walker& b) { return a.distance < b.distance; });
    }
}

// The power of the bullets on their way down each lane.
void FindBulletsInFlight(const Engine::World& world, std::int64_t (&power)[2]) {
    auto* bullets = world.Services().Resolve<Game::BulletFactory>();
    if (!bullets) return;
    for (const Game::Object::Bullet* bullet : bullets->CreatedObjects()) {
        if (bullet->IsIdle() || !bullet->GetGameObject().ActiveInHierarchy()) continue;
        power[IsRight(bullet->GetTransform().Position()) ? 1 : 0] += bullet->_power;
    }
}

// The lane whose nearest enemy still needing a shot is closest to its cannon, or -1. With
// `countFlying`, the bullets already on their way take their share of the health first (they
// meet the nearest enemies first).
int MostUrgentLane(const Engine::World& world, bool countFlying) {
    std::vector<Walker> lanes[2];
    FindWalkers(world, lanes);
    std::int64_t flying[2] = {0, 0};
    if (countFlying) FindBulletsInFlight(world, flying);
    int best = -1;
    float nearest = std::numeric_limits<float>::max();
    for (int lane = 0; lane < 2; ++lane) {
        std::int64_t power = flying[lane];
        for (const Walker& walker : lanes[lane]) {
            if (power >= walker.health) {
                power -= walker.health;
                continue;
            }
            if (walker.distance < nearest) {
                nearest = walker.distance;
                best = lane;
            }
            break;
        }
    }
    return best;
}

}  // namespace

std::string_view BotSkillName(BotSkill skill) {
    switch (skill) {
        case BotSkill::Perfect: return "perfect";
        case BotSkill::Human: return "human";
        case BotSkill::Careless: return "careless";
    }
    return "unknown";
}

int BalanceBot::ChooseLane(const Engine::World& world) {
    switch (_skill) {
        case BotSkill::Perfect: return MostUrgentLane(world, true);
        case BotSkill::Human: return MostUrgentLane(world, false);
        case BotSkill::Careless: return std::bernoulli_distribution(0.5)(_random) ? 1 : 0;
    }
    return -1;
}

float BalanceBot::DrawDelay() {
    switch (_skill) {
        case BotSkill::Perfect: return 0.0f;
        case BotSkill::Human: return Uniform(0.25f, 0.45f);
        case BotSkill::Careless: return Uniform(0.15f, 0.45f);
    }
    return 0.0f;
}

void BalanceBot::StartSwipe(Engine::World& world, int lane) {
    const float width = static_cast<float>(world.GetScreen().Width());
    const float height = static_cast<float>(world.GetScreen().Height());
    const float side = lane == 1 ? 1.0f : -1.0f;
    float travel = 0.0f;
    switch (_skill) {
        case BotSkill::Perfect:
            // From the middle to the edge: the slide is at its widest, so the swing is shortest.
            _startX = width * 0.5f;
            travel = width * 0.5f - 1.0f;
            _dragFrames = 1;
            break;
        case BotSkill::Human:
            _startX = width * Uniform(0.4f, 0.6f);
            // One swipe in twenty stops short of the confirm threshold (0.35 of the slide).
            travel = width * (std::bernoulli_distribution(0.05)(_random) ? Uniform(0.05f, 0.15f) : Uniform(0.3f, 0.4f));
            _dragFrames = 3 + static_cast<int>(_random() % 4);
            break;
        case BotSkill::Careless:
            _startX = width * Uniform(0.3f, 0.7f);
            // About one swipe in five is too short to count.
            travel = width * Uniform(0.12f, 0.45f);
            _dragFrames = 2 + static_cast<int>(_random() % 4);
            break;
    }
    _endX = std::clamp(_startX + side * travel, 1.0f, width - 1.0f);
    _y = height * Uniform(0.3f, 0.7f);
    _dragFrame = 0;
    _touching = true;
    world.Input().QueueTouch(0, Engine::TouchPhase::Began, {_startX, _y});
}

void BalanceBot::Step(Engine::World& world) {
    Engine::InputSystem& input = world.Input();
    if (_touching) {
        if (_dragFrame < _dragFrames) {
            ++_dragFrame;
            const float t = static_cast<float>(_dragFrame) / static_cast<float>(_dragFrames);
            input.QueueTouch(0, Engine::TouchPhase::Moved, {_startX + (_endX - _startX) * t, _y});
            return;
        }
        input.QueueTouch(0, Engine::TouchPhase::Ended, {_endX, _y});
        _touching = false;
        _readySince = -1.0;
        return;
    }
    const double now = world.GetClock().TimeSinceStart();
    // A careless swiper swipes whatever is on the lanes; the others wait for an enemy in reach.
    const bool wants = BotSenses::GameWaitsForSwipe(world) && (_skill == BotSkill::Careless || MostUrgentLane(world, false) >= 0);
    if (!wants) {
        _readySince = -1.0;
        return;
    }
    if (_readySince < 0.0) {
        _readySince = now;
        _delay = DrawDelay();
    }
    if (now - _readySince < _delay) return;
    const int lane = ChooseLane(world);
    if (lane < 0) return;
    StartSwipe(world, lane);
}

}  // namespace App
