#pragma once
// The 3D pass: every enabled mesh renderer on an active object with its material
// and world placement, figures posed by their animators, blob shadows under the
// figures and particles as camera-facing quads.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/host/gl/camera.h"
#include "engine/host/gl/figure_library.h"
#include "engine/host/gl/mesh.h"
#include "engine/host/gl/shader.h"

namespace engine {
class Animator;
class Engine;
class FigureImage;
class ParticleSystem;
class Renderer;
class SceneObject;
}  // namespace engine

namespace engine::gl {

class TextureCache;
class Texture;

class ScenePass {
public:
    explicit ScenePass(Dialect dialect, ProgramCache* cache = nullptr);
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // The main camera's view, tilted; without a main camera a default view of the origin.
    static TiltedCamera ViewOf(Engine& engine);
    // `tint`: mixed into every colour drawn, its rgb by its alpha (see UiPass::Underlay).
    void Draw(Engine& engine, TextureCache& textures, glm::vec4 tint);
    // A figure of the interface alone in the viewport set for it (`aspect` its width over its
    // height): seen from the front and a little above, lit as the board is, on a cleared depth.
    void DrawFigureImage(Engine& engine, const FigureImage& image, TextureCache& textures, float aspect);

private:
    struct Shadow {
        glm::vec3 at;
        float radius, alpha;
    };
    struct ParticleVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Locations {
        GLint model, viewProjection, normalMatrix, tiling, color, texture, light, lightColor, ambient, vignette,
            emissive, tint;
    };

    void Collect(const SceneObject& object);
    void DrawRenderer(Engine& engine, const engine::Renderer& r, TextureCache& textures);
    // The lit program with the light, the view and `tint`, the depth test and culling on.
    void UseLit(const glm::mat4& viewProjection, glm::vec4 tint, float vignette);
    void DrawFigure(Engine& engine, const Figure& figure, const Animator* animator, const glm::mat4& world,
                    glm::vec4 color, const Texture& texture, const Texture& plain, glm::vec2 tiling);
    // Small spheres (eyes, trim) take the coarser one: the software rasteriser
    // transforms every vertex on our thread.
    const GpuMesh& MeshOf(Primitive primitive, bool small) const;
    // `opaque`: the texture bound has no see-through texel.
    void DrawMesh(const GpuMesh& mesh, const glm::mat4& model, glm::vec4 color, glm::vec2 tiling, bool opaque);
    void DrawShadows(const TextureCache& textures);
    void DrawParticles(const TiltedCamera& view, const glm::mat4& viewProjection, const TextureCache& textures,
                       glm::vec4 tint);

    Program lit_, particle_;
    Locations at_;
    GpuMesh cube_, plane_, sphere_, smallSphere_, capsule_;
    FigureLibrary figures_;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    // kept between frames so that drawing allocates nothing once warm
    std::vector<const engine::Renderer*> renderers_;
    std::vector<const ParticleSystem*> systems_;
    std::vector<Shadow> shadows_;
    std::vector<ParticleVertex> particleVertices_;
};

}  // namespace engine::gl
