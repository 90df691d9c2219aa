/*
 * Checks when the engine calls a component's steps and how objects, parents and activity affect
 * them. Probe components write "id.step" into one trace shared through g_trace, and the tests
 * compare that trace with the expected order after calling engine.Frame. Waking happens as soon as
 * an active object gets its component; starting, stepping and the end of destroyed objects happen
 * inside a frame. The later tests cover lookup, messages and transforms in the same hierarchy.
 */
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// Points at the running test's trace. The LifecycleTest constructor sets it, which must happen
// before a Probe wakes, since Note writes through it unchecked.
std::vector<std::string>* g_trace = nullptr;

struct Probe : engine::Component {
    ENGINE_COMPONENT("Tests.Probe")
public:
    // The order comes in through the constructor because the engine asks for it when the component
    // is created; setting `order` afterwards would be too late.
    Probe(std::string name = "", int executionOrder = 0) : id(std::move(name)), order(executionOrder) {}
    std::string id;
    int order = 0;
    // Hooks that let a test act in the middle of a step. They run after the step has been noted,
    // so whatever they cause appears later in the trace.
    std::function<void(Probe&)> onStart, onFrame;
    int ExecutionOrder() const override { return order; }
    void Note(const char* what) { g_trace->push_back(id + "." + what); }
    void OnWake() override { Note("wake"); }
    void OnStart() override {
        Note("start");
        if (onStart) onStart(*this);
    }
    void OnFrame() override {
        Note("frame");
        if (onFrame) onFrame(*this);
    }
    void OnLateFrame() override { Note("late"); }
    void OnDestroyed() override { Note("destroy"); }
};

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { g_trace = &trace; }
    // Object and probe share the id. Under an active parent, or none, the wake is already in the
    // trace when this returns.
    Probe& Make(const std::string& id, int order = 0, engine::Transform* parent = nullptr) {
        return engine.CreateObject(id, parent).AddComponent<Probe>(id, order);
    }
    std::vector<std::string> trace;
};

TEST_F(LifecycleTest, WakeStartFrameLateDestroyInOrder) {
    Make("a");
    Make("b", -5);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.wake", "b.wake"}));
    trace.clear();
    engine.Frame(0.1f);
    // starts in creation order; steps by execution order, then creation order
    EXPECT_EQ(trace, (std::vector<std::string>{"a.start", "b.start", "b.frame", "a.frame", "b.late", "a.late"}));
}

TEST_F(LifecycleTest, ExecutionOrderIsReadAtCreation) {
    // the order must be known when the component is registered, before fields are filled
    auto& o = engine.CreateObject("o");
    // Leaves Probe's order at 0 and overrides only the function. Registered with 0, this component
    // would step before "early", since it was created first.
    struct Late : Probe {
        Late() : Probe("late") {}
        int ExecutionOrder() const override { return 100; }
    };
    o.AddComponent<Late>();
    Make("early");
    trace.clear();
    engine.Frame(0.1f);
    // Entries 0 and 1 are the two starts, so the frame steps begin at 2.
    EXPECT_EQ(trace[2], "early.frame");
    EXPECT_EQ(trace[3], "late.frame");
}

