/*
 * Decides from the overlay's content whether its canvas should be enabled, and switches it to
 * match. The state is worked out afresh on each call, so the caller has to call again after
 * content appears or goes.
 */
#include "Framework/Overlay/OverlayCanvasRule.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Framework/Ads/AdService.h"
#include "Framework/Debug/DebugMenuBase.h"
#include "Framework/Debug/FpsView.h"
#include "Framework/UI/NoConnectionWindow.h"

namespace Ostrel::HyperCasual {

// A null member counts as not visible, so empty content gives false.
bool AnyOverlayVisible(const OverlayContent& content) {
    return (content.adService && content.adService->AnyVisible()) ||
           (content.noConnectionWindow && content.noConnectionWindow->Visible()) || content.consentDialog ||
           (content.debugMenu && content.debugMenu->Visible()) ||
           (content.levelButtonsRoot && content.levelButtonsRoot->ActiveSelf()) ||
           (content.fpsView && content.fpsView->Visible());
}

void EnableOverlayCanvasWhileVisible(Engine::Canvas* canvas, const OverlayContent& content) {
    if (!canvas) return;
    const bool visible = AnyOverlayVisible(content);
    // Leaves the canvas untouched when its state already matches.
    if (canvas->Enabled() != visible) canvas->SetEnabled(visible);
}

}  // namespace Ostrel::HyperCasual
