/*
 * Draws a frame's meshes with OpenGL. Draw picks a program, sets the uniforms shared by the whole
 * frame, drops what is out of view, sorts the rest and passes each mesh to DrawOne, which sets its
 * own uniforms and has the mesh library issue the triangles. SetShadows and DrawOne write to the
 * program in use through _program's locations, so both need Draw to have set it first. _texture
 * and _frontFace mirror GL state within a single Draw only.
 */
#include "Engine/Render/MeshDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Render/FrameView.h"
#include "Engine/Render/MeshLibrary.h"
#include "Engine/Render/ShaderSources.h"
#include "Engine/Render/ShadowMap.h"
#include "Engine/Render/TextureLibrary.h"
#include "Engine/Render/ViewFrustum.h"

namespace Engine {

namespace {

// Below this the object is flattened to nothing and is not drawn.
constexpr float DegenerateDeterminant = 1e-12f;
// Every unit primitive fits in the sphere about its origin through the unit cube's corners.
constexpr float UnitMeshRadius = 0.8661f;

}  // namespace

// The first three columns are the images of the unit axes, so their lengths are the scales: a
// scale of (2, 1, 1) gives 0.8661 × 2 = 1.7322.
float MeshDrawer::BoundingRadius(const glm::mat4& model) {
    const float longest = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                    glm::length(glm::vec3(model[2]))});
    return UnitMeshRadius * longest;
}

float MeshDrawer::PixelsAcross(const glm::mat4& model, const glm::mat4& viewProjection, int pictureHeight) {
    // The clip space's y grows by the length of the matrix's y row per world unit (the view is
    // rigid), and is divided by w, the distance ahead for a perspective and 1 for an orthographic.
    const float w = glm::dot(glm::vec4(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3],
                                       viewProjection[3][3]),
                             glm::vec4(glm::vec3(model[3]), 1.0f));
    // Written as a negation so that a NaN also ends here. The huge result makes DetailFor choose
    // full detail.
    if (!(w > 1e-4f)) return std::numeric_limits<float>::max();
    const float yPerUnit = glm::length(glm::vec3(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1]));
    // Clip y spans 2 units over the picture's height, hence the half. With radius 0.8661, yPerUnit
    // 2, w 20 and 1000 rows this gives about 87 pixels.
    return 2.0f * BoundingRadius(model) * yPerUnit / w * 0.5f * static_cast<float>(pictureHeight);
}

MeshDrawer::Program::Program(const ShaderSource& source, GlslDialect dialect) : shader(source, dialect) {
    model = shader.UniformLocation("uModel");
    normalMatrix = shader.UniformLocation("uNormalMatrix");
    viewProjection = shader.UniformLocation("uViewProjection");
    uvTransform = shader.UniformLocation("uUvTransform");
    color = shader.UniformLocation("uColor");
    lightDirection = shader.UniformLocation("uLightDirection");
    cameraPosition = shader.UniformLocation("uCameraPosition");
    fogColor = shader.UniformLocation("uFogColor");
    fogRange = shader.UniformLocation("uFogRange");
    cameraForward = shader.UniformLocation("uCameraForward");
    shadowCascadeCount = shader.UniformLocation("uShadowCascadeCount");
    shadowMatrices = shader.UniformLocation("uShadowMatrices");
    shadowTexels = shader.UniformLocation("uShadowTexels");
    shadowRange = shader.UniformLocation("uShadowRange");
    shadowMapTexel = shader.UniformLocation("uShadowMapTexel");
    shader.Use();
    // A sampler's unit is stored in the program, so setting it once is enough; glUniform1i acts on
    // the program in use, which is why Use comes first.
    glUniform1i(shader.UniformLocation("uShadowMap"), ShadowTextureUnit);
    glUseProgram(0);
}

MeshDrawer::MeshDrawer(GlslDialect dialect) : _dialect(dialect), _oneShadowRead(MeshShaderSource, dialect) {}

MeshDrawer::Program& MeshDrawer::ProgramFor(bool fourShadowReads) {
    if (!fourShadowReads) return _oneShadowRead;
    // A program that failed to build is kept too, so the build is not tried again on every frame
    // that asks for it.
    if (!_fourShadowReads) _fourShadowReads = std::make_unique<Program>(MeshFourShadowReadsShaderSource, _dialect);
    return _fourShadowReads->shader.IsValid() ? *_fourShadowReads : _oneShadowRead;
}

void MeshDrawer::SetShadows(const FrameView& view, const ShadowFrame& shadows) {
    glUniform3f(_program->cameraForward, view.cameraForward.x, view.cameraForward.y, view.cameraForward.z);
    // A count of 0 tells the shader there is no map to read; the other shadow uniforms then keep
    // their old values.
    const int count = shadows.depthTexture != 0 ? shadows.cascades.count : 0;
    glUniform1i(_program->shadowCascadeCount, count);
    if (count == 0) return;

    // Each cascade's clip space onto its square of the map: x across the squares side by side,
    // depth from -1..1 to 0..1.
    glm::mat4 matrices[ShadowCascades::MaxCount]{glm::mat4(1.0f), glm::mat4(1.0f)};
    for (int c = 0; c < count; ++c) {
        // With two cascades, cascade 1 has width 0.5 and centre x 0.75, so its clip x of -1..1
        // lands on 0.5..1.
        const float width = 1.0f / static_cast<float>(count);
        const glm::vec3 centre{width * (static_cast<float>(c) + 0.5f), 0.5f, 0.5f};
        const glm::mat4 toSquare =
            glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), {0.5f * width, 0.5f, 0.5f});
        matrices[c] = toSquare * shadows.cascades.cascades[c].lightViewProjection;
    }
    // The whole array goes up whatever the count; entries past it are still identity.
    glUniformMatrix4fv(_program->shadowMatrices, ShadowCascades::MaxCount, GL_FALSE, glm::value_ptr(matrices[0]));
    glUniform2f(_program->shadowTexels, shadows.cascades.cascades[0].texelSize,
                count > 1 ? shadows.cascades.cascades[1].texelSize : shadows.cascades.cascades[0].texelSize);
    glUniform3f(_program->shadowRange, shadows.cascades.cascades[0].farDistance, shadows.distance,
                ShadowFadeStart * shadows.distance);
    // The map is count squares wide and one high: two cascades at resolution 1024 give texels of
    // 1/2048 by 1/1024.
    glUniform2f(_program->shadowMapTexel, 1.0f / static_cast<float>(shadows.resolution * count),
                1.0f / static_cast<float>(shadows.resolution));
    glActiveTexture(GL_TEXTURE0 + ShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadows.depthTexture);
}

