/*
 * Draws textured, tinted 2D quads in the order they are added, joining neighbours that share a
 * texture into one draw call. Begin sets the GL state and the screen size, Add queues four
 * vertices per quad, and Flush uploads and draws the queue when the texture changes, the batch is
 * full or End is called. All quads must therefore be added between Begin and End, with no other
 * drawer changing the GL state in between.
 */
#include "Engine/Render/QuadBatch.h"

#include <cstddef>
#include <cstdint>

#include "Engine/Render/ShaderSources.h"
#include "Engine/Render/QuadIndices.h"

namespace Engine {

namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

QuadBatch::QuadBatch(GlslDialect dialect) : _shader(ScreenShaderSource, dialect) {
    _screenSizeLocation = _shader.UniformLocation("uScreenSize");
    _grayscaleBrightnessLocation = _shader.UniformLocation("uGrayscaleBrightness");
    _vertices.reserve(MaxQuads * 4);

    // The indices are the same for every batch, so they are uploaded once; 8192 or any other
    // MaxQuads must keep four vertices per quad within 16 bits.
    const std::vector<std::uint16_t> indices = QuadIndices(MaxQuads);
    glBindVertexArray(_vertexArray.Id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(MaxQuads * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, grayscale)));
    glBindVertexArray(0);
}

// Quads still queued from an unfinished batch are dropped. Depth testing is off, so later quads
// cover earlier ones.
void QuadBatch::Begin(int width, int height) {
    _vertices.clear();
    _texture = 0;
    _grayscale = 0.0f;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _shader.Use();
    glUniform2f(_screenSizeLocation, static_cast<float>(width), static_cast<float>(height));
    glUniform1f(_grayscaleBrightnessLocation, GrayscaleBrightness);
}

void QuadBatch::Add(GLuint texture, const Rect& rect, const glm::vec2& uvMin, const glm::vec2& uvMax,
                    const glm::vec4& color, const glm::mat3& transform) {
    // Flush binds the stored texture, so the queued quads must be drawn before it is replaced.
    // Textures A, A, B, A take three draw calls.
    if (texture != _texture || _vertices.size() >= MaxQuads * 4) {
        Flush();
        _texture = texture;
    }
    const glm::vec2 low = rect.min, high = rect.Max();
    auto corner = [&](float x, float y, float u, float v) {
        // The third component of 1 lets the matrix translate: a shift by (10, 0) takes (5, 2) to
        // (15, 2).
        const glm::vec3 mapped = transform * glm::vec3(x, y, 1.0f);
        // The grayscale amount travels with each vertex, so changing it between quads does not
        // split the batch.
        _vertices.push_back({{mapped.x, mapped.y}, {u, v}, color, _grayscale});
    };
    // The corners go around the rectangle, as the shared index pattern expects.
    corner(low.x, low.y, uvMin.x, uvMin.y);
    corner(high.x, low.y, uvMax.x, uvMin.y);
    corner(high.x, high.y, uvMax.x, uvMax.y);
    corner(low.x, high.y, uvMin.x, uvMax.y);
}

void QuadBatch::End() { Flush(); }

void QuadBatch::Flush() {
    // The first Add after Begin can land here with nothing queued.
    if (_vertices.empty()) return;
    glBindVertexArray(_vertexArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Id());
    // Fresh storage each time, so the driver never waits for the previous draw to finish with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    _vertices.clear();
}

}  // namespace Engine
