#pragma once

#include <memory>
#include <string>

#include "Engine/UI/Graphic.h"

namespace Engine {

// A sprite drawn over its UIRect, tinted by the graphic's colour. The fill amount draws only
// that share of it (a gauge); it is kept between 0 and 1.
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::string spriteName) : _spriteName(std::move(spriteName)) {}
    Image(const Image& other) = default;

    // Empty: a plain rectangle of the colour.
    const std::string& SpriteName() const { return _spriteName; }
    void SetSpriteName(std::string name) { _spriteName = std::move(name); }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

private:
    std::string _spriteName;
    float _fillAmount = 1.0f;
};

}  // namespace Engine
