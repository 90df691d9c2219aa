#include "engine/host/web/webgl_context.h"

#include <cstring>

// The real GLES3 functions first: their prototypes are what the table below binds.
#include <GLES3/gl3.h>
#undef GL_GLES_PROTOTYPES
#include <emscripten/html5.h>

#include "engine/host/gl/gl_api.h"

namespace engine {

namespace {

// WebGL has no proc lookup of its own worth the size: every entry point the
// renderer names is bound to the library's function of that name.
void* RealFunction(const char* name) {
#define ENGINE_GL_REAL(type, fn) \
    if (std::strcmp(name, "gl" #fn) == 0) return reinterpret_cast<void*>(static_cast<type>(&::gl##fn));
    ENGINE_GL_FUNCTIONS(ENGINE_GL_REAL)
#undef ENGINE_GL_REAL
    return nullptr;
}

}  // namespace

bool OpenWebGl2(const char* canvas, std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    // Multisampling a phone's canvas of three device pixels a CSS pixel costs four times
    // its memory for edges too fine to see; below two it is worth it.
    attrs.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.enableExtensionsByDefault = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attrs);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "this browser has no WebGL 2";
        return false;
    }
    const char* missing = nullptr;
    if (!gl::LoadFunctions(&RealFunction, &missing)) {
        error = std::string("the GL binding lacks ") + missing;
        return false;
    }
    const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES 3.", 12) != 0) {
        error = std::string("WebGL 2 was asked for but the browser gave ") + (version ? version : "no version");
        return false;
    }
    return true;
}

}  // namespace engine
