#pragma once

#include "Engine/Core/Component.h"

namespace Game::Util::Pattern {

// Base of every pooled object: it says itself whether its pool may hand it out again.
class FactoryObject : public Engine::Component {
public:
    virtual bool IsIdle() const = 0;
    virtual void SetIsIdle(bool idle) = 0;

protected:
    FactoryObject() = default;
    FactoryObject(const FactoryObject&) = default;
};

}  // namespace Game::Util::Pattern
