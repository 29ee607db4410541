/*
 * Holds the GLSL text of the renderer's programs as constants, each pairing a vertex and a
 * fragment body, and lists them all in one array. The bodies are string literals, so the views in
 * each ShaderSource stay good for the whole run. Vertex inputs are tied to the C++ side by their
 * fixed locations and uniforms by their names, so changing either here needs the same change where
 * buffers are laid out and uniforms are looked up.
 */
#include "Engine/Render/ShaderSources.h"

#include <string_view>

namespace Engine {

// The bodies stay inside what GLSL 330 core and GLSL ES 300 share: explicit locations, in/out,
// texture(), float literals written as floats.

namespace {

// Goes through world space because the fragment stage needs that position for its shadow and fog.
// The normal may leave here at any length, since the fragment stage normalises it. Tiling comes
// before offset: a coordinate of 1 with tiling 2 and offset 0.5 becomes 2.5.
constexpr std::string_view MeshVertex = R"(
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
)";

// SHADOW_FOUR_READS defined: the wider filter of the shadow's edge. A program of its own rather
// than a branch on a uniform, which a software rasteriser runs both sides of.
constexpr std::string_view MeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorldPosition;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // distances where the fog starts and where it is complete

// The main light's shadow map: each cascade's square side by side (see ShadowMap).
uniform highp sampler2DShadow uShadowMap;
uniform int uShadowCascadeCount;  // 0: no shadows
uniform mat4 uShadowMatrices[2];  // world to the cascade's square of the map, depth 0 to 1
uniform vec2 uShadowTexels;       // world units a texel of each cascade covers
uniform vec3 uShadowRange;        // where the first cascade ends, the shadow distance, where fading starts
uniform vec2 uShadowMapTexel;     // one texel of the whole map, in texture coordinates

layout(location = 0) out vec4 fragColor;

// 1 in full light, 0 in the shadow of a caster.
float MainLightShadow(vec3 normal, float distanceAhead) {
    if (uShadowCascadeCount == 0 || distanceAhead > uShadowRange.y) return 1.0;
    bool far = uShadowCascadeCount > 1 && distanceAhead > uShadowRange.x;
    float texel = far ? uShadowTexels.y : uShadowTexels.x;
    // Read a little off the surface, along its normal, so that it does not shadow itself.
    vec4 coord = (far ? uShadowMatrices[1] : uShadowMatrices[0]) * vec4(vWorldPosition + normal * texel, 1.0);
    // One read that the sampler filters over the four texels around it: an edge a texel wide.
    // The wide filter takes four such reads half a texel apart, an edge twice as wide, for a map
    // whose texels are small on the screen. No derivatives: they are not defined in this branch.
#ifdef SHADOW_FOUR_READS
    vec2 d = 0.5 * uShadowMapTexel;
    float lit = 0.25 * (textureLod(uShadowMap, vec3(coord.xy + vec2(-d.x, -d.y), coord.z), 0.0) +
                        textureLod(uShadowMap, vec3(coord.xy + vec2(d.x, -d.y), coord.z), 0.0) +
                        textureLod(uShadowMap, vec3(coord.xy + vec2(-d.x, d.y), coord.z), 0.0) +
                        textureLod(uShadowMap, vec3(coord.xy + vec2(d.x, d.y), coord.z), 0.0));
#else
    float lit = textureLod(uShadowMap, coord.xyz, 0.0);
#endif
    float fade = clamp((distanceAhead - uShadowRange.z) / max(uShadowRange.y - uShadowRange.z, 0.001), 0.0, 1.0);
    return mix(lit, 1.0, fade);
}

void main() {
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, uLightDirection), 0.0);
    if (diffuse > 0.0) diffuse *= MainLightShadow(normal, dot(vWorldPosition - uCameraPosition, uCameraForward));
    float sky = 0.5 + 0.5 * normal.y;
    float light = 0.45 + 0.15 * sky + 0.5 * diffuse;
    vec4 base = texture(uTexture, vUv) * uColor;
    float distanceToEye = length(vWorldPosition - uCameraPosition);
    float fog = clamp((distanceToEye - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(base.rgb * light, uFogColor, fog), base.a);
}
)";

}  // namespace

// A shadow takes away only the diffuse part of the light: a face pointing straight up at an
// overhead light gets 0.45 + 0.15 + 0.5 = 1.1, and 0.6 in full shadow, while one facing down gets
// 0.45. Shadows go by distance along the camera's forward direction, as the cascades are cut, but
// fog by the straight distance to the eye. uShadowMap needs a texture unit other than uTexture's
// 0, as OpenGL refuses to draw with two sampler types on one unit.
const ShaderSource MeshShaderSource{"mesh", MeshVertex, MeshFragment};
// Same bodies and uniforms as above, so both programs are fed alike; only the define differs. Each
// read weighs a quarter: two lit and two shadowed give 0.5.
const ShaderSource MeshFourShadowReadsShaderSource{"mesh, four shadow reads", MeshVertex, MeshFragment,
                                                   "#define SHADOW_FOUR_READS\n"};

// The fragment body is empty because the rasteriser writes the depth by itself and the shadow map
// has no colour buffer. ShadowMap looks up both uniforms by name; a misspelt one would give
// location -1, and OpenGL ignores values set there without an error.
const ShaderSource ShadowCasterShaderSource{
    "shadow caster",
    R"(
layout(location = 0) in vec3 aPosition;

uniform mat4 uModel;
uniform mat4 uLightViewProjection;

void main() {
    gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0));
}
)",
    R"(
void main() {
}
)"};

// Positions arrive in world space with no model matrix, so the quads must already be turned to the
// camera. Opacity is full up to a radius of 0.45, half at 0.725 and zero from 1 on, which hides
// the quad's corners at about 1.41. The centre is mixed 45% towards white, fading out by 0.5.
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

// Maps pixels to clip space without flipping y: on a screen 1920 wide, x = 0 gives -1, 960 gives 0
// and 1920 gives 1. Neither side of uScreenSize may be 0, as positions are divided by it. The grey
// weights add up to 1, so white at a brightness of 0.8 turns into 0.8 grey; alpha is kept.
const ShaderSource ScreenShaderSource{
    "screen",
    R"(
layout(location = 0) in vec2 aPosition;  // pixels, origin at the lower left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGrayscale;  // 1: drawn in greys (something out of reach)

uniform vec2 uScreenSize;

out vec2 vUv;
out vec4 vColor;
out float vGrayscale;

void main() {
    vUv = aUv;
    vColor = aColor;
    vGrayscale = aGrayscale;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)",
    R"(
in vec2 vUv;
in vec4 vColor;
in float vGrayscale;

uniform sampler2D uTexture;
uniform float uGrayscaleBrightness;

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    // The luminance of the colour, a little darker, so that a greyed-out control reads as off.
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114)) * uGrayscaleBrightness;
    fragColor = vec4(mix(color.rgb, vec3(grey), vGrayscale), color.a);
}
)"};

const std::array<const ShaderSource*, 5>& AllShaderSources() {
    // The size is also written in the header and must grow with the list: too many entries do not
    // compile, but too few leave null pointers at the end.
    static const std::array<const ShaderSource*, 5> sources{&MeshShaderSource, &MeshFourShadowReadsShaderSource,
                                                            &ShadowCasterShaderSource, &ParticleShaderSource,
                                                            &ScreenShaderSource};
    return sources;
}

}  // namespace Engine
