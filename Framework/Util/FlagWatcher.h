#pragma once

namespace Ostrel {

// Turns a flag that is sampled once per step into an edge signal: after each Watch, IsFlagged
// tells whether that sample changed the flag (only from false to true when isOnlyTrue).
class FlagWatcher {
public:
    FlagWatcher(bool initialFlag, bool isOnlyTrue);
    virtual ~FlagWatcher() = default;

    bool IsFlagged() const { return _flagged; }
    bool CurrentFlag() const { return _currentFlag; }

    // Back to the initial flag, with no edge.
    void Init();
    // Sets the flag without producing an edge.
    void SetValue(bool flag);
    // Takes the next sample.
    virtual void Watch(bool newFlag);

protected:
    bool _prevFlag;
    bool _currentFlag;
    bool _flagged = false;
    bool _isOnlyTrue;
    bool _initialFlag;
};

}  // namespace Ostrel
