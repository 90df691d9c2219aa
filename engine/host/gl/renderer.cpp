/*
 * Draws one frame in layers within a rectangle of the framebuffer: sky, scene, interface. The
 * interface is collected first because it decides whether a cover replaces the sky and scene, and
 * which tint lies over them. Its quads gather in the batch, which is flushed whenever something
 * else has to be drawn on top of them. DrawFigure puts a 3D figure among those quads, using the
 * engine and corner that Draw holds for the length of the interface pass.
 */
#include "engine/host/gl/renderer.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/host/gl/shaders.h"
#include "engine/ui/image.h"

namespace engine::gl {

namespace {
// `color` seen through `tint`: the tint's rgb by its alpha over it.
glm::vec4 Tinted(glm::vec4 color, glm::vec4 tint) {
    // A tint alpha of 0 leaves the colour alone and 1 replaces it: 0.2 under a tint of 1.0 at
    // alpha 0.25 gives 0.4.
    return {glm::mix(glm::vec3(color), glm::vec3(tint), tint.a), color.a};
}

}  // namespace

Renderer::Renderer(Dialect dialect, const std::string& fontPath, Console& console, ProgramCache* cache)
    : scene_(dialect, cache),
      sprite_(dialect, "sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, cache),
      plain_(dialect, "plain", shaders::kSpriteVertex, shaders::kPlainFragment, cache),
      text_(dialect, "text", shaders::kSpriteVertex, shaders::kCoverageFragment, cache),
      programs_{sprite_, plain_, text_} {
    // A font failure leaves fonts_ null, which is what Draw then passes to the interface. A
    // ShaderError comes from the initialisers above, outside this try, and reaches the caller.
    try {
        fonts_ = std::make_unique<FontSet>(fontPath);
    } catch (const FontError& e) {
        console.Error(std::string(e.what()) + "; text is not drawn");
    }
}

Renderer::~Renderer() = default;

void Renderer::Draw(Engine& engine, int x, int y) {
    const int w = engine.screen.width, h = engine.screen.height;
    Viewport(x, y, w, h);
    // Clear ignores the viewport but obeys the scissor box, which confines it to this rectangle.
    Scissor(x, y, w, h);
    Enable(GL_SCISSOR_TEST);
    // Clearing depth has no effect while depth writes are off.
    DepthMask(GL_TRUE);
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    const UiPass::Underlay under = ui_.Collect(engine);
    const glm::vec4 clear = under.cover ? Tinted(under.cover->drawColor(), under.tint) : kSkyBottom;
    ClearColor(clear.r, clear.g, clear.b, 1.0f);
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!under.cover) {
        Disable(GL_BLEND);
        batch_.Gradient({0.0f, 0.0f}, {static_cast<float>(w), static_cast<float>(h)}, Tinted(kSkyTop, under.tint),
                        Tinted(kSkyBottom, under.tint));
        // The sky has to be in the framebuffer before the scene is drawn over it.
        batch_.Flush(programs_, w, h);
        scene_.Draw(engine, textures_, under.tint);  // leaves the depth test and culling off
    }

    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawing_ = &engine;
    x_ = x;
    y_ = y;
    ui_.Draw(engine, batch_, textures_, fonts_.get(), *this);
    batch_.Flush(programs_, w, h);
    Disable(GL_SCISSOR_TEST);
    drawing_ = nullptr;
}

void Renderer::DrawFigure(const engine::FigureImage& figure, const ScreenRect& rect) {
    Engine& engine = *drawing_;
    const int w = engine.screen.width, h = engine.screen.height;
    // Quads batched so far belong beneath the figure and need the full frame's viewport, so they
    // go out before it changes.
    batch_.Flush(programs_, w, h);
    const auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    const int fx = x_ + px(rect.x), fy = y_ + px(rect.y), fw = px(rect.width), fh = px(rect.height);
    Viewport(fx, fy, fw, fh);
    Scissor(fx, fy, fw, fh);  // the depth cleared for it alone, and nothing drawn beyond it
    Clear(GL_DEPTH_BUFFER_BIT);
    scene_.DrawFigureImage(engine, figure, textures_, static_cast<float>(fw) / static_cast<float>(fh));
    // The quads that follow expect the frame's rectangle and blending again.
    Viewport(x_, y_, w, h);
    Scissor(x_, y_, w, h);
    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine::gl
