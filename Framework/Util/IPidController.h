#pragma once

#include <memory>

#include "Framework/Util/PidSettings.h"
#include "Framework/Util/PidState.h"

namespace Ostrel {

// What every PID controller offers besides its step: its state, saving and restoring it,
// starting afresh and changing its gains.
template <class T>
class IPidController {
public:
    virtual ~IPidController() = default;

    virtual PidState<T> State() const = 0;
    virtual T ErrorSum() const = 0;
    virtual T PrevError() const = 0;
    // Sets the error state; whether the next step has a derivative term stays as it was.
    virtual void Restore(const PidState<T>& state) = 0;
    // Zero error state; the next step has no derivative term.
    virtual void Reset() = 0;
    // A null pointer is refused with a warning and the current settings are kept.
    virtual void SetSettings(std::shared_ptr<PidSettings> settings) = 0;
};

}  // namespace Ostrel
