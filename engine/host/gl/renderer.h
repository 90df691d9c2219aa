#pragma once
// The one renderer of the desktop and web builds: draws what the engine holds.
#include <memory>
#include <optional>
#include <string>

#include "engine/host/gl/batcher.h"
#include "engine/host/gl/camera.h"
#include "engine/host/gl/font_atlas.h"
#include "engine/host/gl/mesh.h"
#include "engine/host/gl/shader.h"
#include "engine/host/gl/texture.h"

namespace engine {
class Console;
class Engine;
}  // namespace engine

namespace engine::gl {

class Renderer {
public:
    // Needs a current context with the GL functions loaded. Throws ShaderError
    // when a shader does not build; a font that cannot be read is reported on
    // `console` and text is left out.
    Renderer(Dialect dialect, const std::string& fontPath, Console& console);
    ~Renderer();

    // One frame into the current framebuffer of engine.screen's size.
    void Draw(Engine& engine);

private:
    void DrawTestPattern(Engine& engine);

    Program lit_, sprite_;
    GpuMesh cube_, plane_;
    Texture white_, checker_;
    std::optional<FontAtlas> font_;
    std::unique_ptr<Texture> fontTexture_;
    Batcher2D batch_;
    TiltedCamera camera_;
};

}  // namespace engine::gl
