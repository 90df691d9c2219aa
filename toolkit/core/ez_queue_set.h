#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "toolkit/core/ez.h"

namespace KestrelTools::Core {

// The running queues of one set, in spawn order. A tick walks their current steps as one
// contiguous array and reaches a queue object only when one of its steps ends, so its cost
// per queue stays flat however many run. Queues spawned during a tick wait in `incoming_`,
// and removal only unlinks: the array never moves while steps run, and both give the
// snapshot rule (a tick steps exactly the queues that were in the set when it began).
class EZ::QueueSet {
public:
    QueueSet() = default;
    QueueSet(const QueueSet&) = delete;
    QueueSet& operator=(const QueueSet&) = delete;
    ~QueueSet();

    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    bool Contains(const EZQueue& queue) const;

private:
    friend class EZ;
    friend class EZ::EZQueue;

    // A running queue's current step: all that a tick reads while the step is under way.
    struct Slot {
        float startTime = 0.0f;    // of the current step, or of the next one
        float duration = 0.0f;     // of the current step; minus infinity between steps
        SlotAction action;         // the step's own, or a call of its queue's current_
        EZQueue* queue = nullptr;  // null once the queue has left the set
    };

    void Add(std::shared_ptr<EZQueue> queue);
    void Unlink(EZQueue& queue);
    void Clear();
    // Calls every queue that was in the set when stepping began, in spawn order.
    void Step(float now);
    void Admit();
    // A step ended (or none is current): the queue's own algorithm, in the same tick.
    void Advance(std::size_t i, float now);

    std::vector<Slot> slots_;
    std::vector<std::shared_ptr<EZQueue>> owners_;  // owners_[i] keeps slots_[i]'s queue alive
    std::vector<std::shared_ptr<EZQueue>> incoming_;
    // what a compaction drops, released once the set is whole again (its destructors may spawn or kill)
    std::vector<std::shared_ptr<EZQueue>> releasedQueues_;
    std::vector<SlotAction> releasedActions_;
    std::vector<StepAction> releasedSteps_;
    std::size_t live_ = 0;
    std::size_t dropped_ = 0;  // unlinked slots still in slots_
};

}  // namespace KestrelTools::Core
