/*
 * Keeps an object's components, its place in the hierarchy and its activity in step with one
 * another. An object holds its own active flag and a cached one that also takes its ancestors into
 * account; RefreshActivity recomputes the cached flag down the tree after a change of activity or
 * parent. Waking is a separate step, done by HierarchyActivityChanged once those flags are up to
 * date. A move to another parent is bracketed by DetachForReparent and AttachAfterReparent.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }
void Component::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    if (!owner_) return;  // not attached yet: nothing lists it
    owner_->engine().NoteSceneChange();
    if (steps_ && started_) owner_->engine().Relist(*this);
}
std::string Component::ToString() const {
    std::string out;
    AppendTo(out);
    return out;
}
void Component::AppendTo(std::string& out) const {
    out += owner_->name();
    out += " (";
    out += FullTypeName();
    out += ')';
}

SceneObject::SceneObject(Engine& engine, std::string name, std::unique_ptr<Transform> transform)
    : engine_(&engine), name_(std::move(name)) {
    if (!transform) transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->owner_ = this;
    // With zero here, the Relist checks in SetEnabled and RefreshActivity pass over the transform.
    transform->steps_ = 0;
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

void SceneObject::RefreshActivity() {
    const Transform* p = transform_->parent();
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = active_ && (!p || p->object().activeInHierarchy_);
    if (was != activeInHierarchy_) {
        engine_->NoteSceneChange();
        for (const auto& c : components_)
            if (c->steps_ && c->started_) engine_->Relist(*c);
    }
    // Comes after this object's own flag is set, because each child reads the flag of its parent.
    for (Transform* child : transform_->children()) child->object().RefreshActivity();
}

bool SceneObject::persistent() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->object().persistent_;
}

void SceneObject::SetActive(bool value) {
    if (value == active_) return;
    // Read before the change. Under an inactive parent, SetActive(true) leaves the cached flag
    // false before and after, so nothing wakes yet.
    bool was = activeInHierarchy();
    active_ = value;
    RefreshActivity();
    HierarchyActivityChanged(was);
}

void SceneObject::HierarchyActivityChanged(bool wasActive) {
    if (wasActive || !activeInHierarchy()) return;
    // components made while the object was inactive wake when it first becomes active
    std::vector<SceneObject*>& stack = engine_->WakeStack();
    // The engine shares one stack, and a waking component may activate another object and come
    // back in here. The inner call stops at its own base and leaves the outer entries alone.
    const std::size_t base = stack.size();
    stack.push_back(this);
    while (stack.size() > base) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Skips the whole subtree as well, since children are pushed only further down.
        if (!o->active_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->woken_ && !c->destroyed_) engine_->Wake(*c);
        }
        // Pushed in reverse so that the first child is popped, and wakes, first.
        for (auto it = o->transform_->children().rbegin(); it != o->transform_->children().rend(); ++it)
            stack.push_back(&(*it)->object());
    }
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, bool wake) {
    Component& c = *component;
    c.owner_ = this;
    engine_->NoteSceneChange();
    components_.push_back(std::move(component));
    engine_->RegisterComponent(c);
    c.OnAttached();
    // On an inactive object the component stays unwoken until HierarchyActivityChanged reaches it.
    if (wake && activeInHierarchy()) engine_->Wake(c);
    return c;
}

// Offers the message to this object and every ancestor without stopping at the first answer.
// Inactive objects are skipped, but the walk goes on above them.
bool SceneObject::SendMessageUpwards(const std::string& message, const std::any& arg) {
    bool answered = false;
    for (Transform* t = transform_; t; t = t->parent()) {
        SceneObject& o = t->object();
        if (!o.activeInHierarchy()) continue;
        // a receiver may add components; index so the loop stays valid
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (!c->destroyed_ && c->OnMessage(message, arg)) answered = true;
        }
    }
    if (!answered)
        engine_->console.Error("SendMessage " + message + " has no receiver! (sent to \"" + name_ + "\")", this);
    return answered;
}

// For an object that is not a root, the result is the number of roots.
int SceneObject::engine_root_index() const {
    const auto& roots = engine_->roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void SceneObject::DetachForReparent() {
    Transform* p = transform_->parent_;
    if (p) {
        auto& sib = p->children_;
        sib.erase(std::find(sib.begin(), sib.end(), transform_));
    } else {
        engine_->RemoveRoot(*this);
    }
    // a subtree moved under another root takes on that root's persistence
    transform_->parent_ = nullptr;
}

void SceneObject::AttachAfterReparent() {
    engine_->NoteSceneChange();
    if (!transform_->parent_) engine_->AddRoot(*this);
    RefreshActivity();
}

// Built from the object upward: "Play", then "Window/Play", then "Canvas/Window/Play".
std::string ObjectPath(const SceneObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
    return path;
}

}  // namespace engine
