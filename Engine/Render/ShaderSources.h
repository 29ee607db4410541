#pragma once

#include <array>

#include "Engine/Render/Shader.h"

namespace Engine {

// Lit, coloured, textured meshes: one directional light, shadowed through its shadow map, over a
// sky-and-ground ambient, fading into the clear colour in the distance. The shadow's edge is one
// read of the map that the sampler filters over a texel; the second program takes four such reads
// half a texel apart, an edge twice as wide.
extern const ShaderSource MeshShaderSource;
extern const ShaderSource MeshFourShadowReadsShaderSource;
// Depth only, from the main light: the meshes that cast shadows into its shadow map.
extern const ShaderSource ShadowCasterShaderSource;
// Camera-facing particle quads, drawn as soft round dots.
extern const ShaderSource ParticleShaderSource;
// Screen-space quads in pixels: the interface, labels and text.
extern const ShaderSource ScreenShaderSource;

// Every program the renderer builds.
const std::array<const ShaderSource*, 5>& AllShaderSources();

}  // namespace Engine