// A step that switches others: one later in the order steps in the same walk once it is
// switched on and not once it is off; one earlier waits for the next walk.
TEST_F(LifecycleTest, StepsFollowSwitchesMadeDuringAStep) {
    // The orders from -1 to 5 fix each probe's place relative to "a", whose step does the
    // switching: "early" comes before it, the others after.
    auto& early = Make("early", -1);
    auto& a = Make("a");
    auto& off = Make("off", 1);
    auto& on = Make("on", 2);
    auto& hidden = Make("hidden", 3);
    auto& doomed = Make("doomed", 4);
    auto& shown = Make("shown", 5);
    engine.Frame(0.1f);  // all started
    early.SetEnabled(false);
    on.SetEnabled(false);
    shown.object().SetActive(false);
    engine.Frame(0.1f);
    a.onFrame = [&](Probe&) {
        early.SetEnabled(true);
        off.SetEnabled(false);
        on.SetEnabled(true);
        hidden.object().SetActive(false);
        // A destroyed component gets no more steps, not even later in the same walk; only its
        // destroy call follows at the end of the frame.
        engine.Destroy(doomed);
        shown.object().SetActive(true);
    };
    trace.clear();
    engine.Frame(0.1f);
    // "early" was switched on after its place in the frame walk had passed, so it first appears in
    // the late walk, which is a walk of its own.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"a.frame", "on.frame", "shown.frame", "early.late", "a.late", "on.late",
                                        "shown.late", "doomed.destroy"}));
    // The hook must go before the next frame, or it would repeat the switches and use "doomed",
    // which no longer exists.
    a.onFrame = nullptr;
    off.SetEnabled(true);
    hidden.object().SetActive(true);
    trace.clear();
    engine.Frame(0.1f);
    EXPECT_EQ(
        trace,
        (std::vector<std::string>{"early.frame", "a.frame", "off.frame", "on.frame", "hidden.frame", "shown.frame",
                                  "early.late", "a.late", "off.late", "on.late", "hidden.late", "shown.late"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringStartStartInTheSamePass) {
    auto& a = Make("a");
    a.onStart = [this](Probe&) { Make("child-of-start"); };
    engine.Frame(0.1f);
    // The new object wakes inside a's start, and its own start still comes before the first frame
    // step.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"a.wake", "a.start", "child-of-start.wake", "child-of-start.start", "a.frame",
                                        "child-of-start.frame", "a.late", "child-of-start.late"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    auto& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    Make("kid", 0, &parent.transform());
    EXPECT_TRUE(trace.empty());
    engine.Frame(0.1f);
    EXPECT_TRUE(trace.empty()) << "nothing runs under an inactive parent";
    parent.SetActive(true);
    // SetActive wakes the child at once, without waiting for a frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"kid.wake"}));
    engine.Frame(0.1f);
    EXPECT_EQ(trace.back(), "kid.late");
}

// What waits to start (woken, then switched off before its start) starts in the first frame
// after it is switched on, however many frames it waited.
TEST_F(LifecycleTest, AComponentThatWaitedStartsOnceSwitchedOn) {
    auto& parent = engine.CreateObject("parent");
    auto& kid = Make("kid", 0, &parent.transform());
    auto& off = Make("off");
    auto& hidden = Make("hidden");
    // Three ways to be held back after waking: by an inactive parent, by the component's own
    // switch and by its own object. None of them has started yet.
    parent.SetActive(false);
    off.SetEnabled(false);
    hidden.object().SetActive(false);
    for (int i = 0; i < 3; ++i) engine.Frame(0.1f);
    trace.clear();
    off.SetEnabled(true);
    engine.Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"off.start", "off.frame", "off.late"}));
    for (int i = 0; i < 3; ++i) engine.Frame(0.1f);
    trace.clear();
    parent.SetActive(true);
    hidden.object().SetActive(true);
    engine.Frame(0.1f);
    // The two late ones start in creation order, while "off" already started in an earlier frame
    // and only steps.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"kid.start", "hidden.start", "kid.frame", "off.frame", "hidden.frame",
                                        "kid.late", "off.late", "hidden.late"}));
    EXPECT_TRUE(kid.IsActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
    auto& parent = Make("parent");
    auto& kid = Make("kid", 0, &parent.transform());
    // A Ref turns false once its target is gone, so it can be tested safely after the frame where
    // a plain reference could not.
    engine::Ref<engine::SceneObject> parentRef(&parent.object());
    engine::Ref<Probe> kidRef(&kid);
    engine.Frame(0.1f);
    trace.clear();

    engine.Destroy(parent.object());
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    engine.Frame(0.1f);
    // Unlike a single destroyed component, a destroyed object keeps stepping through the rest of
    // the frame. The parent's destroy call comes before the child's.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"parent.frame", "kid.frame", "parent.late", "kid.late", "parent.destroy",
                                        "kid.destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(kidRef);
    EXPECT_EQ(engine.FindObject("kid"), nullptr);
    EXPECT_TRUE(engine.roots().empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject) {
    auto& p = Make("a");
    auto& o = p.object();
    engine::Ref<Probe> ref(&p);
    engine.Destroy(p);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr) << "a destroyed component is no longer found";
    engine.Frame(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.FindObject("a"), &o);
    EXPECT_EQ(trace.back(), "a.destroy");
}

