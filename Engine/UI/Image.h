#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "Engine/UI/Graphic.h"
#include "Engine/UI/Rect.h"

namespace Engine {

// How much of a texture, in texels from each of its edges, keeps its size when the texture is
// drawn sliced: the corners and edges of a rounded card.
struct SliceBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsZero() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
};

// One rectangle of an image as drawn, with the texture coordinates of its lower-left and
// upper-right corners.
struct ImageQuad {
    Rect rect;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
};

// The rectangles an image is drawn as: one when simple, up to nine when sliced.
struct ImageQuads {
    std::array<ImageQuad, 9> quads;
    int count = 0;
};

// A sprite drawn over its UIRect, tinted by the graphic's colour.
//
// Simple images stretch the whole sprite over the rectangle. Sliced images keep the sprite's
// border (given by whoever paints it) at its size, times the border scale, in canvas units, and
// stretch only what lies between: a rounded card of any size keeps round corners. A rectangle
// smaller than its two borders shrinks them in proportion.
//
// Any image can be filled: only the fill amount's share of it is drawn, from the fill origin
// along the fill method's axis (a gauge, a progress bar). The amount is kept between 0 and 1.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };
    enum class FillMethod { Horizontal, Vertical };
    // Start is the left edge of a horizontal fill and the bottom of a vertical one.
    enum class FillOrigin { Start, End, Left = Start, Right = End, Bottom = Start, Top = End };

    Image() = default;
    explicit Image(std::string spriteName) : _spriteName(std::move(spriteName)) {}
    Image(const Image& other) = default;

    // Empty: a plain rectangle of the colour.
    const std::string& SpriteName() const { return _spriteName; }
    void SetSpriteName(std::string name) { _spriteName = std::move(name); }

    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    float BorderScale() const { return _borderScale; }
    // Canvas units per texel of the sliced border; kept at zero or above (NaN: 1).
    void SetBorderScale(float scale);

    float FillAmount() const { return _fillAmount; }
    // NaN counts as empty.
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }

    // The rectangles that draw this image over `rect` (in drawable pixels) from a texture of
    // `textureSize` texels whose sliced border is `border`; `pixelsPerUnit` turns canvas units
    // into those pixels. Nothing for an empty rectangle or an empty fill; never a rectangle of
    // negative size or with its texture turned round.
    ImageQuads Quads(const Rect& rect, glm::vec2 textureSize, const SliceBorder& border, float pixelsPerUnit) const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

private:
    std::string _spriteName;
    Type _type = Type::Simple;
    float _borderScale = 1.0f;
    float _fillAmount = 1.0f;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Start;
};

}  // namespace Engine
