#include "Engine/Render/MeshDrawer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Render/FrameView.h"
#include "Engine/Render/MeshLibrary.h"
#include "Engine/Render/ShaderSources.h"
#include "Engine/Render/TextureLibrary.h"

namespace Engine {

namespace {

// Below this the object is flattened to nothing and is not drawn.
constexpr float DegenerateDeterminant = 1e-12f;

}  // namespace

MeshDrawer::MeshDrawer(GlslDialect dialect) : _shader(MeshShaderSource, dialect) {
    _model = _shader.UniformLocation("uModel");
    _normalMatrix = _shader.UniformLocation("uNormalMatrix");
    _viewProjection = _shader.UniformLocation("uViewProjection");
    _uvTransform = _shader.UniformLocation("uUvTransform");
    _color = _shader.UniformLocation("uColor");
    _lightDirection = _shader.UniformLocation("uLightDirection");
    _cameraPosition = _shader.UniformLocation("uCameraPosition");
    _fogColor = _shader.UniformLocation("uFogColor");
    _fogRange = _shader.UniformLocation("uFogRange");
}

void MeshDrawer::Draw(DrawList& list, const FrameView& view, const MeshLibrary& meshes, TextureLibrary& textures) {
    if (!IsValid() || (list.opaqueMeshes.empty() && list.transparentMeshes.empty())) return;
    _shader.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    const glm::vec3 light = glm::normalize(LightDirection);
    glUniform3f(_lightDirection, light.x, light.y, light.z);
    glUniform3f(_cameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform3f(_fogColor, view.clearColor.r, view.clearColor.g, view.clearColor.b);
    glUniform2f(_fogRange, FogStart, FogEnd);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const MeshDraw& draw : list.opaqueMeshes) DrawOne(draw, meshes, textures);

    if (!list.transparentMeshes.empty()) {
        std::sort(list.transparentMeshes.begin(), list.transparentMeshes.end(),
                  [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const MeshDraw& draw : list.transparentMeshes) DrawOne(draw, meshes, textures);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

void MeshDrawer::DrawOne(const MeshDraw& draw, const MeshLibrary& meshes, TextureLibrary& textures) {
    const glm::mat3 linear(draw.model);
    const float determinant = glm::determinant(linear);
    if (std::abs(determinant) < DegenerateDeterminant || !std::isfinite(determinant)) return;
    // The meshes wind counter-clockwise about their outward normals; seen through this
    // engine's left-handed view that is clockwise on screen, unless a mirror flips it back.
    glFrontFace(determinant > 0.0f ? GL_CW : GL_CCW);

    const MeshRenderer& renderer = *draw.renderer;
    const Material& material = *renderer.SharedMaterial();
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    const glm::vec4 color = renderer.EffectiveColor();
    glUniformMatrix4fv(_model, 1, GL_FALSE, glm::value_ptr(draw.model));
    glUniformMatrix3fv(_normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(_color, color.r, color.g, color.b, color.a);
    glUniform4f(_uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                material.textureOffset.y);
    glBindTexture(GL_TEXTURE_2D, textures.Get(material.textureName));
    meshes.Draw(renderer.Mesh());
}

}  // namespace Engine
