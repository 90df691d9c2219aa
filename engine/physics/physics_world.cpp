#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"

namespace engine {

namespace {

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

// A centre's way through one step: straight pieces, a jump between each two, each timed by
// its share of the way's length (the figures that jump slide at one speed).
struct Piece {
    glm::vec3 from, to;
    float begin = 0.0f, end = 1.0f;  // fractions of the step

    glm::vec3 At(float f) const { return end > begin ? from + (to - from) * ((f - begin) / (end - begin)) : to; }
};

std::vector<Piece> WayOf(const glm::vec3& before, const std::vector<Collider::Jump>& jumps, const glm::vec3& now) {
    std::vector<Piece> way;
    glm::vec3 at = before;
    for (const Collider::Jump& j : jumps) {
        way.push_back({at, j.at});
        at = j.at + j.by;
    }
    way.push_back({at, now});
    float total = 0.0f;
    for (const Piece& p : way) total += glm::length(p.to - p.from);
    float t = 0.0f;
    for (Piece& p : way) {
        p.begin = t;
        t += total > 0.0f ? glm::length(p.to - p.from) / total : 1.0f / static_cast<float>(way.size());
        p.end = t;
    }
    way.back().end = 1.0f;
    return way;
}

const Piece& PieceAt(const std::vector<Piece>& way, float f) {
    for (const Piece& p : way)
        if (f < p.end) return p;
    return way.back();
}

inline bool Same(const Collider::ShapeFields& a, const Collider::ShapeFields& b) {
    // bits are what is meant, so -0 and 0 differ and a NaN equals itself
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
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
    regroup_ = true;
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
    regroup_ = true;
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
    regroup_ = true;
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
    regroup_ = true;
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void PhysicsWorld::Remove(Body& b) {
    regroup_ = true;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
}

PhysicsWorld::PairKey PhysicsWorld::Key(const Collider& a, const Collider& b) {
    return a.serial() < b.serial() ? PairKey{a.serial(), b.serial()} : PairKey{b.serial(), a.serial()};
}

bool PhysicsWorld::PartsChanged() {
    bool changed = regroup_ || engine_.sceneChanges() != seenChanges_ || dynamic_.size() != bodies_.size();
    for (std::size_t i = 0; !changed && i < bodies_.size(); ++i) changed = dynamic_[i] != bodies_[i]->IsDynamic();
    return changed;
}

void PhysicsWorld::CollectParts() {
    regroup_ = false;
    seenChanges_ = engine_.sceneChanges();
    dynamic_.clear();
    for (const Body* b : bodies_) dynamic_.push_back(b->IsDynamic() ? 1 : 0);
    parts_.clear();
    bodyObjects_.clear();
    for (const Body* b : bodies_) bodyObjects_.push_back(&b->object());
    std::sort(bodyObjects_.begin(), bodyObjects_.end());
    reporter_.clear();
    reporters_.clear();
    std::uint32_t reached = 0;  // the layers some reporting part may touch
    for (Collider* c : colliders_) {
        if (c->TakesPart()) {
            if (!c->joined_) {
                c->joined_ = true;
                c->joinedTrigger_ = c->isTrigger;
                c->joinedLayer_ = c->layer;
            }
            Body* b = BodyOf(*c);
            Body* body = b && b->TakesPart() ? b : nullptr;
            // only a trigger or a part of a dynamic body can report a contact
            const bool reports = c->joinedTrigger_ || (body && body->IsDynamic());
            if (reports) reached |= layerMask_[c->joinedLayer_];
            const Transform& t = c->transform();
            parts_.push_back({c, body, c->joinedLayer_, c->joinedTrigger_, &t, t.parent()});
            reporter_.push_back(reports ? 1 : 0);
        } else {
            // out of play: what it touched ends, and it re-enters from where it is next time
            c->joined_ = false;
            c->tracked_ = false;
            c->jumps_.clear();
            DropContacts(*c);
        }
    }
    // a part that no reporting part may touch takes no part in the steps: it is left out
    std::size_t kept = 0;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!reporter_[i] && !((reached >> parts_[i].layer) & 1u)) {
            parts_[i].collider->tracked_ = false;
            parts_[i].collider->jumps_.clear();
            continue;
        }
        if (reporter_[i]) reporters_.push_back(kept);
        parts_[kept] = parts_[i];
        reporter_[kept++] = reporter_[i];
    }
    parts_.resize(kept);
    reporter_.resize(kept);
}

void PhysicsWorld::PoseParts(bool regrouped) {
    frames_.Clear();
    now_.resize(parts_.size());
    still_.resize(parts_.size());
    reach_.assign(parts_.size(), -1.0f);
    for (std::size_t i = 0; i < parts_.size(); ++i) still_[i] = Pose(i) && !regrouped ? 1 : 0;
}

float PhysicsWorld::Reach(std::size_t i) {
    if (reach_[i] < 0.0f) reach_[i] = now_[i].BoundingRadius();
    return reach_[i];
}

bool PhysicsWorld::Apart(std::size_t i, std::size_t j, float gap) {
    // every point of a shape lies within its reach of its centre; the margin covers rounding
    const glm::vec3 d = now_[i].center - now_[j].center;
    const float reach = Reach(i) + Reach(j) + gap;
    return glm::dot(d, d) > reach * reach * 1.0001f + 1e-6f;
}

bool PhysicsWorld::Pose(std::size_t i) {
    Collider& c = *parts_[i].collider;
    const Transform& t = *parts_[i].transform;
    Collider::KeptPose& k = c.kept_;
    const Transform* p = parts_[i].parent;
    const std::uint64_t above = p ? frames_.VersionOf(*p) : 0;
    const Placement placement = PlacementOf(t);
    const Collider::ShapeFields fields = c.Fields();
    const bool same = k.step != 0 && k.aboveVersion == above && Same(k.placement, placement) && Same(k.fields, fields);
    if (!same) {
        k.aboveVersion = above;
        k.placement = placement;
        k.fields = fields;
        if (p) {
            const WorldFrame up = frames_.Of(*p);
            k.pose = c.WorldPose(FrameBelow(&up, t));
        } else {
            k.pose = c.WorldPose(FrameBelow(nullptr, t));
        }
    }
    const bool lastStep = same && k.step + 1 == step_;
    k.step = step_;
    now_[i] = k.pose;
    return lastStep;
}

void PhysicsWorld::Refresh() {
    frames_.Clear();
    for (std::size_t i : carried_) {
        Pose(i);
        still_[i] = 0;
        reach_[i] = -1.0f;
    }
}

// Collider::attachedBody without looking through every object above: an enabled
// collider's objects are all active, and every live body on an active object has
// woken into `bodies_`, so an object holding none of those holds no body.
Body* PhysicsWorld::BodyOf(const Collider& c) const {
    if (bodyObjects_.empty()) return nullptr;
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        const SceneObject& o = t->object();
        if (!std::binary_search(bodyObjects_.begin(), bodyObjects_.end(), &o)) continue;
        if (Body* b = o.GetComponent<Body>()) return b;
    }
    return nullptr;
}

