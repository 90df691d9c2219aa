/*
 * Recycles the memory of finished queues through two free lists. Make has allocate_shared draw the
 * block through Allocator, and the queue's constructor takes a step list; its destructor returns
 * that list with GiveSteps, and the block follows through GiveBlock once no handle is left. Both
 * returns run during destruction, so what finds no room is freed.
 */
#include "toolkit/core/ez_queue_pool.h"

#include <new>

namespace KestrelTools::Core {

namespace {
// Room for one more in a free list, grown here rather than in a push_back, which could
// throw from a destructor. Without room, what would go back to the list is let go.
template <class T>
bool Room(std::vector<T>& list) noexcept {
    if (list.size() < list.capacity()) return true;
    try {
        // An empty list gets room for at least 16 entries, a full one of 16 for at least 48.
        list.reserve(list.size() * 2 + 16);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
}  // namespace

template <class T>
struct EZ::QueuePool::Allocator {
    using value_type = T;

    explicit Allocator(std::shared_ptr<QueuePool> p) : pool(std::move(p)) {}
    template <class U>
    Allocator(const Allocator<U>& other) : pool(other.pool) {}  // NOLINT(google-explicit-constructor): a rebind

    T* allocate(std::size_t n) { return static_cast<T*>(pool->TakeBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool->GiveBlock(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const Allocator<U>& other) const {
        return pool == other.pool;
    }

    // The copy kept beside each queue's shared count holds the pool, so the pool outlives the
    // blocks it has handed out.
    std::shared_ptr<QueuePool> pool;
};

EZ::QueuePool::~QueuePool() {
    // Raw memory only: the queues in these blocks were destroyed before GiveBlock took them.
    for (void* block : blocks_) ::operator delete(block);
}

std::shared_ptr<EZ::EZQueue> EZ::QueuePool::Make(const engine::Time& clock) {
    return std::allocate_shared<EZQueue>(Allocator<EZQueue>(shared_from_this()), clock, this);
}

std::vector<EZ::EZQueue::EZTask> EZ::QueuePool::TakeSteps() {
    if (steps_.empty()) return {};
    std::vector<EZQueue::EZTask> steps = std::move(steps_.back());
    steps_.pop_back();
    return steps;
}

void EZ::QueuePool::GiveSteps(std::vector<EZQueue::EZTask>&& steps) noexcept {
    if (steps.capacity() == 0 || !Room(steps_)) return;
    steps.clear();
    steps_.push_back(std::move(steps));
}

void* EZ::QueuePool::TakeBlock(std::size_t size) {
    // The first request fixes the size that is kept; blocks of another size go straight to and
    // from the heap.
    if (blockSize_ == 0) blockSize_ = size;
    if (size != blockSize_) return ::operator new(size);
    if (blocks_.empty()) return ::operator new(size);
    void* block = blocks_.back();
    blocks_.pop_back();
    return block;
}

void EZ::QueuePool::GiveBlock(void* block, std::size_t size) noexcept {
    if (size != blockSize_) {
        ::operator delete(block);
        return;
    }
    if (!Room(blocks_)) {
        ::operator delete(block);
        return;
    }
    blocks_.push_back(block);
}

}  // namespace KestrelTools::Core
