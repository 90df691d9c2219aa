#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "toolkit/core/ez.h"

namespace KestrelTools::Core {

// A sequence of steps on one of EZ's clocks, used once: it leaves its set when it runs out
// of steps or is killed. Step boundaries are absolute, counted from the queue's creation,
// so a late frame shortens the next step instead of delaying the rest. While it runs, its
// current step lives in its set's array; the object holds the steps still to come, and
// only while there are some. Steps added once it has left its set would never run: they
// are let go at once.
class EZ::EZQueue : public std::enable_shared_from_this<EZQueue> {
public:
    struct EZTask {
        float duration = 0.0f;  // seconds; 0 for an instant step
        StepAction action;      // receives the step's linear progress
    };

    // Use EZ::Spawn: a queue only runs while it is in one of EZ's sets, on that set's
    // clock; its own clock starts at `spawnTime`, that clock's time now.
    explicit EZQueue(float spawnTime) : spawnTime_(spawnTime) {}
    EZQueue(const EZQueue&) = delete;
    EZQueue& operator=(const EZQueue&) = delete;
    ~EZQueue();

    std::shared_ptr<EZQueue> Add(float duration, StepAction action);
    std::shared_ptr<EZQueue> Add(StepAction action);  // a 0.3 s step
    // An instant step.
    template <class F, std::enable_if_t<std::is_invocable_v<F&> && !std::is_invocable_v<F&, float>, int> = 0>
    std::shared_ptr<EZQueue> Add(F action) {
        return Append(0.0f, [action = std::move(action)](float) mutable { action(); });
    }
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
    static constexpr std::uint32_t kNotAdmitted = UINT32_MAX;

    std::shared_ptr<EZQueue> Append(float duration, StepAction action);
    void Push(float duration, StepAction&& action);
    void Leave();
    std::size_t pending() const;
    EZTask TakeNext();
    void DropSteps() noexcept;

    QueueSet* set_ = nullptr;    // the set holding this queue, if any
    StepList* steps_ = nullptr;  // the steps still to come, from the pool; none when there are none
    std::uintptr_t cell_ = 0;    // the running step's action when too large for its slot: one of its set's cells
    std::uint32_t slot_ = kNotAdmitted;  // its place in the set's array once admitted
    float spawnTime_;                    // the clock's start until the set takes it over
    bool hasCurrent_ = false;
    bool isLooped_ = false;
};

}  // namespace KestrelTools::Core
