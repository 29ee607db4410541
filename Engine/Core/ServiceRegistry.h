#pragma once

#include <typeindex>
#include <unordered_map>

namespace Engine {

// A world's registry of services, keyed by the exact type they are registered under: an
// object registered as IAudioManager is found only by Resolve<IAudioManager>(). It lives as
// long as its world, so it survives scene loads and each new scene registers its objects over
// the old entries. It does not own what it holds.
class ServiceRegistry {
public:
    template <class T>
    void Register(T* service) {
        _services[std::type_index(typeid(T))] = service;
    }

    // The object registered under T, or null when there is none.
    template <class T>
    T* Resolve() const {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Clears the entry for T if it still holds this object (a service leaving the scene).
    template <class T>
    void Unregister(T* service) {
        auto it = _services.find(std::type_index(typeid(T)));
        if (it != _services.end() && it->second == service) _services.erase(it);
    }

    void Reset() { _services.clear(); }

private:
    // Entries are stored as void* but only ever written and read through the same T.
    std::unordered_map<std::type_index, void*> _services;
};

}  // namespace Engine
