#pragma once

#include <functional>

#include "Engine/Reactive/Subscription.h"

namespace Engine {

// The payload of a signal that carries no value.
struct Unit {
    bool operator==(const Unit&) const = default;
};

// Something that can be subscribed to: each value it produces is handed to every subscriber,
// synchronously and in subscription order.
template <class T>
class Observable {
public:
    using Observer = std::function<void(const T&)>;

    virtual ~Observable() = default;
    [[nodiscard]] virtual Subscription Subscribe(Observer onNext) = 0;
};

}  // namespace Engine
