/*
 * Registers the rendering components and gives ParticleShape its named form for scene files, with
 * one table serving both reading and writing.
 */
#include "engine/render/register_render.h"

#include "engine/core/component_registry.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace engine {

template <>
struct FieldIO<ParticleShape> {
    // A new shape needs a row here and a larger array size.
    static constexpr std::array<std::pair<const char*, ParticleShape>, 2> kNames{
        {{"Blob", ParticleShape::Blob}, {"Star", ParticleShape::Star}}};
    static void Read(const Json& j, ParticleShape& v, LoadContext& ctx, const std::string& place) {
        ReadEnum(j, v, ctx, place, kNames);
    }
    static Json Write(ParticleShape v) { return WriteEnum(v, kNames); }
};

// Renderer itself is not added; its material field comes in through the SceneFields of the two
// mesh renderers.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Add<MeshRenderer>();
    registry.Add<SkinnedMeshRenderer>();
    registry.Add<Camera>();
    registry.Add<Animator>();
    registry.Add<ParticleSystem>();
}

}  // namespace engine
