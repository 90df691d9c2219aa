#include "engine/host/gl/renderer.h"

#include "engine/core/engine.h"
#include "engine/host/gl/shaders.h"
#include "engine/ui/image.h"

namespace engine::gl {

namespace {
const glm::vec4 kSkyTop{0.42f, 0.72f, 0.97f, 1.0f};
const glm::vec4 kSkyBottom{0.83f, 0.94f, 1.0f, 1.0f};
}  // namespace

Renderer::Renderer(Dialect dialect, const std::string& fontPath, Console& console)
    : scene_(dialect),
      sprite_(dialect, "sprite", shaders::kSpriteVertex, shaders::kSpriteFragment),
      plain_(dialect, "plain", shaders::kSpriteVertex, shaders::kPlainFragment),
      text_(dialect, "text", shaders::kSpriteVertex, shaders::kCoverageFragment),
      programs_{sprite_, plain_, text_} {
    try {
        fonts_ = std::make_unique<FontSet>(fontPath);
    } catch (const FontError& e) {
        console.Error(std::string(e.what()) + "; text is not drawn");
    }
}

Renderer::~Renderer() = default;

void Renderer::Draw(Engine& engine) {
    const int w = engine.screen.width, h = engine.screen.height;
    Viewport(0, 0, w, h);
    DepthMask(GL_TRUE);
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    // a loading screen hides the sky and the scene
    if (const engine::Image* cover = ui_.Collect(engine)) {
        const glm::vec4 c = cover->drawColor();
        ClearColor(c.r, c.g, c.b, 1.0f);
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        ClearColor(kSkyBottom.r, kSkyBottom.g, kSkyBottom.b, 1.0f);
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Disable(GL_BLEND);
        batch_.Gradient({0.0f, 0.0f}, {static_cast<float>(w), static_cast<float>(h)}, kSkyTop, kSkyBottom);
        batch_.Flush(programs_, w, h);
        scene_.Draw(engine, textures_);  // leaves the depth test and culling off
    }

    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ui_.Draw(engine, batch_, textures_, fonts_.get());
    batch_.Flush(programs_, w, h);
}

}  // namespace engine::gl
