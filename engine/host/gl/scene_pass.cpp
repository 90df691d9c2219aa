/*
 * Draws the 3D part of a frame with one program for lit meshes and one for particles. Draw walks
 * the object tree into lists of renderers and particle systems, draws the renderers, then blends
 * shadows and particles over them. Each figure drawn adds an entry to shadows_, so DrawShadows has
 * to run after the figures. DrawFigureImage takes the same path for a single figure under its own
 * camera. Both set their state through UseLit, and both end with depth writes on and the depth
 * test and culling off.
 */
#include "engine/host/gl/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/host/gl/shaders.h"
#include "engine/host/gl/texture_cache.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/figure_image.h"

namespace engine::gl {

namespace {

constexpr float kTilt = Camera::kViewTiltDegrees;
constexpr float kFigureImageTilt = 75.0f;  // from straight down: a figure of the interface is seen from the front
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.35f));
const glm::vec3 kLightColor{0.62f, 0.6f, 0.56f};  // warm sun
const glm::vec3 kAmbient{0.5f, 0.53f, 0.6f};      // cool sky fill
const glm::vec4 kShadowColor{0.08f, 0.12f, 0.22f, 1.0f};

const std::string& MeshName(const engine::Renderer& r) {
    if (const auto* m = dynamic_cast<const MeshRenderer*>(&r)) return m->mesh;
    // The cast is unchecked: a renderer that is not a MeshRenderer must be a SkinnedMeshRenderer.
    // A third kind needs its own case before this line.
    return static_cast<const SkinnedMeshRenderer&>(r).mesh;
}

}  // namespace

// The uniform locations in at_ are looked up in lit_, so lit_ must be initialised first. The two
// spheres differ only in detail: 18 × 10 × 6 = 1080 indices against 10 × 6 × 6 = 360 for the small
// one.
ScenePass::ScenePass(Dialect dialect, ProgramCache* cache)
    : lit_(dialect, "lit", shaders::kLitVertex, shaders::kLitFragment, cache),
      particle_(dialect, "particle", shaders::kParticleVertex, shaders::kParticleFragment, cache),
      at_{lit_.Uniform("uModel"),          lit_.Uniform("uViewProjection"), lit_.Uniform("uNormalMatrix"),
          lit_.Uniform("uTiling"),         lit_.Uniform("uColor"),          lit_.Uniform("uTexture"),
          lit_.Uniform("uLightDirection"), lit_.Uniform("uLightColor"),     lit_.Uniform("uAmbient"),
          lit_.Uniform("uVignette"),       lit_.Uniform("uEmissive"),       lit_.Uniform("uTint")},
      cube_(BuildCube()),
      plane_(BuildPlane()),
      sphere_(BuildSphere(18, 10)),
      smallSphere_(BuildSphere(10, 6)),
      capsule_(BuildCapsule(0.5f, 1.2f, 16, 8)) {
    GenVertexArrays(1, &particleVao_);
    BindVertexArray(particleVao_);
    GenBuffers(1, &particleVbo_);
    BindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // The vertex array records the buffer bound at this moment along with the layout, so the
    // buffer must be bound first. Its contents arrive later, in DrawParticles.
    FloatAttribs<ParticleVertex>({{3, offsetof(ParticleVertex, position)},
                                  {2, offsetof(ParticleVertex, uv)},
                                  {4, offsetof(ParticleVertex, color)}});
    BindVertexArray(0);
}

ScenePass::~ScenePass() {
    DeleteBuffers(1, &particleVbo_);
    DeleteVertexArrays(1, &particleVao_);
}

TiltedCamera ScenePass::ViewOf(Engine& engine) {
    if (const Camera* c = Camera::main(engine)) return FromSceneCamera(*c, kTilt);
    // Without a main camera the scene is still drawn, from the default view at the usual tilt.
    TiltedCamera view;
    view.tiltDegrees = kTilt;
    return view;
}

void ScenePass::Collect(const SceneObject& o) {
    // Returning before the recursion drops the whole subtree of an inactive or destroyed object,
    // whereas a disabled component below skips only itself.
    if (!o.activeSelf() || o.destroyed()) return;
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (const auto* r = dynamic_cast<const engine::Renderer*>(c.get()))
            renderers_.push_back(r);
        else if (const auto* p = dynamic_cast<const ParticleSystem*>(c.get()))
            systems_.push_back(p);
    }
    for (const Transform* child : o.transform().children()) Collect(child->object());
}

