#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "toolkit/core/ez.h"

namespace KestrelTools::Core {

// The ordered entries of running queues. Removal only unlinks the queue; the entry
// itself goes at the start of the next stepping, which keeps a tick free of searches
// and lets queues removed mid-tick still get the call the snapshot owes them.
class EZ::QueueSet {
public:
    QueueSet() = default;
    QueueSet(const QueueSet&) = delete;
    QueueSet& operator=(const QueueSet&) = delete;
    ~QueueSet();

    std::size_t size() const { return entries_.size() - dropped_; }
    bool empty() const { return size() == 0; }
    bool Contains(const EZQueue& queue) const;

private:
    friend class EZ;
    friend class EZ::EZQueue;

    void Add(std::shared_ptr<EZQueue> queue);
    void Unlink(EZQueue& queue);
    void Clear();
    // Calls every queue that was in the set when stepping began, in spawn order.
    void Step(float now);

    std::vector<std::shared_ptr<EZQueue>> entries_;
    std::size_t dropped_ = 0;  // unlinked entries still in entries_
};

}  // namespace KestrelTools::Core
