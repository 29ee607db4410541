/*
 * Builds the two level-move buttons as a small hidden tree: a holder filled over the given canvas,
 * with both buttons as its children. Build only creates and places them; the clicks are bound by
 * whoever receives the returned pointers.
 */
#include "Framework/Debug/LevelMoveButtons.h"

#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Debug/DebugWidgets.h"

namespace Ostrel::HyperCasual {

namespace {

// The name is the object's, the label is what the player reads. Only anchorX differs between the
// two calls, 0.2 and 0.8, which mirror each other about the middle at 0.5.
Engine::Button* AddLevelButton(Engine::World& world, Engine::GameObject& root, const char* name, const char* label,
                               float anchorX) {
    Engine::Button* button = DebugWidgets::AddButton(world, root, name, label, 44.0f);
    auto* rect = button->GetGameObject().AddComponent<Engine::UIRect>();
    // In the sky below the level's title and the frame-rate view, where no swipe begins.
    rect->SetAnchors({anchorX, 0.79f}, {anchorX, 0.79f});
    rect->SetSizeDelta({300.0f, 120.0f});
    return button;
}

}  // namespace

LevelMoveButtons LevelMoveButtons::Build(Engine::World& world, Engine::GameObject& canvas) {
    LevelMoveButtons buttons;
    buttons.root = world.CreateObject("LevelMoveButtons", &canvas);
    DebugWidgets::Fill(*buttons.root);
    buttons.prevLevelButton = AddLevelButton(world, *buttons.root, "PrevLevelButton", "< LEVEL", 0.2f);
    buttons.nextLevelButton = AddLevelButton(world, *buttons.root, "NextLevelButton", "LEVEL >", 0.8f);
    // Hiding the holder is enough to hide both buttons, since they are its children.
    buttons.root->SetActive(false);
    return buttons;
}

}  // namespace Ostrel::HyperCasual
