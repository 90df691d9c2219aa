/*
 * Checks a keyed store that also publishes: Set keeps a value under its key and then calls the
 * handlers bound to that key on the store's own bus, and Get returns the value if its type
 * matches, or else the caller's fallback. The tests take the two halves in turn, first what can be
 * read back, for plain values, texts, scene references and shared records, then which handlers are
 * called and when. Log lines caught by the fixture show whether a call complained.
 */
#include "toolkit/core/observable_data.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "toolkit/core/joystick_signal.h"
#include "toolkit/core/time_span.h"

namespace KestrelTools::Core {
namespace {

using testing_support::EngineTest;

class ObservableDataTest : public EngineTest {
protected:
    // Built on the base fixture's engine, which is constructed before this member and destroyed
    // after it.
    ObservableData data{engine};
};

struct Racer {
    std::string name;
};
using Racers = std::shared_ptr<std::vector<Racer>>;

TEST_F(ObservableDataTest, ValuesMatchTheirExactType) {
    data.Set<float>("f", 1);
    data.Set("i", 5);
    data.Set("b", true);
    data.Set("c", glm::vec4(1, 0, 0, 1));
    data.Set("t", TimeSpan::FromSeconds(2));
    data.Set("j", Controls::JoystickSignal{{0.5f, 0}, Controls::JoystickState::Move});
    // Nothing is converted, not even without loss: the int 5 under i is no float and no 64-bit
    // integer, and the bool is no int. Each miss gives back the 7 passed in, which differs from
    // every number stored.
    EXPECT_EQ(data.Get<int>("f", 7), 7);
    EXPECT_EQ(data.Get<float>("f", 7), 1.0f);
    EXPECT_EQ(data.Get<float>("i", 7), 7.0f);
    EXPECT_EQ(data.Get<std::int64_t>("i", 7), 7);
    EXPECT_EQ(data.Get<int>("i", 7), 5);
    EXPECT_EQ(data.Get<int>("b", 7), 7);
    EXPECT_EQ(data.Get<bool>("b", false), true);
    EXPECT_EQ(data.Get("c", glm::vec4(0)), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(data.Get("t", TimeSpan{}), TimeSpan::FromSeconds(2));
    EXPECT_EQ(data.Get("j", Controls::JoystickSignal{}).value.x, 0.5f);
    EXPECT_EQ(data.Get<std::string>("i", "fb"), "fb");
    EXPECT_EQ(data.Get<int>("missing", 3), 3);
    EXPECT_TRUE(entries.empty());  // no line for any of the misses
}

TEST_F(ObservableDataTest, ALaterSetOfAnotherTypeReplaces) {
    data.Set("k", 1);
    data.Set<std::string>("k", "x");
    EXPECT_EQ(data.Get<int>("k", 0), 0);
    EXPECT_EQ(data.Get<std::string>("k", ""), "x");
    data.Set("k", 2.5f);
    EXPECT_EQ(data.Get<std::string>("k", "fb"), "fb");
    EXPECT_EQ(data.Get<float>("k", 0), 2.5f);
}

TEST_F(ObservableDataTest, Texts) {
    data.Set<std::string>("s", "x");
    EXPECT_EQ(data.Get<std::string>("s", "fb"), "x");
    EXPECT_EQ(data.Get<Text>("s", "fb"), Text("x"));
    EXPECT_EQ(data.Get<AnyObject>("s", {}).As<Text>(), Text("x"));
    data.Set<std::string>("e", "");
    EXPECT_EQ(data.Get<std::string>("e", "fb"), "");  // empty is a text, not none
    // A Text without a value counts as absent, so both text reads fall back, unlike the empty
    // string above.
    data.Set("n", Text{});
    EXPECT_EQ(data.Get<std::string>("n", "fb"), "fb");
    EXPECT_EQ(data.Get<Text>("n", "fb"), Text("fb"));
    EXPECT_TRUE(data.Get<AnyObject>("n", {}).IsNone());
}

// A text published while another is being published (a handler that sets a second text)
// reaches its own handlers as it is, and leaves the first one's value as it was.
TEST_F(ObservableDataTest, TextsSetByTheirHandlersKeepEachValue) {
    struct Listener {
        ObservableData* data;
        std::vector<std::string> seen;
        void OnFirst(const Text& t) {
            seen.push_back("first " + *t);
            // This nested Set calls OnSecond before it returns, which is why its line stands
            // between the two lines of OnFirst. The reference t must still name the outer text
            // afterwards, so the two publishes can't share one buffer for their text.
            data->Set<std::string>("second", std::string("inner ") + *t);
            seen.push_back("first still " + *t);
        }
        void OnSecond(const Text& t) { seen.push_back("second " + *t); }
    } l{&data, {}};
    data.Bind("first", Handler<Text>::Of<&Listener::OnFirst>(&l));
    data.Bind("second", Handler<Text>::Of<&Listener::OnSecond>(&l));
    // Long enough for the string to keep its characters on the heap; the second value, b, is
    // short. Both ways of holding a text are tried.
    data.Set<std::string>("first", "a long text beyond a short string's room");
    data.Set<std::string>("first", "b");
    EXPECT_EQ(
        l.seen,
        (std::vector<std::string>{
            "first a long text beyond a short string's room", "second inner a long text beyond a short string's room",
            "first still a long text beyond a short string's room", "first b", "second inner b", "first still b"}));
    EXPECT_EQ(data.Get<std::string>("second", ""), "inner b");
}

class Target : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Test.Target")
};

TEST_F(ObservableDataTest, SceneReferencesByDynamicTypeAndNotKeptAlive) {
    auto& obj = engine.CreateObject("Cam");
    Target& target = obj.AddComponent<Target>();
    // Stored as a reference to the base type while the object is a Transform. A read goes by what
    // the object is: asking for a Transform finds it, asking for a Target gives the null fallback.
    // The line below tries the reverse, a Target read as its base.
    data.Set("follow", engine::Ref<engine::Component>(&obj.transform()));
    data.Set("target", engine::Ref<Target>(&target));
    EXPECT_EQ(data.Get("follow", engine::Ref<engine::Transform>()).get(), &obj.transform());
    EXPECT_EQ(data.Get("follow", engine::Ref<Target>()).get(), nullptr);
    EXPECT_EQ(data.Get("target", engine::Ref<engine::Component>()).get(), &target);
    EXPECT_EQ(TextOf(data.Get<AnyObject>("target", {})), "Cam (KestrelTools.Test.Target)");

    auto& other = engine.CreateObject("Other");
    // A live object serves as fallback, so that getting the fallback can be told from getting an
    // empty reference once Cam is destroyed.
    engine::Ref<engine::Transform> fallback(&other.transform());
    engine.Destroy(obj);
    engine.Frame(0.02f);
    EXPECT_EQ(data.Get("follow", fallback), fallback);
    EXPECT_EQ(data.Get("target", engine::Ref<Target>()).get(), nullptr);
}

TEST_F(ObservableDataTest, SharedRecordsAreHeldNotCopied) {
    auto racers = std::make_shared<std::vector<Racer>>(std::vector<Racer>{{"Ann"}});
    data.Set("scoreboard", racers);
    racers->push_back({"Bob"});
    EXPECT_EQ(data.Get("scoreboard", Racers())->size(), 2u);
    EXPECT_EQ(data.Get("scoreboard", std::shared_ptr<int>()), nullptr);
    // Stores an empty pointer of the very type that is read next. The read still returns the
    // fallback, so a caller can't tell a stored null from a missing key.
    data.Set("scoreboard", Racers());
    EXPECT_EQ(data.Get("scoreboard", racers), racers);  // a stored none never matches
}

struct Watcher {
    ObservableData* data;
    std::vector<std::string> seen;
    // Logs the value passed in and, after the slash, what the store holds at that moment. If Set
    // published before storing, the first call would read the fallback and log 0.5/-1. The key is
    // fixed, so this handler only makes sense bound to vol.
    void OnFloat(float v) { seen.push_back(TextOf(v) + "/" + TextOf(data->Get<float>("vol", -1))); }
    void OnBool(bool v) { seen.push_back(TextOf(v)); }
    // Reads through the pointer without a check, so the tests must publish only non-null records
    // while this is bound.
    void OnRacers(const Racers& r) { seen.push_back(TextOf(static_cast<int>(r->size()))); }
};

TEST_F(ObservableDataTest, SetStoresThenPublishesEveryTime) {
    Watcher w{&data, {}};
    data.Bind("vol", Handler<float>::Of<&Watcher::OnFloat>(&w));
    data.Set("vol", 0.5f);
    // The same value again: Set doesn't compare with what is stored, so the handler is called a
    // second time.
    data.Set("vol", 0.5f);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"0.5/0.5", "0.5/0.5"}));
}

