#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"

namespace engine {

// What an object is drawn with. Until material() is asked for, the renderer draws
// the shared asset; from then on its own copy, which no other object sees.
class Renderer : public Component {
public:
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    // Replaces the shared asset and drops the object's own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The object's own copy, made from the shared asset (or a plain white one) on first use.
    Material& material();
    bool hasOwnMaterial() const { return own_ != nullptr; }
    // What the renderer draws with; null when it has no material at all.
    const Material* drawnMaterial() const { return own_ ? own_.get() : shared_.get(); }
    // Where the drawing stands: the object's own transform unless a figure follows another.
    virtual const Transform& drawnTransform() const { return transform(); }

    template <class F>
    static void SceneFields(F& field) {
        field("material", &Renderer::shared_);
    }

private:
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> own_;
};

// A rigid mesh by name: "cube", "plane", "sphere", or a figure kind such as "runner"
// or "bot" that the drawing side builds from simple parts.
class MeshRenderer final : public Renderer {
    ENGINE_COMPONENT("Engine.MeshRenderer")
public:
    std::string mesh = "cube";

    template <class F>
    static void SceneFields(F& field) {
        Renderer::SceneFields(field);
        field("mesh", &MeshRenderer::mesh);
    }
};

// A figure whose parts follow its animator; drawn from the figure kind in `mesh`.
// Like a skinned mesh's bones, the figure follows `rootBone` when one is set:
// a knocked-out figure's ragdoll carries it off while its object stays put.
class SkinnedMeshRenderer final : public Renderer {
    ENGINE_COMPONENT("Engine.SkinnedMeshRenderer")
public:
    std::string mesh;
    Ref<Transform> rootBone;

    template <class F>
    static void SceneFields(F& field) {
        Renderer::SceneFields(field);
        field("mesh", &SkinnedMeshRenderer::mesh);
        field("rootBone", &SkinnedMeshRenderer::rootBone);
    }
    const Transform& drawnTransform() const override { return rootBone ? *rootBone : transform(); }
};

}  // namespace engine
