#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "Engine/Render/DrawList.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/GlObjects.h"
#include "Engine/Render/Shader.h"

namespace Engine {

struct FrameView;
struct Particle;

// Draws the live particles of the listed systems as soft round dots on quads that face the
// camera, one world-unit size across per unit of particle size, far to near, alpha-blended and
// hidden behind nearer meshes. A particle fades out over the last third of its life.
class ParticleDrawer {
public:
    explicit ParticleDrawer(GlslDialect dialect);
    ParticleDrawer(const ParticleDrawer&) = delete;
    ParticleDrawer& operator=(const ParticleDrawer&) = delete;

    bool IsValid() const { return _shader.IsValid(); }
    void Draw(const DrawList& list, const FrameView& view);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 corner;
        glm::vec4 color;
    };
    struct Sorted {
        const Particle* particle;
        float depth;
    };
    static constexpr std::size_t MaxQuads = 8192;  // per draw call; 16-bit indices

    void Flush();

    Shader _shader;
    GLint _viewProjection = -1;
    GlVertexArray _vertexArray;
    GlBuffer _vertexBuffer;
    GlBuffer _indexBuffer;
    std::vector<Sorted> _sorted;
    std::vector<Vertex> _vertices;
};

}  // namespace Engine
