/*
 * Places a text's letters and icons in a box and adds them to the batch as quads. LayOut first
 * measures the text into _lines and _pieces, since alignment needs the line widths and the line
 * count; Draw then walks them from the top line down and from left to right. Both lists are
 * scratch space refilled by each Draw, and their views and texture pointers are meant for that
 * call only.
 */
#include "Engine/Render/TextDrawer.h"

#include <cmath>

#include "Engine/Render/QuadBatch.h"
#include "Engine/Render/TextCache.h"
#include "Engine/Render/TextureLibrary.h"

namespace Engine {

void TextDrawer::LayOut(std::string_view text, TextSize size) {
    _pieces.clear();
    _lines.clear();
    std::size_t start = 0;
    // Runs once more than there are line breaks, so "a\n" gives two lines and the empty one still
    // adds to the block's height.
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        Line laid{_pieces.size(), 0, 0.0f};
        _runs.clear();
        SplitTextRuns(line, _runs);
        for (const TextRun& run : _runs) {
            Piece piece;
            if (run.isSprite) {
                if (run.text.empty()) continue;
                piece.sprite = run.text;
                piece.width = size.Em();
            } else {
                piece.texture = _cache.Get(run.text, size.rasterPixels);
                // A run without a texture takes no width, and what follows closes up.
                if (!piece.texture) continue;
                piece.width = static_cast<float>(piece.texture->width) * size.displayScale;
            }
            laid.width += piece.width;
            _pieces.push_back(piece);
        }
        laid.pieceCount = _pieces.size() - laid.firstPiece;
        _lines.push_back(laid);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void TextDrawer::Draw(QuadBatch& batch, std::string_view text, Alignment alignment, const Rect& box, TextSize size,
                      const glm::vec4& color, const glm::mat3& transform) {
    if (text.empty() || size.rasterPixels <= 0 || color.a <= 0.0f) return;
    LayOut(text, size);
    const float em = size.Em();
    const float lineHeight = em * LineHeightEm;
    const float blockHeight = lineHeight * static_cast<float>(_lines.size());
    // The y axis points up. A block 48 high in a box from 0 to 100 with a share of 0.5 starts at
    // 100 - 52 × 0.5 = 74. A block taller than the box makes the difference negative and sticks
    // out.
    const float top = box.Max().y - (box.size.y - blockHeight) * VerticalShare(alignment);
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        const Line& line = _lines[i];
        // Whole pixels, so that text drawn at its raster size stays sharp.
        float x = std::round(box.min.x + (box.size.x - line.width) * HorizontalShare(alignment));
        const float middle = std::round(top - lineHeight * (static_cast<float>(i) + 0.5f));
        for (std::size_t p = line.firstPiece; p < line.firstPiece + line.pieceCount; ++p) {
            const Piece& piece = _pieces[p];
            if (piece.texture) {
                const float height = static_cast<float>(piece.texture->height) * size.displayScale;
                const Rect rect{{x, std::round(middle - height * 0.5f)}, {piece.width, height}};
                batch.Add(piece.texture->texture, rect, {0.0f, 0.0f}, {1.0f, 1.0f}, color, transform);
            } else {
                const float icon = em * IconSizeEm;
                // The icon is smaller than its advance and centred in it: with an em of 20 it is
                // 18 wide and starts 1 further right.
                const Rect rect{{x + (piece.width - icon) * 0.5f, middle - icon * 0.5f}, {icon, icon}};
                // Icons keep their own colour and take only the alpha from the text, so they fade
                // with it.
                const glm::vec4 iconColor = TextureLibrary::IconColor(piece.sprite) * glm::vec4(1.0f, 1.0f, 1.0f, color.a);
                batch.Add(_textures.Get(piece.sprite), rect, {0.0f, 0.0f}, {1.0f, 1.0f}, iconColor, transform);
            }
            x += piece.width;
        }
    }
}

}  // namespace Engine
