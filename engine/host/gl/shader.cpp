/*
 * Turns two shader bodies into one linked GL program: each body gets its version line, is compiled
 * as its own stage, and both are attached and linked. A failed compile or link deletes the GL
 * objects made so far and throws, so a Program that finished construction holds a linked id.
 */
#include "engine/host/gl/shader.h"

#include <vector>

namespace engine::gl {

std::string VersionedSource(Dialect dialect, std::string_view body) {
    std::string head = dialect == Dialect::Desktop330
        ? "#version 330 core\n"
        : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // GLSL wants #version ahead of everything but blanks and comments, so a body must not carry
    // its own.
    return head + std::string(body);
}

namespace {

GLuint Compile(GLenum kind, const std::string& source, const std::string& name) {
    GLuint s = CreateShader(kind);
    const char* text = source.c_str();
    ShaderSource(s, 1, &text, nullptr);
    CompileShader(s);
    GLint ok = 0;
    GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        GetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // One zeroed byte at least, so the message ends in a valid empty string when the driver
        // has no log.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        DeleteShader(s);
        throw ShaderError(name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                          " shader did not compile: " + log.data());
    }
    return s;
}

}  // namespace

Program::Program(Dialect dialect, const std::string& name, std::string_view vertex, std::string_view fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, VersionedSource(dialect, vertex), name);
    GLuint fs;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, VersionedSource(dialect, fragment), name);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the vertex shader is deleted here.
        DeleteShader(vs);
        throw;
    }
    id_ = CreateProgram();
    AttachShader(id_, vs);
    AttachShader(id_, fs);
    LinkProgram(id_);
    // Attached shaders are only marked for deletion; GL frees them along with the program.
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = 0;
    GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        GetProgramInfoLog(id_, sizeof log, nullptr, log);
        DeleteProgram(id_);
        throw ShaderError(name + " shader did not link: " + log);
    }
}

Program::~Program() {
    if (id_) DeleteProgram(id_);
}

}  // namespace engine::gl
