#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <string_view>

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
    void SetEnabled(bool value) { enabled_ = value; }
    // Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual const char* FullTypeName() const = 0;
    // Smaller runs earlier within a phase; equal orders run in creation order.
    virtual int ExecutionOrder() const { return 0; }

    // Object name followed by the full type name in parentheses.
    std::string ToString() const override;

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

private:
    friend class Engine;
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
