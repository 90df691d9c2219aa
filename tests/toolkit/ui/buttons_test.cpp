/*
 * Drives buttons and collider triggers by calling their pointer, trigger and collision handlers
 * directly, then checks what reached the data store, the event bus, the state machine, the list of
 * opened addresses and the log. Whether a button may click is itself an entry in the data store,
 * and a button follows only writes made while it exists, so the order of creation and writing
 * matters. Tints are read from the canvas renderer beside the button, which buttons on one object
 * share. The trigger tests make tagged colliders and hand them to the components under test.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/shapes.h"
#include "tests/toolkit/ui/ui_fixture.h"
#include "toolkit/core/toolkit_names.h"
#include "toolkit/ui/buttons.h"
#include "toolkit/ui/collider_triggers.h"
#include "toolkit/ui/flag_and_url_buttons.h"

namespace ui_test {
namespace {

using namespace KestrelTools::Controls;

class ButtonTest : public UiTest {
protected:
    // The key is set before configure runs, so a test can still replace it. The object's name,
    // "Button", is part of the trace lines that the tests look for.
    template <class B>
    B& Button(const std::string& key, std::function<void(B&)> configure = {}) {
        auto& o = Ui("Button", &Ui("Canvas"));
        o.AddComponent<engine::CanvasRenderer>();
        return Add<B>(o, [&](B& b) {
            b.key = key;
            if (configure) configure(b);
        });
    }
    // Reads the renderer of the component's object, so two buttons on one object give the same
    // answer.
    static glm::vec4 Tint(engine::Component& b) { return b.object().GetComponent<engine::CanvasRenderer>()->color; }
    // Runs press, release and click in the order of a real tap. The cast to a reference throws
    // std::bad_cast for a component that is no button, so a wrong argument can't pass unnoticed.
    static void Tap(engine::Component& c) {
        auto& b = dynamic_cast<ZButtonAbstract&>(c);
        b.OnPointerPress({});
        b.OnPointerRelease({});
        b.OnPointerClick({});
    }
};

TEST_F(ButtonTest, ActivityKeyDisablesClicksAndTintsUntilWrittenTrue) {
    auto& rec = Record();
    int events = 0;
    auto counter =
        KestrelTools::Core::Handler<std::string>::Of(this, 1, [&](const KestrelTools::Core::Text&) { ++events; });
    Game::Event().Bind<std::string>("sound_play", counter);

    struct Case {
        const char* key;
        engine::Component* button;
        std::function<int()> sent;
    };
    auto& data = Button<ZButtonData>("music", [](ZButtonData& b) { b.value = true; });
    auto& event = Button<ZButtonEvent>("sound_play", [](ZButtonEvent& b) { b.arg = "button"; });
    auto& fsm = Button<ZButtonFSM>("btn_play");
    int dataWrites = 0;
    // Binding must not call the handler while the key is unwritten: the loop expects this count to
    // be 0 after the disabled tap.
    Game::Data().Bind<bool>("music", KestrelTools::Core::Handler<bool>::Of(this, 2, [&](bool) { ++dataWrites; }));
    const std::vector<Case> cases = {
        {"music", &data, [&] { return dataWrites; }},
        {"sound_play", &event, [&] { return events; }},
        {"btn_play", &fsm, [&] { return static_cast<int>(rec.strings.size()); }},
    };
    // Each button is taken through disabled and then enabled. Its counter runs on across both
    // halves, so a send from the disabled tap would also upset the total of 2 expected at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Data().Set(KestrelTools::Keys::kButtonActive, c.key, false);
        EXPECT_EQ(Tint(*c.button), ZButtonAbstract::kDisabled);
        Tap(*c.button);
        EXPECT_EQ(c.sent(), 0);
        EXPECT_EQ(Tint(*c.button), ZButtonAbstract::kDisabled) << "press and release leave the tint";

        Data().Set(KestrelTools::Keys::kButtonActive, c.key, true);
        EXPECT_EQ(Tint(*c.button), ZButtonAbstract::kNormal);
        // Press and release are called apart so that the tint can be read between them. They send
        // nothing themselves, which leaves the two clicks to make up the whole count.
        dynamic_cast<ZButtonAbstract*>(c.button)->OnPointerPress({});
        EXPECT_EQ(Tint(*c.button), ZButtonAbstract::kPressed);
        dynamic_cast<ZButtonAbstract*>(c.button)->OnPointerRelease({});
        EXPECT_EQ(Tint(*c.button), ZButtonAbstract::kNormal);
        dynamic_cast<ZButtonAbstract*>(c.button)->OnPointerClick({});
        dynamic_cast<ZButtonAbstract*>(c.button)->OnPointerClick({});
        EXPECT_EQ(c.sent(), 2) << "every click sends, also the same value again";
    }
    // The recorder is shared by the three cases, so this also shows that the data and event
    // buttons signal nothing to the state machine.
    EXPECT_EQ(rec.strings, (std::vector<std::string>{"btn_play", "btn_play"}));
    EXPECT_TRUE(Logged("warning: Trace:    Button (KestrelTools.Controls.ZButtonData): music = True"));
    EXPECT_TRUE(Logged("warning: Trace:    Button (KestrelTools.Controls.ZButtonEvent): sound_play - button"));
    EXPECT_TRUE(Logged("warning: Trace:    Button (KestrelTools.Controls.ZButtonFSM) FSM.Signal(btn_play)"));
}

TEST_F(ButtonTest, AFaceWithOneOfItsButtonsDisabledNeitherClicksNorLightsUp) {
    // as the screens' buttons are made: the click's sound first, then what the button does
    auto& sound = Button<ZButtonEvent>("sound_play", [](ZButtonEvent& b) { b.arg = "button"; });
    // Added to the object that already holds the sound button, because Button would make a new
    // one. The two then share a renderer, and with it a tint.
    auto& hint = Add<ZButtonEvent>(sound.object(), [](ZButtonEvent& b) { b.key = "play_hint"; });
    std::vector<std::string> raised;
    const char* const keys[] = {"sound_play", "play_hint"};
    // Each handler keeps its own copy of the key, since the loop variable is gone by the time an
    // event arrives, while the list is captured by reference so that both append to the same one.
    for (std::uintptr_t i = 0; i < 2; ++i)
        Game::Event().Bind<std::string>(
            keys[i],
            KestrelTools::Core::Handler<std::string>::Of(
                this, 4 + i, [&raised, key = keys[i]](const KestrelTools::Core::Text&) { raised.push_back(key); }));

    Data().Set(KestrelTools::Keys::kButtonActive, "play_hint", false);
    // Both components are pressed in turn: the one whose own key was never written has to obey its
    // neighbour's disabled state as well.
    for (ZButtonAbstract* pressed : {static_cast<ZButtonAbstract*>(&sound), static_cast<ZButtonAbstract*>(&hint)}) {
        pressed->OnPointerPress({});
        EXPECT_EQ(Tint(sound), ZButtonAbstract::kDisabled) << "no press tint";
        pressed->OnPointerRelease({});
        EXPECT_EQ(Tint(sound), ZButtonAbstract::kDisabled) << "nor the normal one after it";
    }
    Tap(sound);
    Tap(hint);
    EXPECT_TRUE(raised.empty()) << "not even the click's sound";

    Data().Set(KestrelTools::Keys::kButtonActive, "sound_play", true);  // the other's key says nothing of this one
    EXPECT_EQ(Tint(sound), ZButtonAbstract::kDisabled);
    // This lifts the last disabled state on the object, so the tint returns to normal at the
    // write, without a press.
    Data().Set(KestrelTools::Keys::kButtonActive, "play_hint", true);
    EXPECT_EQ(Tint(sound), ZButtonAbstract::kNormal);
    // Tap reaches one component at a time, so each call raises one name and the list follows the
    // order of the taps.
    Tap(sound);
    Tap(hint);
    EXPECT_EQ(raised, (std::vector<std::string>{"sound_play", "play_hint"}));
}

TEST_F(ButtonTest, ToggleInvertsEvenWhenDisabledAndStartsFromFalse) {
    auto& toggle = Button<ZButtonDataToggle>("muted");
    // A value of another type under the same key counts as no bool, so the toggle starts from
    // false and three taps write true, false, true.
    Data().Set<int>("muted", 3);  // no bool yet
    // The toggle goes on writing while its key is false; only its tint follows the key.
    Data().Set(KestrelTools::Keys::kButtonActive, "muted", false);
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
        Tap(toggle);
        EXPECT_EQ(Tint(toggle), ZButtonAbstract::kDisabled) << "no press tint while disabled";
        seen.push_back(Data().Get<bool>("muted", false));
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    // The second tap is the one that writes false. This trace prints the value with a capital,
    // while the flag button's trace has it in lower case.
    EXPECT_TRUE(Logged("warning: Trace:    Button (KestrelTools.Controls.ZButtonDataToggle): muted = False"));
}

TEST_F(ButtonTest, ButtonMadeAfterItsKeyWasWrittenFalseStaysInteractable) {
    // The write comes before the button exists. The button doesn't take up a value already stored,
    // so it begins enabled and its click goes through.
    Data().Set(KestrelTools::Keys::kButtonActive, "late", false);
    auto& late = Button<ZButtonData>("late", [](ZButtonData& b) { b.value = true; });
    EXPECT_EQ(Tint(late), ZButtonAbstract::kNormal);
    Tap(late);
    EXPECT_TRUE(Data().Get<bool>("late", false));
}

TEST_F(ButtonTest, FlagWritesOnEveryPressAndRelease) {
    auto& o = Ui("Gas", &Ui("Canvas"));
    auto& flag = Add<ZButtonDataFlag>(o, [](ZButtonDataFlag& b) { b.key = "gas"; });
    std::vector<bool> writes;
    Game::Data().Bind<bool>("gas",
                            KestrelTools::Core::Handler<bool>::Of(this, 3, [&](bool v) { writes.push_back(v); }));
    // Repeats are not folded together: two presses and two releases give four writes, not two.
    flag.OnPointerPress({});
    flag.OnPointerPress({});
    flag.OnPointerRelease({});
    flag.OnPointerRelease({});
    EXPECT_EQ(writes, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(Logged("warning: Trace:    Gas (KestrelTools.Controls.ZButtonDataFlag): gas = true"));
    EXPECT_TRUE(Logged("warning: Trace:    Gas (KestrelTools.Controls.ZButtonDataFlag): gas = false"));
}

TEST_F(ButtonTest, UrlButtonOpensItsAddressOrItsTrimmedLabelAndOnlyWebAddresses) {
    struct Case {
        const char* url;
        const char* label;
        std::vector<std::string> opened;
    };
    // A filled url wins over the label, as the second row shows; with an empty url the label is
    // used after the spaces and line break around it are removed. In the last two rows the scheme
    // is neither http nor https, so the expected list is empty, whether the text came from the
    // label or from the url.
    const std::vector<Case> cases = {
        {"", "  https://example.org/play \n", {"https://example.org/play"}},
        {"http://example.org/a", "https://ignored.example", {"http://example.org/a"}},
        {"", " file:///etc/passwd ", {}},
        {"javascript:alert(1)", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The list belongs to the engine and outlives a row, so it is emptied to compare this
        // row's click alone.
        engine.application.openedUrls.clear();
        auto& o = Ui("Link", &Ui("Canvas"));
        o.AddComponent<engine::Text>().text = std::string(c.label);
        auto& button = Add<ZButtonUrl>(o, [&](ZButtonUrl& b) { b.url = c.url; });
        button.OnPointerClick({});
        EXPECT_EQ(engine.application.openedUrls, c.opened);
    }
}

class TriggerTest : public UiTest {
protected:
    // Makes a new object on each call, so no tag carries over from an earlier toucher.
    engine::Collider& Toucher(const std::string& tag) {
        auto& o = engine.CreateObject("Toucher");
        o.SetTag(tag);
        return o.AddComponent<engine::SphereCollider>();
    }
};

TEST_F(TriggerTest, OnlyTheExactPlayerTagSendsAndBothEntryPathsAct) {
    auto& rec = Record();
    auto& zone = engine.CreateObject("Zone");
    auto& data = Add<ZColliderData>(zone, [](ZColliderData& t) {
        t.key = "camera_state";
        t.value = "cam_top";
    });
    auto& fsm = Add<ZColliderFSM>(zone, [](ZColliderFSM& t) { t.key = "get_coin"; });
    // The tag is compared whole and with its case: "player" and "PLAYER" are turned away just like
    // the empty one.
    for (const char* tag : {"", "player", "PLAYER", "Untagged"}) {
        data.OnTriggerEnter(Toucher(tag));
        fsm.OnCollisionEnter(Toucher(tag));
    }
    EXPECT_TRUE(rec.strings.empty());
    EXPECT_EQ(Data().Get<std::string>("camera_state", "none"), "none");

    // One touch by each entry path gives the two "get_coin" signals expected below. The data
    // trigger needs a single touch, because its entry still read as "none" just before.
    fsm.OnTriggerEnter(Toucher("Player"));
    fsm.OnCollisionEnter(Toucher("Player"));
    data.OnCollisionEnter(Toucher("Player"));
    EXPECT_EQ(rec.strings, (std::vector<std::string>{"get_coin", "get_coin"}));
    EXPECT_EQ(Data().Get<std::string>("camera_state", "none"), "cam_top");
    EXPECT_TRUE(Logged("warning: Trace:    Zone (KestrelTools.Controls.ZColliderFSM) FSM.Signal(get_coin)"));
}

// Answers "Message", as a receiver placed by a designer would.
class MessageReceiver : public engine::Component {
    ENGINE_COMPONENT("Tests.MessageReceiver")
public:
    // Returning false leaves any other message unanswered. The cast throws std::bad_any_cast
    // unless the argument holds exactly a std::string, so a sender that passed a plain character
    // pointer would fail here.
    bool OnMessage(const std::string& name, const std::any& arg) override {
        if (name != "Message") return false;
        got.push_back(std::any_cast<std::string>(arg));
        return true;
    }
    std::vector<std::string> got;
};

TEST_F(TriggerTest, MessageGoesUpToThePlayersParentsAndAMissingReceiverIsReported) {
    auto& parent = engine.CreateObject("Racer");
    auto& receiver = parent.AddComponent<MessageReceiver>();
    // The tag and the collider are on the child and the receiver is on the parent, so the message
    // has to climb one level to be heard.
    auto& child = engine.CreateObject("Body", &parent.transform());
    child.SetTag("Player");
    auto& collider = child.AddComponent<engine::SphereCollider>();
    auto& gate = Add<ZColliderMessage>(engine.CreateObject("Gate"), [](ZColliderMessage& t) { t.key = "lap"; });
    gate.OnTriggerEnter(collider);
    EXPECT_EQ(receiver.got, (std::vector<std::string>{"lap"}));

    // Emptied so that output from the first, answered message can't satisfy the check. The new
    // toucher has neither a parent nor a receiver.
    lines.clear();
    gate.OnTriggerEnter(Toucher("Player"));
    EXPECT_FALSE(lines.empty()) << "the platform reports a message nobody answers";
}

}  // namespace
}  // namespace ui_test
