#pragma once

namespace Game::Util::Pattern {

template <class T>
class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnterState() = 0;
    virtual void OnExitState() = 0;
};

// A machine that switches between states; it owns the current one.
template <class T>
class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual void SetState(IState<T>* newState) = 0;
};

// Base of the states of a machine of type T. Both callbacks do nothing unless overridden.
template <class T>
class State : public IState<T> {
public:
    explicit State(T& machine) : stateMachine(machine) {}

    void OnEnterState() override {}
    void OnExitState() override {}

protected:
    // Hands over to the next state; the machine takes ownership of it.
    void MoveToNextState(IState<T>* nextState) { stateMachine.SetState(nextState); }

    T& stateMachine;
};

}  // namespace Game::Util::Pattern
