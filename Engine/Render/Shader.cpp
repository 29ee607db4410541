/*
 * Builds one linked OpenGL program from a pair of GLSL bodies and owns it until destruction. The
 * constructor does all the building: each body goes through Compile, the two stages are linked,
 * and the program's id is kept only once that has succeeded. An id still at 0 marks a failed
 * build, which Use, UniformLocation and the destructor test before they call OpenGL. The context
 * must be current whenever a shader is made, used or destroyed.
 */
#include "Engine/Render/Shader.h"

#include <vector>

#include "Engine/Log/Log.h"

namespace Engine {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and is 0 without a log; at least one zeroed
    // character keeps the result a valid, empty string then.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

}  // namespace

Shader::Shader(const ShaderSource& source, GlslDialect dialect) : _name(source.name) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, source.vertex, source.defines, dialect);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, source.fragment, source.defines, dialect);
    if (vertex == 0 || fragment == 0) {
        // OpenGL ignores a 0 here, so whichever stage did compile is freed.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion and goes with its program, so this
    // serves a good link and a failed one.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        Log::Error("Shader '" + _name + "' does not link: " + ProgramLog(program));
        glDeleteProgram(program);
        return;
    }
    _program = program;
    // Every program samples its texture from unit 0.
    glUseProgram(_program);
    // Gives -1 in a program without a texture, such as the shadow caster's.
    const GLint texture = glGetUniformLocation(_program, "uTexture");
    if (texture >= 0) glUniform1i(texture, 0);
    glUseProgram(0);
}

Shader::~Shader() {
    if (_program != 0) glDeleteProgram(_program);
}

GLuint Shader::Compile(GLenum stage, std::string_view body, std::string_view defines, GlslDialect dialect) const {
    const std::string source = AssembleShaderSource(dialect, body, defines);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    // The null length array makes OpenGL read up to the closing null.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const char* what = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        const char* language = dialect == GlslDialect::Es300 ? "GLSL ES 300" : "GLSL 330";
        Log::Error("Shader '" + _name + "' (" + what + ", " + language + ") does not compile: " + ShaderLog(shader));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void Shader::Use() const {
    if (_program != 0) glUseProgram(_program);
}

GLint Shader::UniformLocation(const char* name) const {
    return _program != 0 ? glGetUniformLocation(_program, name) : -1;
}

}  // namespace Engine
