/*
 * Turns each gameplay event into one named clip; the handlers hold the audio manager and the
 * random generator by reference, so both must outlive the subscriptions.
 */
#include "Game/Flow/GameSoundPlayer.h"

#include "Engine/Core/Random.h"
#include "Framework/Sound/IAudioManager.h"
#include "Game/Flow/GameSounds.h"
#include "Game/Events/IGameEventStream.h"

namespace Game {

GameSoundPlayer::GameSoundPlayer(IGameEventStream& events, IAudioManager& audio, Engine::Random& effectsRandom) {
    _subscriptions.Add(events.LevelStartEventStream().Subscribe([&audio](std::int32_t) { audio.PlayBGM(GameSounds::Music); }));
    _subscriptions.Add(events.ShotEventStream().Subscribe([&audio, &effectsRandom](bool) {
        audio.Play(GameSounds::Shoot, effectsRandom.Range(-0.08f, 0.08f));
    }));
    _subscriptions.Add(events.HitEventStream().Subscribe([&audio](const HitFact& hit) {
        // A hit that leaves 1 health plays Hit; one that leaves 0 or less plays Kill in its place,
        // so a single hit never sounds both.
        audio.Play(hit.remainingHealth > 0 ? GameSounds::Hit : GameSounds::Kill);
    }));
    _subscriptions.Add(events.DamageEventStream().Subscribe([&audio](Object::Enemy*) { audio.Play(GameSounds::Through); }));
    _subscriptions.Add(events.LevelCompleteEventStream().Subscribe([&audio](Engine::Unit) {
        audio.Play(GameSounds::LevelComplete);
    }));
}

}  // namespace Game
