/*
 * Turns a line of text and a pixel size into a GL texture and hands the same texture out again on
 * later calls. Get builds a key from both, and on a miss takes a texture from the spare ones or a
 * new one and has Render fill it. Get stamps what it returns with the current frame; EndFrame
 * advances that counter and lets Evict drop stale entries, so it has to run once per frame.
 * Rendering uploads straight away, so Get needs a current GL context.
 */
#include "Engine/Render/TextCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <glm/vec3.hpp>

#include "Engine/Log/Log.h"
#include "Engine/Render/PixelImage.h"

namespace Engine {

namespace {

// Tried in order, so the bold face wins when both are installed.
constexpr std::array<const char*, 2> FontFiles = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr glm::vec3 OutlineColor{0.08f, 0.1f, 0.18f};
// Once this many are spare, the texture of an evicted entry goes away with the entry.
constexpr std::size_t MaxSpareTextures = 32;

// The outline grows with the letters but is at least one pixel: size 4 gives 1, size 32 gives 2,
// size 256 gives 18.
int OutlineWidth(int pixelSize) { return std::max(1, pixelSize / 14); }

// The surface's alpha at (x, y), top row first; the surface is ARGB8888.
std::uint8_t AlphaAt(const SDL_Surface& surface, int x, int y) {
    // Rows are pitch bytes apart, which can be more than width × 4.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
    return static_cast<std::uint8_t>(pixel >> 24);
}

// Takes over the surface: when it converts, the input is freed, so the caller frees only what
// comes back. Null passes through, and a failed conversion also gives null.
SDL_Surface* AsArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

TextCache::TextCache() {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Renderer: the font library does not start: ") + TTF_GetError());
        return;
    }
    _ttfStarted = true;
    for (const char* file : FontFiles) {
        if (!std::filesystem::exists(file)) continue;
        _fill = TTF_OpenFont(file, 32);
        // The same file is opened twice because size and outline are settings of the font handle;
        // one handle stays plain and the other outlined. The 32 is only a starting size, as Render
        // sets its own.
        _outline = TTF_OpenFont(file, 32);
        if (_fill && _outline) return;
        Log::Error(std::string("Renderer: cannot open the font ") + file + ": " + TTF_GetError());
        if (_fill) TTF_CloseFont(_fill);
        if (_outline) TTF_CloseFont(_outline);
        _fill = _outline = nullptr;
    }
    Log::Error("Renderer: no DejaVu Sans font is installed (fonts-dejavu-core); text is not drawn");
}

// Fonts have to be closed before TTF_Quit, which runs only if TTF_Init succeeded.
TextCache::~TextCache() {
    _entries.clear();
    _spareTextures.clear();
    if (_fill) TTF_CloseFont(_fill);
    if (_outline) TTF_CloseFont(_outline);
    if (_ttfStarted) TTF_Quit();
}

const TextTexture* TextCache::Get(std::string_view line, int pixelSize) {
    if (line.empty() || !HasFont()) return nullptr;
    // Clamped before the key is built, so that sizes 256 and 300 share one entry.
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    _key.assign(line);
    // The separator keeps text and size apart: without it "Lv 1" at 24 and "Lv 12" at 4 would both
    // give "Lv 124".
    _key.push_back('\0');
    _key.append(std::to_string(pixelSize));
    auto found = _entries.find(_key);
    if (found == _entries.end()) {
        Entry entry{TakeTexture(), TextTexture{}, 0};
        // A line that cannot be rendered is kept too, empty, so that it is not tried every frame.
        if (!Render(line, pixelSize, entry.texture.Id(), entry.view)) entry.view = TextTexture{};
        found = _entries.emplace(_key, std::move(entry)).first;
    }
    // Failed entries are stamped too, so a line that fails and is still asked for stays in the map
    // and is not tried again.
    found->second.lastUsedFrame = _frame;
    // The pointer leads into the map's node: it survives later insertions, but not the EndFrame
    // that evicts the entry.
    return found->second.view.texture != 0 ? &found->second.view : nullptr;
}

bool TextCache::Render(std::string_view line, int pixelSize, GLuint texture, TextTexture& view) {
    const std::string text(line);
    const int outline = OutlineWidth(pixelSize);
    TTF_SetFontSize(_fill, pixelSize);
    TTF_SetFontSize(_outline, pixelSize);
    TTF_SetFontOutline(_outline, outline);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* letters = AsArgb(TTF_RenderUTF8_Blended(_fill, text.c_str(), white));
    SDL_Surface* border = AsArgb(TTF_RenderUTF8_Blended(_outline, text.c_str(), white));
    const bool rendered = letters && border;
    if (rendered) {
        // The letters over their outline; the outline's surface is larger by its width all round.
        PixelImage image(border->w, border->h);
        SDL_LockSurface(letters);
        SDL_LockSurface(border);
        for (int y = 0; y < border->h; ++y) {
            for (int x = 0; x < border->w; ++x) {
                // Shifts from the outline's surface to the letters' one. With an outline of 2,
                // pixel (2, 2) is the letters' (0, 0), and (0, 0) falls outside them and gets no
                // fill.
                const int lx = x - outline, ly = y - outline;
                const float fill = lx >= 0 && ly >= 0 && lx < letters->w && ly < letters->h
                                       ? static_cast<float>(AlphaAt(*letters, lx, ly)) / 255.0f
                                       : 0.0f;
                const float under = static_cast<float>(AlphaAt(*border, x, y)) / 255.0f * (1.0f - fill);
                const float alpha = fill + under;
                // Divided by alpha because the colour is stored unmultiplied. With fill 0.5 over a
                // solid outline, under is 0.5, alpha 1 and red 0.5 + 0.08 × 0.5 = 0.54. Empty
                // pixels take the outline's colour, which avoids dividing by zero and keeps
                // filtered edges dark.
                const glm::vec3 color = alpha > 0.0f ? (glm::vec3(fill) + OutlineColor * under) / alpha : OutlineColor;
                image.Set(x, border->h - 1 - y, glm::vec4(color, alpha));  // bottom row first
            }
        }
        SDL_UnlockSurface(border);
        SDL_UnlockSurface(letters);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Sets the size anew, so a spare texture of other dimensions can be reused.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // There are no mipmaps, and GL's default minifying filter would need them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        view = {texture, image.width, image.height};
    } else if (!_reportedRenderFailure) {
        _reportedRenderFailure = true;
        Log::Error("Renderer: cannot render the text '" + text + "': " + TTF_GetError());
    }
    SDL_FreeSurface(letters);
    SDL_FreeSurface(border);
    return rendered;
}

GlTexture TextCache::TakeTexture() {
    if (_spareTextures.empty()) return GlTexture();
    GlTexture texture = std::move(_spareTextures.back());
    _spareTextures.pop_back();
    return texture;
}

void TextCache::EndFrame() {
    ++_frame;
    Evict();
}

void TextCache::Evict() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An entry last used in frame 10 is kept while the counter is at 130 (difference 120) and
        // dropped at 131.
        if (_frame - it->second.lastUsedFrame > static_cast<std::uint64_t>(UnusedFramesBeforeEviction)) {
            if (_spareTextures.size() < MaxSpareTextures) _spareTextures.push_back(std::move(it->second.texture));
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
