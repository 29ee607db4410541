#pragma once

#include <memory>

#include "Engine/Core/Component.h"

namespace Engine {
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

class CpiTestKit;

// Makes sure one CPI test kit runs: before its first frame, when no kit is in play (active or
// not), it clones the template registered under CpiTestKit::TemplatePath and keeps the copy
// across scene loads. Put one in every scene that may be the first; the later ones find the kit
// and make none. Without a registered template it logs the path and makes none.
class CpiTestKitLauncher : public Engine::Component {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CpiTestKitLauncher>(*this); }

    // The first kit in play in the world (templates are not in play), or null.
    static CpiTestKit* FindKit(const Engine::World& world);
    // What the launcher does, for a scene builder that needs the kit at once: the kit in play, or
    // a new one from the template, kept across scene loads (null without a template).
    static CpiTestKit* Launch(Engine::World& world);

protected:
    void OnStart() override;
};

}  // namespace Ostrel::HyperCasual