void ScenePass::Draw(Engine& engine, TextureCache& textures, glm::vec4 tint) {
    // The lists hold plain pointers into the object tree, which may have changed since the last
    // frame, so they are rebuilt each time.
    renderers_.clear();
    systems_.clear();
    shadows_.clear();
    for (const SceneObject* root : engine.roots()) Collect(*root);

    // A height of 0 gives an aspect of 1 instead of a division by zero.
    const float aspect = engine.screen.height > 0
        ? static_cast<float>(engine.screen.width) / static_cast<float>(engine.screen.height)
        : 1.0f;
    const TiltedCamera view = ViewOf(engine);
    const glm::mat4 viewProjection = ProjectionMatrix(view, aspect) * ViewMatrix(view);

    UseLit(viewProjection, tint, 0.18f);
    // Drawn in the order collected, an object before its children, with no sort by depth: a
    // see-through surface blends only with what was drawn before it.
    for (const engine::Renderer* r : renderers_) DrawRenderer(engine, *r, textures);

    // DrawMesh leaves blending as its last mesh needed it, possibly off.
    Enable(GL_BLEND);
    // The depth test stays on, so meshes still hide shadows and particles behind them, but these
    // no longer hide one another where they overlap.
    DepthMask(GL_FALSE);
    DrawShadows(textures);
    DrawParticles(view, viewProjection, textures, tint);
    DepthMask(GL_TRUE);
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
}

