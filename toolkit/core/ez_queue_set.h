#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "toolkit/core/ez.h"
#include "toolkit/core/stable_cells.h"

namespace KestrelTools::Core {

// The running queues of one set, in spawn order, on one of the engine's times. A tick walks
// their current steps as one contiguous array (a step too large for it sits in one of the
// set's cells, which lie in the same order) and reaches a queue object only when one of its
// steps ends, so its cost per queue stays flat however many run. Queues spawned during a
// tick wait in `incoming_`, and removal only unlinks: the array never moves while steps
// run, and both give the snapshot rule (a tick steps exactly the queues that were in the
// set when it began).
class EZ::QueueSet {
public:
    // `clock` is the engine's time the set runs on; its queues' step lists come from `pool`.
    QueueSet(const float& clock, QueuePool& pool) : clock_(&clock), pool_(&pool) {}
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
    // (The action first: its store is aligned, and after it the rest packs into 48 bytes.)
    struct Slot {
        SlotAction action;         // the step's own, or a call of its queue's cell
        float startTime = 0.0f;    // of the current step, or of the next one
        float duration = 0.0f;     // of the current step; minus infinity between steps
        EZQueue* queue = nullptr;  // null once the queue has left the set
    };

    void Add(std::shared_ptr<EZQueue> queue);
    void Unlink(EZQueue& queue);
    void Clear();
    // Calls every queue that was in the set when stepping began, in spawn order.
    void Step(float now);
    void Admit();
    void AppendIncoming();
    // A step ended (or none is current): the queue's own algorithm, in the same tick.
    void Advance(std::size_t i, float now);

    // A running step's action too large for its slot sits in a cell of 48 or 96 bytes, by
    // its own size, so that a tick reads no more than it must. The queue's cell_ names it
    // (its low bit set: a 96-byte one).
    static constexpr std::size_t kSmallCell = 48;
    using SmallCell = InlineFunction<void(float), kSmallCell>;
    void PutInCell(EZQueue& q, StepAction&& action, Slot& s);
    void ClearCell(EZQueue& q);           // destroys the action, keeps the cell
    StepAction TakeFromCell(EZQueue& q);  // moves the action out, keeps the cell
    void GiveCell(EZQueue& q) noexcept;   // the cell goes back

    const float* clock_;
    QueuePool* pool_;
    // before the array, whose calls point into them
    StableCells<SmallCell> smallCells_;
    StableCells<StepAction> largeCells_;
    std::vector<Slot> slots_;
    std::vector<std::shared_ptr<EZQueue>> owners_;  // owners_[i] keeps slots_[i]'s queue alive
    std::vector<std::shared_ptr<EZQueue>> incoming_;
    // what a compaction drops, released once the set is whole again (its destructors may spawn or kill)
    std::vector<std::shared_ptr<EZQueue>> releasedQueues_;
    std::vector<SlotAction> releasedActions_;
    std::vector<StepAction> releasedSteps_;
    std::size_t live_ = 0;
    std::size_t dropped_ = 0;  // unlinked slots still in slots_
    bool stepping_ = false;    // spawns wait in incoming_ meanwhile
};

}  // namespace KestrelTools::Core
