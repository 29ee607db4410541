#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The two shading languages the renderer's shaders are written for: desktop OpenGL 3.3 core
// and OpenGL ES 3. The shader bodies keep to what both share; only the header that opens each
// source differs, and this is the one place that knows it.
enum class GlslDialect { Core330, Es300 };

std::string_view GlslHeader(GlslDialect dialect);
// The header, the defines and the body: a complete source for glShaderSource.
std::string AssembleShaderSource(GlslDialect dialect, std::string_view body, std::string_view defines = {});
// Core330 for a desktop context, Es300 for an ES one. Needs a current context.
GlslDialect DialectOfCurrentContext();

}  // namespace Engine
