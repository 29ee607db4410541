#pragma once

#include <epoxy/gl.h>

#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Render/GlObjects.h"

namespace Engine {

struct PixelImage;

// Textures by name, painted in code (see SpritePainter.h) and uploaded on first use. An empty
// name is plain white; a name nobody paints is drawn plain white too, with one warning per name.
class TextureLibrary {
public:
    TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    GLuint Get(std::string_view name);
    GLuint White() const { return _white.Id(); }

    // The colour an inline sprite icon is drawn in, inside a text: coins gold, stars yellow,
    // everything else the text's own colour (white).
    static glm::vec4 IconColor(std::string_view name);

private:
    // Null: drawn white (a name nobody paints).
    std::map<std::string, std::unique_ptr<GlTexture>, std::less<>> _textures;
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
