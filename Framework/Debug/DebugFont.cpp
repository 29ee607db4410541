#include "Framework/Debug/DebugFont.h"

#include "Engine/Render/GlyphAtlas.h"
#include "Engine/UI/UiTexture.h"

namespace Ostrel::HyperCasual {

std::shared_ptr<const Engine::UiTexture> DebugFontAtlas() {
    // Twice the size the glyphs are usually drawn at on a phone-sized window, so they are made
    // smaller (and stay sharp) rather than larger.
    static const std::shared_ptr<const Engine::UiTexture> atlas = Engine::BuildGlyphAtlas(32, 64);
    return atlas;
}

}  // namespace Ostrel::HyperCasual
