#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "Engine/Render/Gl.h"
#include "Engine/Render/GlObjects.h"
#include "Engine/Render/Shader.h"
#include "Engine/UI/Rect.h"

namespace Engine {

// Collects textured, tinted quads in drawable pixels (origin at the lower left) and draws them
// alpha-blended in the order they were added, one draw call per run of quads sharing a texture.
// Quads added while grayscale is set are drawn in greys of their own colours; the look travels
// with each quad's vertices, so turning it on and off never splits a draw call.
class QuadBatch {
public:
    // A grey quad's luminance (Rec. 601 weights) is drawn at this share.
    static constexpr float GrayscaleBrightness = 0.8f;

    explicit QuadBatch(GlslDialect dialect);
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool IsValid() const { return _shader.IsValid(); }

    // Sets up the drawing state for a drawable of this size.
    void Begin(int width, int height);
    // The rectangle with texture coordinates uvMin (lower left) to uvMax (upper right), its
    // corners mapped by the 2D affine transform (pixels to pixels).
    void Add(GLuint texture, const Rect& rect, const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
             const glm::mat3& transform = glm::mat3(1.0f));
    // Quads added from now on are drawn in shades of grey (the luminance of texture × colour,
    // dimmed); Begin turns it off.
    void SetGrayscale(bool grayscale) { _grayscale = grayscale ? 1.0f : 0.0f; }
    // Draws what is left.
    void End();

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        float grayscale;  // 0 or 1
    };
    static constexpr std::size_t MaxQuads = 4096;  // per draw call; 16-bit indices

    void Flush();

    Shader _shader;
    GLint _screenSizeLocation = -1;
    GLint _grayscaleBrightnessLocation = -1;
    GlVertexArray _vertexArray;
    GlBuffer _vertexBuffer;
    GlBuffer _indexBuffer;
    std::vector<Vertex> _vertices;
    GLuint _texture = 0;
    float _grayscale = 0.0f;
};

}  // namespace Engine
