#include "Framework/Debug/FpsView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Debug/DebugFont.h"
#include "Framework/Debug/DebugText.h"
#include "Framework/Debug/IDebugHost.h"

namespace Ostrel::HyperCasual {

Engine::GameObject* FpsView::BuildTemplate(Engine::World& world) {
    // Canvas units on the 1080 x 1920 reference: along the left edge just under the band that a
    // game's HUD keeps along the top (its level and money labels, 150 units deep), above the
    // level-move buttons, large enough for four lines of eleven characters.
    Engine::GameObject* view = world.CreateTemplate("FpsView");
    auto* rect = view->AddComponent<Engine::UIRect>();
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetAnchoredPosition({40.0f, -174.0f});
    rect->SetSizeDelta({210.0f, 160.0f});
    auto* text = view->AddComponent<DebugText>();
    text->fontTexture = DebugFontAtlas();
    text->SetColor({0.55f, 1.0f, 0.55f, 1.0f});
    text->SetEnabled(false);
    view->AddComponent<FpsView>()->text = text;
    return view;
}

// The copied pointer still names the template's text; without the remap a clone would write there.
void FpsView::OnCloned(const Engine::CloneMap& map) { text = map.Remap(text); }

void FpsView::Show(IDebugHost& systemService) {
    _systemService = &systemService;
    if (text) text->SetEnabled(true);
}

void FpsView::Hide() {
    if (text) text->SetEnabled(false);
}

bool FpsView::Visible() const { return text && text->Enabled(); }

void FpsView::OnUpdate() {
    const float dt = GetWorld().GetClock().UnscaledDeltaTime();
    const float k = std::clamp(interpolation, 0.0f, 1.0f);
    _frameTime += (dt - _frameTime) * k;
    // The high power lets long frames dominate: after steady frames of 1/60 s, a single one of 0.1
    // s at the default settings drops SPK to about 14.5 but AVG only to 48.
    _frameTimePowered += (std::pow(dt, spikePower) - _frameTimePowered) * k;
    if (!text || !text->Enabled()) return;

    const Engine::Screen& screen = GetWorld().GetScreen();
    const float average = 1.0f / _frameTime;
    const float spike = 1.0f / std::pow(_frameTimePowered, 1.0f / spikePower);
    const float dpi = _systemService ? _systemService->ScreenDpi() : 0.0f;
    text->SetText(fmt::format("AVG: {:.1f}\nSPK: {:.1f}\n{}x{}\ndpi: {}", average, spike, screen.Width(),
                              screen.Height(), dpi));
}

}  // namespace Ostrel::HyperCasual
