#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "toolkit/core/ez.h"

namespace KestrelTools::Core {

// A sequence of steps on the clock of EZ, used once: it leaves its set when it runs out
// of steps or is killed. Step boundaries are absolute, counted from the queue's creation,
// so a late frame shortens the next step instead of delaying the rest.
class EZ::EZQueue : public std::enable_shared_from_this<EZQueue> {
public:
    struct EZTask {
        float duration = 0.0f;              // seconds; 0 for an instant step
        std::function<void(float)> action;  // receives the step's linear progress
    };

    // Use EZ::Spawn: a queue only runs while it is in one of EZ's sets. Its clock
    // starts at `clock`'s real time now.
    explicit EZQueue(const engine::Time& clock) : startTime_(clock.realtimeSinceStartup), clock_(&clock) {}
    EZQueue(const EZQueue&) = delete;
    EZQueue& operator=(const EZQueue&) = delete;

    std::shared_ptr<EZQueue> Add(float duration, std::function<void(float)> action);
    std::shared_ptr<EZQueue> Add(std::function<void(float)> action);  // a 0.3 s step
    std::shared_ptr<EZQueue> Add(std::function<void()> action);       // an instant step
    std::shared_ptr<EZQueue> Wait(float duration);
    // Holds the queue until `ready` returns true; the next step's time counts from then.
    std::shared_ptr<EZQueue> Wait(std::function<bool()> ready);
    // From this step on, every completed step is put back at the end.
    std::shared_ptr<EZQueue> Loop();
    void Unloop() { isLooped_ = false; }
    // Stops the queue where it is: no further calls, no end steps. Safe from its own steps.
    void Kill();

    bool isLooped() const { return isLooped_; }

private:
    friend class EZ::QueueSet;

    std::shared_ptr<EZQueue> Append(float duration, std::function<void(float)> action);
    void Step(float now);
    void TakeNext();
    void Leave();
    std::size_t pending() const { return actions_.size() - head_; }

    // what a tick reads first, together
    EZTask currentAction_;
    float startTime_;
    bool hasCurrent_ = false;
    bool isLooped_ = false;
    QueueSet* set_ = nullptr;  // the set holding this queue's entry, if any
    const engine::Time* clock_;
    // pending steps are actions_[head_..]; the consumed front is dropped in batches
    std::vector<EZTask> actions_;
    std::size_t head_ = 0;
};

}  // namespace KestrelTools::Core
