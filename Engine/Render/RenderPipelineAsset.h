#pragma once

#include <string>

namespace Engine {

// One render quality preset: how finely the scene is drawn. The shadow map's resolution is
// design data, fixed by the preset's author; the rest may be changed while playing (a quality
// ladder lowers them on a slow device).
struct RenderPipelineAsset {
    std::string name;
    int mainLightShadowmapResolution = 2048;  // texels on a side of the main light's shadow map
    int msaaSampleCount = 1;                  // 1, 2 or 4
    int shadowCascadeCount = 1;               // 1, or 2 split by distance
    float shadowDistance = 64.0f;             // world units from the camera that still cast shadows
    float renderScale = 1.0f;                 // share of the back buffer's size the scene is drawn at
};

}  // namespace Engine
