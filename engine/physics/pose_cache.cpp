#include "engine/physics/pose_cache.h"

#include <cstring>

#include "engine/core/transform.h"

namespace engine {

namespace {
std::size_t Hash(const Transform* t) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull);
}
// Entries not asked for in this many rounds are dropped when the table fills up.
constexpr std::uint64_t kKeepRounds = 64;
}  // namespace

WorldFrame FrameOf(const Transform& t) { return {t.localToWorld(), t.rotation(), t.lossyScale()}; }

WorldFrame FrameBelow(const WorldFrame* up, const Transform& t) {
    const glm::mat4 local = t.localMatrix();
    if (!up) return {local, t.localRotation, t.localScale};
    return {up->matrix * local, up->rotation * t.localRotation, up->scale * t.localScale};
}

void PoseCache::Clear() { ++round_; }

PoseCache::Entry* PoseCache::Find(const Transform& t) {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = Hash(&t) & mask;; i = (i + 1) & mask) {
        Entry& e = table_[i];
        if (e.checked == 0 || e.key == &t) return &e;
    }
}

void PoseCache::Rehash() {
    // the old table becomes the spare: a rehash at the same size takes nothing from the heap
    spare_.swap(table_);
    const std::vector<Entry>& old = spare_;
    std::size_t kept = 0;
    for (const Entry& e : old) kept += e.checked != 0 && e.checked + kKeepRounds >= round_;
    std::size_t size = old.empty() ? 64 : old.size();
    while ((kept + 1) * 4 > size) size *= 2;
    table_.assign(size, Entry{});
    used_ = kept;
    for (const Entry& e : old)
        if (e.checked != 0 && e.checked + kKeepRounds >= round_) *Find(*e.key) = e;
}

PoseCache::Entry& PoseCache::Checked(const Transform& t) {
    if (table_.empty()) Rehash();
    if (Entry* e = Find(t); e->checked == round_) return *e;
    const Transform* parent = t.parent();
    std::uint64_t parentVersion = 0;
    WorldFrame up;
    if (parent) {
        const Entry& p = Checked(*parent);
        parentVersion = p.version;
        up = p.frame;
    }
    Entry* e = Find(t);  // found again: checking the parent may have moved the table
    const Placement placement = PlacementOf(t);
    if (e->checked != 0 && e->parent == parent && e->parentVersion == parentVersion && Same(e->placement, placement)) {
        e->checked = round_;
        return *e;
    }
    if (e->checked == 0) {
        if ((used_ + 1) * 2 > table_.size()) {
            Rehash();
            e = Find(t);
        }
        ++used_;
    }
    *e = {&t, round_, parent, parentVersion, ++versions_, placement, FrameBelow(parent ? &up : nullptr, t)};
    return *e;
}

WorldFrame PoseCache::Of(const Transform& t) { return Checked(t).frame; }

std::uint64_t PoseCache::VersionOf(const Transform& t) {
    // the parts of a step come in runs of siblings: the last answer is often the next
    if (&t != lastKey_ || lastRound_ != round_) {
        lastKey_ = &t;
        lastRound_ = round_;
        lastVersion_ = Checked(t).version;
    }
    return lastVersion_;
}

}  // namespace engine
