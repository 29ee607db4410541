/*
 * Picks a GLSL dialect from the context's version and joins its header to shader text.
 */
#include "Engine/Render/GlslDialect.h"

#include "Engine/Render/GlVersion.h"

namespace Engine {

std::string_view GlslHeader(GlslDialect dialect) {
    switch (dialect) {
        case GlslDialect::Es300:
            // ES fragment shaders have no default float precision, so the header sets one.
            return "#version 300 es\n"
                   "precision highp float;\n"
                   "precision mediump int;\n";
        case GlslDialect::Core330:
            break;
    }
    return "#version 330 core\n";
}

std::string AssembleShaderSource(GlslDialect dialect, std::string_view body, std::string_view defines) {
    const std::string_view header = GlslHeader(dialect);
    std::string source;
    source.reserve(header.size() + defines.size() + body.size());
    // The #version line must precede all other code, so the header goes first; nothing is put
    // between the parts, so defines must end their own lines.
    source.append(header);
    source.append(defines);
    source.append(body);
    return source;
}

GlslDialect DialectOfCurrentContext() { return CurrentGlVersion().desktop ? GlslDialect::Core330 : GlslDialect::Es300; }

}  // namespace Engine
