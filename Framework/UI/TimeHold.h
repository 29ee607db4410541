#pragma once

#include <optional>

namespace Engine {
class Clock;
}

namespace Ostrel::HyperCasual {

// Holds game time still while a screen is open over the game (the debug menu), so that the
// player loses nothing behind it. Stop remembers the clock's time scale and sets it to 0; Release
// gives the remembered scale back, unless another scale was set meanwhile (the consent dialog
// ending, say), which then stands. Stopping twice remembers the first scale.
class TimeHold {
public:
    void Stop(Engine::Clock& clock);
    void Release(Engine::Clock& clock);
    bool Holding() const { return _scale.has_value(); }

private:
    std::optional<float> _scale;
};

}  // namespace Ostrel::HyperCasual
