#include "toolkit/core/ez_queue.h"

#include <limits>

#include "toolkit/core/ez_queue_pool.h"

namespace KestrelTools::Core {

namespace {
void Nothing(float) {}
}  // namespace

EZ::EZQueue::EZQueue(const engine::Time& clock, QueuePool* pool)
    : spawnTime_(clock.realtimeSinceStartup),
      clock_(&clock),
      pool_(pool),
      actions_(pool ? pool->TakeSteps() : std::vector<EZTask>{}) {}

EZ::EZQueue::~EZQueue() {
    if (pool_) pool_->GiveSteps(std::move(actions_));
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Append(float duration, StepAction action) {
    actions_.push_back({duration, std::move(action)});
    return shared_from_this();
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Add(float duration, StepAction action) {
    return Append(duration, std::move(action));
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Add(StepAction action) { return Append(0.3f, std::move(action)); }

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Wait(float duration) { return Append(duration, &Nothing); }

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Wait(std::function<bool()> ready) {
    // never times out; ends itself so that it gets no final call and is never looped back
    return Append(std::numeric_limits<float>::max(), [this, ready = std::move(ready)](float) {
        if (!ready()) return;
        hasCurrent_ = false;
        if (!set_) return;  // killed earlier in this tick: nothing follows anyway
        QueueSet::Slot& slot = set_->slots_[slot_];
        slot.startTime = clock_->realtimeSinceStartup;
        slot.duration = -std::numeric_limits<float>::infinity();
    });
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Loop() {
    return Append(0.0f, [this](float) { isLooped_ = true; });
}

void EZ::EZQueue::Kill() {
    Leave();
    actions_.clear();
    head_ = 0;
}

void EZ::EZQueue::Leave() {
    if (set_) set_->Unlink(*this);
}

EZ::EZQueue::EZTask EZ::EZQueue::TakeNext() {
    EZTask next = std::move(actions_[head_++]);
    hasCurrent_ = true;
    // drop the consumed front once it is at least half the storage: amortised O(1)
    // and, for a looping queue, no allocation once the cycle has been around once
    if (head_ * 2 >= actions_.size()) {
        actions_.erase(actions_.begin(), actions_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    return next;
}

}  // namespace KestrelTools::Core
