#pragma once

#include <typeindex>
#include <unordered_map>

namespace Game::Util::Pattern {

// The game's registry of services, keyed by the exact type they are registered under: an
// object registered as IAudioManager is found only by Resolve<IAudioManager>(). It lives for
// the whole process; each new scene registers its objects over the old entries. It does not
// own what it holds.
class ServiceLocator {
public:
    ServiceLocator() = delete;

    template <class T>
    static void Register(T* service) {
        Services()[std::type_index(typeid(T))] = service;
    }

    // The object registered under T, or null when there is none.
    template <class T>
    static T* Resolve() {
        auto it = Services().find(std::type_index(typeid(T)));
        return it == Services().end() ? nullptr : static_cast<T*>(it->second);
    }

    // Clears the entry for T if it still holds this object (a service leaving the scene).
    template <class T>
    static void Unregister(T* service) {
        auto it = Services().find(std::type_index(typeid(T)));
        if (it != Services().end() && it->second == service) Services().erase(it);
    }

    static void Reset() { Services().clear(); }

private:
    // Entries are stored as void* but only ever written and read through the same T.
    static std::unordered_map<std::type_index, void*>& Services() {
        static std::unordered_map<std::type_index, void*> services;
        return services;
    }
};

}  // namespace Game::Util::Pattern
