#pragma once

#include <memory>

#include "Engine/Render/DrawList.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/Shader.h"

namespace Engine {

struct FrameView;
struct ShadowFrame;
class MeshLibrary;
class TextureLibrary;

// Draws the listed mesh renderers lit, coloured and textured: the opaque ones first with depth
// writes, then the see-through ones far to near, blended over them. Back faces are culled;
// a mirroring scale (negative determinant) flips which side is the front.
class MeshDrawer {
public:
    // Towards the main light, a low afternoon sun: from above, to the right and a little from the
    // viewer's side, so that what stands on the lanes throws its shadow beside it.
    static constexpr glm::vec3 LightDirection{0.6f, 0.7f, -0.3f};
    // Distances where the scene starts to fade into the clear colour, and where it is gone.
    static constexpr float FogStart = 60.0f;
    static constexpr float FogEnd = 88.0f;

    explicit MeshDrawer(GlslDialect dialect);

    // Where the shadows of the main light start to fade out, as a share of the shadow distance.
    static constexpr float ShadowFadeStart = 0.9f;
    // The shadow map's texture unit; the meshes' own textures use unit 0.
    static constexpr int ShadowTextureUnit = 1;

    MeshDrawer(const MeshDrawer&) = delete;
    MeshDrawer& operator=(const MeshDrawer&) = delete;

    bool IsValid() const { return _oneShadowRead.shader.IsValid(); }
    // Out-of-view meshes leave the list, and the rest are sorted for drawing.
    // Round meshes are cut as finely as their size in the picture, `pictureHeight` pixels high, needs.
    void Draw(DrawList& list, const FrameView& view, const ShadowFrame& shadows, const MeshLibrary& meshes,
              TextureLibrary& textures, int pictureHeight);

    // The radius of the sphere about the mesh's origin that holds the unit mesh drawn with this matrix.
    static float BoundingRadius(const glm::mat4& model);
    // How many pixels across that sphere is drawn by a view-projection into a picture this many
    // pixels high (perspective or orthographic); very large for one at or behind the eye.
    static float PixelsAcross(const glm::mat4& model, const glm::mat4& viewProjection, int pictureHeight);

private:
    void DrawOne(const MeshDraw& draw, const MeshLibrary& meshes, TextureLibrary& textures);
    void SetShadows(const FrameView& view, const ShadowFrame& shadows);

    // A linked mesh program and where its uniforms are.
    struct Program {
        Program(const ShaderSource& source, GlslDialect dialect);
        Shader shader;
        GLint model = -1;
        GLint normalMatrix = -1;
        GLint viewProjection = -1;
        GLint uvTransform = -1;
        GLint color = -1;
        GLint lightDirection = -1;
        GLint cameraPosition = -1;
        GLint fogColor = -1;
        GLint fogRange = -1;
        GLint cameraForward = -1;
        GLint shadowCascadeCount = -1;
        GLint shadowMatrices = -1;
        GLint shadowTexels = -1;
        GLint shadowRange = -1;
        GLint shadowMapTexel = -1;
    };
    // The program that reads the shadow map as the frame asks. The four-read one is made when a
    // frame first asks for it (the top rung of the quality ladder); should it not build, the
    // one-read program draws in its place.
    Program& ProgramFor(bool fourShadowReads);

    GlslDialect _dialect;
    Program _oneShadowRead;
    std::unique_ptr<Program> _fourShadowReads;
    Program* _program = &_oneShadowRead;  // the one drawing this frame
    // What the last draw left bound, so that repeats are not set again.
    GLuint _texture = 0;
    GLenum _frontFace = 0;
    glm::mat4 _frameViewProjection{1.0f};  // of the frame being drawn
    int _pictureHeight = 0;
};

}  // namespace Engine
