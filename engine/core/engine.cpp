/*
 * Runs the game frame by frame: it owns the scene objects, decides which components wake, start
 * and step, and destroys what was marked. A component goes from Wake into pendingStart_, then
 * through StartPass into the sorted step lists, which RunPhase walks for OnFrame, OnLateFrame and
 * OnGui. Destroy only marks and queues, and EndOfFrame drains the queues, so a step can destroy
 * its own component without freeing it in mid-walk. The counter listChanges_ lets such a walk find
 * its place again, while sceneChanges_ and wakes_ let StartPass return early when nothing new can
 * start.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/content_error.h"
#include "engine/core/scene_file.h"

namespace engine {

namespace {
// The one piece of process-wide state: the live engines, newest last (tests make
// several). Read only through Engine::Current.
std::vector<Engine*>& LiveEngines() {
    // Built on the first call, so an engine constructed during static initialisation still finds
    // it ready.
    static std::vector<Engine*> live;
    return live;
}
}  // namespace

Engine::Engine() : scenes(*this) {
    LiveEngines().push_back(this);
    componentTypes.Add<Transform>();
    // These pointers into the engine itself stay good because an Engine cannot be copied.
    application.console = &console;
    resources.SetConsole(&console);
}

Engine::~Engine() {
    // tear down without life-cycle calls: the run is over
    roots_.clear();
    // The step lists and pendingStart_ hold plain pointers to components owned through objects_,
    // so they are emptied before their targets go.
    for (auto& list : stepLists_) list.clear();
    pendingStart_.clear();
    objects_.clear();
    auto& live = LiveEngines();
    // Engines may end in any order, so this one looks up its own entry instead of popping the
    // last.
    live.erase(std::find(live.begin(), live.end(), this));
}

std::size_t Engine::NextServiceId() {
    // The count is shared by the whole process, not kept per engine: if one engine uses only the
    // type numbered 2, its cache slots 0 and 1 stay null.
    static std::atomic<std::size_t> next{0};
    return next++;
}

Engine& Engine::Current() {
    // The assert disappears under NDEBUG, so a caller that may run without an engine has to ask
    // HasCurrent first.
    assert(HasCurrent() && "no engine is running");
    return *LiveEngines().back();
}

bool Engine::HasCurrent() { return !LiveEngines().empty(); }

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
    return CreateObject(std::move(name), nullptr, parent);
}

SceneObject& Engine::CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name), std::move(transform));
    SceneObject& ref = *obj;
    // objects_ owns the object from here on. It stores pointers, so the returned reference
    // survives later growth of the vector.
    objects_.push_back(std::move(obj));
    // a transform has no steps: it counts as woken and started, and stays out of the phases
    ref.transform().woken_ = ref.transform().started_ = true;
    // An object is either in its parent's children_ or in roots_, never both; DeleteObject relies
    // on this to know where to detach it.
    if (parent) {
        ref.transform().parent_ = parent;
        parent->children_.push_back(&ref.transform());
        ref.RefreshActivity();
    } else {
        roots_.push_back(&ref);
    }
    return ref;
}

SceneObject* Engine::Instantiate(const Template& tpl, Transform* parent, bool active) {
    try {
        // One template root goes in, so the front of the result is the instance. A ContentError
        // thrown on the way becomes a console line and a null result.
        auto made = BuildObjects(*this, {&tpl.root}, tpl.file, nullptr, active);
        SceneObject* root = made.front();
        if (parent) root->transform().SetParent(parent, true);
        return root;
    } catch (const ContentError& e) {
        console.Error(e.what());
        return nullptr;
    }
}

void Engine::Destroy(SceneObject& object) {
    // The whole subtree is marked below but only its top is queued, so a later call for this
    // object or one of those children ends here.
    if (object.marked_) return;
    NoteSceneChange();
    std::vector<SceneObject*>& stack = walkStack_;
    stack.assign(1, &object);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->marked_ = true;
        for (Transform* c : o->transform().children()) stack.push_back(&c->object());
    }
    destroyQueue_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (&component == &component.object().transform()) {
        console.Error("A transform cannot be destroyed; destroy its object instead", &component.object());
        return;
    }
    if (component.destroyed_) return;
    component.destroyed_ = true;
    NoteSceneChange();
    Relist(component);
    destroyComponentQueue_.emplace_back(&component);
}

// The flag goes on the root because DestroySceneObjectsNow looks at roots alone.
void Engine::MarkPersistent(SceneObject& object) { object.transform().root().object().persistent_ = true; }

SceneObject* Engine::FindObject(const std::string& name) const {
    for (SceneObject* r : roots_) {
        std::vector<SceneObject*> stack{r};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (o->name() == name && !o->destroyed()) return o;
            const auto& kids = o->transform().children();
            // Pushed in reverse so that the first child is popped first: matches are found parent
            // before child, in sibling order. A match already destroyed is passed over, but its
            // children are still searched.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->object());
        }
    }
    return nullptr;
}

void Engine::Boot(const std::string& firstScene) {
    for (auto& hook : beforeFirstScene_) hook();
    scenes.LoadFirst(firstScene);
    for (auto& hook : afterFirstScene_) hook();
}

void Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    phaseHooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Engine::RegisterComponent(Component& c) {
    c.serial_ = nextSerial_++;
    // Read once and kept: the step lists are searched by this key, so it must not change while the
    // component is listed.
    c.order_ = c.ExecutionOrder();
}

bool Engine::StepsBefore(const Component* a, const Component* b) {
    // Serials are unique, so no two components tie. Order -10 with serial 7 steps before order 0
    // with serial 2, and equal orders step in order of creation.
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->serial_ < b->serial_;
}

void Engine::Relist(Component& c) {
    // Compares whether the component should be listed with whether it is, so repeated calls are
    // harmless and do not raise listChanges_.
    if ((c.steps_ && c.started_ && c.IsActiveAndEnabled()) == c.listed_) return;
    if (c.listed_) {
        Unlist(c);
        return;
    }
    c.listed_ = true;
    ++listChanges_;
    // Each bit of steps_ selects one list: a value of 5 has bits 0 and 2 set, which puts the
    // component in the frame and GUI lists but not the late one.
    for (int p = 0; p < 3; ++p)
        if (c.steps_ & (1u << p)) {
            auto& list = stepLists_[p];
            list.insert(std::upper_bound(list.begin(), list.end(), &c, StepsBefore), &c);
        }
}

void Engine::Unlist(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    ++listChanges_;
    for (int p = 0; p < 3; ++p)
        if (c.steps_ & (1u << p)) {
            auto& list = stepLists_[p];
            // Erases what the search finds without checking it, so order_, serial_ and steps_ must
            // be as they were when the component was listed.
            list.erase(std::lower_bound(list.begin(), list.end(), &c, StepsBefore));
        }
}

void Engine::Wake(Component& c) {
    if (c.woken_) return;
    // Set before OnWake so that a nested call returns at once. Queuing before OnWake also puts
    // this component ahead of those it wakes itself.
    c.woken_ = true;
    ++wakes_;
    pendingStart_.push_back(&c);
    c.OnWake();
}

void Engine::RemoveRoot(SceneObject& o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end()); }

void Engine::WakeTree(SceneObject& root) {
    if (!root.activeInHierarchy()) return;
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // An inactive object hides its whole subtree. With the root active in the hierarchy,
        // checking activeSelf on the way down is enough.
        if (!o->activeSelf()) continue;
        order.push_back(o);
        const auto& kids = o->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->object());
    }
    // Waking begins only after the walk is complete, because OnWake may change the hierarchy. The
    // inner loop goes by index since OnWake may also add components, which are then reached too.
    for (SceneObject* o : order)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->woken_ && !c->destroyed_) Wake(*c);
        }
}

// Goes straight to deletion, so no component gets OnDestroyed.
void Engine::DiscardUnwoken(SceneObject& root) { DeleteObject(&root); }

void Engine::StartPass() {
    if (wakes_ == startPassWakes_ && sceneChanges_ == startPassChanges_) return;
    // components made during a start are started in the same pass
    bool any = true;
    while (any) {
        any = false;
        // OnStart may wake components and so grow pendingStart_; the loop runs over a copy, and
        // newcomers are taken up in the next round.
        snapshot_.assign(pendingStart_.begin(), pendingStart_.end());
        for (Component* c : snapshot_) {
            if (c->started_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            any = true;
            // Listed before OnStart, so a component started in this pass already steps in this
            // frame's phases.
            Relist(*c);
            c->OnStart();
        }
        pendingStart_.erase(
            std::remove_if(pendingStart_.begin(), pendingStart_.end(), [](Component* c) { return c->started_; }),
            pendingStart_.end());
    }
    // Recorded after a round that started nothing, so changes made by the OnStart calls have
    // already been taken into account.
    startPassWakes_ = wakes_;
    startPassChanges_ = sceneChanges_;
}

// A step may enable, disable, start or destroy others: the walk goes on after the last
// component it stepped, so one that joins later in the order still steps this frame.
template <class Fn>
void Engine::RunPhase(int phase, Fn step) {
    const std::vector<Component*>& list = stepLists_[phase];
    for (std::size_t i = 0; i < list.size();) {
        Component& c = *list[i];
        const std::uint64_t changes = listChanges_;
        step(c);
        // If the component at index 4 removes the one at index 1, it moves to 3 itself; searching
        // for the first entry after it gives 4, where a plain increment would skip one. This also
        // works when the component has left the list.
        if (listChanges_ == changes)
            ++i;
        else
            i = static_cast<std::size_t>(std::upper_bound(list.begin(), list.end(), &c, StepsBefore) - list.begin());
    }
}

void Engine::Frame(float unscaledDelta) {
    // 1. time
    time.unscaledDeltaTime = unscaledDelta;
    realtime_ += unscaledDelta;  // summed in double so long runs do not drift
    time.realtimeSinceStartup = static_cast<float>(realtime_);
    time.deltaTime = unscaledDelta * time.timeScale;
    scaledTime_ += time.deltaTime;
    time.scaledTime = static_cast<float>(scaledTime_);
    ++time.frameCount;
    // 2. input
    input.BeginFrame();
    for (auto& h : phaseHooks_[static_cast<int>(FramePhase::Input)]) h();
    // 3. start
    StartPass();
    // 4. physics at a fixed step; a long frame runs at most a few steps
    physicsAccumulator_ += time.deltaTime;
    int steps = 0;
    const float fixed = time.fixedDeltaTime;
    // The 0.999 absorbs rounding: with a fixed step of 0.02, an accumulated 0.01999 still runs a
    // step.
    while (physicsAccumulator_ >= fixed * 0.999f && steps < 8) {
        for (auto& h : phaseHooks_[static_cast<int>(FramePhase::Physics)]) h();
        physicsAccumulator_ -= fixed;
        ++steps;
    }
    // Time beyond the cap is dropped, not carried over: a scaled delta of 0.5 at 0.02 runs 8
    // steps, using 0.16, and the rest is discarded.
    if (steps == 8) physicsAccumulator_ = 0.0f;
    // The tolerance above can leave a tiny negative remainder, which is not held against the next
    // frame.
    if (physicsAccumulator_ < 0.0f) physicsAccumulator_ = 0.0f;
    // 5, 6. per-frame and late per-frame steps
    RunPhase(0, [](Component& c) { c.OnFrame(); });
    RunPhase(1, [](Component& c) { c.OnLateFrame(); });
    // 7. immediate-mode GUI
    for (auto& h : phaseHooks_[static_cast<int>(FramePhase::BeforeGui)]) h();
    RunPhase(2, [](Component& c) { c.OnGui(); });
    // 8. draw
    for (auto& h : phaseHooks_[static_cast<int>(FramePhase::Draw)]) h();
    // 9. end of frame
    EndOfFrame();
}

void Engine::EndOfFrame() {
    // destruction may mark more (a destroy notification destroying others): drain fully
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // swapped, not moved: both lists keep their storage for the next destruction
        std::vector<Ref<Component>>& comps = destroyingComponents_;
        comps.swap(destroyComponentQueue_);
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            SceneObject& o = c->object();
            // A component that never woke goes without a notification.
            if (c->woken_) c->OnDestroyed();
            Unlist(*c);
            pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
            auto& list = o.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        comps.clear();
        std::vector<Ref<SceneObject>>& objs = destroyingObjects_;
        objs.swap(destroyQueue_);
        for (auto& ref : objs)
            if (SceneObject* o = ref.get()) DestroyTreeNow(*o);
        objs.clear();
    }
    // Runs once the queues are empty.
    scenes.ProcessPending();
}

void Engine::DestroyTreeNow(SceneObject& object) {
    // the walk's lists are the engine's, kept between calls; a destroy notification may only
    // mark objects (Destroy), which uses the stack alone, never this walk
    std::vector<SceneObject*>& order = walkOrder_;
    std::vector<SceneObject*>& stack = walkStack_;
    order.clear();
    stack.assign(1, &object);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        o->marked_ = true;
        const auto& kids = o->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->object());
    }
    // Everything in the tree is notified before anything is deleted, parents first, so OnDestroyed
    // can still reach the other objects of the tree.
    for (SceneObject* o : order)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->woken_ && !c->destroyed_) {
                c->destroyed_ = true;
                NoteSceneChange();
                Relist(*c);
                c->OnDestroyed();
            }
        }
    // Refills walkOrder_, so it has to come after the loop over it.
    DeleteObject(&object);
}

void Engine::DeleteObject(SceneObject* object) {
    NoteSceneChange();
    std::vector<SceneObject*>& order = walkOrder_;
    std::vector<SceneObject*>& stack = walkStack_;
    order.clear();
    stack.assign(1, object);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (Transform* c : o->transform().children()) stack.push_back(&c->object());
    }
    // Only the top is detached; the links inside the subtree go with it.
    Transform& tf = object->transform();
    if (tf.parent_) {
        auto& sib = tf.parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), &tf));
    } else {
        RemoveRoot(*object);
    }
    auto gone = [&](const Component* c) {
        for (SceneObject* o : order)
            if (&c->object() == o) return true;
        return false;
    };
    // The lists are cleaned while the components still exist, since both Unlist and gone read
    // them. Erasing from objects_ is what frees them, so it comes last.
    for (SceneObject* o : order)
        for (const auto& c : o->components_) Unlist(*c);
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<SceneObject>& p) {
                                      return std::find(order.begin(), order.end(), p.get()) != order.end();
                                  }),
                   objects_.end());
}

void Engine::DestroySceneObjectsNow() {
    // Collected first because each destruction edits roots_. The references also let the second
    // loop skip an object that is already gone.
    std::vector<Ref<SceneObject>> doomed;
    for (SceneObject* r : roots_)
        if (!r->persistent_) doomed.emplace_back(r);
    for (auto& ref : doomed)
        if (SceneObject* o = ref.get()) DestroyTreeNow(*o);
}

}  // namespace engine
