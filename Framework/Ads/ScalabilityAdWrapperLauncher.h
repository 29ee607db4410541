#pragma once

#include <memory>

#include "Engine/Core/Component.h"

namespace Engine {
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

class ScalabilityAdWrapper;

// Makes sure one level-paced ad wrapper runs: before its first frame, when no wrapper is in play
// (active or not), it clones the template registered under ScalabilityAdWrapper::TemplatePath
// and keeps the copy across scene loads. Put one in every scene that may be the first; the later
// ones find the wrapper and make none. Without a registered template it logs the path and makes
// none.
class ScalabilityAdWrapperLauncher : public Engine::Component {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ScalabilityAdWrapperLauncher>(*this);
    }

    // The first wrapper in play in the world (templates are not in play), or null.
    static ScalabilityAdWrapper* FindWrapper(const Engine::World& world);
    // The wrapper in play, or else a new one from the template, kept across scene loads; null
    // when the template is not registered. A scene builder that needs the wrapper at once (to
    // hand it to its objects) calls this itself.
    static ScalabilityAdWrapper* Launch(Engine::World& world);

protected:
    void OnStart() override;
};

}  // namespace Ostrel::HyperCasual
