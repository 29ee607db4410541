#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Reactive/Observable.h"

namespace Engine {

// A stream that its owner pushes values into. It keeps no history: a subscriber hears only the
// values sent after it subscribed. A subscriber may subscribe, dispose or send from inside a
// notification: new subscribers hear from the next value on, disposed ones are not called again.
template <class T>
class Subject final : public Observable<T> {
public:
    using typename Observable<T>::Observer;

    Subject() : _core(std::make_shared<Core>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    [[nodiscard]] Subscription Subscribe(Observer onNext) override {
        const std::uint64_t id = _core->nextId++;
        Entry entry{id, std::move(onNext), true};
        if (_core->notifying > 0) {
            _core->added.push_back(std::move(entry));
        } else {
            _core->entries.push_back(std::move(entry));
        }
        return Subscription([weak = std::weak_ptr<Core>(_core), id] {
            if (auto core = weak.lock()) core->Remove(id);
        });
    }

    void OnNext(const T& value) {
        // Holding the core keeps it alive should a subscriber destroy the subject.
        std::shared_ptr<Core> core = _core;
        NotifyScope scope(*core);
        const std::size_t count = core->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = core->entries[i];
            if (entry.alive) entry.onNext(value);
        }
    }

    // Drops every subscriber: none is called again, also later in a notification that runs now.
    // Their subscriptions are spent; disposing one does nothing.
    void Clear() { _core->RemoveAll(); }

    Observable<T>& AsObservable() { return *this; }
    std::size_t SubscriberCount() const {
        std::size_t count = 0;
        for (const Entry& entry : _core->entries) count += entry.alive ? 1 : 0;
        for (const Entry& entry : _core->added) count += entry.alive ? 1 : 0;
        return count;
    }

private:
    struct Entry {
        std::uint64_t id;
        Observer onNext;
        bool alive;
    };

    struct Core {
        std::vector<Entry> entries;
        std::vector<Entry> added;  // subscribed during a notification; joins afterwards
        std::uint64_t nextId = 0;
        int notifying = 0;
        bool hasDead = false;

        void Remove(std::uint64_t id) {
            for (auto* list : {&entries, &added}) {
                for (Entry& entry : *list) {
                    if (entry.id == id) entry.alive = false;
                }
            }
            hasDead = true;
            if (notifying == 0) Settle();
        }

        void RemoveAll() {
            for (auto* list : {&entries, &added}) {
                for (Entry& entry : *list) entry.alive = false;
            }
            hasDead = true;
            if (notifying == 0) Settle();
        }

        // Drops disposed entries and lets late subscribers in, once no notification runs.
        void Settle() {
            if (hasDead) {
                std::erase_if(entries, [](const Entry& entry) { return !entry.alive; });
                std::erase_if(added, [](const Entry& entry) { return !entry.alive; });
                hasDead = false;
            }
            for (Entry& entry : added) entries.push_back(std::move(entry));
            added.clear();
        }
    };

    // Marks a notification in progress; the end settles the list, even when a subscriber throws.
    struct NotifyScope {
        explicit NotifyScope(Core& c) : core(c) { ++core.notifying; }
        ~NotifyScope() {
            if (--core.notifying == 0) core.Settle();
        }
        NotifyScope(const NotifyScope&) = delete;
        NotifyScope& operator=(const NotifyScope&) = delete;
        Core& core;
    };

    std::shared_ptr<Core> _core;
};

}  // namespace Engine
