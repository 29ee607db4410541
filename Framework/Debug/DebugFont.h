#pragma once

#include <memory>

namespace Engine {
struct UiTexture;
}  // namespace Engine

namespace Ostrel::HyperCasual {

// The glyph atlas the debug texts draw from: ASCII in 16 × 16 cells of 32 × 64 pixels, built
// from DejaVu Sans Mono the first time it is asked for and shared for the rest of the process.
// Null (logged once) without the font: the texts then draw their backgrounds only.
std::shared_ptr<const Engine::UiTexture> DebugFontAtlas();

}  // namespace Ostrel::HyperCasual
