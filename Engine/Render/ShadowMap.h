#pragma once

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "Engine/Render/DrawList.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/GlObjects.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/ShadowCascades.h"

namespace Engine {

class MeshLibrary;

// What the lit meshes need to receive the main light's shadows in one frame.
struct ShadowFrame {
    GLuint depthTexture = 0;  // 0: no shadows this frame
    ShadowCascades cascades;
    float distance = 0.0f;  // beyond it nothing is shadowed
    int resolution = 0;     // texels on a side of each cascade's square in the map
    bool wideFilter = false;  // four filtered reads a pixel instead of one
};

// The main light's shadow map: a depth texture holding each cascade's square side by side,
// drawn from the light with the opaque meshes of the frame. A mesh casts from the faces turned
// away from the light, so a closed mesh casts whole and a lone plane lit on its front casts
// nothing.
class ShadowMap {
public:
    explicit ShadowMap(GlslDialect dialect);

    bool IsValid() const { return _shader.IsValid(); }

    // Makes the map for that many cascades of `resolution` texels a side, or keeps it, and gives
    // the side it has: a map the device cannot make at that size is made smaller (halved until
    // it fits), and 0 means it cannot make one at all (the frame has no shadows). Either is
    // logged once per resolution asked for.
    int Prepare(int resolution, int cascadeCount);
    // Draws the casters of the list into the prepared map for these cascades (fitted to the side
    // Prepare gave) and says how to read it: those whose shadow can fall inside the camera's view,
    // each cut as finely as its size in the map needs. Leaves framebuffer 0 bound.
    ShadowFrame Render(const DrawList& list, const ShadowCascades& cascades, float distance, const MeshLibrary& meshes,
                       const glm::mat4& cameraViewProjection, const glm::vec3& towardsLight);

private:
    bool Allocate(int width, int height);

    Shader _shader;
    GLint _model = -1;
    GLint _lightViewProjection = -1;
    GlTexture _depth;
    GlFramebuffer _framebuffer;
    int _maxSide = 0;  // of any texture the device makes
    int _width = 0;
    int _height = 0;
    int _side = 0;  // of one cascade's square
    int _reportedFor = 0;  // the resolution last reported as too large, so that it is said once
    int _refusedWidth = 0;  // the map the device would not make
    int _refusedHeight = 0;
};

}  // namespace Engine
