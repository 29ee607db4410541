/*
 * Sets up the debug tools for a run: Build adds the hidden command with its loaded pass code,
 * registers the two templates and loads the menu's, while the FPS view's is only registered.
 */
#include "Framework/Debug/DebugObjects.h"

#include "Engine/Core/World.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Framework/Debug/DebugMenuBase.h"
#include "Framework/Debug/DebugSettings.h"
#include "Framework/Debug/FpsView.h"
#include "Framework/Input/HiddenCommand.h"

namespace Ostrel::HyperCasual {

DebugObjects DebugObjects::Build(Engine::World& world, Engine::GameObject& systemObject) {
    DebugObjects objects;
    objects.hiddenCommand = systemObject.AddComponent<HiddenCommand>();
    objects.hiddenCommand->SetPassword(DebugSettings::Load(world.GetAssets()).hiddenCommandPassword);

    Engine::TemplateLibrary& templates = Engine::TemplateLibrary::Of(world);
    templates.Register(std::string(DebugMenuBase::TemplatePath), DebugMenuBase::BuildTemplate);
    templates.Register(std::string(FpsView::TemplatePath), FpsView::BuildTemplate);
    // Load relies on the registration above. If it gives null, debugMenuPrefab stays null, which
    // callers have to allow for.
    if (Engine::GameObject* menu = templates.Load(DebugMenuBase::TemplatePath)) {
        objects.debugMenuPrefab = menu->GetComponent<DebugMenuBase>();
    }
    return objects;
}

}  // namespace Ostrel::HyperCasual
