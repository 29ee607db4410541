#pragma once

#include <memory>
#include <vector>

#include "Game/Util/State.h"

namespace Game::Util::Pattern {

// Holds the current state of a machine and switches it: the old state exits, the new one is
// stored, then it enters. A state may switch again from inside its own callbacks (an enter
// callback, an input handler). A state that was switched away from is kept until the next
// outermost switch, since the code that replaced it may still be running inside it.
template <class T>
class StateMachine {
public:
    void SetState(IState<T>* newState) {
        std::unique_ptr<IState<T>> incoming(newState);
        if (_depth == 0) _retired.clear();
        ++_depth;
        if (_current) {
            _current->OnExitState();
            _retired.push_back(std::move(_current));
        }
        _current = std::move(incoming);
        if (_current) _current->OnEnterState();
        --_depth;
    }

    IState<T>* Current() const { return _current.get(); }

private:
    std::unique_ptr<IState<T>> _current;
    std::vector<std::unique_ptr<IState<T>>> _retired;
    int _depth = 0;
};

}  // namespace Game::Util::Pattern
