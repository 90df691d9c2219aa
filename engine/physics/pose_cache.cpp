/*
 * Builds world frames by recursing up the parent chain and keeps them in a hash table, so
 * ancestors shared by several transforms are computed once between clears. A miss in Of goes to
 * OfLeaf, which calls Of again for the parent. Entries count only while their stamp matches the
 * cache's generation, so Clear has to follow any movement or old frames come back.
 */
#include "engine/physics/pose_cache.h"

#include "engine/core/transform.h"

namespace engine {

namespace {
std::size_t Hash(const Transform* t) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull);
}
}  // namespace

WorldFrame FrameOf(const Transform& t) { return {t.localToWorld(), t.rotation(), t.lossyScale()}; }

void PoseCache::Clear() {
    used_ = 0;
    if (++generation_ == 0) {  // wrapped: stale stamps could read as current
        for (Entry& e : table_) e.generation = 0;
        generation_ = 1;
    }
}

PoseCache::Entry* PoseCache::Find(const Transform& t) {
    // The mask needs a power-of-two length, and the endless probe needs a free slot, which Of
    // secures by keeping the table at most half full.
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = Hash(&t) & mask;; i = (i + 1) & mask) {
        Entry& e = table_[i];
        if (e.generation != generation_ || e.key == &t) return &e;
    }
}

void PoseCache::Grow() {
    std::vector<Entry> old = std::move(table_);
    table_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    const std::uint32_t live = generation_;
    for (Entry& e : old)
        if (e.generation == live) *Find(*e.key) = e;
}

WorldFrame PoseCache::OfLeaf(const Transform& t) {
    const glm::mat4 local = t.localMatrix();
    const Transform* p = t.parent();
    if (!p) return {local, t.localRotation, t.localScale};
    const WorldFrame up = Of(*p);
    return {up.matrix * local, up.rotation * t.localRotation, up.scale * t.localScale};
}

WorldFrame PoseCache::Of(const Transform& t) {
    if (table_.empty()) Grow();
    if (Entry* e = Find(t); e->generation == generation_) return e->frame;
    const WorldFrame f = OfLeaf(t);
    if ((used_ + 1) * 2 > table_.size()) Grow();
    *Find(t) = {&t, generation_, f};
    ++used_;
    return f;
}

}  // namespace engine
