/*
 * Creates the debug screens on demand and reuses them afterwards. A null pointer means "not cloned
 * yet", so the first show clones and later ones only call Show. The pointers do not own the
 * screens: Forget has to be called when their scene goes, or the next call would use a destroyed
 * object.
 */
#include "Framework/Debug/DebugHooks.h"

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Framework/Debug/DebugMenuBase.h"
#include "Framework/Debug/FpsView.h"

namespace Ostrel::HyperCasual {

namespace {

// A clone of the template under the parent (the root when there is none), keeping its layout.
Engine::GameObject* CloneUnder(Engine::World& world, const Engine::GameObject& original, Engine::Transform* parent) {
    return world.Clone(original, parent ? &parent->Owner() : nullptr);
}

}  // namespace

void DebugHooks::ShowDebugMenu(Engine::World& world, const DebugMenuBase* menuTemplate, Engine::Transform* parent,
                               IDebugHost& host) {
    if (!_debugMenu) {
        // The template matters only for the first call; once the menu exists, null is fine.
        if (!menuTemplate) {
            Engine::Log::Warning("SystemService.ShowDebugMenu: no debug menu template");
            return;
        }
        Engine::GameObject* object = CloneUnder(world, menuTemplate->GetGameObject(), parent);
        _debugMenu = object->GetComponent<DebugMenuBase>();
        // Runs once per clone, before the first Show.
        _debugMenu->ManualStart(host);
    }
    _debugMenu->Show();
}

void DebugHooks::SetEnableFpsView(Engine::World& world, bool enabled, Engine::Transform* parent, IDebugHost& host) {
    if (!enabled) {
        // Hiding an overlay that was never made does nothing, and does not clone one.
        if (_fpsView) _fpsView->Hide();
        return;
    }
    if (!_fpsView) {
        const Engine::GameObject* original = Engine::TemplateLibrary::Of(world).Load(FpsViewTemplate);
        if (!original) return;
        Engine::GameObject* object = CloneUnder(world, *original, parent);
        _fpsView = object->GetComponent<FpsView>();
        // The clone is destroyed and _fpsView stays null, so no stray object remains and the next
        // call tries again from the template.
        if (!_fpsView) {
            Engine::Log::Error(
                fmt::format("SystemService: the template '{}' holds no frame-rate view", FpsViewTemplate));
            world.Destroy(object);
            return;
        }
    }
    _fpsView->Show(host);
}

void DebugHooks::SetEnableLevelMoveDebug(Engine::GameObject* levelButtonsRoot, bool enabled) {
    if (levelButtonsRoot) levelButtonsRoot->SetActive(enabled);
}

}  // namespace Ostrel::HyperCasual
