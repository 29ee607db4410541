#include "Engine/Render/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include "Engine/Log/Log.h"
#include "Engine/UI/UiTexture.h"

namespace Engine {

namespace {

constexpr std::array<const char*, 2> MonospaceFonts = {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
                                                      "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"};
constexpr int Columns = 16;
constexpr int Rows = 16;

// The glyph's coverage at (x, y) of the surface, top row first.
std::uint8_t AlphaAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
    return static_cast<std::uint8_t>(pixel >> 24);
}

// Where the alpha of pixel (x, row) lies, rows counted from the bottom.
std::size_t AlphaIndex(const UiTexture& atlas, int x, int row) {
    const auto width = static_cast<std::size_t>(atlas.width);
    return (static_cast<std::size_t>(row) * width + static_cast<std::size_t>(x)) * 4 + 3;
}

TTF_Font* OpenFont(int pixelSize) {
    for (const char* file : MonospaceFonts) {
        if (!std::filesystem::exists(file)) continue;
        if (TTF_Font* font = TTF_OpenFont(file, pixelSize)) return font;
        Log::Error(std::string("Glyph atlas: cannot open the font ") + file + ": " + TTF_GetError());
    }
    return nullptr;
}

// The largest size at which every cell holds a glyph's advance and the font's line.
int FittingSize(TTF_Font* font, int cellWidth, int cellHeight) {
    for (int size = cellHeight; size > 4; --size) {
        TTF_SetFontSize(font, size);
        int advance = 0;
        if (TTF_GlyphMetrics32(font, 'M', nullptr, nullptr, nullptr, nullptr, &advance) != 0) return size;
        if (advance <= cellWidth && TTF_FontHeight(font) <= cellHeight) return size;
    }
    return 4;
}

// Copies the glyph's coverage into its cell, centred; the atlas's rows run bottom first.
void Blit(const SDL_Surface& glyph, UiTexture& atlas, int code, int cellWidth, int cellHeight) {
    const int column = code % Columns, row = code / Columns;
    const int left = column * cellWidth + (cellWidth - glyph.w) / 2;
    const int top = row * cellHeight + (cellHeight - glyph.h) / 2;  // from the atlas's top
    for (int y = 0; y < glyph.h; ++y) {
        const int atlasTop = top + y;
        if (atlasTop < row * cellHeight || atlasTop >= (row + 1) * cellHeight) continue;
        const int atlasRow = atlas.height - 1 - atlasTop;
        for (int x = 0; x < glyph.w; ++x) {
            const int atlasX = left + x;
            if (atlasX < column * cellWidth || atlasX >= (column + 1) * cellWidth) continue;
            atlas.rgba[AlphaIndex(atlas, atlasX, atlasRow)] = AlphaAt(glyph, x, y);
        }
    }
}

}  // namespace

std::shared_ptr<const UiTexture> BuildGlyphAtlas(int cellWidth, int cellHeight) {
    if (cellWidth < 1 || cellHeight < 1 || cellWidth > 256 || cellHeight > 256) {
        Log::Error("Glyph atlas: cells of " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) +
                   " pixels are refused (1 to 256 each)");
        return nullptr;
    }
    // Counted by the font library: it stays up for as long as any user needs it.
    if (TTF_Init() != 0) {
        Log::Error(std::string("Glyph atlas: the font library does not start: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = OpenFont(cellHeight);
    if (!font) {
        Log::Error("Glyph atlas: no DejaVu Sans Mono font is installed (fonts-dejavu-core); debug text shows no "
                   "letters");
        TTF_Quit();
        return nullptr;
    }
    TTF_SetFontSize(font, FittingSize(font, cellWidth, cellHeight));

    auto atlas = std::make_shared<UiTexture>(cellWidth * Columns, cellHeight * Rows);
    // White everywhere, so that filtering between a glyph and the empty space around it never
    // darkens the edge; the coverage goes into the alpha.
    for (std::size_t i = 0; i < atlas->rgba.size(); i += 4) std::memset(&atlas->rgba[i], 255, 3);
    // Cell 0 (the code no text draws) is solid, for plain rectangles from the same texture.
    for (int y = atlas->height - cellHeight; y < atlas->height; ++y) {
        for (int x = 0; x < cellWidth; ++x) {
            atlas->rgba[AlphaIndex(*atlas, x, y)] = 255;
        }
    }
    const SDL_Color white{255, 255, 255, 255};
    bool failed = false;
    for (int code = 33; code <= 126; ++code) {
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), white);
        SDL_Surface* glyph = rendered && rendered->format->format != SDL_PIXELFORMAT_ARGB8888
                                 ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0)
                                 : rendered;
        if (glyph != rendered) SDL_FreeSurface(rendered);
        if (!glyph) {
            if (!failed) Log::Error(std::string("Glyph atlas: cannot draw a glyph: ") + TTF_GetError());
            failed = true;
            continue;
        }
        SDL_LockSurface(glyph);
        Blit(*glyph, *atlas, code, cellWidth, cellHeight);
        SDL_UnlockSurface(glyph);
        SDL_FreeSurface(glyph);
    }
    TTF_CloseFont(font);
    TTF_Quit();
    return atlas;
}

}  // namespace Engine
