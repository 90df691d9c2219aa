#include "engine/host/gl/renderer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/host/gl/shaders.h"

namespace engine::gl {

namespace {
const glm::vec4 kSky{0.55f, 0.82f, 0.98f, 1.0f};
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));

Image White() { return Image{1, 1, {255, 255, 255, 255}}; }
}  // namespace

Renderer::Renderer(Dialect dialect, const std::string& fontPath, Console& console)
    : lit_(dialect, "lit", shaders::kLitVertex, shaders::kLitFragment),
      sprite_(dialect, "sprite", shaders::kSpriteVertex, shaders::kSpriteFragment),
      cube_(BuildCube()),
      plane_(BuildPlane()),
      white_(White(), Texture::Wrap::Clamp, false),
      checker_(CheckerImage(64, 2, {120, 200, 110, 255}, {170, 225, 150, 255}), Texture::Wrap::Repeat, true) {
    try {
        font_ = FontAtlas::FromFile(fontPath);
        fontTexture_ = std::make_unique<Texture>(font_->image(), Texture::Wrap::Clamp, true);
    } catch (const FontError& e) {
        console.Error(std::string(e.what()) + "; text is not drawn");
    }
}

Renderer::~Renderer() = default;

void Renderer::Draw(Engine& engine) {
    Viewport(0, 0, engine.screen.width, engine.screen.height);
    ClearColor(kSky.r, kSky.g, kSky.b, kSky.a);
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawTestPattern(engine);
}

void Renderer::DrawTestPattern(Engine& engine) {
    const float w = static_cast<float>(engine.screen.width), h = static_cast<float>(engine.screen.height);
    const glm::mat4 viewProjection = ProjectionMatrix(camera_, w / h) * ViewMatrix(camera_);

    Enable(GL_DEPTH_TEST);
    DepthFunc(GL_LEQUAL);
    Enable(GL_CULL_FACE);
    FrontFace(GL_CW);  // the view mirrors the left-handed world
    Disable(GL_BLEND);
    lit_.Use();
    lit_.Set("uViewProjection", viewProjection);
    lit_.Set("uLightDirection", kLightDirection);
    lit_.Set("uLightColor", glm::vec3(0.75f));
    lit_.Set("uAmbient", glm::vec3(0.45f));
    lit_.Set("uVignette", 0.25f);
    lit_.Set("uTexture", 0);
    auto draw = [&](const GpuMesh& mesh, const glm::mat4& model, const Texture& tex, glm::vec4 color, glm::vec2 tiling) {
        lit_.Set("uModel", model);
        lit_.Set("uNormalMatrix", glm::mat3(glm::inverseTranspose(model)));
        lit_.Set("uColor", color);
        lit_.Set("uTiling", tiling);
        tex.Bind(0);
        mesh.Draw();
    };
    draw(plane_, glm::scale(glm::mat4(1.0f), glm::vec3(5.0f, 1.0f, 7.0f)), checker_, glm::vec4(1.0f), {2.5f, 3.5f});
    glm::mat4 cube = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    cube = glm::rotate(cube, engine.time.realtimeSinceStartup * 0.8f + 0.6f, glm::vec3(0, 1, 0));
    cube = glm::scale(cube, glm::vec3(2.0f));
    draw(cube_, cube, white_, {1.0f, 0.45f, 0.1f, 1.0f}, {1.0f, 1.0f});

    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (font_) {
        TextBox title{0, h * 0.06f, w, h * 0.12f};
        batch_.Text(*font_, fontTexture_->id(), "Tagalong", w * 0.16f, title, HAlign::Center, VAlign::Middle,
                    {0.16f, 0.1f, 0.32f, 1.0f});
    }
    batch_.Flush(sprite_, engine.screen.width, engine.screen.height);
}

}  // namespace engine::gl
