#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "toolkit/core/inline_function.h"

namespace KestrelTools::Core {

// The timing service behind every animation: a real-time clock sampled once per frame,
// the scene and global sets of running queues on it, a scene set on play time, deferred
// heavy tasks, and easing curves.
// Its state lives in the running engine, so every run (and every test) starts afresh.
class EZ {
public:
    class EZQueue;
    class EZRunner;
    class QueueSet;
    class QueuePool;
    struct StepList;
    // A step's action, given its linear progress. Its store holds the game's own steps
    // (a figure's references and the ends of its slide) without the heap.
    using StepAction = InlineFunction<void(float), 96>;
    // The running step's action as its set's array holds it: one that fits stays there, and
    // a larger one is called through its queue, so that the array stays as compact as one of
    // std::function.
    using SlotAction = InlineFunction<void(float), 16>;

    EZ() = delete;

    static constexpr float b1 = 1.70158f;
    static constexpr float b2 = 2.70158f;

    // Real time since start-up, sampled at the start of the last runner tick that ran.
    static float realTime();
    // Real time between the last two runner ticks that ran.
    static float deltaTime();
    static const std::deque<std::function<void()>>& heavyQueue();
    static const QueueSet& ezes();
    static const QueueSet& ezes_global();
    static const QueueSet& ezes_play();

    // Defers expensive one-shot work: one task per spare frame, in enqueue order.
    static void Enqueue(std::function<void()> task);
    // A fresh queue whose clock starts now; scene queues stop when any scene unloads.
    static std::shared_ptr<EZQueue> Spawn(bool global);
    static std::shared_ptr<EZQueue> SpawnGlobal();
    // A scene queue on the engine's play time (scaled), which stands still while the game
    // is paused, as physics does: for what must keep pace with the figures and contacts.
    static std::shared_ptr<EZQueue> SpawnPlay();
    // The after-first-scene hook: the scene-unload handler and the persistent runner.
    static void Init();

    // Progress in, eased progress out; nothing is clamped.
    static float QuadIn(float t) { return t * t; }
    static float QuadOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
    static float QuadInOut(float t) { return (1.0f - t) * QuadIn(t) + t * QuadOut(t); }
    static float QuadOutIn(float t) { return t * QuadIn(t) + (1.0f - t) * QuadOut(t); }
    static float CubicIn(float t) { return t * t * t; }
    static float CubicOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }
    static float CubicInOut(float t) { return (1.0f - t) * CubicIn(t) + t * CubicOut(t); }
    static float CubicOutIn(float t) { return t * CubicIn(t) + (1.0f - t) * CubicOut(t); }
    static float BackIn(float t) { return b2 * t * t * t - b1 * t * t; }
    static float BackOut(float t) { return 1.0f - BackIn(1.0f - t); }

private:
    struct State;
    static State& state();
};

}  // namespace KestrelTools::Core

#include "toolkit/core/ez_queue.h"
#include "toolkit/core/ez_queue_set.h"
#include "toolkit/core/ez_runner.h"
