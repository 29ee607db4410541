/*
 * Keeps one list of the AdKeys subclasses entered by living Registration objects and makes an
 * instance from the entry at its front. A factory that returns null or throws a std::exception is
 * logged and answered with a plain AdKeys, so the caller gets an object either way.
 */
#include "Framework/Keys/AdKeys.h"

#include <exception>
#include <utility>
#include <vector>

#include "Engine/Log/Log.h"

namespace Ostrel::HyperCasual {

namespace {

struct Entry {
    const AdKeys::Registration* registration;
    std::string className;
    AdKeys::Factory factory;
};

// Made on first use, so a registration in another file's static initialisation finds it ready.
std::vector<Entry>& Registry() {
    // Completed inside the first Registration's constructor, so at exit it outlives the static
    // registrations, whose destructors still use it.
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

AdKeys::Registration::Registration(std::string className, Factory factory) {
    Registry().push_back({this, std::move(className), std::move(factory)});
}

AdKeys::Registration::Registration(std::string className, std::function<std::unique_ptr<AdKeys>()> factory)
    : Registration(std::move(className),
                   [factory = std::move(factory)](const Engine::Assets&) { return factory(); }) {}

AdKeys::Registration::~Registration() {
    // Matches by address, not class name; the order of the others stays, so the next entry may
    // become the first.
    std::erase_if(Registry(), [this](const Entry& entry) { return entry.registration == this; });
}

std::unique_ptr<AdKeys> AdKeys::Instantiate(const Engine::Assets& assets) { return InstantiateDerivative(assets); }

std::unique_ptr<AdKeys> AdKeys::InstantiateDerivative(const Engine::Assets& assets) {
    if (Registry().empty()) {
        Engine::Log::Error("AdKeys の派生クラスが見当たりません。");
        return std::make_unique<AdKeys>();
    }
    // A reference into the list: the factory must not add or remove registrations while it runs.
    const Entry& first = Registry().front();
    try {
        if (std::unique_ptr<AdKeys> keys = first.factory(assets)) return keys;
        Engine::Log::Error(first.className + " could not be made; no ad keys are configured");
    } catch (const std::exception& exception) {
        Engine::Log::Exception(exception);
    }
    return std::make_unique<AdKeys>();
}

}  // namespace Ostrel::HyperCasual
