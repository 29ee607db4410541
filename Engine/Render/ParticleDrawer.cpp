/*
 * Gathers the live particles of all listed systems into one list, sorts it far to near and expands
 * each particle into a camera-facing quad. The quads collect in a CPU-side vertex list that Flush
 * uploads and draws, whenever a batch is full and once more at the end. The index buffer is filled
 * once and serves every batch, as each batch starts again at vertex 0.
 */
#include "Engine/Render/ParticleDrawer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/FrameView.h"
#include "Engine/Render/ShaderSources.h"
#include "Engine/Render/QuadIndices.h"

namespace Engine {

namespace {

constexpr float FadeShareOfLife = 1.0f / 3.0f;

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Full opacity until a third of the life is left, then linear down to zero. With a start lifetime
// of 3, 2 remaining clamps to 1 and 0.5 remaining gives 0.5. A start lifetime of zero or less
// would divide by zero or flip the sign, so it counts as unfaded.
float FadeFor(const Particle& particle) {
    if (particle.startLifetime <= 0.0f) return 1.0f;
    return std::clamp(particle.remainingLifetime / (particle.startLifetime * FadeShareOfLife), 0.0f, 1.0f);
}

}  // namespace

ParticleDrawer::ParticleDrawer(GlslDialect dialect) : _shader(ParticleShaderSource, dialect) {
    _viewProjection = _shader.UniformLocation("uViewProjection");
    _vertices.reserve(MaxQuads * 4);
    const std::vector<std::uint16_t> indices = QuadIndices(MaxQuads);
    glBindVertexArray(_vertexArray.Id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(MaxQuads * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

void ParticleDrawer::Draw(const DrawList& list, const FrameView& view) {
    if (!IsValid() || list.particleSystems.empty()) return;
    _sorted.clear();
    for (const ParticleSystem* system : list.particleSystems) {
        for (const Particle& particle : system->Particles()) {
            // Depth is the distance along the view direction, not the straight-line distance. The
            // pointer refers into the system's own storage, so the particles must not move before
            // the quads are built.
            _sorted.push_back({&particle, glm::dot(particle.position - view.cameraPosition, view.cameraForward)});
        }
    }
    // One sort over all systems, so that particles of overlapping systems blend in the right order
    // too.
    std::sort(_sorted.begin(), _sorted.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });

    _shader.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Meshes already in the depth buffer still hide particles, but particles do not cut holes into
    // each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is summed as coverage: 0.5 over 0.5 leaves 0.75, where weighting by source alpha would
    // leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    _vertices.clear();
    for (const Sorted& sorted : _sorted) {
        const Particle& particle = *sorted.particle;
        const float half = particle.size * 0.5f;
        const glm::vec3 right = view.cameraRight * half;
        const glm::vec3 up = view.cameraUp * half;
        glm::vec4 color = particle.color;
        color.a *= FadeFor(particle);
        _vertices.push_back({particle.position - right - up, {-1.0f, -1.0f}, color});
        _vertices.push_back({particle.position + right - up, {1.0f, -1.0f}, color});
        _vertices.push_back({particle.position + right + up, {1.0f, 1.0f}, color});
        _vertices.push_back({particle.position - right + up, {-1.0f, 1.0f}, color});
        // Flush empties the list, so the loop goes on with a fresh batch.
        if (_vertices.size() >= MaxQuads * 4) Flush();
    }
    Flush();
    // Depth writes go back on because the mask also blocks depth clears.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Expects the shader and blend state that Draw has set. An empty list is normal here, as when the
// last particle exactly filled a batch.
void ParticleDrawer::Flush() {
    if (_vertices.empty()) return;
    glBindVertexArray(_vertexArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Id());
    // Fresh storage each time, so the driver never waits for the previous draw to finish with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    // Four vertices and six indices per quad: 8 vertices draw 12 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    _vertices.clear();
}

}  // namespace Engine
