#include "toolkit/core/ez_queue.h"

#include <limits>

namespace KestrelTools::Core {

namespace {
void Nothing(float) {}
}  // namespace

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Append(float duration, std::function<void(float)> action) {
    actions_.push_back({duration, std::move(action)});
    return shared_from_this();
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Add(float duration, std::function<void(float)> action) {
    return Append(duration, std::move(action));
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Add(std::function<void(float)> action) {
    return Append(0.3f, std::move(action));
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Add(std::function<void()> action) {
    return Append(0.0f, [action = std::move(action)](float) { action(); });
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Wait(float duration) { return Append(duration, &Nothing); }

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Wait(std::function<bool()> ready) {
    // never times out; ends itself so that it gets no final call and is never looped back
    return Append(std::numeric_limits<float>::max(), [this, ready = std::move(ready)](float) {
        if (!ready()) return;
        startTime_ = clock_->realtimeSinceStartup;
        hasCurrent_ = false;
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

void EZ::EZQueue::TakeNext() {
    currentAction_ = std::move(actions_[head_++]);
    hasCurrent_ = true;
    // drop the consumed front once it is at least half the storage: amortised O(1)
    // and, for a looping queue, no allocation once the cycle has been around once
    if (head_ * 2 >= actions_.size()) {
        actions_.erase(actions_.begin(), actions_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
}

void EZ::EZQueue::Step(float now) {
    // completions in this call that left the clock where it was (instant steps): a
    // looping queue stops for this tick once every pending step has had one of them
    std::size_t stalled = 0;
    for (;;) {
        if (!hasCurrent_) {
            if (pending() == 0) {
                Leave();
                return;
            }
            TakeNext();
        }
        const float duration = currentAction_.duration;
        const float elapsed = now - startTime_;
        if (elapsed < duration) {
            currentAction_.action(elapsed / duration);
            return;
        }
        currentAction_.action(1.0f);
        // killed (by this step or earlier in the tick): that was its last call
        if (!set_) return;
        const float before = startTime_;
        startTime_ += duration;
        hasCurrent_ = false;
        if (!isLooped_) {
            currentAction_.action = nullptr;
            continue;
        }
        actions_.push_back(std::move(currentAction_));
        stalled = startTime_ > before ? 0 : stalled + 1;
        if (stalled >= pending()) return;
    }
}

}  // namespace KestrelTools::Core
