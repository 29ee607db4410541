/*
 * Asks the world's progress store for a current notice on each update and shows its text on the
 * panel, or hides the panel when there is none. No timer is kept here: visibility and fade both
 * follow from the notice's age.
 */
#include "Game/UI/SaveNotice.h"

#include <algorithm>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/Data/ProgressStore.h"

namespace Game::UI {

namespace {

constexpr glm::vec4 TextColor{1.0f, 0.95f, 0.85f, 1.0f};
constexpr glm::vec4 PanelColor{0.1f, 0.1f, 0.12f, 0.7f};

glm::vec4 Faded(glm::vec4 color, float fade) { return {color.r, color.g, color.b, color.a * fade}; }

}  // namespace

bool SaveNotice::IsShowing() const { return _panel && _panel->GetGameObject().ActiveSelf(); }

void SaveNotice::OnStart() {
    if (_panel) _panel->GetGameObject().SetActive(false);
}

void SaveNotice::OnUpdate() {
    if (!_panel || !_label) return;
    const double now = GetWorld().GetClock().UnscaledTimeSinceStart();
    const std::optional<Data::ProgressStore::Notice> notice =
        Data::ProgressStore::Of(GetWorld()).CurrentNotice(now, ShownSeconds);
    _panel->GetGameObject().SetActive(notice.has_value());
    if (!notice) return;
    // With 5 seconds shown and a 0.5 second fade, the notice is opaque until age 4.5 and at half
    // strength at 4.75.
    const float fade = static_cast<float>(std::clamp((ShownSeconds - notice->age) / FadeSeconds, 0.0, 1.0));
    _label->SetText(std::string(notice->text));
    _label->SetColor(Faded(TextColor, fade));
    _panel->SetColor(Faded(PanelColor, fade));
}

}  // namespace Game::UI
