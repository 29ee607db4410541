/*
 * Compares each sample with the one before it, so an edge lasts for a single Watch call and an
 * equal sample clears it.
 */
#include "Framework/Util/FlagWatcher.h"

namespace Ostrel {

FlagWatcher::FlagWatcher(bool initialFlag, bool isOnlyTrue)
    : _prevFlag(initialFlag), _currentFlag(initialFlag), _isOnlyTrue(isOnlyTrue), _initialFlag(initialFlag) {}

void FlagWatcher::Init() {
    _flagged = false;
    _prevFlag = _initialFlag;
    _currentFlag = _initialFlag;
}

void FlagWatcher::SetValue(bool flag) {
    _prevFlag = flag;
    _currentFlag = flag;
    _flagged = false;
}

void FlagWatcher::Watch(bool newFlag) {
    _prevFlag = _currentFlag;
    _currentFlag = newFlag;
    const bool changed = newFlag != _prevFlag;
    // Starting from false, the samples true, true, false flag only the first when _isOnlyTrue is
    // set.
    _flagged = _isOnlyTrue ? (changed && newFlag) : changed;
}

}  // namespace Ostrel
