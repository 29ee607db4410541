#pragma once

#include "Engine/Core/Component.h"

namespace Game {

class IGameEventStream;

// The damage zone near the cannons: an enemy entering its trigger volume has got through. It
// is reported and removed at once.
class DamageChecker : public Engine::Component {
protected:
    void OnStart() override;

private:
    void CheckTrigger(Engine::GameObject& other);
    IGameEventStream* _gameEventStream = nullptr;
};

}  // namespace Game
