#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/host/gl/gl_api.h"

namespace engine::gl {

// Shaders are written once; the version line is chosen when they are compiled.
enum class Dialect { Desktop330, WebEs300 };

// The source as the driver sees it: the version line (and, on the web, the
// default precision) in front of the shared body.
std::string VersionedSource(Dialect dialect, std::string_view body);

class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProgramCache;

// A linked program; throws ShaderError with the driver's log, naming the shader. With a
// cache it is linked from the binary a run before kept, and kept there once compiled.
class Program {
public:
    Program(Dialect dialect, const std::string& name, std::string_view vertex, std::string_view fragment,
            ProgramCache* cache = nullptr);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const { UseProgram(id_); }
    GLint Uniform(const char* name) const { return GetUniformLocation(id_, name); }
    void Set(const char* name, int v) const { Uniform1i(Uniform(name), v); }
    void Set(const char* name, float v) const { Uniform1f(Uniform(name), v); }
    void Set(const char* name, glm::vec2 v) const { Uniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, glm::vec3 v) const { Uniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, glm::vec4 v) const { Uniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const glm::mat3& m) const { UniformMatrix3fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }
    void Set(const char* name, const glm::mat4& m) const { UniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint id_ = 0;
};

}  // namespace engine::gl
