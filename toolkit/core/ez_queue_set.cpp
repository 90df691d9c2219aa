#include "toolkit/core/ez_queue_set.h"

#include <limits>

#include "toolkit/core/ez_queue.h"

namespace KestrelTools::Core {

namespace {
constexpr float kBetweenSteps = -std::numeric_limits<float>::infinity();

// Marks a set as stepping for as long as it lives, also when a step throws.
class Stepping {
public:
    explicit Stepping(bool& flag) : flag_(flag) { flag_ = true; }
    Stepping(const Stepping&) = delete;
    Stepping& operator=(const Stepping&) = delete;
    ~Stepping() { flag_ = false; }

private:
    bool& flag_;
};
}  // namespace

EZ::QueueSet::~QueueSet() {
    // queues kept by callers must not point at a set that is gone, nor at its cells
    for (const auto& q : owners_) {
        if (q->set_ == this) q->set_ = nullptr;
        q->cell_ = 0;
    }
    for (auto& q : incoming_)
        if (q->set_ == this) q->set_ = nullptr;
}

bool EZ::QueueSet::Contains(const EZQueue& queue) const { return queue.set_ == this; }

void EZ::QueueSet::Add(std::shared_ptr<EZQueue> queue) {
    queue->set_ = this;
    ++live_;
    incoming_.push_back(std::move(queue));
    // outside a tick a queue joins the array at once: the waiting room stays small
    if (!stepping_) AppendIncoming();
}

void EZ::QueueSet::Unlink(EZQueue& queue) {
    queue.set_ = nullptr;
    --live_;
    if (queue.slot_ == EZQueue::kNotAdmitted) return;
    slots_[queue.slot_].queue = nullptr;
    ++dropped_;
}

void EZ::QueueSet::Clear() {
    for (Slot& s : slots_)
        if (s.queue) Unlink(*s.queue);
    for (auto& q : incoming_)
        if (q->set_ == this) Unlink(*q);
}

void EZ::QueueSet::AppendIncoming() {
    for (auto& q : incoming_) {
        if (q->set_ != this) continue;  // killed before it joined
        q->slot_ = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({nullptr, q->spawnTime_, kBetweenSteps, q.get()});
        owners_.push_back(std::move(q));
    }
    incoming_.clear();
}

void EZ::QueueSet::Admit() {
    if (dropped_ > 0) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].queue) {
                EZQueue& q = *owners_[i];
                releasedActions_.push_back(std::move(slots_[i].action));
                if (q.cell_) {
                    releasedSteps_.push_back(TakeFromCell(q));
                    GiveCell(q);
                }
                q.slot_ = EZQueue::kNotAdmitted;
                releasedQueues_.push_back(std::move(owners_[i]));
                continue;
            }
            if (kept != i) {
                slots_[kept] = std::move(slots_[i]);
                owners_[kept] = std::move(owners_[i]);
                slots_[kept].queue->slot_ = static_cast<std::uint32_t>(kept);
            }
            ++kept;
        }
        slots_.resize(kept);
        owners_.resize(kept);
        dropped_ = 0;
    }
    AppendIncoming();
    releasedActions_.clear();
    releasedSteps_.clear();
    releasedQueues_.clear();
}

void EZ::QueueSet::Step(float now) {
    static_assert(sizeof(Slot) <= 48, "a slot is no larger than a std::function and two floats");
    const Stepping stepping(stepping_);
    Admit();
    // queues spawned by these calls wait in incoming_, so the array stays where it is
    Slot* const first = slots_.data();
    Slot* const end = first + slots_.size();
    for (Slot* s = first; s != end; ++s) {
        const float elapsed = now - s->startTime;
        if (elapsed < s->duration)
            s->action(elapsed / s->duration);
        else
            Advance(static_cast<std::size_t>(s - first), now);
    }
}

void EZ::QueueSet::Advance(std::size_t i, float now) {
    Slot& s = slots_[i];
    EZQueue& q = *owners_[i];
    // completions in this call that left the clock where it was (instant steps): a
    // looping queue stops for this tick once every pending step has had one of them
    std::size_t stalled = 0;
    for (;;) {
        if (!q.hasCurrent_) {
            if (!s.queue) return;  // left its set between two steps
            if (q.pending() == 0) {
                Unlink(q);  // drained
                return;
            }
            EZQueue::EZTask next = q.TakeNext();
            s.duration = next.duration;
            ClearCell(q);  // a step that ended itself (a wait) left its action here
            if (next.action.MoveInto(s.action))
                GiveCell(q);
            else
                PutInCell(q, std::move(next.action), s);
        }
        const float duration = s.duration;
        const float elapsed = now - s.startTime;
        if (elapsed < duration) {
            s.action(elapsed / duration);
            return;
        }
        s.action(1.0f);
        // killed (by this step or earlier in the tick): that was its last call
        if (!s.queue) return;
        const float before = s.startTime;
        s.startTime += duration;
        s.duration = kBetweenSteps;
        q.hasCurrent_ = false;
        if (!q.isLooped_) {
            s.action = nullptr;
            ClearCell(q);
            continue;
        }
        StepAction done;
        if (q.cell_) {
            done = TakeFromCell(q);
            s.action = nullptr;
        } else {
            s.action.MoveInto(done);
        }
        q.Push(duration, std::move(done));
        stalled = s.startTime > before ? 0 : stalled + 1;
        if (stalled >= q.pending()) return;
    }
}

namespace {
EZ::StepAction* LargeCell(std::uintptr_t cell) { return reinterpret_cast<EZ::StepAction*>(cell & ~std::uintptr_t{1}); }
}  // namespace

void EZ::QueueSet::PutInCell(EZQueue& q, StepAction&& action, Slot& s) {
    const bool large = !action.FitsIn<kSmallCell>();
    if (q.cell_ && ((q.cell_ & 1u) != 0) != large) GiveCell(q);
    if (large) {
        StepAction* cell = q.cell_ ? LargeCell(q.cell_) : largeCells_.Take();
        *cell = std::move(action);
        q.cell_ = reinterpret_cast<std::uintptr_t>(cell) | 1u;
        s.action = [cell](float t) { (*cell)(t); };
    } else {
        SmallCell* cell = q.cell_ ? reinterpret_cast<SmallCell*>(q.cell_) : smallCells_.Take();
        action.MoveInto(*cell);
        q.cell_ = reinterpret_cast<std::uintptr_t>(cell);
        s.action = [cell](float t) { (*cell)(t); };
    }
}

void EZ::QueueSet::ClearCell(EZQueue& q) {
    if (!q.cell_) return;
    if (q.cell_ & 1u)
        *LargeCell(q.cell_) = nullptr;
    else
        *reinterpret_cast<SmallCell*>(q.cell_) = nullptr;
}

EZ::StepAction EZ::QueueSet::TakeFromCell(EZQueue& q) {
    StepAction action;
    if (q.cell_ & 1u)
        action = std::move(*LargeCell(q.cell_));
    else
        reinterpret_cast<SmallCell*>(q.cell_)->MoveInto(action);
    return action;
}

void EZ::QueueSet::GiveCell(EZQueue& q) noexcept {
    if (!q.cell_) return;
    if (q.cell_ & 1u)
        largeCells_.Give(LargeCell(q.cell_));
    else
        smallCells_.Give(reinterpret_cast<SmallCell*>(q.cell_));
    q.cell_ = 0;
}

}  // namespace KestrelTools::Core
