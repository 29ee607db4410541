#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A handle on a subscription to a stream. Disposing it stops the notifications; so does
// destroying it, which is why Subscribe results are [[nodiscard]]: keep the handle for as long
// as the notifications are wanted (a component keeps it with DisposeOnDestroy).
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : _dispose(std::move(dispose)) {}

    Subscription(Subscription&& other) noexcept : _dispose(std::exchange(other._dispose, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            _dispose = std::exchange(other._dispose, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() {
        if (auto dispose = std::exchange(_dispose, nullptr)) dispose();
    }
    bool IsDisposed() const { return !_dispose; }

private:
    std::function<void()> _dispose;
};

// Subscriptions held together and disposed together, in the order they were added.
class SubscriptionList {
public:
    void Add(Subscription subscription) { _items.push_back(std::move(subscription)); }
    void DisposeAll() {
        auto items = std::move(_items);
        _items.clear();
        for (auto& item : items) item.Dispose();
    }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Subscription> _items;
};

}  // namespace Engine
