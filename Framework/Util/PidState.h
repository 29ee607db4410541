#pragma once

namespace Ostrel {

// What a PID controller carries from one step to the next; it can be saved and restored.
template <class T>
struct PidState {
    PidState() = default;
    PidState(T prevE, T eSum) : prevE(prevE), eSum(eSum) {}

    T prevE{};  // the error of the previous step
    T eSum{};   // the integral of the error so far
};

}  // namespace Ostrel
