#pragma once

namespace Engine {
class World;
}

namespace Ostrel::HyperCasual {

class ServiceRecord;

// The player's sound setting: it lives in the system service's record (on until the record says
// otherwise), and the world's master volume follows it, so every sound of the game (the sound
// manager's channels, the game's audio manager, anything on an audio source) goes quiet at once.
class SoundSetting {
public:
    // The record must outlive this object.
    explicit SoundSetting(ServiceRecord& record) : _record(record) {}

    bool Enabled() const;
    // Saves the setting at once (without a record, before the service has started, it is not
    // kept) and mutes or unmutes the world.
    void SetEnabled(Engine::World& world, bool enabled);
    // Mutes or unmutes the world as the record says.
    void Apply(Engine::World& world) const;

private:
    ServiceRecord& _record;
};

}  // namespace Ostrel::HyperCasual
