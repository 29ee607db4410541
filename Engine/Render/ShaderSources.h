#pragma once

#include <array>

#include "Engine/Render/Shader.h"

namespace Engine {

// Lit, coloured, textured meshes: one directional light over a sky-and-ground ambient, fading
// into the clear colour in the distance.
extern const ShaderSource MeshShaderSource;
// Camera-facing particle quads, drawn as soft round dots.
extern const ShaderSource ParticleShaderSource;
// Screen-space quads in pixels: the interface, labels and text.
extern const ShaderSource ScreenShaderSource;

// Every program the renderer builds.
const std::array<const ShaderSource*, 3>& AllShaderSources();

}  // namespace Engine
