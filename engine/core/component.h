#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;

// Declares a component's full type name (dotted, as log lines show it); scene files
// name the type by its last part. A type scene files fill also lists its editor fields,
// beside the class:
//   template <class F> static void SceneFields(F& field) { field("speed", &Mover::speed); }
// A derived type calls its base's SceneFields first, or inherits it when it adds none.
#define ENGINE_COMPONENT(FULL_NAME)                              \
public:                                                          \
    static constexpr std::string_view kFullTypeName = FULL_NAME; \
    const char* FullTypeName() const override { return kFullTypeName.data(); }

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual const char* FullTypeName() const = 0;
    // Smaller runs earlier within a phase; equal orders run in creation order.
    virtual int ExecutionOrder() const { return 0; }

    // Object name followed by the full type name in parentheses.
    std::string ToString() const final;
    void AppendTo(std::string& out) const final;

    // Life cycle, called by the engine.
    virtual void OnAttached() {}  // right after being added, before fields are filled
    virtual void OnWake() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnGui() {}
    virtual void OnDestroyed() {}
    // A named message; returns true when this component answers the name.
    virtual bool OnMessage(const std::string& name, const std::any& arg) {
        (void)name;
        (void)arg;
        return false;
    }

    bool woken() const { return woken_; }
    bool started() const { return started_; }
    std::uint64_t serial() const { return serial_; }

    // The frame phases a class has steps for (OnFrame, OnLateFrame, OnGui declared below
    // Component): the engine asks no component for a step its class does not have.
    enum Steps : unsigned { kFrameStep = 1, kLateFrameStep = 2, kGuiStep = 4, kAllSteps = 7 };
    template <class T>
    static constexpr unsigned StepsOf() {
        return (std::is_same_v<decltype(&T::OnFrame), void (Component::*)()> ? 0u : kFrameStep) |
            (std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()> ? 0u : kLateFrameStep) |
            (std::is_same_v<decltype(&T::OnGui), void (Component::*)()> ? 0u : kGuiStep);
    }

private:
    friend class Engine;
    friend class SceneObject;
    friend class ComponentRegistry;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    unsigned steps_ = kAllSteps;  // narrowed where the class is known: AddComponent, the registry
    bool listed_ = false;         // in the engine's lists of what steps (see Engine::Relist)
    int order_ = 0;               // ExecutionOrder(), read once at registration
    std::uint64_t serial_ = 0;
};

}  // namespace engine
