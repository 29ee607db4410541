#include "Engine/Render/ShaderSources.h"

namespace Engine {

// The bodies stay inside what GLSL 330 core and GLSL ES 300 share: explicit locations, in/out,
// texture(), float literals written as floats.

const ShaderSource MeshShaderSource{
    "mesh",
    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // xy: tiling, zw: offset

out vec3 vNormal;
out vec2 vUv;
out vec3 vWorldPosition;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * world;
}
)",
    R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorldPosition;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // distances where the fog starts and where it is complete

layout(location = 0) out vec4 fragColor;

void main() {
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, uLightDirection), 0.0);
    float sky = 0.5 + 0.5 * normal.y;
    float light = 0.45 + 0.15 * sky + 0.5 * diffuse;
    vec4 base = texture(uTexture, vUv) * uColor;
    float distanceToEye = length(vWorldPosition - uCameraPosition);
    float fog = clamp((distanceToEye - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(base.rgb * light, uFogColor, fog), base.a);
}
)"};

const ShaderSource ParticleShaderSource{
    "particle",
    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;  // -1 to 1 across the quad
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;

out vec2 vCorner;
out vec4 vColor;

void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
    R"(
in vec2 vCorner;
in vec4 vColor;

layout(location = 0) out vec4 fragColor;

void main() {
    float radius = length(vCorner);
    float alpha = 1.0 - smoothstep(0.45, 1.0, radius);
    float core = 1.0 - smoothstep(0.0, 0.5, radius);
    vec3 color = mix(vColor.rgb, vec3(1.0), 0.45 * core);
    fragColor = vec4(color, vColor.a * alpha);
}
)"};

const ShaderSource ScreenShaderSource{
    "screen",
    R"(
layout(location = 0) in vec2 aPosition;  // pixels, origin at the lower left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform vec2 uScreenSize;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)",
    R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)"};

const std::array<const ShaderSource*, 3>& AllShaderSources() {
    static const std::array<const ShaderSource*, 3> sources{&MeshShaderSource, &ParticleShaderSource,
                                                            &ScreenShaderSource};
    return sources;
}

}  // namespace Engine