TEST_F(LifecycleTest, ComponentLookupOnChildrenAndParents) {
    auto& root = engine.CreateObject("root");
    auto& mid = engine.CreateObject("mid", &root.transform());
    auto& leaf = Make("leaf", 0, &mid.transform());
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &leaf);
    // The search upwards begins with the object itself, so the leaf finds its own transform and
    // not that of "mid".
    EXPECT_EQ(leaf.object().GetComponentInParent<engine::Transform>(), &leaf.transform());
    mid.SetActive(false);
    // Lookup skips inactive objects unless true is passed to include them.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &leaf);
    EXPECT_EQ(engine.FindFirstObjectOfType<Probe>(), nullptr) << "inactive objects are not found";
    mid.SetActive(true);
    EXPECT_EQ(engine.FindFirstObjectOfType<Probe>(), &leaf);
}

struct Answer : engine::Component {
    ENGINE_COMPONENT("Tests.Answer")
public:
    std::vector<std::string> got;
    bool OnMessage(const std::string& name, const std::any& arg) override {
        if (name != "Message") return false;
        // The cast throws unless the argument holds exactly a std::string, which is why the
        // senders below wrap their literals in one.
        got.push_back(std::any_cast<std::string>(arg));
        return true;
    }
};

TEST_F(LifecycleTest, MessagesGoUpwardsToEveryAnsweringComponent) {
    auto& top = engine.CreateObject("top");
    auto& a1 = top.AddComponent<Answer>();
    auto& a2 = top.AddComponent<Answer>();
    auto& kid = engine.CreateObject("kid", &top.transform());
    // The sender has no Answer itself; the message climbs to "top", where the first answer does
    // not keep it from the second component.
    EXPECT_TRUE(kid.SendMessageUpwards("Message", std::string("hi")));
    EXPECT_EQ(a1.got.size(), 1u);
    EXPECT_EQ(a2.got.size(), 1u);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(kid.SendMessageUpwards("Other", std::string("x")));
    ASSERT_EQ(lines.size(), 1u);
    // rfind from position 0 giving 0 means that the line starts with this text.
    EXPECT_EQ(lines[0].rfind("error: SendMessage Other has no receiver!", 0), 0u);
}

