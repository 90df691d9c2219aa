/*
 * Checks that typed key names and plain text reach the same entries: a family pattern builds its
 * member keys and tells them from other texts, a value set through a typed key is read back
 * through its text and the other way round, and one string handler of a state machine receives
 * both texts and typed signals. The key constants are shared by the tests, and the fixture
 * supplies the engine that the store and the machine are built on.
 */
#include "toolkit/core/typed_names.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "toolkit/core/fsm.h"
#include "toolkit/core/observable_data.h"

namespace KestrelTools::Core {
namespace {

using TypedNamesTest = testing_support::EngineTest;

constexpr KeyName<std::string> kTitle{"title"};
constexpr KeyFamilyName<bool> kActive{"btn_*_active"};
constexpr KeyFamilyName<int> kTaken{"taken_*"};

TEST(KeyFamilyTest, MembersAreThePatternWithSomethingForItsStar) {
    EXPECT_EQ(kActive.Of("undo"), "btn_undo_active");
    EXPECT_EQ(kTaken.Of("Level 1"), "taken_Level 1");
    struct Case {
        std::string_view key;
        bool member;
    };
    // The star has to stand for at least one character, and both ends must match in full.
    // "btn__active" has the right start and end with nothing between them, and "btn_active" is too
    // short to hold "btn_" and "_active" side by side.
    for (const Case& c : {Case{"btn_undo_active", true}, Case{"btn_x_active", true}, Case{"btn__active", false},
                          Case{"btn_active", false}, Case{"btn_undo_activ", false}, Case{"xbtn_undo_active", false}})
        EXPECT_EQ(kActive.Has(c.key), c.member) << c.key;
    EXPECT_TRUE(kTaken.Has("taken_a"));
    EXPECT_FALSE(kTaken.Has("taken_"));
}

// A typed key is the same entry as its text: content that binds "title" sees what code sets.
TEST_F(TypedNamesTest, TypedKeysAreTheEntriesOfTheirTexts) {
    ObservableData data{engine};
    data.Set(kTitle, "LEVEL 1");
    EXPECT_EQ(data.Get<std::string>("title", ""), "LEVEL 1");
    EXPECT_EQ(data.Get(kTitle, "none"), "LEVEL 1");
    data.Set<Text>("title", std::nullopt);
    EXPECT_EQ(data.Get(kTitle, "none"), "none") << "a text of none reads as the fallback";

    data.Set(kActive, "undo", false);
    // The fallback is the opposite of the stored false, so a lookup that missed the entry would
    // fail here.
    EXPECT_FALSE(data.Get<bool>("btn_undo_active", true));
    EXPECT_FALSE(data.Get(kActive, "undo", true));
    // Nothing has written "taken_Level 1", so the fallback comes back.
    EXPECT_EQ(data.Get(kTaken, "Level 1", -1), -1);
}

// What the toolkit's links hand a button's text to: a Text, none sending nothing.
TEST_F(TypedNamesTest, TheStateMachineTakesTextsAsTheBusCarriesThem) {
    struct Game;
    using Machine = FSM<Game>;
    struct Recorder : Machine::AState, Machine::ISignalHandler<std::string> {
        std::vector<std::string> got;
        std::string ToString() const override { return "Recorder"; }
        void Signal(const std::string& s) override { got.push_back(s); }
    };
    Machine fsm{engine};
    auto state = std::make_shared<Recorder>();
    fsm.Go(state);
    fsm.Signal(Text("btn_play"));
    fsm.Signal(Text());
    fsm.Signal(SignalName<std::string>{"win"});
    EXPECT_EQ(state->got, (std::vector<std::string>{"btn_play", "win"}));
}

}  // namespace
}  // namespace KestrelTools::Core