void MeshDrawer::Draw(DrawList& list, const FrameView& view, const ShadowFrame& shadows, const MeshLibrary& meshes,
                      TextureLibrary& textures, int pictureHeight) {
    if (!IsValid() || (list.opaqueMeshes.empty() && list.transparentMeshes.empty())) return;
    _program = &ProgramFor(shadows.depthTexture != 0 && shadows.wideFilter);
    _program->shader.Use();
    glUniformMatrix4fv(_program->viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    const glm::vec3 light = glm::normalize(LightDirection);
    glUniform3f(_program->lightDirection, light.x, light.y, light.z);
    glUniform3f(_program->cameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform3f(_program->fogColor, view.clearColor.r, view.clearColor.g, view.clearColor.b);
    glUniform2f(_program->fogRange, FogStart, FogEnd);
    SetShadows(view, shadows);
    _frameViewProjection = view.viewProjection;
    _pictureHeight = pictureHeight;
    // SetShadows may leave the shadow unit active, and DrawOne's texture binds would then replace
    // the shadow map.
    glActiveTexture(GL_TEXTURE0);
    _texture = 0;
    // Neither GL_CW nor GL_CCW, so the first mesh drawn sets the winding whatever was set before.
    _frontFace = 0;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // Out of view: not drawn at all.
    const ViewFrustum frustum(view.viewProjection);
    auto outOfView = [&frustum](const MeshDraw& draw) {
        return !frustum.MayShowSphere(glm::vec3(draw.model[3]), BoundingRadius(draw.model));
    };
    // Culling comes before the sorts, so they order only what is left. The caller's lists are
    // changed in place.
    std::erase_if(list.opaqueMeshes, outOfView);
    std::erase_if(list.transparentMeshes, outOfView);

    // Near to far, so that what is hidden behind nearer solids is never shaded.
    std::sort(list.opaqueMeshes.begin(), list.opaqueMeshes.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const MeshDraw& draw : list.opaqueMeshes) DrawOne(draw, meshes, textures);

    if (!list.transparentMeshes.empty()) {
        // Far to near, because each blend needs the colour of what lies behind it already in the
        // picture.
        std::sort(list.transparentMeshes.begin(), list.transparentMeshes.end(),
                  [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        // Alpha has its own source factor of 1: a half-transparent mesh over an opaque pixel
        // leaves 0.5 + 0.5 × 1 = 1, where GL_SRC_ALPHA would leave 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The depth test stays on, so nearer solids still hide these meshes, but they do not block
        // one another.
        glDepthMask(GL_FALSE);
        for (const MeshDraw& draw : list.transparentMeshes) DrawOne(draw, meshes, textures);
        // Depth writes must be back on before the next depth clear, which obeys this mask.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    if (shadows.depthTexture != 0) {
        glActiveTexture(GL_TEXTURE0 + ShadowTextureUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
}

void MeshDrawer::DrawOne(const MeshDraw& draw, const MeshLibrary& meshes, TextureLibrary& textures) {
    const glm::mat3 linear(draw.model);
    const float determinant = glm::determinant(linear);
    // A NaN passes the first comparison, so it needs the second test. A flattened matrix, such as
    // one with scale (1, 0, 1), has no inverse for the normal matrix below.
    if (std::abs(determinant) < DegenerateDeterminant || !std::isfinite(determinant)) return;
    // The meshes wind counter-clockwise about their outward normals; seen through this
    // engine's left-handed view that is clockwise on screen, unless a mirror flips it back.
    const GLenum frontFace = determinant > 0.0f ? GL_CW : GL_CCW;
    if (frontFace != _frontFace) {
        glFrontFace(frontFace);
        _frontFace = frontFace;
    }

    const MeshRenderer& renderer = *draw.renderer;
    // Neither pointer is checked, so each listed draw must have a renderer with a material.
    const Material& material = *renderer.SharedMaterial();
    // Keeps normals perpendicular under uneven scale: with scale (2, 1, 1) the normal (1, 1, 0)
    // becomes (0.5, 1, 0), no longer of its original length.
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    const glm::vec4 color = renderer.EffectiveColor();
    glUniformMatrix4fv(_program->model, 1, GL_FALSE, glm::value_ptr(draw.model));
    glUniformMatrix3fv(_program->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(_program->color, color.r, color.g, color.b, color.a);
    glUniform4f(_program->uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                material.textureOffset.y);
    const GLuint texture = textures.Get(material.textureName);
    // Neighbours in the sorted list that share a texture bind it once.
    if (texture != _texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        _texture = texture;
    }
    meshes.Draw(renderer.Mesh(), MeshLibrary::DetailFor(PixelsAcross(draw.model, _frameViewProjection, _pictureHeight)));
}

}  // namespace Engine