TEST_F(LifecycleTest, ParentingKeepsWorldPlacementOrLocal) {
    auto& p = engine.CreateObject("p");
    p.transform().localPosition = {10, 0, 0};
    p.transform().localScale = glm::vec3(2.0f);
    auto& c = engine.CreateObject("c");
    c.transform().localPosition = {1, 2, 3};
    c.transform().SetParent(&p.transform(), true);
    EXPECT_NEAR(glm::distance(c.transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // Keeping the world placement means undoing the parent's scale: 1 / 2 = 0.5.
    EXPECT_NEAR(c.transform().localScale.x, 0.5f, 1e-6f);
    auto& d = engine.CreateObject("d");
    d.transform().localPosition = {1, 2, 3};
    d.transform().SetParent(&p.transform(), false);
    // With false the local values stay, and the parent's scale and position apply on top: 10 + 2 *
    // 1 = 12, 2 * 2 = 4 and 2 * 3 = 6.
    EXPECT_NEAR(glm::distance(d.transform().position(), glm::vec3(12, 4, 6)), 0.0f, 1e-5f);
    EXPECT_EQ(d.transform().GetSiblingIndex(), 1);
    // Without a parent the object becomes a root, added after the existing ones.
    d.transform().SetParent(nullptr);
    EXPECT_EQ(p.transform().childCount(), 1);
    EXPECT_EQ(engine.roots().back(), &d);
}

// The activity every step reads follows switches and moves anywhere above an object.
TEST_F(LifecycleTest, HierarchyActivityFollowsSwitchesAndMovesAbove) {
    auto& top = engine.CreateObject("top");
    auto& mid = engine.CreateObject("mid", &top.transform());
    auto& low = engine.CreateObject("low", &mid.transform());
    auto& other = engine.CreateObject("other");
    // One digit each for top, mid, low and other, in that order, 1 when active in the hierarchy.
    auto active = [&] {
        std::string s;
        for (auto* o : {&top, &mid, &low, &other}) s += o->activeInHierarchy() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(active(), "1111");
    top.SetActive(false);
    EXPECT_EQ(active(), "0001");
    EXPECT_FALSE(engine.CreateObject("late", &low.transform()).activeInHierarchy());
    mid.SetActive(false);
    top.SetActive(true);
    EXPECT_EQ(active(), "1001") << "mid is still off";
    // Moving "low" out from under the switched-off "mid" makes it active without a switch of its
    // own.
    low.transform().SetParent(&other.transform());
    EXPECT_EQ(active(), "1011");
    other.transform().SetParent(&mid.transform());
    // Both "other" and "low" below it now hang under "mid", which is still off.
    EXPECT_EQ(active(), "1000");
    other.InitActive(true);
    // InitActive has to update the objects below as well: switching "mid" on brings "other" and
    // "low" back.
    mid.InitActive(true);
    EXPECT_EQ(active(), "1111");
}

TEST_F(LifecycleTest, WorldMatrixScalesThenTurnsThenMovesAtEveryLevel) {
    auto& p = engine.CreateObject("p");
    p.transform().localPosition = {10, -2, 3};
    p.transform().localRotation = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0)));
    p.transform().localScale = {2, 3, 0.5f};
    auto& c = engine.CreateObject("c", &p.transform());
    c.transform().localPosition = {1, 2, 3};
    c.transform().localRotation = glm::angleAxis(-1.2f, glm::vec3(0, 0, 1));
    c.transform().localScale = {0.5f, 1, 4};
    // One level worked out by hand: scale, then turn, then move. The child's level is applied
    // first and the parent's to its result.
    auto place = [](const engine::Transform& t, glm::vec3 v) {
        return t.localPosition + t.localRotation * (t.localScale * v);
    };
    // The parent's uneven scale over a turned child shears, which no single position, rotation and
    // scale can express, so points are compared instead.
    for (glm::vec3 v : {glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(-3, 5, 0.25f)}) {
        glm::vec3 want = place(p.transform(), place(c.transform(), v));
        glm::vec3 got = glm::vec3(c.transform().localToWorld() * glm::vec4(v, 1.0f));
        EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-4f) << v.x << " " << v.y << " " << v.z;
    }
    const glm::mat4 m = c.transform().localToWorld();
    // glm indexes columns first, so m[i][3] runs along the bottom row.
    EXPECT_EQ(glm::vec4(m[0][3], m[1][3], m[2][3], m[3][3]), glm::vec4(0, 0, 0, 1)) << "an affine matrix";
}

TEST_F(LifecycleTest, LookAlongTurnsForwardAxis) {
    auto& o = engine.CreateObject("o");
    for (glm::vec3 dir : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0)}) {
        o.transform().LookAlong(dir);
        glm::vec3 fwd = o.transform().rotation() * glm::vec3(0, 0, 1);
        // The forward axis alone would also accept a turn that leaves the object upside down,
        // above all for the half turn to -z.
        glm::vec3 up = o.transform().rotation() * glm::vec3(0, 1, 0);
        EXPECT_NEAR(glm::distance(fwd, dir), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(up, glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    }
    // A zero vector has no direction to normalise. The loop left the object facing -x, so facing
    // +z here shows that the rotation was reset and not merely kept.
    o.transform().LookAlong(glm::vec3(0.0f));
    EXPECT_NEAR(glm::distance(o.transform().rotation() * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 0.0f, 1e-5f)
        << "no direction leaves the identity";
}

}  // namespace
