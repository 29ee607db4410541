#include "Engine/Render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/MeshDrawer.h"
#include "Engine/Render/MeshLibrary.h"
#include "Engine/Render/ShaderSources.h"
#include "Engine/Render/ViewFrustum.h"

namespace Engine {

namespace {

// Pushes the casters' depths a little farther from the light, so that where a caster's far side
// meets a surface the surface does not shadow itself in stripes.
constexpr float SlopeOffset = 1.0f;
constexpr float ConstantOffset = 1.0f;

GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

}  // namespace

ShadowMap::ShadowMap(GlslDialect dialect) : _shader(ShadowCasterShaderSource, dialect) {
    _model = _shader.UniformLocation("uModel");
    _lightViewProjection = _shader.UniformLocation("uLightViewProjection");
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    _maxSide = std::min({Integer(GL_MAX_TEXTURE_SIZE), Integer(GL_MAX_RENDERBUFFER_SIZE), viewport[0]});
}

bool ShadowMap::Allocate(int width, int height) {
    if (width == _width && height == _height) return true;
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glBindTexture(GL_TEXTURE_2D, _depth.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Read through a comparison with the filtered neighbours: a soft edge a texel wide for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth.Id(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete =
        glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _width = complete ? width : 0;
    _height = complete ? height : 0;
    return complete;
}

int ShadowMap::Prepare(int resolution, int cascadeCount) {
    if (!IsValid() || resolution < 1 || cascadeCount < 1) return 0;
    int side = resolution;
    while (side > 1 && side * cascadeCount > _maxSide) side /= 2;
    // A size the device refused once is not asked for again.
    const bool refused = side * cascadeCount == _refusedWidth && side == _refusedHeight;
    if (refused || !Allocate(side * cascadeCount, side)) {
        _side = 0;
        _refusedWidth = side * cascadeCount;
        _refusedHeight = side;
        if (_reportedFor != resolution) {
            _reportedFor = resolution;
            Log::Error(fmt::format("Renderer: the device cannot make a shadow map of {}x{}; drawing without shadows",
                                   side * cascadeCount, side));
        }
        return 0;
    }
    if (side != resolution && _reportedFor != resolution) {
        _reportedFor = resolution;
        Log::Warning(fmt::format("Renderer: a shadow map of {} texels a side for {} cascade(s) is beyond the device's "
                                 "{}; using {}",
                                 resolution, cascadeCount, _maxSide, side));
    }
    _side = side;
    return side;
}

ShadowFrame ShadowMap::Render(const DrawList& list, const ShadowCascades& cascades, float distance,
                              const MeshLibrary& meshes, const glm::mat4& cameraViewProjection,
                              const glm::vec3& towardsLight) {
    ShadowFrame frame;
    if (_side < 1 || cascades.count < 1 || cascades.count * _side > _width) return frame;
    const int size = _side;

    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Id());
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Only the sides turned away from the light go into the map: a closed mesh casts all the
    // same, its lit side can never shadow itself, and a surface lit on its front with nothing
    // behind it (the ground) costs nothing.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    GLenum frontFace = GL_CCW;
    glFrontFace(frontFace);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(SlopeOffset, ConstantOffset);
    _shader.Use();
    // A caster counts only if its shadow can fall where the camera looks: swept away from the
    // light as far as shadows reach, it must cross the camera's view.
    const ViewFrustum seen(cameraViewProjection);
    const glm::vec3 shadowReach = -towardsLight * distance;
    for (int c = 0; c < cascades.count; ++c) {
        const glm::mat4& lightViewProjection = cascades.cascades[c].lightViewProjection;
        glViewport(c * size, 0, size, size);
        glUniformMatrix4fv(_lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
        const ViewFrustum frustum(lightViewProjection);
        const float texel = cascades.cascades[c].texelSize;
        for (const MeshDraw& draw : list.opaqueMeshes) {
            const glm::vec3 centre(draw.model[3]);
            const float radius = MeshDrawer::BoundingRadius(draw.model);
            if (!frustum.MayShowSphere(centre, radius) || !seen.MaySeeSweptSphere(centre, radius, shadowReach)) continue;
            // The light's view is right-handed: outward faces wind counter-clockwise, unless a
            // mirroring scale turns them.
            const GLenum front = glm::determinant(glm::mat3(draw.model)) >= 0.0f ? GL_CCW : GL_CW;
            if (front != frontFace) {
                glFrontFace(front);
                frontFace = front;
            }
            glUniformMatrix4fv(_model, 1, GL_FALSE, glm::value_ptr(draw.model));
            // Cut as finely as its outline in the map needs.
            meshes.Draw(draw.renderer->Mesh(), MeshLibrary::DetailFor(2.0f * radius / std::max(texel, 1e-6f)));
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    frame.depthTexture = _depth.Id();
    frame.cascades = cascades;
    frame.distance = distance;
    frame.resolution = size;
    return frame;
}

}  // namespace Engine
