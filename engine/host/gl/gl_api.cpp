/*
 * Holds the GL function pointers and fills them through a loader; nothing may be called through
 * them until LoadFunctions has returned true.
 */
#include "engine/host/gl/gl_api.h"

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
ENGINE_GL_OPTIONAL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

bool LoadFunctions(ProcLoader loader, const char** missing) {
#define ENGINE_GL_LOAD(type, name)                     \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!(name)) {                                     \
        if (missing) *missing = "gl" #name;            \
        return false;                                  \
    }
    // Stops at the first absent name: pointers before it stay set, and those after it, the
    // optional ones included, are not looked up.
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
#define ENGINE_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(loader("gl" #name));
    ENGINE_GL_OPTIONAL_FUNCTIONS(ENGINE_GL_LOAD_OPTIONAL)
#undef ENGINE_GL_LOAD_OPTIONAL
    return true;
}

}  // namespace engine::gl
