#include "toolkit/core/ez_queue_set.h"

#include <limits>

#include "toolkit/core/ez_queue.h"

namespace KestrelTools::Core {

namespace {
constexpr float kBetweenSteps = -std::numeric_limits<float>::infinity();
}  // namespace

EZ::QueueSet::~QueueSet() {
    // queues kept by callers must not point at a set that is gone
    for (const Slot& s : slots_)
        if (s.queue) s.queue->set_ = nullptr;
    for (auto& q : incoming_)
        if (q->set_ == this) q->set_ = nullptr;
}

bool EZ::QueueSet::Contains(const EZQueue& queue) const { return queue.set_ == this; }

void EZ::QueueSet::Add(std::shared_ptr<EZQueue> queue) {
    queue->set_ = this;
    ++live_;
    incoming_.push_back(std::move(queue));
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

void EZ::QueueSet::Admit() {
    if (dropped_ > 0) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].queue) {
                releasedActions_.push_back(std::move(slots_[i].action));
                releasedSteps_.push_back(std::move(owners_[i]->current_));
                releasedQueues_.push_back(std::move(owners_[i]));
                continue;
            }
            if (kept != i) {
                slots_[kept] = std::move(slots_[i]);
                owners_[kept] = std::move(owners_[i]);
                slots_[kept].queue->slot_ = kept;
            }
            ++kept;
        }
        slots_.resize(kept);
        owners_.resize(kept);
        dropped_ = 0;
    }
    for (auto& q : incoming_) {
        if (q->set_ != this) continue;  // killed before its first tick
        q->slot_ = slots_.size();
        slots_.push_back({q->spawnTime_, kBetweenSteps, nullptr, q.get()});
        owners_.push_back(std::move(q));
    }
    incoming_.clear();
    releasedActions_.clear();
    releasedSteps_.clear();
    releasedQueues_.clear();
}

void EZ::QueueSet::Step(float now) {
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
            q.current_ = nullptr;  // a step that ended itself (a wait) left its action here
            if (!next.action.MoveInto(s.action)) {
                q.current_ = std::move(next.action);
                s.action = [queue = &q](float t) { queue->current_(t); };
            }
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
            q.current_ = nullptr;
            continue;
        }
        StepAction done;
        if (q.current_) {
            done = std::move(q.current_);
            s.action = nullptr;
        } else {
            s.action.MoveInto(done);
        }
        q.actions_.push_back({duration, std::move(done)});
        stalled = s.startTime > before ? 0 : stalled + 1;
        if (stalled >= q.pending()) return;
    }
}

}  // namespace KestrelTools::Core
