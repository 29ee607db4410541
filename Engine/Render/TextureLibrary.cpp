/*
 * Turns texture names into GL textures for the interface. A name's first request paints its pixels
 * on the CPU, uploads them and stores the result in a map; later requests are answered from there.
 * Names that can't be painted are stored too, without a texture, and share the white one made in
 * the constructor. All of it issues GL calls, so a context must be current from construction on.
 */
#include "Engine/Render/TextureLibrary.h"

#include "Engine/Log/Log.h"
#include "Engine/Render/MipLevels.h"
#include "Engine/Render/SpritePainter.h"

namespace Engine {

// Leaves the texture bound to GL_TEXTURE_2D on return, replacing whatever was bound there.
void UploadTexture(GLuint texture, const PixelImage& image, bool repeat, TextureSampling sampling) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // An RGBA8 row is a multiple of four bytes at any width, so rows are read without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (sampling == TextureSampling::Smooth) {
        // Every level down to one pixel, made here rather than by the driver.
        PixelImage level = image;
        // Runs until both sides are 1: with a level missing, the mipmapped filter below would make
        // the texture incomplete.
        for (GLint index = 1; level.width > 1 || level.height > 1; ++index) {
            level = HalfSize(level);
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.rgba.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // Reads level 0 only, so no smaller levels are needed; GL's default minifying filter would
        // expect them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

TextureLibrary::TextureLibrary() {
    const std::optional<PaintedTexture> white = PaintTexture("white");
    // Most of what is drawn is untextured, i.e. white: the cheapest sampling serves it.
    UploadTexture(_white.Id(), white->image, false, TextureSampling::Nearest);
}

SpriteTexture TextureLibrary::Sprite(std::string_view name) {
    if (name.empty()) return {_white.Id(), glm::vec2(4.0f), {}};
    // The map's transparent comparison looks the view up without building a string.
    auto found = _textures.find(name);
    if (found == _textures.end()) {
        Entry entry;
        if (std::optional<PaintedTexture> painted = PaintTexture(name)) {
            entry.texture = std::make_unique<GlTexture>();
            UploadTexture(entry.texture->Id(), painted->image, painted->wrap == TextureWrap::Repeat);
            entry.size = {static_cast<float>(painted->image.width), static_cast<float>(painted->image.height)};
            entry.border = painted->border;
        } else {
            Log::Warning("Renderer: no texture is called '" + std::string(name) + "'; it is drawn plain white");
        }
        // Stored even when painting failed, so that the name is neither painted nor warned about
        // again.
        found = _textures.emplace(std::string(name), std::move(entry)).first;
    }
    const Entry& entry = found->second;
    if (!entry.texture) return {_white.Id(), glm::vec2(4.0f), {}};
    return {entry.texture->Id(), entry.size, entry.border};
}

// Names are matched exactly, case included.
glm::vec4 TextureLibrary::IconColor(std::string_view name) {
    if (name == "coin") return {1.0f, 0.8f, 0.1f, 1.0f};
    if (name == "star") return {1.0f, 0.85f, 0.1f, 1.0f};
    return glm::vec4(1.0f);
}

}  // namespace Engine
