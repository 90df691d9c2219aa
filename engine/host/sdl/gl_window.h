#pragma once
// The window the desktop host draws in, and tools/desktop_floor with it, so that
// the floor its start is measured against opens the very same one.
#include <SDL.h>

namespace engine {

constexpr int kSdlSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

// An OpenGL 3.3 core, double-buffered window with a 24-bit depth buffer, centred;
// null (SDL_GetError says why) when none can be opened. Needs SDL's video.
inline SDL_Window* OpenGlWindow(int width, int height) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    return SDL_CreateWindow("Tagalong", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

}  // namespace engine
