#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "Engine/Camera/Material.h"
#include "Engine/Core/Component.h"

namespace Engine {

// Something the interface draws in its object's UIRect: a colour (RGBA, 0 to 1, alpha
// included) and, optionally, a material that replaces the default interface look (a greyed-out
// look, say). Materials are shared, never changed through a graphic.
//
// A graphic that blocks the pointer takes every touch that begins over its rectangle on an active
// canvas: the touch never reaches gameplay, nor a button drawn under the graphic (buttons drawn
// over it still take theirs). A full-screen overlay card (an ad, a dialog) blocks the pointer so
// nothing under it is touched; graphics do not block by default.
class Graphic : public Component {
public:
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    // Null: the default look.
    const std::shared_ptr<const Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<const Material> material) { _material = std::move(material); }

    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocks);

protected:
    Graphic() = default;
    Graphic(const Graphic& other) = default;

    // A blocking graphic makes its world's pointer router, and is watched by it, as a button is.
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec4 _color{1.0f};
    std::shared_ptr<const Material> _material;
    bool _blocksPointer = false;
};

}  // namespace Engine
