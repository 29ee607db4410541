#pragma once

#include <utility>

#include "Engine/Reactive/Subject.h"

namespace Engine {

// A value holder that can be watched. A new subscriber hears the current value at once, then
// every new value; assigning the value it already holds notifies nobody.
template <class T>
class ObservableValue final : public Observable<T> {
public:
    using typename Observable<T>::Observer;

    ObservableValue() = default;
    explicit ObservableValue(T initial) : _value(std::move(initial)) {}

    const T& Value() const { return _value; }
    void SetValue(T value) {
        if (value == _value) return;
        _value = std::move(value);
        _changed.OnNext(_value);
    }

    [[nodiscard]] Subscription Subscribe(Observer onNext) override {
        onNext(_value);
        return _changed.Subscribe(std::move(onNext));
    }

private:
    T _value{};
    Subject<T> _changed;
};

}  // namespace Engine
