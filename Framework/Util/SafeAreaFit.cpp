/*
 * Finds the object's UIRect at creation, then each Fit converts the safe area from screen units
 * into anchor fractions. Without a UIRect a warning is logged and Fit returns without effect.
 */
#include "Framework/Util/SafeAreaFit.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/UIRect.h"

namespace Ostrel {

void SafeAreaFit::OnCreate() {
    _rect = GetGameObject().GetComponent<Engine::UIRect>();
    if (!_rect) Engine::Log::Warning("SafeAreaFit on '" + GetGameObject().Name() + "' has no UIRect on its object");
}

void SafeAreaFit::Fit() {
    if (!_rect) return;
    const Engine::Screen& screen = GetWorld().GetScreen();
    const Engine::Screen::SafeArea& safe = screen.GetSafeArea();
    const glm::vec2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    // On a 1000 by 2000 screen, a safe area at (0, 100) sized 1000 by 1800 gives (0, 0.05) and (1,
    // 0.95).
    const glm::vec2 low = glm::vec2(static_cast<float>(safe.x), static_cast<float>(safe.y)) / size;
    const glm::vec2 high =
        glm::vec2(static_cast<float>(safe.x + safe.width), static_cast<float>(safe.y + safe.height)) / size;
    _rect->SetAnchors(low, high);
    _rect->SetSizeDelta(glm::vec2(0.0f));
    _rect->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace Ostrel
