#include "toolkit/core/ez_queue.h"

#include <limits>

#include "toolkit/core/ez_queue_pool.h"
#include "toolkit/core/ez_queue_set.h"

namespace KestrelTools::Core {

namespace {
void Nothing(float) {}
}  // namespace

EZ::EZQueue::~EZQueue() { DropSteps(); }

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Append(float duration, StepAction action) {
    if (set_) Push(duration, std::move(action));
    return shared_from_this();
}

void EZ::EZQueue::Push(float duration, StepAction&& action) {
    if (!steps_) steps_ = set_->pool_->TakeList();
    steps_->steps.push_back({duration, std::move(action)});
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
        slot.startTime = *set_->clock_;
        slot.duration = -std::numeric_limits<float>::infinity();
    });
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Loop() {
    return Append(0.0f, [this](float) { isLooped_ = true; });
}

void EZ::EZQueue::Kill() {
    Leave();
    DropSteps();
}

void EZ::EZQueue::Leave() {
    if (set_) set_->Unlink(*this);
}

std::size_t EZ::EZQueue::pending() const { return steps_ ? steps_->steps.size() - steps_->head : 0; }

void EZ::EZQueue::DropSteps() noexcept {
    if (!steps_) return;
    StepList* list = steps_;
    steps_ = nullptr;
    list->pool->GiveList(list);
}

EZ::EZQueue::EZTask EZ::EZQueue::TakeNext() {
    StepList& list = *steps_;
    EZTask next = std::move(list.steps[list.head++]);
    hasCurrent_ = true;
    if (list.head == list.steps.size()) {
        DropSteps();  // the last one: a running queue with nothing to come holds no list
    } else if (list.head * 2 >= list.steps.size()) {
        // drop the consumed front once it is at least half the storage: amortised O(1)
        list.steps.erase(list.steps.begin(), list.steps.begin() + static_cast<std::ptrdiff_t>(list.head));
        list.head = 0;
    }
    return next;
}

}  // namespace KestrelTools::Core
