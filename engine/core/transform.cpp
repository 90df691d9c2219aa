/*
 * Stores placement relative to the parent and computes world values on demand by walking up the
 * parents, with no cache to invalidate. The world setters convert back into the parent's space
 * before storing. Parent links and child lists mirror each other and must change together;
 * SetParent does this with SceneObject, which also handles the engine's root list and the activity
 * flags.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return object().engine_root_index();
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Root order is not changed here.
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The range is taken after removal, so the index counts the other siblings. In A, B, C, moving
    // A to 2 gives B, C, A, and 9 is clamped to the same place.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // a cycle would orphan the subtree
    // World values are read while the old parent link still stands; after the detach they would be
    // computed without it.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    bool wasActive = object().activeInHierarchy();
    object().DetachForReparent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    object().AttachAfterReparent();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. A zero parent axis gives 0
        // instead of a division by zero.
        localScale = glm::vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    }
    // Comes last so that components woken here find the final parent and placement.
    object().HierarchyActivityChanged(wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        // For "a/b" the part is "a" and "b" remains. The first child with a matching name is taken
        // without going back to a later namesake. An empty path returns this transform.
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->object().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

glm::mat4 Transform::localMatrix() const {
    // translate * rotate * scale written out: the same values without two products of mostly zeros
    const glm::mat3 r = glm::mat3_cast(localRotation);
    // glm takes columns: each rotation axis is stretched by its own scale, and the position fills
    // the fourth.
    return glm::mat4(glm::vec4(r[0] * localScale.x, 0.0f), glm::vec4(r[1] * localScale.y, 0.0f),
                     glm::vec4(r[2] * localScale.z, 0.0f), glm::vec4(localPosition, 1.0f));
}

glm::mat4 Transform::localToWorld() const {
    const glm::mat4 m = localMatrix();
    return parent_ ? parent_->localToWorld() * m : m;
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition;
    // An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
    return glm::vec3(parent_->localToWorld() * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    // Needs a parent matrix that can be inverted, so no zero scale among the ancestors.
    localPosition = glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(world, 1.0f));
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const glm::quat& world) {
    // World is parent times local, so the parent's inverse goes on the left; normalizing keeps
    // rounding from building up.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

// A plain product per axis that leaves rotations between the levels out of account.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

void Transform::LookAlong(const glm::vec3& forward, const glm::vec3& up) { SetRotation(LookRotation(forward, up)); }

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    // Written as a negation so that a NaN length also ends in identity.
    if (!(len > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);  // no direction: identity
    glm::vec3 f = forward / len;
    // With forward +z and up +y this gives right = +x, and the later cross product gives +y again,
    // hence no rotation.
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // forward parallel to up: any right axis perpendicular to forward serves
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // Reached when forward lies along z as well, where the first substitute also vanishes.
        if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
