#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "toolkit/core/ez.h"
#include "toolkit/core/ez_queue.h"

namespace KestrelTools::Core {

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

    std::shared_ptr<EZQueue> Make(const engine::Time& clock);
    // An empty step list, with the storage of one a freed queue gave back if there is one.
    std::vector<EZQueue::EZTask> TakeSteps();
    void GiveSteps(std::vector<EZQueue::EZTask>&& steps) noexcept;

private:
    template <class T>
    struct Allocator;

    void* TakeBlock(std::size_t size);
    void GiveBlock(void* block, std::size_t size) noexcept;

    std::vector<void*> blocks_;  // free, each of blockSize_ bytes
    std::size_t blockSize_ = 0;  // of the one type allocate_shared asks for
    std::vector<std::vector<EZQueue::EZTask>> steps_;
};

}  // namespace KestrelTools::Core
