#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class SceneObject final : public Object {
public:
    SceneObject(Engine& engine, std::string name, std::unique_ptr<Transform> transform);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    std::string ToString() const override { return name_; }
    void AppendTo(std::string& out) const override { out += name_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    // The loader sets the flag before anything is woken.
    void InitActive(bool value) {
        active_ = value;
        RefreshActivity();
    }

    Transform& transform() const { return *transform_; }
    Engine& engine() const { return *engine_; }
    // Marked for destruction at the end of the frame (or already gone).
    bool destroyed() const { return marked_; }
    // Survives scene loads (a property of the object's root).
    bool persistent() const;

    // Adds a component and wakes it at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->steps_ = Component::StepsOf<T>();
        T& ref = *owned;
        Attach(std::move(owned), true);
        return ref;
    }
    // Adds a component without waking it; the loader wakes whole trees later.
    Component& AttachUnwoken(std::unique_ptr<Component> component) { return Attach(std::move(component), false); }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
        return out;
    }
    // Calls `f` on each of them in that order, without a list: `f` must not add or remove
    // components on the way.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
    }
    // Depth first, this object first; inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->object().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Calls `f` on each of them in that order, without a list: `f` must not add or remove
    // components or children on the way.
    template <class T, class F>
    void ForEachInChildren(F&& f, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        ForEachComponent<T>(f);
        for (Transform* child : transform_->children()) child->object().ForEachInChildren<T>(f, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->object().GetComponent<T>()) return c;
        return nullptr;
    }

    // Sends a named message to this object and its parents; every component
    // that answers the name receives it. With no receiver an error line is written.
    bool SendMessageUpwards(const std::string& message, const std::any& arg = {});

    // Hierarchy bookkeeping used by Transform and Engine.
    int engine_root_index() const;
    void DetachForReparent();
    void AttachAfterReparent();
    // Recomputes the kept hierarchy activity of this object and everything under it.
    void RefreshActivity();
    void HierarchyActivityChanged(bool wasActive);

private:
    friend class Engine;
    Component& Attach(std::unique_ptr<Component> component, bool wake);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        ForEachInChildren<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
    }

    Engine* engine_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool activeInHierarchy_ = true;  // kept: read by every IsActiveAndEnabled
    bool marked_ = false;
    bool persistent_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// The names from the object's root down to it, "Canvas/Lobby/Title": how files reach it.
std::string ObjectPath(const SceneObject& object);

}  // namespace engine