void ScenePass::UseLit(const glm::mat4& viewProjection, glm::vec4 tint, float vignette) {
    Enable(GL_DEPTH_TEST);
    DepthFunc(GL_LEQUAL);
    DepthMask(GL_TRUE);
    Enable(GL_CULL_FACE);
    FrontFace(GL_CW);  // the view mirrors the left-handed world
    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    lit_.Use();
    UniformMatrix4fv(at_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    Uniform3f(at_.light, kLightDirection.x, kLightDirection.y, kLightDirection.z);
    Uniform3f(at_.lightColor, kLightColor.r, kLightColor.g, kLightColor.b);
    Uniform3f(at_.ambient, kAmbient.r, kAmbient.g, kAmbient.b);
    Uniform1f(at_.vignette, vignette);
    // Uniforms keep their values between draws; ordinary meshes start from 0 here, and DrawShadows
    // raises it only for itself.
    Uniform1f(at_.emissive, 0.0f);
    Uniform4f(at_.tint, tint.r, tint.g, tint.b, tint.a);
    Uniform1i(at_.texture, 0);
}

void ScenePass::DrawFigureImage(Engine& engine, const FigureImage& image, TextureCache& textures, float aspect) {
    TiltedCamera view;
    // For a height of 2, halfHeight is 1 and the target lies at 0.9, a little under the figure's
    // middle.
    view.halfHeight = image.height * 0.5f;
    view.target = {0.0f, view.halfHeight * 0.9f, 0.0f};  // a little room below the feet for the shadow
    view.tiltDegrees = kFigureImageTilt;
    view.distance = 10.0f;
    const glm::mat4 viewProjection = ProjectionMatrix(view, aspect) * ViewMatrix(view);
    UseLit(viewProjection, glm::vec4(0.0f), 0.0f);
    const Material* m = image.material.get();
    glm::vec4 color = m ? m->color : glm::vec4(1.0f);
    // The image's own alpha multiplies the material's: 0.5 on 0.5 draws at 0.25.
    color.a *= image.drawColor().a;
    const Texture& texture = m ? textures.Named(engine, m->texture) : textures.white();
    // figures face +z, away from the board's camera: this one faces the viewer
    const glm::mat4 world = glm::rotate(glm::mat4(1.0f), glm::radians(180.0f + image.turn), glm::vec3(0, 1, 0));
    // The list is shared with Draw; emptied here, it holds only this figure's shadow.
    shadows_.clear();
    // The animator is looked up on the image's own object, while DrawRenderer also searches the
    // parents.
    DrawFigure(engine, figures_.FigureNamed(engine, image.mesh), image.object().GetComponent<Animator>(), world, color,
               texture, textures.white(), m ? m->GetTextureScale("_MainTex") : glm::vec2(1.0f));
    Enable(GL_BLEND);
    DepthMask(GL_FALSE);
    DrawShadows(textures);
    shadows_.clear();
    DepthMask(GL_TRUE);
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
}

// The mesh name chooses the path: none draws nothing, a primitive's name draws one mesh, and any
// other name is looked up as a figure. Primitive names are tried first, so a figure sharing one
// would not be reached. Only figures cast a shadow.
void ScenePass::DrawRenderer(Engine& engine, const engine::Renderer& r, TextureCache& textures) {
    const Material* m = r.drawnMaterial();
    const glm::vec4 color = m ? m->color : glm::vec4(1.0f);
    // Leaving here also drops a figure's shadow, since DrawFigure is what adds it.
    if (color.a <= 0.0f) return;
    const Texture& texture = m ? textures.Named(engine, m->texture) : textures.white();
    const glm::vec2 tiling = m ? m->GetTextureScale("_MainTex") : glm::vec2(1.0f);
    const glm::mat4 world = r.drawnTransform().localToWorld();
    // Serves the primitive path; DrawFigure binds a texture again for each part.
    texture.Bind(0);
    const std::string& mesh = MeshName(r);
    if (mesh.empty()) return;
    if (const auto primitive = PrimitiveNamed(mesh))
        return DrawMesh(MeshOf(*primitive, false), world, color, tiling, texture.opaque());
    DrawFigure(engine, figures_.FigureNamed(engine, mesh), r.object().GetComponentInParent<Animator>(), world, color,
               texture, textures.white(), tiling);
}

const GpuMesh& ScenePass::MeshOf(Primitive primitive, bool small) const {
    switch (primitive) {
        case Primitive::Cube:
            return cube_;
        case Primitive::Plane:
            return plane_;
        case Primitive::Capsule:
            return capsule_;
        case Primitive::Sphere:
            break;
    }
    // Reached for spheres, the one shape with two levels of detail; `small` changes nothing for
    // the others.
    return small ? smallSphere_ : sphere_;
}

// Poses the whole figure with one matrix, draws its parts under it, then records a shadow for
// DrawShadows. Each part's tone must be a valid index into the figure's tones, as it is not
// checked here.
void ScenePass::DrawFigure(Engine& engine, const Figure& figure, const Animator* animator, const glm::mat4& world,
                           glm::vec4 color, const Texture& texture, const Texture& plain, glm::vec2 tiling) {
    const FigurePose pose = figures_.AnimatorPose(engine, animator);
    // Keeps the volume, as wide × wide × squash = 1: a squash of 0.64 widens by 1.25. The squash
    // must be above 0.
    const float wide = 1.0f / std::sqrt(pose.squash);
    // Each step multiplies on the right, so a point is squashed first, then leaned, then lifted,
    // and last placed in the world. Leaning before squashing would skew the figure.
    glm::mat4 posed = glm::translate(world, glm::vec3(0.0f, pose.lift, 0.0f));
    posed = glm::rotate(posed, pose.lean, glm::vec3(1.0f, 0.0f, 0.0f));
    posed = glm::scale(posed, glm::vec3(wide, pose.squash, wide));
    for (const FigurePart& part : figure.parts) {
        const FigureTone& tone = figure.tones[part.tone];
        const Texture& bound = tone.textured ? texture : plain;
        bound.Bind(0);
        // The length of the y column is the part's height scale within the figure; the object's
        // own world scale is not counted. A part scaled to 0.15 gets the coarse sphere.
        const bool small = glm::length(glm::vec3(part.local[1])) < 0.2f;
        DrawMesh(MeshOf(part.mesh, small), posed * part.local, tone.Of(color), tiling, bound.opaque());
    }
    // Taken from `world`, not `posed`, so a pose's lift, lean or squash leaves the shadow
    // unchanged; only the object's own height above y = 0 affects it.
    const glm::vec3 at(world[3]);
    // The x axis stands for the scale in all directions.
    const float scale = glm::length(glm::vec3(world[0]));
    const float height = std::max(0.0f, at.y);
    // The shadow shrinks and fades with height: at 2 the radius is halved and the alpha is 0.3 /
    // 2.6, about 0.12. An object below the floor counts as height 0.
    shadows_.push_back(
        {{at.x, 0.0f, at.z}, figure.shadowRadius * scale / (1.0f + 0.5f * height), 0.3f / (1.0f + 0.8f * height)});
}

// Expects the lit program in use and the texture already bound. `opaque` speaks for the texture,
// so both it and the colour's alpha must allow blending to be turned off.
void ScenePass::DrawMesh(const GpuMesh& mesh, const glm::mat4& model, glm::vec4 color, glm::vec2 tiling, bool opaque) {
    // an opaque surface blends nothing: the rasteriser then writes it without reading what is behind
    if (opaque && color.a >= 1.0f)
        Disable(GL_BLEND);
    else
        Enable(GL_BLEND);
    // Under uneven scaling, such as a squash, the model matrix itself would tilt normals off their
    // surface; the inverse transpose keeps them perpendicular. It exists only while no axis is
    // scaled to 0.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    UniformMatrix4fv(at_.model, 1, GL_FALSE, &model[0][0]);
    UniformMatrix3fv(at_.normalMatrix, 1, GL_FALSE, &normal[0][0]);
    Uniform4f(at_.color, color.r, color.g, color.b, color.a);
    Uniform2f(at_.tiling, tiling.x, tiling.y);
    mesh.Draw();
}

// Sets uniforms of the lit program, so it must run before DrawParticles switches to another.
void ScenePass::DrawShadows(const TextureCache& textures) {
    if (shadows_.empty()) return;
    textures.blob().Bind(0);
    Uniform1f(at_.emissive, 1.0f);
    for (const Shadow& s : shadows_) {
        // just above the floor, so the floor never wins the depth test
        glm::mat4 model = glm::translate(glm::mat4(1.0f), s.at + glm::vec3(0.0f, 0.015f, 0.0f));
        // The plane has side 1, so twice the radius gives the full width: a radius of 0.5 keeps it
        // at 1.
        model = glm::scale(model, glm::vec3(2.0f * s.radius, 1.0f, 2.0f * s.radius));
        // Passing false for `opaque` keeps blending on whatever the alpha.
        DrawMesh(plane_, model, {kShadowColor.r, kShadowColor.g, kShadowColor.b, s.alpha}, glm::vec2(1.0f), false);
    }
    Uniform1f(at_.emissive, 0.0f);
}

// Builds all particles as quads on the CPU, blobs ahead of stars in one buffer, and draws each
// group with its own texture.
void ScenePass::DrawParticles(const TiltedCamera& view, const glm::mat4& viewProjection, const TextureCache& textures,
                              glm::vec4 tint) {
    particleVertices_.clear();
    // These two directions span each quad. The sideways one is fixed at +x and only the upward one
    // follows the view.
    const glm::vec3 right{1.0f, 0.0f, 0.0f}, up = ViewUp(view);
    // blobs first, then stars: one draw for each texture
    size_t blobs = 0;
    for (const ParticleShape shape : {ParticleShape::Blob, ParticleShape::Star}) {
        for (const ParticleSystem* system : systems_) {
            if (system->shape != shape) continue;
            for (const Particle& p : system->particles()) {
                const float r = p.size * 0.5f;
                glm::vec4 c = p.color;
                // Fades over the last 30% of a particle's life: with a lifetime of 2, an age of
                // 1.7 gives 0.3 / 0.6 = 0.5. A lifetime of 0 or less skips the division and keeps
                // the colour's alpha.
                if (p.lifetime > 0.0f) c.a *= std::clamp((p.lifetime - p.age) / (0.3f * p.lifetime), 0.0f, 1.0f);
                // Corners run bottom left, bottom right, top right, top left. There is no index
                // buffer, so a and d are repeated to make two triangles of six vertices.
                const glm::vec3 a = p.position - (right + up) * r, b = p.position + (right - up) * r,
                                d = p.position + (right + up) * r, e = p.position + (up - right) * r;
                for (const ParticleVertex& v :
                     {ParticleVertex{a, {0, 0}, c}, ParticleVertex{b, {1, 0}, c}, ParticleVertex{d, {1, 1}, c},
                      ParticleVertex{a, {0, 0}, c}, ParticleVertex{d, {1, 1}, c}, ParticleVertex{e, {0, 1}, c}})
                    particleVertices_.push_back(v);
            }
        }
        // Marks where the stars begin; it relies on the blobs being gathered in the first pass.
        if (shape == ParticleShape::Blob) blobs = particleVertices_.size();
    }
    if (particleVertices_.empty()) return;
    // With culling off, the winding of the quads does not matter.
    Disable(GL_CULL_FACE);
    particle_.Use();
    particle_.Set("uViewProjection", viewProjection);
    particle_.Set("uTexture", 0);
    particle_.Set("uTint", tint);
    BindVertexArray(particleVao_);
    BindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // The buffer is filled afresh on each call that has particles, hence the streaming hint.
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
               particleVertices_.data(), GL_STREAM_DRAW);
    if (blobs > 0) {
        textures.blob().Bind(0);
        DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(blobs));
    }
    if (particleVertices_.size() > blobs) {
        textures.star().Bind(0);
        // Three blobs and two stars make 30 vertices: blobs is 18, so the stars are the 12
        // starting at vertex 18.
        DrawArrays(GL_TRIANGLES, static_cast<GLint>(blobs), static_cast<GLsizei>(particleVertices_.size() - blobs));
    }
    BindVertexArray(0);
}

}  // namespace engine::gl
