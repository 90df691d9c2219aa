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
        engine_.console.Error("Collision layers are 0 to 31; got " + std::to_string(a) + " and " +
                              std::to_string(b));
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
    for (auto it = contacts_.begin(); it != contacts_.end();)
        it = (it->first == id || it->second == id) ? contacts_.erase(it) : std::next(it);
}

void PhysicsWorld::Add(Body& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void PhysicsWorld::Remove(Body& b) { bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end()); }

PhysicsWorld::PairKey PhysicsWorld::Key(const Collider& a, const Collider& b) {
    return a.serial() < b.serial() ? PairKey{a.serial(), b.serial()} : PairKey{b.serial(), a.serial()};
}

std::vector<PhysicsWorld::Part> PhysicsWorld::LiveParts() {
    std::vector<Part> parts;
    for (Collider* c : colliders_) {
        if (c->TakesPart()) {
            Body* b = c->attachedBody();
            parts.push_back({c, b && b->TakesPart() ? b : nullptr});
        } else {
            // out of play: what it touched ends, and it re-enters from where it is next time
            c->tracked_ = false;
            DropContacts(*c);
        }
    }
    return parts;
}

void PhysicsWorld::MoveBody(Body& body, float dt, const std::vector<Part>& parts, std::set<PairKey>& touched) {
    Transform& tf = body.transform();
    float extent = 0.0f;
    bool any = false;
    for (const Part& p : parts)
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
        for (const Part& mine : parts) {
            if (mine.body != &body || !Solid(*mine.collider)) continue;
            for (const Part& other : parts) {
                if (other.body == &body || !Solid(*other.collider)) continue;
                if (!LayersCollide(mine.collider->layer, other.collider->layer)) continue;
                ShapeContact c = Contact(mine.collider->WorldPose(), other.collider->WorldPose());
                if (c.separation >= 0.0f) continue;
                tf.SetPosition(tf.position() - c.normal * c.separation);
                Respond(body, c.normal, other.body, bounceThreshold);
                touched.insert(Key(*mine.collider, *other.collider));
            }
        }
        if (!floorEnabled) continue;
        float lowest = tf.position().y;
        bool first = true;
        for (const Part& p : parts)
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

void PhysicsWorld::MoveBodies(float dt, const std::vector<Part>& parts, std::set<PairKey>& touched) {
    std::vector<Body*> bodies = bodies_;  // a body may wake while another moves
    for (Body* b : bodies)
        if (b->IsDynamic()) MoveBody(*b, dt, parts, touched);
}

void PhysicsWorld::Step(float dt) {
    std::vector<Part> parts = LiveParts();
    std::set<PairKey> touched;
    MoveBodies(dt, parts, touched);

    std::vector<WorldShape> now(parts.size()), before(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        Collider& c = *parts[i].collider;
        now[i] = c.WorldPose();
        before[i] = c.tracked_ ? c.lastPose_ : now[i];
    }
    std::set<PairKey> ongoing;
    std::vector<Report> reports;
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
            Collider& a = *parts[i].collider;
            Collider& b = *parts[j].collider;
            if (&a.object() == &b.object()) continue;
            if (parts[i].body && parts[i].body == parts[j].body) continue;
            if (a.isTrigger && b.isTrigger) continue;
            if (!LayersCollide(a.layer, b.layer)) continue;
            PairKey key = Key(a, b);
            bool trigger = a.isTrigger || b.isTrigger;
            bool touching;
            float when = 1.0f;
            bool began;
            if (trigger) {
                // sweep the relative motion of the step, so fast movers cannot pass through
                glm::vec3 moved = (now[i].center - before[i].center) - (now[j].center - before[j].center);
                std::optional<float> first = FirstOverlap(now[i], moved, now[j]);
                touching = Contact(now[i], now[j]).separation < 0.0f;
                began = first.has_value();
                if (first) when = *first;
            } else {
                bool dynamic = (parts[i].body && parts[i].body->IsDynamic()) ||
                               (parts[j].body && parts[j].body->IsDynamic());
                if (!dynamic) continue;
                touching = touched.count(key) > 0 || Contact(now[i], now[j]).separation < contactOffset;
                began = touching;
            }
            if (touching) ongoing.insert(key);
            if (began && !contacts_.count(key)) reports.push_back({when, trigger, &a, &b});
        }
    }
    contacts_ = std::move(ongoing);
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i].collider->lastPose_ = now[i];
        parts[i].collider->tracked_ = true;
    }
    std::stable_sort(reports.begin(), reports.end(), [](const Report& x, const Report& y) { return x.time < y.time; });
    // a report may destroy, disable or move things: later reports are checked as they come
    std::vector<Ref<Collider>> refs;
    for (const Report& r : reports) {
        refs.emplace_back(r.a);
        refs.emplace_back(r.b);
    }
    for (size_t k = 0; k < reports.size(); ++k) {
        Collider* a = refs[2 * k].get();
        Collider* b = refs[2 * k + 1].get();
        if (!a || !b || !a->TakesPart() || !b->TakesPart()) continue;
        Deliver(reports[k]);
    }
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
                if (r.trigger) l->OnTriggerEnter(*other);
                else l->OnCollisionEnter(*other);
            }
        }
    };
    tell(a, b);
    if (a && b && a->TakesPart() && b->TakesPart()) tell(b, a);
}

}  // namespace engine
