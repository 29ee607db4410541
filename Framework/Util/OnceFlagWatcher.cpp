/*
 * Lets the base class find the first rising edge, then latches, so that later samples no longer
 * reach it.
 */
#include "Framework/Util/OnceFlagWatcher.h"

namespace Ostrel {

OnceFlagWatcher::OnceFlagWatcher() : FlagWatcher(false, true) {}

void OnceFlagWatcher::Watch(bool newFlag) {
    if (_onceFlagged) {
        _prevFlag = false;
        _currentFlag = false;
        _flagged = false;
        return;
    }
    FlagWatcher::Watch(newFlag);
    if (_flagged) _onceFlagged = true;
}

}  // namespace Ostrel
