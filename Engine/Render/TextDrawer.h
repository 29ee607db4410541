#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "Engine/Render/TextRuns.h"
#include "Engine/UI/Alignment.h"
#include "Engine/UI/Rect.h"

namespace Engine {

class QuadBatch;
class TextCache;
class TextureLibrary;
struct TextTexture;

// How big a text is drawn: its letters are rendered at rasterPixels and drawn at
// rasterPixels × displayScale (one em, in drawable pixels).
struct TextSize {
    int rasterPixels = 0;
    float displayScale = 1.0f;

    float Em() const { return static_cast<float>(rasterPixels) * displayScale; }
};

// Lays a label's text out in a box and adds its quads: lines split at '\n', 1.2 em apart;
// the block of lines and each line placed by the alignment; inline sprite tags drawn as icons
// one em wide (a tag without a sprite name is left out).
class TextDrawer {
public:
    static constexpr float LineHeightEm = 1.2f;
    static constexpr float IconSizeEm = 0.9f;

    TextDrawer(TextCache& cache, TextureLibrary& textures) : _cache(cache), _textures(textures) {}

    void Draw(QuadBatch& batch, std::string_view text, Alignment alignment, const Rect& box, TextSize size,
              const glm::vec4& color, const glm::mat3& transform);

private:
    struct Piece {
        const TextTexture* texture = nullptr;  // null for a sprite
        std::string_view sprite;
        float width = 0.0f;
    };
    struct Line {
        std::size_t firstPiece = 0;
        std::size_t pieceCount = 0;
        float width = 0.0f;
    };

    void LayOut(std::string_view text, TextSize size);

    TextCache& _cache;
    TextureLibrary& _textures;
    std::vector<TextRun> _runs;
    std::vector<Piece> _pieces;
    std::vector<Line> _lines;
};

}  // namespace Engine
