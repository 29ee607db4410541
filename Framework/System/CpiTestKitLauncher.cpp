/*
 * Gives a world its one kit: a search through the live root objects comes first, and only when it
 * finds nothing is the registered template cloned. Launching again therefore returns the same kit.
 */
#include "Framework/System/CpiTestKitLauncher.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Framework/System/CpiTestKit.h"

namespace Ostrel::HyperCasual {

CpiTestKit* CpiTestKitLauncher::FindKit(const Engine::World& world) {
    std::vector<CpiTestKit*> kits;
    for (Engine::GameObject* root : world.RootObjects()) {
        if (root->IsTemplate() || root->IsDestroyed()) continue;
        kits.clear();
        root->GetComponentsInChildren(kits, true);
        for (CpiTestKit* kit : kits) {
            // A live root can still have a destroyed child, so the kit's own object is checked
            // too.
            if (!kit->GetGameObject().IsDestroyed()) return kit;
        }
    }
    return nullptr;
}

CpiTestKit* CpiTestKitLauncher::Launch(Engine::World& world) {
    if (CpiTestKit* existing = FindKit(world)) return existing;
    Engine::GameObject* kitTemplate = Engine::TemplateLibrary::Of(world).Load(CpiTestKit::TemplatePath);
    if (!kitTemplate) return nullptr;  // the library has said which path is missing
    Engine::GameObject* kit = world.Clone(*kitTemplate);
    // Without this the copy would go with its scene, and the next launcher would clone another.
    world.KeepAcrossSceneLoads(kit);
    return kit->GetComponentInChildren<CpiTestKit>(true);
}

void CpiTestKitLauncher::OnStart() { Launch(GetWorld()); }

}  // namespace Ostrel::HyperCasual
