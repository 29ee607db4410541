#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Game/Util/StateMachine.h"

namespace {

using ::testing::ElementsAre;
using Game::Util::Pattern::IState;
using Game::Util::Pattern::IStateMachine;
using Game::Util::Pattern::State;
using Game::Util::Pattern::StateMachine;

// A machine of named states that write down what happens to them.
class Machine : public IStateMachine<Machine> {
public:
    void SetState(IState<Machine>* newState) override { _states.SetState(newState); }
    IState<Machine>* Current() const { return _states.Current(); }

    std::vector<std::string> log;

private:
    StateMachine<Machine> _states;
};

class NamedState : public State<Machine> {
public:
    NamedState(Machine& machine, std::string name, NamedState* next = nullptr)
        : State(machine), _name(std::move(name)), _next(next) {}
    void OnEnterState() override {
        stateMachine.log.push_back(_name + " enter");
        if (_next) {
            MoveToNextState(_next);
            // Still running inside a state that is no longer current: it must still exist.
            stateMachine.log.push_back(_name + " enter returns; current is " +
                                       dynamic_cast<NamedState*>(stateMachine.Current())->_name);
        }
    }
    void OnExitState() override { stateMachine.log.push_back(_name + " exit"); }

private:
    std::string _name;
    NamedState* _next;
};

TEST(StateMachineTest, AStateMaySwitchToTheNextFromItsOwnEnter) {
    Machine machine;
    machine.SetState(new NamedState(machine, "init", new NamedState(machine, "input")));

    EXPECT_THAT(machine.log, ElementsAre("init enter", "init exit", "input enter", "init enter returns; current is input"));
    machine.log.clear();

    // A null state leaves the machine empty; the next state then enters without an exit before.
    machine.SetState(nullptr);
    EXPECT_EQ(machine.Current(), nullptr);
    machine.SetState(new NamedState(machine, "again"));
    EXPECT_THAT(machine.log, ElementsAre("input exit", "again enter"));
}

}  // namespace
