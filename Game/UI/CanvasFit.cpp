/*
 * Chooses on each fit whether the canvas scales by the screen's width or its height.
 */
#include "Game/UI/CanvasFit.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Canvas.h"

namespace Game::UI {

// For a 1080 x 1920 reference, a 1080 x 2400 screen gives 1.0 against 1.25, hence 0 (width); 1920
// x 1080 gives 1.78 against 0.56, hence 1 (height). Equal ratios give 0. The reference sides must
// not be zero.
float CanvasFit::MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight) {
    // The smaller of the two ratios fits the reference inside the screen.
    return screenWidth / referenceWidth <= screenHeight / referenceHeight ? 0.0f : 1.0f;
}

void CanvasFit::OnCreate() {
    _canvas = GetGameObject().GetComponent<Engine::Canvas>();
    if (!_canvas) Engine::Log::Warning("CanvasFit on '" + GetGameObject().Name() + "' has no Canvas on its object");
}

void CanvasFit::Fit() {
    if (!_canvas) return;
    const Engine::Screen& screen = GetWorld().GetScreen();
    const glm::vec2 reference = _canvas->ReferenceResolution();
    _canvas->SetMatchWidthOrHeight(MatchFor(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()),
                                            reference.x, reference.y));
}

}  // namespace Game::UI
