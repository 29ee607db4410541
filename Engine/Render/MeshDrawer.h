#pragma once

#include <epoxy/gl.h>

#include "Engine/Render/DrawList.h"
#include "Engine/Render/Shader.h"

namespace Engine {

struct FrameView;
class MeshLibrary;
class TextureLibrary;

// Draws the listed mesh renderers lit, coloured and textured: the opaque ones first with depth
// writes, then the see-through ones far to near, blended over them. Back faces are culled;
// a mirroring scale (negative determinant) flips which side is the front.
class MeshDrawer {
public:
    // Towards the light: from above, a little to the right and from the viewer's side.
    static constexpr glm::vec3 LightDirection{0.35f, 0.85f, -0.4f};
    // Distances where the scene starts to fade into the clear colour, and where it is gone.
    static constexpr float FogStart = 60.0f;
    static constexpr float FogEnd = 88.0f;

    explicit MeshDrawer(GlslDialect dialect);

    bool IsValid() const { return _shader.IsValid(); }
    void Draw(DrawList& list, const FrameView& view, const MeshLibrary& meshes, TextureLibrary& textures);

private:
    void DrawOne(const MeshDraw& draw, const MeshLibrary& meshes, TextureLibrary& textures);

    Shader _shader;
    GLint _model = -1;
    GLint _normalMatrix = -1;
    GLint _viewProjection = -1;
    GLint _uvTransform = -1;
    GLint _color = -1;
    GLint _lightDirection = -1;
    GLint _cameraPosition = -1;
    GLint _fogColor = -1;
    GLint _fogRange = -1;
    // What the last draw left bound, so that repeats are not set again.
    GLuint _texture = 0;
    GLenum _frontFace = 0;
};

}  // namespace Engine
