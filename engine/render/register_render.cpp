#include "engine/render/register_render.h"

#include "engine/core/component_registry.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace engine {

template <>
struct FieldIO<ParticleShape> {
    static void Read(const Json& j, ParticleShape& v, LoadContext& ctx, const std::string& place) {
        ReadEnum<ParticleShape, 2>(j, v, ctx, place, {{{"Blob", ParticleShape::Blob}, {"Star", ParticleShape::Star}}});
    }
};

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("material", &MeshRenderer::shared_)
        .Field("mesh", &MeshRenderer::mesh);
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .Field("material", &SkinnedMeshRenderer::shared_)
        .Field("mesh", &SkinnedMeshRenderer::mesh)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone);
    registry.Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("backgroundColor", &Camera::backgroundColor);
    registry.Register<Animator>("Animator")
        .Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("clock", &Animator::clock);
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("playOnWake", &ParticleSystem::playOnWake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("size", &ParticleSystem::size)
        .Field("color", &ParticleSystem::color)
        .Field("colorJitter", &ParticleSystem::colorJitter)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("upward", &ParticleSystem::upward)
        .Field("shape", &ParticleSystem::shape)
        .Field("maxParticles", &ParticleSystem::maxParticles);
}

}  // namespace engine
