#include "toolkit/core/ez_queue_set.h"

#include <algorithm>

namespace KestrelTools::Core {

EZ::QueueSet::~QueueSet() {
    // queues kept by callers must not point at a set that is gone
    for (auto& q : entries_)
        if (q->set_ == this) q->set_ = nullptr;
}

bool EZ::QueueSet::Contains(const EZQueue& queue) const { return queue.set_ == this; }

void EZ::QueueSet::Add(std::shared_ptr<EZQueue> queue) {
    queue->set_ = this;
    entries_.push_back(std::move(queue));
}

void EZ::QueueSet::Unlink(EZQueue& queue) {
    queue.set_ = nullptr;
    ++dropped_;
}

void EZ::QueueSet::Clear() {
    for (auto& q : entries_)
        if (q->set_ == this) Unlink(*q);
}

void EZ::QueueSet::Step(float now) {
    if (dropped_ > 0) {
        std::erase_if(entries_, [this](const std::shared_ptr<EZQueue>& q) { return q->set_ != this; });
        dropped_ = 0;
    }
    // entries appended by these calls wait for the next tick; entries are only ever
    // appended during stepping, so indices stay valid across reallocation
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) entries_[i]->Step(now);
}

}  // namespace KestrelTools::Core
