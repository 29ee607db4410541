/*
 * Turns a mesh graphic's quads into rectangles in drawable pixels for the batch. Draw fetches the
 * mesh laid out around the rect's pivot, gets a texture from TextureOf, then adds the quads one by
 * one. TextureOf keeps its uploads keyed by image address, and the weak pointer beside each tells
 * whether that address still means the same image.
 */
#include "Engine/Render/UiMeshDrawer.h"

#include <algorithm>
#include <cstddef>

#include "Engine/Render/PixelImage.h"
#include "Engine/Render/QuadBatch.h"
#include "Engine/Render/TextureLibrary.h"
#include "Engine/UI/MeshGraphic.h"
#include "Engine/UI/UIRect.h"
#include "Engine/UI/UiTexture.h"

namespace Engine {

namespace {

glm::vec4 ToColor(glm::u8vec4 color, float brightness) {
    const glm::vec4 channels = glm::vec4(color) / 255.0f;
    // Brightness leaves alpha alone, so a darkened graphic does not turn more transparent.
    return {channels.r * brightness, channels.g * brightness, channels.b * brightness, channels.a};
}

}  // namespace

void UiMeshDrawer::Draw(QuadBatch& batch, const MeshGraphic& graphic, const UIRect& rect, const glm::mat3& transform,
                        glm::vec2 pixelsPerScreenPixel, float brightness, GLuint white) {
    const glm::vec2 size = rect.Size();
    // Puts the pivot at the origin: a size of 100 by 40 with pivot (0.5, 0.5) starts at (-50,
    // -20).
    const Rect local{-size * rect.Pivot(), size};
    const UIMesh& mesh = graphic.Mesh(local);
    if (mesh.QuadCount() == 0) return;
    const GLuint texture = TextureOf(graphic.MainTexture(), white);
    glm::vec4 tint(1.0f);
    if (const auto& material = graphic.GetMaterial()) tint = material->color;

    // Canvas units from the pivot to drawable pixels.
    const glm::vec2 pivot = rect.ScreenPosition() * pixelsPerScreenPixel;
    const glm::vec2 scale = rect.ScaleFactor() * pixelsPerScreenPixel;
    const std::vector<UIVertex>& vertices = mesh.Vertices();
    for (std::size_t quad = 0; quad + 3 < vertices.size(); quad += 4) {
        // The quad's lowest and highest corners carry its rectangle and its texture coordinates.
        std::size_t low = quad, high = quad;
        // Ranks corners by x + y, so their order in the quad does not matter: (0, 0), (0, 10),
        // (20, 10), (20, 0) give 0, 10, 30, 20, making the first low and the third high.
        for (std::size_t corner = quad + 1; corner < quad + 4; ++corner) {
            const glm::vec2 p = vertices[corner].position;
            if (p.x + p.y < vertices[low].position.x + vertices[low].position.y) low = corner;
            if (p.x + p.y > vertices[high].position.x + vertices[high].position.y) high = corner;
        }
        const glm::vec2 min = pivot + vertices[low].position * scale;
        const glm::vec2 max = pivot + vertices[high].position * scale;
        const glm::vec4 color = ToColor(vertices[quad].color, brightness) * tint;
        if (color.a <= 0.0f) continue;
        batch.Add(texture, Rect{min, max - min}, vertices[low].uv, vertices[high].uv, color, transform);
    }
}

GLuint UiMeshDrawer::TextureOf(const std::shared_ptr<const UiTexture>& image, GLuint white) {
    // An image whose pixels do not fill its size would be read past its end.
    if (!image || image->Empty() ||
        image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4) {
        return white;
    }
    auto found = _uploads.find(image.get());
    // An address can come back for a new image once the old one has gone.
    if (found != _uploads.end() && found->second.image.lock() != image) {
        // The stale entry has to go first, since emplace would leave an existing key untouched.
        _uploads.erase(found);
        found = _uploads.end();
    }
    if (found == _uploads.end()) {
        // Dead images are swept only when a new one is uploaded, so drawing known images costs
        // just the lookup.
        std::erase_if(_uploads, [](const auto& entry) { return entry.second.image.expired(); });
        PixelImage pixels(image->width, image->height);
        pixels.rgba = image->rgba;
        Upload upload{image, GlTexture()};
        UploadTexture(upload.texture.Id(), pixels, false,
                      image->smooth ? TextureSampling::Smooth : TextureSampling::Nearest);
        found = _uploads.emplace(image.get(), std::move(upload)).first;
    }
    return found->second.texture.Id();
}

}  // namespace Engine
