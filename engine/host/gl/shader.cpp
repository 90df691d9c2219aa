/*
 * Builds a linked GL program from two shared shader bodies, taking a binary from the cache when it
 * has one and compiling both stages otherwise. The dialect's head goes in front of each body
 * first, so the cache sees the same text as the driver. A stage that does not compile or a program
 * that does not link has its GL objects deleted before ShaderError carries the driver's log out.
 */
#include "engine/host/gl/shader.h"

#include <vector>

#include "engine/host/gl/program_cache.h"

namespace engine::gl {

// GLSL accepts nothing but blanks and comments before the version line, so a body must not bring
// its own.
std::string VersionedSource(Dialect dialect, std::string_view body) {
    std::string head = dialect == Dialect::Desktop330
        ? "#version 330 core\n"
        : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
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
        // At least one zeroed byte, so that data() is a terminated string even when the driver
        // reports no log.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        DeleteShader(s);
        throw ShaderError(name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                          " shader did not compile: " + log.data());
    }
    return s;
}

}  // namespace

Program::Program(Dialect dialect, const std::string& name, std::string_view vertex, std::string_view fragment,
                 ProgramCache* cache) {
    const std::string vertexSource = VersionedSource(dialect, vertex);
    const std::string fragmentSource = VersionedSource(dialect, fragment);
    // The zero byte marks where one stage ends, so text moved from one stage to the other still
    // changes the whole.
    const std::string sources = vertexSource + '\0' + fragmentSource;
    if (cache && cache->enabled()) {
        id_ = CreateProgram();
        if (cache->Load(name, sources, id_)) return;
        DeleteProgram(id_);  // refused: a fresh program is compiled
        id_ = 0;
    }
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs;
    // The destructor does not run when a constructor throws, so the vertex shader must be deleted
    // here.
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    } catch (...) {
        DeleteShader(vs);
        throw;
    }
    id_ = CreateProgram();
    // The hint takes effect at the next link, so it has to come before LinkProgram.
    if (cache && cache->enabled()) ProgramParameteri(id_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    AttachShader(id_, vs);
    AttachShader(id_, fs);
    LinkProgram(id_);
    // An attached shader is merely marked here and goes when the program does.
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
    if (cache) cache->Store(name, sources, id_);
}

Program::~Program() {
    if (id_) DeleteProgram(id_);
}

}  // namespace engine::gl
