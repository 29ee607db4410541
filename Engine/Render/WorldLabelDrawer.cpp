#include "Engine/Render/WorldLabelDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Render/FrameView.h"
#include "Engine/Render/TextDrawer.h"
#include "Engine/UI/Text.h"

namespace Engine {

namespace {

// The sizes labels are rendered at: few enough that labels changing size with distance reuse
// their textures, close enough that scaling down to the wanted size keeps them sharp.
constexpr std::array<int, 20> RasterSizes = {8, 10, 12, 14, 16, 20, 24, 28, 32, 40,
                                             48, 56, 64, 80, 96, 112, 128, 160, 192, 256};

int RasterSizeFor(float pixels) {
    for (int size : RasterSizes) {
        if (static_cast<float>(size) >= pixels) return size;
    }
    return RasterSizes.back();
}

// Drawable pixels per world unit at this distance ahead of the camera.
float PixelsPerWorldUnit(const Camera& camera, float distance, int drawableHeight) {
    const float viewHeight = camera.Orthographic()
                                 ? 2.0f * camera.OrthographicSize()
                                 : 2.0f * std::tan(glm::radians(camera.FieldOfView()) * 0.5f) * distance;
    return viewHeight > 0.0f ? static_cast<float>(drawableHeight) / viewHeight : 0.0f;
}

}  // namespace

void WorldLabelDrawer::Draw(QuadBatch& batch, TextDrawer& text, DrawList& list, const FrameView& view) {
    if (!view.camera || list.labels.empty()) return;
    const Camera& camera = *view.camera;
    std::sort(list.labels.begin(), list.labels.end(),
              [](const LabelDraw& a, const LabelDraw& b) { return a.distance > b.distance; });
    for (const LabelDraw& label : list.labels) {
        const glm::vec3 screen = camera.WorldToScreenPoint(label.position);
        if (screen.z <= camera.NearClip() || screen.z >= camera.FarClip()) continue;
        const float em = label.text->FontSize() * WorldUnitsPerFontSize * PixelsPerWorldUnit(camera, screen.z, view.height);
        if (em < SmallestEmPixels) continue;
        const glm::vec2 at = glm::vec2(screen) * view.pixelsPerScreenPixel;
        // Off screen by more than a generous label's width: nothing of it would show.
        const float margin = em * 8.0f;
        if (at.x < -margin || at.y < -margin || at.x > static_cast<float>(view.width) + margin ||
            at.y > static_cast<float>(view.height) + margin) {
            continue;
        }
        const int raster = RasterSizeFor(em);
        text.Draw(batch, label.text->GetText(), label.text->Alignment(), Rect{at, {0.0f, 0.0f}},
                  {raster, em / static_cast<float>(raster)}, label.text->Color(), glm::mat3(1.0f));
    }
}

}  // namespace Engine
