// The floor under the desktop program's start and memory: SDL and the window and
// GL context the desktop host opens, one frame cleared to the sky's colour, and
// nothing of the game. Prints its start as the game does, for tools/measure-desktop.sh.
//   desktop_floor [WIDTH HEIGHT]    (default 720 1280)
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "engine/host/sdl/gl_window.h"

namespace {

const auto kProgramStart = std::chrono::steady_clock::now();

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);
using FinishFn = void (*)();
constexpr unsigned kColorAndDepth = 0x4000 | 0x100;  // GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 720, height = argc > 2 ? std::atoi(argv[2]) : 1280;
    if (SDL_Init(engine::kSdlSubsystems) != 0) {
        std::fprintf(stderr, "desktop_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = engine::OpenGlWindow(width, height);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
    auto finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    if (!context || !clearColor || !clear || !finish) {
        std::fprintf(stderr, "desktop_floor: no GL 3.3 context (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    clearColor(0.83f, 0.94f, 1.0f, 1.0f);
    clear(kColorAndDepth);
    SDL_GL_SwapWindow(window);
    finish();
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - kProgramStart;
    std::printf("first frame drawn %.1f ms after the start\n", ms.count());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
