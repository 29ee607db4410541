/*
 * Builds the review sheet out of interface elements and keeps it in step with ReviewSdk, which
 * holds all of its state. Install creates the overlay's object, Build lays out the controls once,
 * and Refresh then copies the SDK's view of the sheet onto them after each frame's updates. Taps
 * go the other way: a button's click stream calls SelectStars, Submit or NotNow on the SDK, and
 * the drawing changes only at the next Refresh. Enabling and disabling the component tells the SDK
 * whether a window exists to show the sheet in.
 */
#include "Sdk/Review/ReviewOverlay.h"

#include <cassert>
#include <string>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Engine/UI/UiElement.h"
#include "Sdk/Review/ReviewSdk.h"

namespace Sdk::Review {

namespace {

using Engine::GameObject;

// StarOff also colours the small handle at the sheet's top, so changing it changes both.
constexpr glm::vec4 SheetColor{0.97f, 0.97f, 0.98f, 1.0f};
constexpr glm::vec4 Ink{0.12f, 0.12f, 0.14f, 1.0f};
constexpr glm::vec4 Muted{0.40f, 0.41f, 0.45f, 1.0f};
constexpr glm::vec4 StarOff{0.78f, 0.79f, 0.82f, 1.0f};
constexpr glm::vec4 StarOn{1.0f, 0.76f, 0.10f, 1.0f};
constexpr glm::vec4 SubmitOn{0.10f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec4 SubmitOff{0.74f, 0.76f, 0.80f, 1.0f};
constexpr glm::vec4 NotNowColor{0.88f, 0.89f, 0.91f, 1.0f};

// An interface element under `parent`: anchors, position from them and size, in canvas units.
GameObject* Panel(Engine::World& world, const char* name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  glm::vec2 position = {}, glm::vec2 size = {}) {
    return Engine::CreateUiElement(world, name, parent, anchorMin, anchorMax, position, size);
}

// Anchored to the middle of the parent's bottom edge, so the position's y counts upwards from
// there.
Engine::Text* Label(Engine::World& world, const char* name, GameObject* parent, std::string text, float fontSize,
                    glm::vec2 position, glm::vec2 size, const glm::vec4& color) {
    GameObject* object = Panel(world, name, parent, {0.5f, 0.0f}, {0.5f, 0.0f}, position, size);
    auto* label = object->AddComponent<Engine::Text>(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::Alignment::MiddleCenter);
    label->SetColor(color);
    return label;
}

// Anchored like Label, with a caption stretched over the whole button. The background image goes
// out through `image`, which must not be null, so that the caller can recolour it later, as
// Refresh does for Submit.
Engine::Button* TextButton(Engine::World& world, const char* name, GameObject* parent, std::string text,
                           glm::vec2 position, const glm::vec4& color, const glm::vec4& textColor,
                           Engine::Image** image) {
    GameObject* object = Panel(world, name, parent, {0.5f, 0.0f}, {0.5f, 0.0f}, position, {430.0f, 140.0f});
    *image = object->AddComponent<Engine::Image>("button");
    (*image)->SetColor(color);
    GameObject* label = Panel(world, "Label", object, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto* caption = label->AddComponent<Engine::Text>(std::move(text));
    caption->SetFontSize(50.0f);
    caption->SetAlignment(Engine::Alignment::MiddleCenter);
    caption->SetColor(textColor);
    return object->AddComponent<Engine::Button>();
}

}  // namespace

// Returns the live overlay when there is one, so repeated calls are harmless; that overlay keeps
// the SDK it was built with. An object already marked destroyed is passed over and a new one is
// made.
ReviewOverlay& ReviewOverlay::Install(Engine::World& world, ReviewSdk& review) {
    if (GameObject* existing = world.FindObject(ObjectName)) {
        if (ReviewOverlay* overlay = existing->GetComponent<ReviewOverlay>(); overlay && !existing->IsDestroyed()) {
            assert(&overlay->_review == &review && "one overlay per world, for one SDK");
            return *overlay;
        }
    }
    GameObject* object = world.CreateObject(ObjectName);
    world.KeepAcrossSceneLoads(object);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    canvas->SetMatchMode(Engine::Canvas::ScreenMatchMode::Expand);
    auto* overlay = object->AddComponent<ReviewOverlay>(review);
    // Build has to come before Refresh, which uses the canvas and control pointers without
    // checking them. Refreshing at once hides the new canvas unless a sheet is already up, rather
    // than leaving it visible until the first late update.
    overlay->Build(*canvas);
    overlay->Refresh();
    return *overlay;
}

void ReviewOverlay::Build(Engine::Canvas& canvas) {
    Engine::World& world = GetWorld();
    GameObject* root = &GetGameObject();
    _canvas = &canvas;

    // The game dims behind the sheet, and none of it can be touched.
    auto* dim = Panel(world, "Dim", root, {0.0f, 0.0f}, {1.0f, 1.0f})->AddComponent<Engine::Image>("dim");
    dim->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    dim->SetBlocksPointer(true);

    // A sheet along the bottom of the screen, as a phone's store shows it.
    GameObject* sheet = Panel(world, "Sheet", root, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 400.0f}, {0.0f, 800.0f});
    sheet->AddComponent<Engine::Image>()->SetColor(SheetColor);
    Panel(world, "Handle", sheet, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -36.0f}, {140.0f, 14.0f})
        ->AddComponent<Engine::Image>()
        ->SetColor(StarOff);
    Label(world, "Title", sheet, "Enjoying the game?", 64.0f, {0.0f, 680.0f}, {1000.0f, 90.0f}, Ink);
    Label(world, "Subtitle", sheet, "Rate it on the store. Your review is public.", 36.0f, {0.0f, 595.0f},
          {1000.0f, 60.0f}, Muted);

