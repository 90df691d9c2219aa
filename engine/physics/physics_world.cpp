#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"

namespace engine {

namespace {

bool Solid(const Collider& c) { return !c.isTrigger; }

// Velocity response of `body` to a contact with normal `n` (pointing at the body),
// against an obstacle moving at `otherVel` with inverse mass `otherInv` (0: immovable).
void Respond(Body& body, const glm::vec3& n, Body* other, float bounceThreshold) {
    glm::vec3 otherVel = other ? other->velocity : glm::vec3(0.0f);
    float invA = body.InverseMass(), invB = other && other->IsDynamic() ? other->InverseMass() : 0.0f;
    if (invA + invB <= 0.0f) return;
    glm::vec3 rel = body.velocity - otherVel;
    float vn = glm::dot(rel, n);
    if (vn >= 0.0f) return;
    float e = -vn > bounceThreshold ? body.restitution : 0.0f;
    float stop = -(1.0f + e) * vn;  // change of the relative normal speed
    float share = invA / (invA + invB);
    body.velocity += n * (stop * share);
    if (invB > 0.0f) other->velocity -= n * (stop * (1.0f - share));
    // friction: the sliding part slows by friction x the normal speed stopped
    glm::vec3 slide = rel - n * vn;
    float slideSpeed = std::sqrt(glm::dot(slide, slide));
    if (slideSpeed > 0.0f) {
        float cut = std::min(slideSpeed, body.friction * -vn * share);
        body.velocity -= slide * (cut / slideSpeed);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    std::fill(std::begin(layerMask_), std::end(layerMask_), 0xFFFFFFFFu);
    engine.AddPhaseHook(FramePhase::Physics, [this] { Step(engine_.time.fixedDeltaTime); });
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        engine_.console.Error("Collision layers are 0 to 31; got " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    if (collide) {
        layerMask_[a] |= 1u << b;
        layerMask_[b] |= 1u << a;
    } else {
        layerMask_[a] &= ~(1u << b);
        layerMask_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return (layerMask_[a] >> b) & 1u; }

void PhysicsWorld::Add(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    DropContacts(c);
}

void PhysicsWorld::DropContacts(const Collider& c) {
    std::uint64_t id = c.serial();
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [id](const PairKey& k) { return k.first == id || k.second == id; }),
                    contacts_.end());
}

void PhysicsWorld::Add(Body& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void PhysicsWorld::Remove(Body& b) { bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end()); }

PhysicsWorld::PairKey PhysicsWorld::Key(const Collider& a, const Collider& b) {
    return a.serial() < b.serial() ? PairKey{a.serial(), b.serial()} : PairKey{b.serial(), a.serial()};
}

void PhysicsWorld::CollectParts() {
    parts_.clear();
    for (Collider* c : colliders_) {
        if (c->TakesPart()) {
            Body* b = BodyOf(*c);
            parts_.push_back({c, b && b->TakesPart() ? b : nullptr});
        } else {
            // out of play: what it touched ends, and it re-enters from where it is next time
            c->tracked_ = false;
            DropContacts(*c);
        }
    }
}

// Collider::attachedBody without looking through every object above: an enabled
// collider's objects are all active, and every live body on an active object has
// woken into `bodies_`, so an object holding none of those holds no body.
Body* PhysicsWorld::BodyOf(const Collider& c) const {
    if (bodies_.empty()) return nullptr;
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        const SceneObject& o = t->object();
        if (std::none_of(bodies_.begin(), bodies_.end(), [&o](const Body* b) { return &b->object() == &o; })) continue;
        if (Body* b = o.GetComponent<Body>()) return b;
    }
    return nullptr;
}

void PhysicsWorld::MoveBody(Body& body, float dt) {
    Transform& tf = body.transform();
    float extent = 0.0f;
    bool any = false;
    for (const Part& p : parts_)
        if (p.body == &body && Solid(*p.collider)) {
            float e = p.collider->WorldPose().SmallestExtent();
            extent = any ? std::min(extent, e) : e;
            any = true;
        }
    // sub-steps no longer than half the body's thinnest part, so it cannot pass through walls
    float travel = std::sqrt(glm::dot(body.velocity, body.velocity)) * dt;
    int steps = 1;
    if (any && extent > 0.0f) steps = std::min(16, std::max(1, static_cast<int>(std::ceil(travel / (0.5f * extent)))));
    float h = dt / static_cast<float>(steps);
    for (int k = 0; k < steps; ++k) {
        if (body.useGravity) body.velocity += gravity * h;
        if (body.drag > 0.0f) body.velocity *= std::max(0.0f, 1.0f - body.drag * h);
        tf.SetPosition(tf.position() + body.velocity * h);
        for (const Part& mine : parts_) {
            if (mine.body != &body || !Solid(*mine.collider)) continue;
            for (const Part& other : parts_) {
                if (other.body == &body || !Solid(*other.collider)) continue;
                if (!LayersCollide(mine.collider->layer, other.collider->layer)) continue;
                ShapeContact c = Contact(mine.collider->WorldPose(), other.collider->WorldPose());
                if (c.separation >= 0.0f) continue;
                tf.SetPosition(tf.position() - c.normal * c.separation);
                Respond(body, c.normal, other.body, bounceThreshold);
                touched_.push_back(Key(*mine.collider, *other.collider));
            }
        }
        if (!floorEnabled) continue;
        float lowest = tf.position().y;
        bool first = true;
        for (const Part& p : parts_)
            if (p.body == &body && Solid(*p.collider)) {
                float y = p.collider->WorldPose().LowestY();
                lowest = first ? y : std::min(lowest, y);
                first = false;
            }
        if (lowest < floorHeight) {
            tf.SetPosition(tf.position() + glm::vec3(0.0f, floorHeight - lowest, 0.0f));
            Respond(body, {0.0f, 1.0f, 0.0f}, nullptr, bounceThreshold);
        }
    }
}

void PhysicsWorld::MoveBodies(float dt) {
    touched_.clear();
    moving_.assign(bodies_.begin(), bodies_.end());  // a body may wake while another moves
    for (Body* b : moving_)
        if (b->IsDynamic()) MoveBody(*b, dt);
    std::sort(touched_.begin(), touched_.end());
}

void PhysicsWorld::FindContacts() {
    const std::size_t n = parts_.size();
    now_.resize(n);
    before_.resize(n);
    reporter_.assign(n, 0);
    reporters_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Collider& c = *parts_[i].collider;
        now_[i] = c.WorldPose();
        before_[i] = c.tracked_ ? c.lastPose_ : now_[i];
        if (c.isTrigger || (parts_[i].body && parts_[i].body->IsDynamic())) {
            reporter_[i] = 1;
            reporters_.push_back(i);
        }
    }
    ongoing_.clear();
    reports_.clear();
    auto pair = [&](std::size_t i, std::size_t j) {
        Collider& a = *parts_[i].collider;
        Collider& b = *parts_[j].collider;
        if (&a.object() == &b.object()) return;
        if (parts_[i].body && parts_[i].body == parts_[j].body) return;
        if (a.isTrigger && b.isTrigger) return;
        if (!LayersCollide(a.layer, b.layer)) return;
        PairKey key = Key(a, b);
        bool trigger = a.isTrigger || b.isTrigger;
        bool touching;
        float when = 1.0f;
        bool began;
        if (trigger) {
            // sweep the relative motion of the step, so fast movers cannot pass through
            glm::vec3 moved = (now_[i].center - before_[i].center) - (now_[j].center - before_[j].center);
            std::optional<float> first = FirstOverlap(now_[i], moved, now_[j]);
            touching = Contact(now_[i], now_[j]).separation < 0.0f;
            began = first.has_value();
            if (first) when = *first;
        } else {
            touching = std::binary_search(touched_.begin(), touched_.end(), key) ||
                Contact(now_[i], now_[j]).separation < contactOffset;
            began = touching;
        }
        if (touching) ongoing_.push_back(key);
        if (began && !std::binary_search(contacts_.begin(), contacts_.end(), key))
            reports_.push_back({when, trigger, &a, &b});
    };
    // only a pair with a trigger or a dynamic body can report; pairs go in the same order either way
    for (std::size_t i = 0; i < n; ++i) {
        if (reporter_[i]) {
            for (std::size_t j = i + 1; j < n; ++j) pair(i, j);
        } else {
            auto from = std::upper_bound(reporters_.begin(), reporters_.end(), i);
            for (auto it = from; it != reporters_.end(); ++it) pair(i, *it);
        }
    }
    std::sort(ongoing_.begin(), ongoing_.end());
    contacts_.swap(ongoing_);
}

void PhysicsWorld::Step(float dt) {
    CollectParts();
    MoveBodies(dt);
    FindContacts();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        parts_[i].collider->lastPose_ = now_[i];
        parts_[i].collider->tracked_ = true;
    }
    std::stable_sort(reports_.begin(), reports_.end(),
                     [](const Report& x, const Report& y) { return x.time < y.time; });
    // a report may destroy, disable or move things: later reports are checked as they come
    refs_.clear();
    for (const Report& r : reports_) {
        refs_.emplace_back(r.a);
        refs_.emplace_back(r.b);
    }
    for (std::size_t k = 0; k < reports_.size(); ++k) {
        Collider* a = refs_[2 * k].get();
        Collider* b = refs_[2 * k + 1].get();
        if (!a || !b || !a->TakesPart() || !b->TakesPart()) continue;
        Deliver(reports_[k]);
    }
    refs_.clear();  // holds no object's life token past the step
}

void PhysicsWorld::Deliver(const Report& r) {
    Ref<Collider> a(r.a), b(r.b);
    auto tell = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
        std::vector<Ref<SceneObject>> targets{&self->object()};
        if (Body* body = self->attachedBody(); body && &body->object() != &self->object())
            targets.emplace_back(&body->object());
        for (const Ref<SceneObject>& target : targets) {
            // a listener may add components or destroy either side: walk by index, check as we go
            for (size_t i = 0; target && i < target->components().size(); ++i) {
                Component* c = target->components()[i].get();
                auto* l = dynamic_cast<ContactListener*>(c);
                if (!l || !c->IsActiveAndEnabled() || !other) continue;
                if (r.trigger)
                    l->OnTriggerEnter(*other);
                else
                    l->OnCollisionEnter(*other);
            }
        }
    };
    tell(a, b);
    if (a && b && a->TakesPart() && b->TakesPart()) tell(b, a);
}

}  // namespace engine
