#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "toolkit/core/ez.h"
#include "toolkit/core/ez_queue.h"

namespace KestrelTools::Core {

// The steps a queue has still to come: steps[head..]. A list comes from the pool with the
// storage a freed one had, and goes back to it as soon as it is empty.
struct EZ::StepList {
    QueuePool* pool = nullptr;
    std::vector<EZQueue::EZTask> steps;
    std::size_t head = 0;
};

// Where spawned queues come from: the blocks that hold a queue beside its shared count, and
// step lists with their storage, both kept when a queue is freed and handed to the next
// one, so that once a scene has run a few moves, spawning a queue takes nothing from the
// heap. A block goes back only when the last handle to its queue (or a weak one) is gone:
// a caller's handle always points at its own queue. Blocks that are still out keep the pool
// alive, so handles may outlive the engine.
class EZ::QueuePool : public std::enable_shared_from_this<QueuePool> {
public:
    QueuePool() = default;
    QueuePool(const QueuePool&) = delete;
    QueuePool& operator=(const QueuePool&) = delete;
    ~QueuePool();

    // A queue whose clock starts at `spawnTime`.
    std::shared_ptr<EZQueue> Make(float spawnTime);
    // An empty step list, with the storage of one given back if there is one.
    StepList* TakeList();
    // Empties the list (its steps' actions are destroyed now) and keeps it for the next.
    void GiveList(StepList* list) noexcept;

private:
    template <class T>
    struct Allocator;

    void* TakeBlock(std::size_t size);
    void GiveBlock(void* block, std::size_t size) noexcept;

    std::vector<void*> blocks_;         // free, each of blockSize_ bytes
    std::size_t blockSize_ = 0;         // of the one type allocate_shared asks for
    std::vector<StepList*> freeLists_;  // owned: a list out is its queue's
};

}  // namespace KestrelTools::Core
