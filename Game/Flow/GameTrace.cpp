#include "Game/Flow/GameTrace.h"

#include <fmt/format.h>

#include "Engine/Storage/Json.h"
#include "Engine/Time/Clock.h"

namespace Game {

namespace {

GameTrace::Sink& CurrentSink() {
    static GameTrace::Sink sink;
    return sink;
}

const Engine::Clock*& SinkClock() {
    static const Engine::Clock* clock = nullptr;
    return clock;
}

}  // namespace

void GameTrace::SetSink(Sink sink, const Engine::Clock* clock) {
    CurrentSink() = std::move(sink);
    SinkClock() = clock;
}

bool GameTrace::IsOn() { return static_cast<bool>(CurrentSink()); }

void GameTrace::Write(std::string_view event, std::string_view fields) {
    if (!IsOn()) return;
    CurrentSink()(fmt::format(R"({{"t":{:.3f},"event":"{}"{}{}}})", SinkClock() ? static_cast<float>(SinkClock()->TimeSinceStart()) : 0.0f, event,
                              fields.empty() ? "" : ",", fields));
}

void GameTrace::LevelStart(std::int32_t levelIndex) {
    if (IsOn()) Write("level_start", fmt::format(R"("level":{})", levelIndex));
}

void GameTrace::Spawn(bool rightLane, std::int64_t health, std::string_view templateName) {
    if (!IsOn()) return;
    // The template name is designer data: it goes through the JSON writer to stay valid JSON.
    Write("spawn", fmt::format(R"("lane":"{}","health":{},"template":{})", rightLane ? "right" : "left", health,
                               Engine::ToCompactText(Engine::Json(std::string(templateName)))));
}

void GameTrace::Shot(bool right) {
    if (IsOn()) Write("shot", fmt::format(R"("side":"{}")", right ? "right" : "left"));
}

void GameTrace::Hit(std::int64_t damage, std::int64_t remainingHealth) {
    if (IsOn()) Write("hit", fmt::format(R"("damage":{},"remaining":{})", damage, remainingHealth));
}

void GameTrace::Kill() { Write("kill", ""); }

void GameTrace::GotThrough() { Write("through", ""); }

void GameTrace::LevelComplete(std::int32_t kills, std::int32_t through, std::int32_t stars) {
    if (IsOn()) Write("level_complete", fmt::format(R"("kills":{},"through":{},"stars":{})", kills, through, stars));
}

void GameTrace::Save(std::int32_t level) {
    if (IsOn()) Write("save", fmt::format(R"("level":{})", level));
}

}  // namespace Game
