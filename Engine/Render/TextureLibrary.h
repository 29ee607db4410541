#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Render/Gl.h"
#include "Engine/Render/GlObjects.h"
#include "Engine/UI/Image.h"

namespace Engine {

struct PixelImage;

// A texture as the interface draws it: its size in texels and the border a sliced image keeps.
struct SpriteTexture {
    GLuint id = 0;
    glm::vec2 size{0.0f};
    SliceBorder border;
};

// Textures by name, painted in code (see SpritePainter.h) and uploaded on first use. An empty
// name is plain white; a name nobody paints is drawn plain white too, with one warning per name.
class TextureLibrary {
public:
    TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    GLuint Get(std::string_view name) { return Sprite(name).id; }
    SpriteTexture Sprite(std::string_view name);
    GLuint White() const { return _white.Id(); }

    // The colour an inline sprite icon is drawn in, inside a text: coins gold, stars yellow,
    // everything else the text's own colour (white).
    static glm::vec4 IconColor(std::string_view name);

private:
    struct Entry {
        std::unique_ptr<GlTexture> texture;  // null: drawn white (a name nobody paints)
        glm::vec2 size{0.0f};
        SliceBorder border;
    };
    std::map<std::string, Entry, std::less<>> _textures;
    GlTexture _white;
};

// How a texture is sampled.
enum class TextureSampling {
    Smooth,  // mipmapped, filtered between texels and between levels
    Nearest, // the nearest texel: for plain textures, where filtering would change nothing
};

// Uploads the image into the texture, repeating or clamped at its edges.
void UploadTexture(GLuint texture, const PixelImage& image, bool repeat, TextureSampling sampling = TextureSampling::Smooth);

}  // namespace Engine
