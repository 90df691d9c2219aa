#include "toolkit/core/ez_queue_pool.h"

#include <new>

namespace KestrelTools::Core {

namespace {
// Free step lists kept at most: enough for every queue a scene's moves have at once; a
// burst of many more (thousands spawned together) gives its lists' storage back to the heap.
constexpr std::size_t kFreeLists = 128;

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
    for (void* block : blocks_) ::operator delete(block);
    for (StepList* list : freeLists_) delete list;  // a list out belongs to a queue, which keeps the pool
}

std::shared_ptr<EZ::EZQueue> EZ::QueuePool::Make(float spawnTime) {
    return std::allocate_shared<EZQueue>(Allocator<EZQueue>(shared_from_this()), spawnTime);
}

EZ::StepList* EZ::QueuePool::TakeList() {
    if (!freeLists_.empty()) {
        StepList* list = freeLists_.back();
        freeLists_.pop_back();
        return list;
    }
    auto* list = new StepList;
    list->pool = this;
    return list;
}

void EZ::QueuePool::GiveList(StepList* list) noexcept {
    // destroyed before the list is free again: a step's destructor may spawn or kill queues
    list->steps.clear();
    list->head = 0;
    if (freeLists_.size() < kFreeLists && Room(freeLists_))
        freeLists_.push_back(list);
    else
        delete list;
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