void PhysicsWorld::MoveBody(Body& body, float dt) {
    Transform& tf = body.transform();
    // the parts that move with it: its own, and those of bodies it carries
    carried_.clear();
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (Body* b = parts_[i].body; b && (b == &body || b->transform().IsChildOf(tf))) carried_.push_back(i);
    auto moveTo = [&](const glm::vec3& world) {
        tf.SetPosition(world);
        Refresh();
    };
    auto own = [&](std::size_t i) { return parts_[i].body == &body && !parts_[i].trigger; };
    float extent = 0.0f;
    bool any = false;
    for (std::size_t i : carried_)
        if (own(i)) {
            float e = now_[i].SmallestExtent();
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
        moveTo(tf.position() + body.velocity * h);
        for (std::size_t mine : carried_) {
            if (!own(mine)) continue;
            const Part& m = parts_[mine];
            for (std::size_t other = 0; other < parts_.size(); ++other) {
                const Part& o = parts_[other];
                if (o.body == &body || o.trigger) continue;
                if (!LayersCollide(m.layer, o.layer)) continue;
                if (Apart(mine, other, 0.0f)) continue;
                ShapeContact c = Contact(now_[mine], now_[other]);
                if (c.separation >= 0.0f) continue;
                moveTo(tf.position() - c.normal * c.separation);
                Respond(body, c.normal, o.body, bounceThreshold);
                touched_.push_back(Key(*m.collider, *o.collider));
            }
        }
        if (!floorEnabled) continue;
        float lowest = tf.position().y;
        bool first = true;
        for (std::size_t i : carried_)
            if (own(i)) {
                float y = now_[i].LowestY();
                lowest = first ? y : std::min(lowest, y);
                first = false;
            }
        if (lowest < floorHeight) {
            moveTo(tf.position() + glm::vec3(0.0f, floorHeight - lowest, 0.0f));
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
    before_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Collider& c = *parts_[i].collider;
        before_[i] = c.tracked_ ? c.lastCenter_ : now_[i].center;
    }
    ongoing_.clear();
    reports_.clear();
    auto pair = [&](std::size_t i, std::size_t j) {
        Collider& a = *parts_[i].collider;
        Collider& b = *parts_[j].collider;
        if (&a.object() == &b.object()) return;
        if (parts_[i].body && parts_[i].body == parts_[j].body) return;
        if (parts_[i].trigger && parts_[j].trigger) return;
        if (!LayersCollide(parts_[i].layer, parts_[j].layer)) return;
        PairKey key = Key(a, b);
        bool trigger = parts_[i].trigger || parts_[j].trigger;
        if (trigger && still_[i] && still_[j] && a.jumps_.empty() && b.jumps_.empty()) {
            // the same poses as the last step and no motion between: touching as it was, nothing begins
            if (std::binary_search(contacts_.begin(), contacts_.end(), key)) ongoing_.push_back(key);
            return;
        }
        bool touching;
        float when = 1.0f;
        bool began;
        if (trigger) {
            // sweep the relative motion of the step, so fast movers cannot pass through
            std::optional<float> first;
            if (a.jumps_.empty() && b.jumps_.empty()) {
                glm::vec3 moved = (now_[i].center - before_[i]) - (now_[j].center - before_[j]);
                first = FirstOverlap(now_[i], moved, now_[j]);
            } else {
                first = FirstOverlapAcrossJumps(i, j);
            }
            touching = !Apart(i, j, 0.0f) && Contact(now_[i], now_[j]).separation < 0.0f;
            began = first.has_value();
            if (first) when = *first;
        } else {
            // two boxes part along the best of their axes, which may read closer than their
            // bounding spheres: for them only the exact test decides
            const bool boxes = now_[i].kind == ShapeKind::Box && now_[j].kind == ShapeKind::Box;
            touching = std::binary_search(touched_.begin(), touched_.end(), key) ||
                ((boxes || !Apart(i, j, contactOffset)) && Contact(now_[i], now_[j]).separation < contactOffset);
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

std::optional<float> PhysicsWorld::FirstOverlapAcrossJumps(std::size_t i, std::size_t j) const {
    const std::vector<Piece> wi = WayOf(before_[i], parts_[i].collider->jumps_, now_[i].center);
    const std::vector<Piece> wj = WayOf(before_[j], parts_[j].collider->jumps_, now_[j].center);
    std::vector<float> cuts{0.0f, 1.0f};
    for (const auto* way : {&wi, &wj})
        for (const Piece& p : *way) cuts.push_back(p.end);
    std::sort(cuts.begin(), cuts.end());
    // between two cuts each centre is on one piece: a straight sweep as without jumps; where
    // two cuts meet, where a jump lands with no way after it yet, a test of that moment
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const float f0 = cuts[k], f1 = cuts[k + 1];
        const Piece& pi = PieceAt(wi, f0);
        const Piece& pj = PieceAt(wj, f0);
        const glm::vec3 endI = pi.At(f1), endJ = pj.At(f1);
        const glm::vec3 moved = (endI - pi.At(f0)) - (endJ - pj.At(f0));
        const WorldShape a = now_[i].Moved(endI - now_[i].center);
        const WorldShape b = now_[j].Moved(endJ - now_[j].center);
        if (const std::optional<float> w = FirstOverlap(a, moved, b)) return f0 + *w * (f1 - f0);
    }
    return std::nullopt;
}

void PhysicsWorld::Step(float dt) {
    ++step_;
    const bool regroup = PartsChanged();
    if (regroup) CollectParts();
    PoseParts(regroup);
    MoveBodies(dt);
    FindContacts();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        parts_[i].collider->lastCenter_ = now_[i].center;
        parts_[i].collider->tracked_ = true;
        parts_[i].collider->jumps_.clear();
    }
    // earliest first, ties in pair order; an insertion sort: a step has a few reports, and no buffer to allocate
    for (std::size_t k = 1; k < reports_.size(); ++k)
        for (std::size_t m = k; m > 0 && reports_[m].time < reports_[m - 1].time; --m)
            std::swap(reports_[m], reports_[m - 1]);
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
        // the collider's own object, and the object of the body carrying it when that is another
        Ref<SceneObject> targets[2] = {&self->object(), nullptr};
        if (Body* body = self->attachedBody(); body && &body->object() != &self->object()) targets[1] = &body->object();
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
