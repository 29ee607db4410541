#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Clock;
}

namespace Game {

// The game's event trace: one JSON object per line, stamped with the simulated time, for
// designers and tests (`--trace FILE`). Silent, and nearly free, until a sink is set.
class GameTrace {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Lines are stamped with the clock's scaled time.
    static void SetSink(Sink sink, const Engine::Clock* clock);
    static bool IsOn();

    static void LevelStart(std::int32_t levelIndex);
    static void Spawn(bool rightLane, std::int64_t health, std::string_view templateName);
    static void Shot(bool right);
    static void Hit(std::int64_t damage, std::int64_t remainingHealth);
    static void Kill();
    static void GotThrough();
    static void LevelComplete(std::int32_t kills, std::int32_t through, std::int32_t stars);
    static void Save(std::int32_t level);

private:
    static void Write(std::string_view event, std::string_view fields);
};

}  // namespace Game
