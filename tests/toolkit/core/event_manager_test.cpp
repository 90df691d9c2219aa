/*
 * Pins down how the event bus delivers a named event to its handlers: scene-scoped ones first,
 * then global ones, each group in binding order. Handlers write what they receive into a shared
 * list, and the tests compare that list, and often the console lines, with what is expected. The
 * plain rules are rows of a table, each run on a bus of its own; separate tests cover scene
 * unloads, changes made while an event is being delivered, failing handlers, destroyed components
 * and reference types. A wrong type is logged when an event is invoked, but thrown when a handler
 * is bound or unbound.
 */
#include "toolkit/core/event_manager.h"

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "engine/ui/rect_transform.h"

namespace KestrelTools::Core {
namespace {

using testing_support::EngineTest;

using Calls = std::vector<std::string>;

// Handlers that write down who was called with what.
struct Recorder {
    // Recorders of one test share this list, so it shows the order across targets and not only
    // within one.
    Calls* calls;
    std::string name;
    void OnFloat(float v) { calls->push_back(name + ":" + TextOf(v)); }
    void OnBool(const bool& v) { calls->push_back(name + ":" + TextOf(v)); }
    void OnInt(int v) { calls->push_back(name + ":" + TextOf(v)); }
    // A null text is written as "<null>", so it cannot be confused with an empty one.
    void OnText(const Text& v) { calls->push_back(name + ":" + (v ? *v : "<null>")); }
    // None is written as a bare "a:any"; a value follows an equals sign, as in "a:any=hi".
    void OnAny(const AnyObject& v) { calls->push_back(name + ":any" + (v.IsNone() ? "" : "=" + TextOf(v))); }
    // Takes the same argument as OnFloat, so only the member function tells the two handlers apart
    // when unbinding.
    void OnOtherFloat(float v) { calls->push_back(name + ":other:" + TextOf(v)); }
};

// By the tests' habit a and b are bound to the scene and g globally; the letter in each recorded
// call tells which one ran.
class EventManagerTest : public EngineTest {
protected:
    Calls calls;
    Recorder a{&calls, "a"}, b{&calls, "b"}, g{&calls, "g"};
};

// One row of the table: arrange sets up the bindings, invoke sends the events. The calls and lines
// are the complete record expected, so an empty list means that nothing may be called or logged.
struct DeliveryCase {
    const char* what;
    std::function<void(EventManager&, Recorder& a, Recorder& b, Recorder& g)> arrange;
    std::function<void(EventManager&)> invoke;
    Calls calls;
    std::vector<std::string> lines;
};

// These helpers build a new handler each time. Unbinding with a second F(a) still works, because
// handlers match by target and member function, not by being the same object.
Handler<float> F(Recorder& r) { return Handler<float>::Of<&Recorder::OnFloat>(&r); }
Handler<bool> B(Recorder& r) { return Handler<bool>::Of<&Recorder::OnBool>(&r); }
Handler<int> I(Recorder& r) { return Handler<int>::Of<&Recorder::OnInt>(&r); }
Handler<AnyObject> Any(Recorder& r) { return Handler<AnyObject>::Of<&Recorder::OnAny>(&r); }
Handler<std::string> T(Recorder& r) { return Handler<std::string>::Of<&Recorder::OnText>(&r); }

const DeliveryCase kDelivery[] = {
    {"scene-scoped before global, whatever the binding order",
     [](auto& ev, auto& a, auto&, auto& g) {
         // The global handler is bound first on purpose: if binding order decided across the two
         // groups, g would come before a.
         ev.BindGlobal("x", F(g));
         ev.Bind("x", F(a));
     },
     [](auto& ev) { ev.Invoke("x", 1.5f); },
     {"a:1.5", "g:1.5"},
     {}},
    {"binding order; a handler bound twice runs twice",
     [](auto& ev, auto& a, auto& b, auto&) {
         ev.Bind("x", F(a));
         ev.Bind("x", F(b));
         ev.Bind("x", F(a));
     },
     [](auto& ev) { ev.Invoke("x", 2.0f); },
     {"a:2", "b:2", "a:2"},
     {}},
    {"unbind removes the last occurrence only",
     [](auto& ev, auto& a, auto& b, auto&) {
         ev.Bind("x", F(a));
         ev.Bind("x", F(b));
         ev.Bind("x", F(a));
         // Of a, b, a the last one goes, leaving a, b; removing the first would leave b, a.
         ev.Unbind("x", F(a));
     },
     [](auto& ev) { ev.Invoke("x", 2.0f); },
     {"a:2", "b:2"},
     {}},
    {"same target, other member function: not the bound handler",
     [](auto& ev, auto& a, auto&, auto&) {
         ev.Bind("x", F(a));
         ev.Unbind("x", Handler<float>::Of<&Recorder::OnOtherFloat>(&a));
     },
     [](auto& ev) { ev.Invoke("x", 1.0f); },
     {"a:1"},
     {}},
    {"same member function, other target: not the bound handler",
     [](auto& ev, auto& a, auto& b, auto&) {
         ev.Bind("x", F(a));
         ev.Unbind("x", F(b));
     },
     [](auto& ev) { ev.Invoke("x", 1.0f); },
     {"a:1"},
     {}},
    {"unbinding the only handler leaves a silent name",
     [](auto& ev, auto& a, auto&, auto&) {
         ev.Bind("x", F(a));
         // The event sent next carries a bool, not a float. No mismatch is logged, since a list
         // without handlers has no type to compare.
         ev.Unbind("x", F(a));
     },
     [](auto& ev) { ev.Invoke("x", true); },
     {},
     {}},
    {"an emptied list takes a handler of another type",
     [](auto& ev, auto& a, auto&, auto&) {
         ev.Bind("x", F(a));
         ev.Unbind("x", F(a));
         // Would throw HandlerTypeError if the float handler were still bound.
         ev.Bind("x", B(a));
     },
     [](auto& ev) { ev.Invoke("x", true); },
     {"a:True"},
     {}},
    {"Unbind leaves global bindings, UnbindGlobal scene-scoped ones",
     [](auto& ev, auto& a, auto&, auto& g) {
         ev.Bind("x", F(a));
         ev.BindGlobal("x", F(g));
         // Neither of these two calls finds its handler, as each looks only in its own group: g is
         // bound globally and a to the scene. The argument types agree, so nothing is thrown
         // either.
         ev.Unbind("x", F(g));
         ev.UnbindGlobal("x", F(a));
     },
     [](auto& ev) { ev.Invoke("x", 1.0f); },
     {"a:1", "g:1"},
     {}},
    {"a name nobody bound is dropped silently",
     [](auto&, auto&, auto&, auto&) {},
     [](auto& ev) { ev.Invoke("nobody", 1.0f); },
     {},
     {}},
    {"another argument type: one fatal line per phase, nobody called",
     [](auto& ev, auto& a, auto&, auto& g) {
         ev.Bind("vol", F(a));
         // Each phase checks the type of its own list, so the same line is logged twice.
         ev.BindGlobal("vol", F(g));
     },
     [](auto& ev) { ev.Invoke("vol", true); },
     {},
     {"Fatal:    type mismatch! vol is Handler<float>, expected bool",
      "Fatal:    type mismatch! vol is Handler<float>, expected bool"}},
    {"a mismatch in the scene phase does not stop the global phase",
     [](auto& ev, auto& a, auto&, auto& g) {
         ev.Bind("x", F(a));
         // The event carries a bool: the scene's float list logs one line and is skipped, then the
         // global bool handler runs.
         ev.BindGlobal("x", B(g));
     },
     [](auto& ev) { ev.Invoke("x", false); },
     {"g:False"},
     {"Fatal:    type mismatch! x is Handler<float>, expected bool"}},
    {"value types match exactly: an int is not a float",
     [](auto& ev, auto& a, auto&, auto&) { ev.Bind("x", F(a)); },
     [](auto& ev) { ev.Invoke("x", 1); },
     {},
     {"Fatal:    type mismatch! x is Handler<float>, expected int"}},
    {"Invoke(name) reaches any-object handlers with none",
     [](auto& ev, auto& a, auto&, auto& g) {
         // An event without an argument counts as one of type object holding none, so only
         // any-object handlers fit it.
         ev.Bind("reset", Any(a));
         ev.BindGlobal("reset", Any(g));
     },
     [](auto& ev) { ev.Invoke("reset"); },
     {"a:any", "g:any"},
     {}},
    {"Invoke(name) on handlers of another type is a mismatch",
     [](auto& ev, auto& a, auto&, auto&) { ev.Bind("reset", I(a)); },
     [](auto& ev) { ev.Invoke("reset"); },
     {},
     {"Fatal:    type mismatch! reset is Handler<int>, expected object"}},
    {"any-object handlers take references, texts included",
     [](auto& ev, auto& a, auto&, auto&) { ev.Bind("x", Any(a)); },
     [](auto& ev) {
         ev.Invoke("x", std::string("hi"));
         // A null text and a null shared pointer both arrive as none, which is why the last two
         // calls are recorded without a value.
         ev.Invoke("x", Text{});
         ev.Invoke("x", std::shared_ptr<int>());
     },
     {"a:any=hi", "a:any", "a:any"},
     {}},
    {"any-object handlers do not take values",
     [](auto& ev, auto& a, auto&, auto&) { ev.Bind("x", Any(a)); },
     [](auto& ev) { ev.Invoke("x", 3); },
     {},
     {"Fatal:    type mismatch! x is Handler<object>, expected int"}},
    {"texts of every spelling reach text handlers, null included",
     [](auto& ev, auto& a, auto&, auto&) { ev.Bind("t", T(a)); },
     [](auto& ev) {
         // A literal, a std::string and a Text all arrive as the same text type, so one handler
         // takes the three.
         ev.Invoke("t", "lit");
         ev.Invoke("t", std::string("str"));
         ev.Invoke("t", Text{});
     },
     {"a:lit", "a:str", "a:<null>"},
     {}},
};

TEST_F(EventManagerTest, DeliveryRules) {
    for (const auto& c : kDelivery) {
        // A new bus for each row keeps bindings from leaking into the next. The engine and the
        // recorders are shared, so both records are emptied as well.
        EventManager ev(engine);
        calls.clear();
        entries.clear();
        c.arrange(ev, a, b, g);
        c.invoke(ev);
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(Lines(), c.lines) << c.what;
    }
}

TEST_F(EventManagerTest, SceneUnloadDropsSceneBindingsOnly) {
    EventManager ev(engine);
    ev.Bind("x", F(a));
    ev.BindGlobal("x", F(g));
    // The fixture writes the empty scene it loads, so the unload is expected to add no console
    // line to those checked at the end.
    UnloadScene();
    ev.Unbind("x", F(a));  // already dropped: nothing to do
    ev.Invoke("x", 1.0f);
    EXPECT_EQ(calls, (Calls{"g:1"}));
    // the dropped name is free for another type
    ev.Bind("x", B(a));
    // The new scene handler takes the bool, while the global handler, still of float, accounts for
    // the one mismatch line.
    ev.Invoke("x", true);
    EXPECT_EQ(calls, (Calls{"g:1", "a:True"}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Fatal:    type mismatch! x is Handler<float>, expected bool"}));
}

TEST_F(EventManagerTest, BindingAnotherTypeIsRaisedAndChangesNothing) {
    EventManager ev(engine);
    ev.Bind("x", F(a));
    ev.BindGlobal("y", F(a));
    // Within one group a name holds handlers of a single type, set by those already bound.
    EXPECT_THROW(ev.Bind("x", B(b)), HandlerTypeError);
    EXPECT_THROW(ev.BindGlobal("y", B(b)), HandlerTypeError);
    // Unbinding with the wrong type throws too, as long as the name has handlers in that group.
    EXPECT_THROW(ev.Unbind("x", B(a)), HandlerTypeError);
    EXPECT_THROW(ev.UnbindGlobal("y", B(a)), HandlerTypeError);
    EXPECT_NO_THROW(ev.Unbind("y", B(a)));  // no scene entry for "y"
    // The refused calls must have left the first bindings as they were.
    ev.Invoke("x", 1.0f);
    ev.Invoke("y", 2.0f);
    EXPECT_EQ(calls, (Calls{"a:1", "a:2"}));
    // The errors reach the caller as exceptions only; nothing goes to the console.
    EXPECT_TRUE(entries.empty());
}

// Changes made while delivering: each map is looked up once per phase.
struct Rebinder {
    EventManager* ev;
    Calls* calls;
    Recorder* other;
    std::function<void()> action;
    void OnFloat(float) {
        // Written before the action runs, so whatever the action causes comes after it in the
        // list.
        calls->push_back("rebinder");
        action();
    }
};

TEST_F(EventManagerTest, ChangesDuringDelivery) {
    // The change is made during the first Invoke: first is what that call delivers, second what
    // the next one does with the change in force.
    struct Case {
        const char* what;
        std::function<void(EventManager&, Rebinder&, Recorder&)> arrange;  // binds the rebinder and others
        std::function<void(EventManager&, Recorder&)> action;
        Calls first, second;
    };
    auto rebinder = [](Rebinder& r) { return Handler<float>::Of<&Rebinder::OnFloat>(&r); };
    const Case cases[] = {
        {"a scene handler bound meanwhile runs from the next call",
         [&](auto& ev, auto& r, auto&) { ev.Bind("x", rebinder(r)); },
         [](auto& ev, auto& o) { ev.Bind("x", F(o)); },
         {"rebinder"},
         {"rebinder", "b:1"}},
        {"a scene handler unbound meanwhile still runs in this call",
         [&](auto& ev, auto& r, auto& o) {
             ev.Bind("x", rebinder(r));
             // Bound after the rebinder, so it is still waiting its turn when the rebinder takes
             // it off. The call under way keeps the list it started with.
             ev.Bind("x", F(o));
         },
         [](auto& ev, auto& o) { ev.Unbind("x", F(o)); },
         {"rebinder", "b:1"},
         {"rebinder"}},
        {"a global handler bound by a scene handler runs in the same call",
         [&](auto& ev, auto& r, auto&) { ev.Bind("x", rebinder(r)); },
         [](auto& ev, auto& o) { ev.BindGlobal("x", F(o)); },
         {"rebinder", "b:1"},
         {"rebinder", "b:1"}},
        {"names added by a scene handler, which grow the map, leave the global handlers to run",
         [&](auto& ev, auto& r, auto& o) {
             ev.Bind("x", rebinder(r));
             ev.BindGlobal("x", F(o));
         },
         [](auto& ev, auto& o) {
             // A hundred new names make the map grow in the middle of a delivery. The global phase
             // must still find the handler of "x" afterwards.
             for (int i = 0; i < 100; ++i) ev.Bind("new_" + std::to_string(i), F(o));
         },
         {"rebinder", "b:1"},
         {"rebinder", "b:1"}},
        {"a scene handler bound by a global handler waits for the next call",
         [&](auto& ev, auto& r, auto&) { ev.BindGlobal("x", rebinder(r)); },
         [](auto& ev, auto& o) { ev.Bind("x", F(o)); },
         {"rebinder"},
         {"b:1", "rebinder"}},
    };
    for (const auto& c : cases) {
        EventManager ev(engine);
        Calls got;
        Recorder other{&got, "b"};
        bool once = true;
        Rebinder r{&ev, &got, &other, [&] {
                       // The flag is cleared before the action runs, so the change is made once
                       // and the second Invoke shows its settled result.
                       if (std::exchange(once, false)) c.action(ev, other);
                   }};
        c.arrange(ev, r, other);
        ev.Invoke("x", 1.0f);
        EXPECT_EQ(got, c.first) << c.what;
        // Only what the second call delivers may be compared with second.
        got.clear();
        ev.Invoke("x", 1.0f);
        EXPECT_EQ(got, c.second) << c.what;
    }
}

TEST_F(EventManagerTest, SceneUnloadDuringDeliveryFinishesTheCall) {
    EventManager ev(engine);
    bool once = true;
    // The rebinder's other recorder may be null here, since only the action could use it and this
    // one does not.
    Rebinder r{&ev, &calls, nullptr, [&] {
                   if (std::exchange(once, false)) UnloadScene();
               }};
    ev.Bind("x", Handler<float>::Of<&Rebinder::OnFloat>(&r));
    ev.Bind("x", F(a));
    ev.BindGlobal("x", F(g));
    // The unload comes while the first handler runs, yet a, next in the same phase, is still
    // called, and then g. The second call finds the scene bindings gone and reaches g alone.
    ev.Invoke("x", 1.0f);
    ev.Invoke("x", 2.0f);
    EXPECT_EQ(calls, (Calls{"rebinder", "a:1", "g:1", "g:2"}));
}

struct Thrower {
    void OnFloat(float) { throw std::runtime_error("handler failed"); }
};

TEST_F(EventManagerTest, HandlerFailureEndsTheDelivery) {
    EventManager ev(engine);
    Thrower t;
    ev.Bind("x", Handler<float>::Of<&Thrower::OnFloat>(&t));
    ev.Bind("x", F(a));
    ev.BindGlobal("x", F(g));
    // The exception passes through Invoke to the caller. The handlers after the failing one are
    // skipped, and so is the whole global phase.
    EXPECT_THROW(ev.Invoke("x", 1.0f), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    // the bus is intact afterwards
    ev.Unbind("x", Handler<float>::Of<&Thrower::OnFloat>(&t));
    ev.Invoke("x", 2.0f);
    EXPECT_EQ(calls, (Calls{"a:2", "g:2"}));
}

TEST_F(EventManagerTest, CallableWithExplicitIdentity) {
    EventManager ev(engine);
    int sum = 0;
    // A lambda has no member function to be matched by, so the target and the number op serve as
    // its identity. The bus cannot tell two callables apart if both of these agree.
    auto make = [&](std::uintptr_t op) {
        return Handler<int>::Of(this, op, [&sum, op](int v) { sum += v * static_cast<int>(op); });
    };
    ev.Bind("n", make(1));
    ev.Bind("n", make(10));
    ev.Invoke("n", 2);
    // Both handlers ran: 2 * 1 + 2 * 10.
    EXPECT_EQ(sum, 22);
    ev.Unbind("n", make(10));  // a new callable with the same identity
    ev.Invoke("n", 2);
    // Only the handler with op 1 is left, adding 2 to the 22.
    EXPECT_EQ(sum, 24);
}

class Listener : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Test.Listener")
public:
    // The count lives outside the component, so it can still be read once the component is
    // destroyed.
    int* hits = nullptr;
    void OnFloat(float) { ++*hits; }
};

TEST_F(EventManagerTest, DestroyedComponentIsNotCalled) {
    EventManager ev(engine);
    int hits[3] = {};
    std::vector<engine::SceneObject*> objects;
    for (int& h : hits) {
        auto& obj = engine.CreateObject("L");
        auto& l = obj.AddComponent<Listener>();
        l.hits = &h;
        // Never unbound: after the object is destroyed, the bus itself has to pass over its
        // handler.
        ev.BindGlobal("x", Handler<float>::Of<&Listener::OnFloat>(&l));
        objects.push_back(&obj);
    }
    ev.Invoke("x", 1.0f);
    // The middle one of three goes, so there are live handlers both before and after the dead one.
    engine.Destroy(*objects[1]);
    // The frame lets the destruction be carried out before the next event.
    engine.Frame(0.02f);
    ev.Invoke("x", 1.0f);  // the handlers after a dead one still run
    EXPECT_EQ(hits[0], 2);
    // The single hit is from before the destruction.
    EXPECT_EQ(hits[1], 1);
    EXPECT_EQ(hits[2], 2);
}

// Handlers of a more general reference type than the event's take it; a less
// general or unrelated one is a mismatch.
TEST_F(EventManagerTest, ReferencesReachHandlersOfTheirBases) {
    struct Seen {
        Calls* calls;
        void OnTransform(const engine::Ref<engine::Transform>& t) { calls->push_back("transform:" + TextOf(t)); }
        void OnComponent(const engine::Ref<engine::Component>& c) { calls->push_back("component:" + TextOf(c)); }
        void OnRect(const engine::Ref<engine::RectTransform>& r) { calls->push_back("rect:" + TextOf(r)); }
    } seen{&calls};
    auto& panel = engine.CreateObject("Panel", std::make_unique<engine::RectTransform>(), nullptr);
    // The cast holds because Panel was created with a RectTransform just above.
    const engine::Ref<engine::RectTransform> rect(&static_cast<engine::RectTransform&>(panel.transform()));
    const engine::Ref<engine::Transform> plain(&engine.CreateObject("Cube").transform());
    auto& target = engine.CreateObject("T").AddComponent<Listener>();

    EventManager ev(engine);
    ev.Bind("t", Handler<engine::Ref<engine::Transform>>::Of<&Seen::OnTransform>(&seen));
    // The two handler types share the name "t" only because one is bound to the scene and the
    // other globally; within one group the second would be refused.
    ev.BindGlobal("t", Handler<engine::Ref<engine::Component>>::Of<&Seen::OnComponent>(&seen));
    ev.Bind("r", Handler<engine::Ref<engine::RectTransform>>::Of<&Seen::OnRect>(&seen));
    ev.Invoke("t", rect);
    // A null reference has no object to inspect, so its declared type decides: both handlers are
    // called, with nothing after the colon.
    ev.Invoke("t", engine::Ref<engine::RectTransform>());
    ev.Invoke("t", plain);
    // A plain Transform is less specific than the RectTransform asked for, so the handler is not
    // called and a line is logged.
    ev.Invoke("r", plain);
    // Listener is a Component but not a Transform: the scene phase logs a mismatch, and the global
    // phase still delivers.
    ev.Invoke("t", engine::Ref<Listener>(&target));
    EXPECT_EQ(calls,
              (Calls{"transform:Panel (Engine.RectTransform)", "component:Panel (Engine.RectTransform)",
                     "transform:", "component:", "transform:Cube (Engine.Transform)",
                     "component:Cube (Engine.Transform)", "component:T (KestrelTools.Test.Listener)"}));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "Fatal:    type mismatch! r is Handler<engine.RectTransform>, expected engine.Transform",
                  "Fatal:    type mismatch! t is Handler<engine.Transform>, expected "
                  "KestrelTools.Core.(anonymous namespace).Listener"}));
}

TEST_F(EventManagerTest, BusGoneBeforeTheNextUnload) {
    { EventManager ev(engine); }
    UnloadScene();  // the bus's unload reaction must not touch it
    // There is nothing to compare; getting here without a crash is the result.
    SUCCEED();
}

}  // namespace
}  // namespace KestrelTools::Core