    for (int i = 0; i < 5; ++i) {
        // Centres the row on the third star: x runs -350, -175, 0, 175, 350. With stars 150 wide,
        // that leaves gaps of 25.
        const float x = (static_cast<float>(i) - 2.0f) * 175.0f;
        GameObject* star = Panel(world, "Star", sheet, {0.5f, 0.0f}, {0.5f, 0.0f}, {x, 430.0f}, {150.0f, 150.0f});
        _starImages[static_cast<std::size_t>(i)] = star->AddComponent<Engine::Image>("star");
        _stars[static_cast<std::size_t>(i)] = star->AddComponent<Engine::Button>();
    }
    _hint = Label(world, "Hint", sheet, "", 40.0f, {0.0f, 300.0f}, {1000.0f, 60.0f}, Muted);

    // Needed only to satisfy TextButton's out parameter, since this button's colour never changes.
    // The two buttons are 470 apart and 430 wide, which leaves 40 between them.
    Engine::Image* notNowImage = nullptr;
    _notNow = TextButton(world, "NotNow", sheet, "Not now", {-235.0f, 150.0f}, NotNowColor, Ink, &notNowImage);
    _submit = TextButton(world, "Submit", sheet, "Submit", {235.0f, 150.0f}, SubmitOff, {1.0f, 1.0f, 1.0f, 1.0f},
                         &_submitImage);

    // The star number is captured by value, so index 0 reports 1 star and index 4 reports 5. The
    // handlers hold `this`, so each subscription is tied to the component's destruction and cannot
    // call into a dead overlay.
    for (int i = 0; i < 5; ++i) {
        DisposeOnDestroy(_stars[static_cast<std::size_t>(i)]->ClickStream().Subscribe(
            [this, stars = i + 1](const Engine::Unit&) { _review.SelectStars(stars); }));
    }
    DisposeOnDestroy(_submit->ClickStream().Subscribe([this](const Engine::Unit&) { _review.Submit(); }));
    DisposeOnDestroy(_notNow->ClickStream().Subscribe([this](const Engine::Unit&) { _review.NotNow(); }));
}

// The flag pairs each AttachHost with one DetachHost. The SDK counts hosts to decide whether a
// launch can show the sheet, so an unmatched call would skew that decision for later launches.
void ReviewOverlay::OnEnable() {
    if (!_attached) _review.AttachHost();
    _attached = true;
}

void ReviewOverlay::OnDisable() {
    if (_attached) _review.DetachHost();
    _attached = false;
}

// Goes through OnDisable so that an overlay destroyed while enabled still detaches; if it was
// disabled before, the flag makes this do nothing.
void ReviewOverlay::OnDestroy() { OnDisable(); }

void ReviewOverlay::OnLateUpdate() { Refresh(); }

void ReviewOverlay::Refresh() {
    const std::optional<ReviewSheetView> sheet = _review.Sheet();
    _canvas->SetEnabled(sheet.has_value());
    // With no sheet the controls keep their last look, unseen under the disabled canvas, and are
    // all set again when the next sheet appears.
    if (!sheet) return;
    // With 3 stars chosen, indices 0 to 2 light up and 3 and 4 stay grey.
    for (int i = 0; i < 5; ++i) _starImages[static_cast<std::size_t>(i)]->SetColor(i < sheet->stars ? StarOn : StarOff);
    _submit->SetInteractable(sheet->CanSubmit());
    _submitImage->SetColor(sheet->CanSubmit() ? SubmitOn : SubmitOff);
    const std::string hint = sheet->stars == 0 ? "Tap a star to rate" : fmt::format("{} of 5 stars", sheet->stars);
    if (_hint->GetText() != hint) _hint->SetText(hint);
}

}  // namespace Sdk::Review
