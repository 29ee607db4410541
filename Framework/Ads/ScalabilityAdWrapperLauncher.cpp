/*
 * Guards a world against a second ad wrapper: starting the component looks through the world's
 * live objects, and only a miss there leads to cloning the template.
 */
#include "Framework/Ads/ScalabilityAdWrapperLauncher.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Framework/Ads/ScalabilityAdWrapper.h"

namespace Ostrel::HyperCasual {

ScalabilityAdWrapper* ScalabilityAdWrapperLauncher::FindWrapper(const Engine::World& world) {
    std::vector<ScalabilityAdWrapper*> wrappers;
    for (Engine::GameObject* root : world.RootObjects()) {
        if (root->IsTemplate() || root->IsDestroyed()) continue;
        // One buffer serves all roots; it is emptied here so that it holds just the current root's
        // wrappers.
        wrappers.clear();
        root->GetComponentsInChildren(wrappers, true);
        for (ScalabilityAdWrapper* wrapper : wrappers) {
            if (!wrapper->GetGameObject().IsDestroyed()) return wrapper;
        }
    }
    return nullptr;
}

ScalabilityAdWrapper* ScalabilityAdWrapperLauncher::Launch(Engine::World& world) {
    if (ScalabilityAdWrapper* existing = FindWrapper(world)) return existing;
    Engine::GameObject* wrapperTemplate = Engine::TemplateLibrary::Of(world).Load(ScalabilityAdWrapper::TemplatePath);
    if (!wrapperTemplate) return nullptr;  // the library has said which path is missing
    Engine::GameObject* wrapper = world.Clone(*wrapperTemplate);
    // Without this the copy would go with the scene that made it, and the next launcher would
    // build a new one with its state reset.
    world.KeepAcrossSceneLoads(wrapper);
    return wrapper->GetComponentInChildren<ScalabilityAdWrapper>(true);
}

void ScalabilityAdWrapperLauncher::OnStart() { Launch(GetWorld()); }

}  // namespace Ostrel::HyperCasual
