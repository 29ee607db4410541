#pragma once

#include <epoxy/gl.h>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "Engine/Render/GlObjects.h"
#include "Engine/Render/Shader.h"
#include "Engine/UI/Rect.h"

namespace Engine {

// Collects textured, tinted quads in drawable pixels (origin at the lower left) and draws them
// alpha-blended in the order they were added, one draw call per run of quads sharing a texture.
class QuadBatch {
public:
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
    // Draws what is left.
    void End();

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    static constexpr std::size_t MaxQuads = 4096;  // per draw call; 16-bit indices

    void Flush();

    Shader _shader;
    GLint _screenSizeLocation = -1;
    GlVertexArray _vertexArray;
    GlBuffer _vertexBuffer;
    GlBuffer _indexBuffer;
    std::vector<Vertex> _vertices;
    GLuint _texture = 0;
};

}  // namespace Engine
