#pragma once
// The one renderer of the desktop and web builds: draws what the engine holds.
#include <memory>
#include <string>

#include "engine/host/gl/batcher.h"
#include "engine/host/gl/font_set.h"
#include "engine/host/gl/scene_pass.h"
#include "engine/host/gl/shader.h"
#include "engine/host/gl/texture_cache.h"
#include "engine/host/gl/ui_pass.h"

namespace engine {
class Console;
class Engine;
}  // namespace engine

namespace engine::gl {

class Renderer final : private UiPass::FigureDrawer {
public:
    // The sky behind the scene, top to bottom, unless a plain cover hides it.
    static constexpr glm::vec4 kSkyTop{0.42f, 0.72f, 0.97f, 1.0f};
    static constexpr glm::vec4 kSkyBottom{0.83f, 0.94f, 1.0f, 1.0f};

    // Needs a current context with the GL functions loaded. Throws ShaderError
    // when a shader does not build; a font that cannot be read is reported on
    // `console` and text is left out. Its programs come from `cache` when it has them.
    Renderer(Dialect dialect, const std::string& fontPath, Console& console, ProgramCache* cache = nullptr);
    ~Renderer();

    // One frame of engine.screen's size into the current framebuffer, its corner at
    // `x`, `y` (pixels, origin bottom-left): the sky, the scene, then the interface.
    // Nothing outside that rectangle is touched.
    void Draw(Engine& engine, int x = 0, int y = 0);

private:
    // A figure of the interface: the quads before it drawn, then it in its own viewport.
    void DrawFigure(const engine::FigureImage& figure, const ScreenRect& rect) override;

    Engine* drawing_ = nullptr;  // the engine and the corner of the frame being drawn
    int x_ = 0, y_ = 0;
    TextureCache textures_;
    ScenePass scene_;
    UiPass ui_;
    Program sprite_, plain_, text_;
    SpritePrograms programs_;
    Batcher2D batch_;
    std::unique_ptr<FontSet> fonts_;
};

}  // namespace engine::gl
