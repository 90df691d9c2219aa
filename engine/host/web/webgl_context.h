#pragma once
// The canvas's WebGL2 context, with the renderer's GL entry points bound to it.
#include <string>

namespace engine {

// Makes the context current and binds every entry point; false with `error`
// when the browser has no WebGL2 or its version string is not OpenGL ES 3.
bool OpenWebGl2(const char* canvas, std::string& error);

}  // namespace engine