TEST_F(ObservableDataTest, MismatchedPublishKeepsTheValue) {
    Watcher w{&data, {}};
    data.Bind("vol", Handler<float>::Of<&Watcher::OnFloat>(&w));
    // The key has a float handler, so the bool can't be delivered: the handler is passed over and
    // one fatal line is logged. The value is stored all the same and replaces nothing else.
    data.Set("vol", true);
    EXPECT_TRUE(w.seen.empty());
    EXPECT_EQ(data.Get("vol", false), true);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Fatal:    type mismatch! vol is Handler<float>, expected bool"}));
}

TEST_F(ObservableDataTest, BindingDoesNotCallWithTheCurrentValue) {
    Watcher w{&data, {}};
    data.Set("vol", 0.25f);
    data.Bind("vol", Handler<float>::Of<&Watcher::OnFloat>(&w));
    EXPECT_TRUE(w.seen.empty());
}

TEST_F(ObservableDataTest, OwnBusOnlyAndScopesAsOnTheBus) {
    EventManager events(engine);
    Watcher w{&data, {}};
    events.Bind("flag", Handler<bool>::Of<&Watcher::OnBool>(&w));
    data.BindGlobal("scoreboard", Handler<Racers>::Of<&Watcher::OnRacers>(&w));
    data.Bind("flag", Handler<bool>::Of<&Watcher::OnBool>(&w));
    data.Set("flag", true);  // reaches the store's binding, not the other bus's
    EXPECT_EQ(w.seen, (std::vector<std::string>{"True"}));
    // Drops what was bound with Bind and keeps what was bound with BindGlobal. The next flag
    // therefore reaches nobody, while the scoreboard still adds its size, 3.
    UnloadScene();
    data.Set("flag", false);
    data.Set("scoreboard", std::make_shared<std::vector<Racer>>(3));
    EXPECT_EQ(w.seen, (std::vector<std::string>{"True", "3"}));
    EXPECT_EQ(data.Get("flag", true), false);  // values survive the unload
    // The handler is built anew here and still matches the bound one: handlers are equal by target
    // and method, so callers needn't keep the original.
    data.UnbindGlobal("scoreboard", Handler<Racers>::Of<&Watcher::OnRacers>(&w));
    data.Set("scoreboard", std::make_shared<std::vector<Racer>>(1));
    EXPECT_EQ(w.seen.size(), 2u);
}

}  // namespace
}  // namespace KestrelTools::Core
