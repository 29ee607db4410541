#include "Game/UI/SaveNotice.h"

#include <algorithm>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Text.h"
#include "Game/Data/ProgressStore.h"

namespace Game::UI {

namespace {

constexpr glm::vec4 NoticeColor{1.0f, 0.93f, 0.8f, 0.85f};

}  // namespace

bool SaveNotice::IsShowing() const { return _label && _label->GetGameObject().ActiveSelf(); }

void SaveNotice::OnStart() {
    if (_label) _label->GetGameObject().SetActive(false);
}

void SaveNotice::OnUpdate() {
    if (!_label) return;
    const double now = GetWorld().GetClock().UnscaledTimeSinceStart();
    const std::optional<Data::ProgressStore::Notice> notice =
        Data::ProgressStore::Of(GetWorld()).CurrentNotice(now, ShownSeconds);
    _label->GetGameObject().SetActive(notice.has_value());
    if (!notice) return;
    const float fade = static_cast<float>(std::clamp((ShownSeconds - notice->age) / FadeSeconds, 0.0, 1.0));
    _label->SetText(std::string(notice->text));
    _label->SetColor({NoticeColor.r, NoticeColor.g, NoticeColor.b, NoticeColor.a * fade});
}

}  // namespace Game::UI
