#pragma once

#include <string>
#include <string_view>

#include "Engine/Render/Gl.h"
#include "Engine/Render/GlslDialect.h"

namespace Engine {

// The GLSL bodies of one program, without their version header (see GlslDialect).
struct ShaderSource {
    std::string_view name;  // for the log
    std::string_view vertex;
    std::string_view fragment;
    std::string_view defines = {};  // "#define ..." lines, after the header of both stages
};

// A linked program made from a shader source in one dialect. Compile and link failures go to
// the log with the driver's message; the shader is then invalid and Use() does nothing.
class Shader {
public:
    Shader(const ShaderSource& source, GlslDialect dialect);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    bool IsValid() const { return _program != 0; }
    void Use() const;
    // The uniform's location, -1 when the program has none of that name (or is invalid).
    GLint UniformLocation(const char* name) const;

private:
    GLuint Compile(GLenum stage, std::string_view body, std::string_view defines, GlslDialect dialect) const;

    std::string _name;
    GLuint _program = 0;
};

}  // namespace Engine
