/*
 * Checks the order of events when scenes boot, replace each other and fail to load. Marker
 * components, the unloaded listener, boot hooks and load callbacks all append to one trace, so a
 * single list comparison proves the order across them. Boot loads the first scene at once;
 * LoadSceneAsync waits for the end of a Frame call, and the new components start in the frame
 * after that.
 */
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// Components are created from scene files and get no link to the fixture, so they reach its trace
// through this pointer. The hooks use it without a null check, so it must be set before a Marker
// wakes.
std::vector<std::string>* g_trace = nullptr;

struct Marker : engine::Component {
    ENGINE_COMPONENT("Tests.Marker")
public:
    std::string label = "?";

    template <class F>
    static void SceneFields(F& field) {
        field("label", &Marker::label);
    }

    void OnWake() override { g_trace->push_back("wake " + label); }
    void OnStart() override { g_trace->push_back("start " + label); }
    void OnDestroyed() override { g_trace->push_back("destroy " + label); }
};

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        g_trace = &trace;
        engine.componentTypes.Add<Marker>();
        WriteContent("scenes/First.json", R"({"objects": [
            {"name": "keep", "components": [{"type": "Marker", "label": "keep"}]},
            {"name": "first", "components": [{"type": "Marker", "label": "first"}]}]})");
        WriteContent("scenes/Play.json", R"({"objects": [
            {"name": "play", "components": [{"type": "Marker", "label": "play"}]}]})");
        engine.scenes.AddUnloadedListener([this](const std::string& name) { trace.push_back("unloaded " + name); });
    }
    std::vector<std::string> trace;
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameInOrder) {
    engine.AddBeforeFirstSceneHook([this] { trace.push_back("before"); });
    engine.AddAfterFirstSceneHook([this] { trace.push_back("after"); });
    engine.Boot("First");
    EXPECT_EQ(engine.scenes.activeSceneName(), "First");
    // Must come before the replacing load: it is why "destroy keep" is absent from the trace below
    // while "destroy first" is there.
    engine.MarkPersistent(*engine.FindObject("keep"));
    // Lets the first scene's start calls happen now, so that clearing the trace leaves just the
    // events of the switch.
    engine.Frame(0.1f);
    trace.clear();

    engine.scenes.LoadSceneAsync("Play", [this] { trace.push_back("loaded"); });
    EXPECT_TRUE(trace.empty()) << "asynchronous: nothing happens before the frame ends";
    engine.Frame(0.1f);
    // The old objects go before the listener hears of the unload, and the new ones wake before the
    // callback runs.
    EXPECT_EQ(trace, (std::vector<std::string>{"destroy first", "unloaded First", "wake play", "loaded"}));
    EXPECT_EQ(engine.scenes.activeSceneName(), "Play");
    EXPECT_NE(engine.FindObject("keep"), nullptr) << "survivors stay";
    trace.clear();
    engine.Frame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"start play"})) << "new components start in the next frame";
}

TEST_F(SceneTest, BootOrderPutsTheFirstSceneBetweenTheHooks) {
    engine.AddBeforeFirstSceneHook([this] { trace.push_back("before"); });
    engine.AddAfterFirstSceneHook([this] { trace.push_back("after " + engine.scenes.activeSceneName()); });
    engine.Boot("First");
    // Objects wake in file order, and the after hook already sees the new active scene name.
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "wake keep", "wake first", "after First"}));
}

TEST_F(SceneTest, MissingOrBrokenSceneLoadsEmptyWithAnErrorAndStillCompletes) {
    WriteContent("scenes/Broken.json", R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})");
    engine.Boot("First");
    bool done = false;
    // A caller waiting on this callback, such as a loading screen, would hang if a failed load
    // skipped it.
    engine.scenes.LoadSceneAsync("Broken", [&] { done = true; });
    engine.Frame(0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(engine.FindObject("x"), nullptr);
    EXPECT_TRUE(LoggedContaining("scenes/Broken.json: object \"x\" components[0]: unknown component type \"Nope\""));
    engine.scenes.LoadSceneAsync("Missing");
    engine.Frame(0.1f);
    EXPECT_TRUE(LoggedContaining("error: Scene \"Missing\" not found"));
}

}  // namespace
