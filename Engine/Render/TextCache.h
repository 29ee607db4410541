#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Render/Gl.h"
#include "Engine/Render/GlObjects.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// A line of text rendered into a texture, in pixels.
struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

// Renders lines of text with DejaVu Sans (bold where installed) into textures and keeps them by
// text and pixel size. Text is white with a dark outline, so that the colour it is drawn with
// tints the letters and the outline keeps them readable on any background. An entry not asked
// for during UnusedFramesBeforeEviction frames is dropped; its texture is kept for reuse.
class TextCache {
public:
    static constexpr int UnusedFramesBeforeEviction = 120;
    static constexpr int MinPixelSize = 4;
    static constexpr int MaxPixelSize = 256;

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool HasFont() const { return _fill != nullptr; }

    // The line (no sprite tags, no line breaks) at the pixel size (clamped to the limits); null
    // for an empty line, without a font, or when the font cannot render it (logged once).
    const TextTexture* Get(std::string_view line, int pixelSize);
    // Ends a frame: entries unused for too long are dropped.
    void EndFrame();
    std::size_t EntryCount() const { return _entries.size(); }

private:
    struct Entry {
        GlTexture texture;
        TextTexture view;
        std::uint64_t lastUsedFrame = 0;
    };

    GlTexture TakeTexture();
    bool Render(std::string_view line, int pixelSize, GLuint texture, TextTexture& view);
    void Evict();

    TTF_Font* _fill = nullptr;     // the letters
    TTF_Font* _outline = nullptr;  // the same font, drawn outlined, under them
    bool _ttfStarted = false;
    bool _reportedRenderFailure = false;
    std::unordered_map<std::string, Entry> _entries;
    std::vector<GlTexture> _spareTextures;
    std::string _key;  // reused for lookups
    std::uint64_t _frame = 0;
};

}  // namespace Engine
