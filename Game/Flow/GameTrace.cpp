/*
 * Turns gameplay events into JSON lines and hands them to the sink given at construction. Each
 * scene load drops the old subscriptions and subscribes to the event hub found in the world's
 * services. The handlers format their payload as bare JSON fields, economy facts first being
 * sorted by kind, and one last step wraps the fields with the time and the event name.
 */
#include "Game/Flow/GameTrace.h"

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/Json.h"
#include "Game/Events/IGameEventStream.h"

namespace Game {

// The callbacks capture `this` and the world is held by reference, so the trace must stay at its
// address while subscribed, and the world must outlive it.
GameTrace::GameTrace(Engine::World& world, Sink sink) : _world(world), _sink(std::move(sink)) {
    // A loaded scene's creation callbacks have run, so its hub is registered, and nothing of the
    // scene has started: the trace hears each stream before the gameplay objects do.
    _sceneLoaded = Engine::SceneManager::Of(world).SceneLoaded().Subscribe([this](int) {
        // Dropped before the lookup: a scene without a hub leaves the trace silent, and a hub
        // resolved twice is not heard twice.
        _events.DisposeAll();
        if (auto* events = _world.Services().Resolve<IGameEventStream>()) Listen(*events);
    });
}

void GameTrace::Listen(IGameEventStream& events) {
    _events.Add(events.LevelStartEventStream().Subscribe(
        [this](std::int32_t level) { Write("level_start", fmt::format(R"("level":{})", level)); }));
    _events.Add(events.SpawnEventStream().Subscribe([this](const SpawnFact& spawn) {
        // The template name is designer data: it goes through the JSON writer to stay valid JSON.
        Write("spawn", fmt::format(R"("lane":"{}","health":{},"template":{})", spawn.rightLane ? "right" : "left",
                                   spawn.health, Engine::ToCompactText(Engine::Json(spawn.templateName))));
    }));
    _events.Add(events.ShotEventStream().Subscribe(
        [this](bool right) { Write("shot", fmt::format(R"("side":"{}")", right ? "right" : "left")); }));
    _events.Add(events.HitEventStream().Subscribe([this](const HitFact& hit) {
        Write("hit", fmt::format(R"("damage":{},"remaining":{})", hit.damage, hit.remainingHealth));
    }));
    // The payload is ignored; with empty fields the line carries just the time and the name.
    _events.Add(events.EnemyKillEventStream().Subscribe([this](const Object::EnemyData&) { Write("kill", ""); }));
    _events.Add(events.DamageEventStream().Subscribe([this](Object::Enemy*) { Write("through", ""); }));
    _events.Add(events.LevelResultEventStream().Subscribe([this](const LevelResultFact& result) {
        Write("level_complete",
              fmt::format(R"("kills":{},"through":{},"stars":{})", result.kills, result.through, result.stars));
    }));
    _events.Add(events.SaveEventStream().Subscribe([this](const SaveFact& save) {
        Write(save.saved ? "save" : "save_failed", fmt::format(R"("level":{})", save.levelIndex));
    }));
    _events.Add(events.EconomyEventStream().Subscribe([this](const EconomyFact& fact) { WriteEconomy(fact); }));
}

void GameTrace::WriteEconomy(const EconomyFact& fact) {
    using Kind = EconomyFact::Kind;
    // A complete key and value, such as "money":120, so the formats below take it through a bare
    // {} as their last field.
    const std::string money = fmt::format(R"("money":{})", fact.money);
    switch (fact.kind) {
        case Kind::Purchase:
            Write("purchase", fmt::format(R"("level":{},"stat":"{}","stat_level":{},"price":{},{})", fact.levelIndex,
                                          fact.stat, fact.statLevel, fact.amount, money));
            return;
        case Kind::AdReward:
            Write("ad_reward", fmt::format(R"("level":{},"stat":"{}","stat_level":{},{})", fact.levelIndex, fact.stat,
                                           fact.statLevel, money));
            return;
        case Kind::Earned:
            Write("earned", fmt::format(R"("level":{},"amount":{},"multiplier":{},{})", fact.levelIndex, fact.amount,
                                        fact.multiplier, money));
            return;
        // Both answers to a milestone carry the same fields; the event name alone tells them
        // apart.
        case Kind::Claimed:
        case Kind::Declined:
            Write(fact.kind == Kind::Claimed ? "milestone_claimed" : "milestone_declined",
                  fmt::format(R"("level":{},"milestone":{},{})", fact.levelIndex, fact.milestone, money));
            return;
        case Kind::LevelFailed: Write("level_failed", fmt::format(R"("level":{})", fact.levelIndex)); return;
    }
}

// `fields` must be comma-separated pairs without outer braces or a leading comma. At 1.5 seconds,
// "shot" with "side":"left" gives {"t":1.500,"event":"shot","side":"left"}.
void GameTrace::Write(std::string_view event, std::string_view fields) {
    const float time = static_cast<float>(_world.GetClock().TimeSinceStart());
    // Doubled braces print as single ones. No newline is added, so separating the lines is left to
    // the sink.
    _sink(fmt::format(R"({{"t":{:.3f},"event":"{}"{}{}}})", time, event, fields.empty() ? "" : ",", fields));
}

}  // namespace Game
