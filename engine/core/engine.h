#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/core/stored_settings.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

namespace engine {

struct Template;

// Engine systems hook into fixed places of the frame.
enum class FramePhase {
    Input,    // after input is sampled: pointer delivery
    Physics,  // once per fixed step on scaled time
    BeforeGui,
    Draw,  // backends only
};

// The platform layer as the toolkit and game see it: one per run (and per test).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The most recently made engine that is still alive. Only the static facades
    // Log, EZ and Game, whose callers name no engine, reach it; everything else is
    // handed the Engine& it works with (a component has engine()).
    static Engine& Current();
    static bool HasCurrent();

    Time time;
    Random random;
    Console console;
    Screen screen;
    Application application;
    StoredSettings settings;
    Resources resources;
    Input input;
    SceneManager scenes;
    ComponentRegistry componentTypes;  // the types this engine's scene files may name

    // Objects. New objects are roots of the active scene unless given a parent.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
    // An instance of a template, its root placed at the template's position and
    // rotation in world terms, then made a child of `parent` keeping that placement.
    // Null (with an error line naming the file and place) when the template is bad. One made
    // inactive wakes nothing until it is first made active.
    SceneObject* Instantiate(const Template& tpl, Transform* parent = nullptr, bool active = true);
    // Destruction takes effect at the end of the frame, children included.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // The object's root and everything under it survive scene loads.
    void MarkPersistent(SceneObject& object);

    const std::vector<SceneObject*>& roots() const { return roots_; }
    template <class T>
    T* FindFirstObjectOfType() const {
        for (SceneObject* r : roots_)
            if (T* t = r->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    SceneObject* FindObject(const std::string& name) const;

    // Start-up: the before-scene hooks, the first scene (loaded at once), the after-load hooks.
    void AddBeforeFirstSceneHook(std::function<void()> hook) { beforeFirstScene_.push_back(std::move(hook)); }
    void AddAfterFirstSceneHook(std::function<void()> hook) { afterFirstScene_.push_back(std::move(hook)); }
    void Boot(const std::string& firstScene);

    void AddPhaseHook(FramePhase phase, std::function<void()> hook);

    // Per-run state of an engine system (physics world, UI events, mixer): made on
    // first use with this engine, dropped with it after every object is gone.
    template <class S>
    S& Service() {
        // found by a number each type draws once, without comparing type names
        const std::size_t id = ServiceId<S>();
        if (id < serviceCache_.size() && serviceCache_[id]) return *static_cast<S*>(serviceCache_[id]);
        auto it = services_.find(std::type_index(typeid(S)));
        if (it == services_.end()) it = services_.emplace(std::type_index(typeid(S)), std::make_shared<S>(*this)).first;
        if (id >= serviceCache_.size()) serviceCache_.resize(id + 1, nullptr);
        serviceCache_[id] = it->second.get();
        return *static_cast<S*>(it->second.get());
    }
    // One whole frame of `unscaledDelta` seconds.
    void Frame(float unscaledDelta);

    // Loader support: wake a freshly built tree, or drop it unwoken after an error.
    void WakeTree(SceneObject& root);
    void DiscardUnwoken(SceneObject& root);
    // Scene replacement: destroys every object that does not survive scene loads, now.
    void DestroySceneObjectsNow();

    // Internal bookkeeping used by SceneObject.
    void RegisterComponent(Component& c);
    void Wake(Component& c);
    // Counts the changes of what takes part in a frame: a component attached, enabled or
    // disabled, destroyed, an object's activity, a parent. A system that keeps its own
    // lists of parts (physics) makes them again only when this has moved.
    std::uint64_t sceneChanges() const { return sceneChanges_; }
    void NoteSceneChange() { ++sceneChanges_; }
    // Puts a component in or takes it out of the lists of what steps, after its class's
    // steps, start, enabled flag, destruction or its object's activity may have changed.
    void Relist(Component& c);
    void AddRoot(SceneObject& o) { roots_.push_back(&o); }
    void RemoveRoot(SceneObject& o);
    // The walk that wakes what an activation reveals. Shared by nested walks (a wake may
    // activate more): each works above the part of the stack it found, and leaves it so.
    std::vector<SceneObject*>& WakeStack() { return wakeStack_; }

private:
    static std::size_t NextServiceId();
    template <class S>
    static std::size_t ServiceId() {
        static const std::size_t id = NextServiceId();
        return id;
    }

    void StartPass();
    template <class Fn>
    void RunPhase(int phase, Fn step);
    void Unlist(Component& c);
    static bool StepsBefore(const Component* a, const Component* b);
    void EndOfFrame();
    void DestroyTreeNow(SceneObject& object);
    void DeleteObject(SceneObject* object);

    std::map<std::type_index, std::shared_ptr<void>> services_;  // outlives objects_: declared first
    std::vector<void*> serviceCache_;                            // services_ by ServiceId, as found
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    // per step (frame, late, GUI): the started, active and enabled components whose class
    // has it, by (execution order, creation), so a frame visits only what steps
    std::vector<Component*> stepLists_[3];
    std::uint64_t listChanges_ = 0;
    std::uint64_t sceneChanges_ = 0;  // counts every change of the lists: a walk in progress re-finds its place
    std::vector<Component*> pendingStart_;
    std::vector<Component*> snapshot_;
    // The wakes and scene changes as the last start pass left them: with neither since,
    // what still waits to start (inactive or disabled) cannot start yet.
    std::uint64_t wakes_ = 0, startPassWakes_ = 0, startPassChanges_ = 0;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    // the lists being destroyed now, and a destruction walk's own; kept for their storage
    std::vector<Ref<SceneObject>> destroyingObjects_;
    std::vector<Ref<Component>> destroyingComponents_;
    std::vector<SceneObject*> walkStack_, walkOrder_;
    std::vector<SceneObject*> wakeStack_;
    std::vector<std::function<void()>> beforeFirstScene_, afterFirstScene_;
    std::vector<std::function<void()>> phaseHooks_[4];
    std::uint64_t nextSerial_ = 1;
    float physicsAccumulator_ = 0.0f;
    double realtime_ = 0.0;
    double scaledTime_ = 0.0;
};

}  // namespace engine
