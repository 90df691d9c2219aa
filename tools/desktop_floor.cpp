// The floor under the desktop program's start and memory: SDL and the window and
// GL context the desktop host opens, one frame cleared to the sky's colour, and
// nothing of the game. With --draw the frame also shows one triangle through a
// shader of one line: what drawing anything at all costs (under a software
// rasteriser, its shader compiler). Prints its start as the game does, for
// tools/measure-desktop.sh.
//   desktop_floor [--draw] [WIDTH HEIGHT]    (default 720 1280)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "engine/host/gl/gl_api.h"
#include "engine/host/gl/shader.h"
#include "engine/host/sdl/gl_window.h"

namespace {

namespace gl = engine::gl;

const auto kProgramStart = std::chrono::steady_clock::now();

const char* const kVertex =
    "layout(location = 0) in vec2 aPosition;\nvoid main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
const char* const kFragment = "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0, 0.5, 0.1, 1.0); }\n";

void DrawTriangle() {
    const gl::Program program(gl::Dialect::Desktop330, "floor", kVertex, kFragment);
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
    GLuint vao = 0, vbo = 0;
    gl::GenVertexArrays(1, &vao);
    gl::BindVertexArray(vao);
    gl::GenBuffers(1, &vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    program.Use();
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::Finish();
    gl::DeleteBuffers(1, &vbo);
    gl::DeleteVertexArrays(1, &vao);
}

}  // namespace

int main(int argc, char** argv) {
    const bool draw = argc > 1 && std::strcmp(argv[1], "--draw") == 0;
    const int sizeAt = draw ? 2 : 1;
    const int width = argc > sizeAt + 1 ? std::atoi(argv[sizeAt]) : 720;
    const int height = argc > sizeAt + 1 ? std::atoi(argv[sizeAt + 1]) : 1280;
    if (SDL_Init(engine::kSdlSubsystems) != 0) {
        std::fprintf(stderr, "desktop_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = engine::OpenGlWindow(width, height);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    const char* missing = nullptr;
    if (!context || !gl::LoadFunctions([](const char* name) { return SDL_GL_GetProcAddress(name); }, &missing)) {
        std::fprintf(stderr, "desktop_floor: no GL 3.3 context (%s)\n", missing ? missing : SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    gl::ClearColor(0.83f, 0.94f, 1.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (draw) DrawTriangle();
    SDL_GL_SwapWindow(window);
    gl::Finish();
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - kProgramStart;
    std::printf("first frame drawn %.1f ms after the start\n", ms.count());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
