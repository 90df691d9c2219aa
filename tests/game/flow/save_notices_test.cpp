// What the player hears of the saves: another window on the same save, and wins that are
// not being saved, as alerts once the first scene is up, and on the editor's note line.
#include "game/flow/save_notices.h"

#include "engine/core/stored_settings.h"
#include "game/flow/game_names.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/file_size_limit.h"
#include "toolkit/core/alert_params.h"

namespace {

using testing_support::FlowTest;

class SaveNotices : public FlowTest {
protected:
    void ListenForAlerts() {
        Game::Event().BindGlobal(
            "show_alert",
            KestrelTools::Core::Handler<KestrelTools::Utils::AlertParams>::Of(
                this, 1, [this](const KestrelTools::Utils::AlertParams& a) { alerts.push_back(a.text); }));
    }
    std::vector<std::string> alerts;
};

TEST(SaveNoticeWords, SayWhatHappensInTwoShortLinesAndOneLine) {
    using Kind = engine::SettingsNotice::Kind;
    const struct {
        engine::SettingsNotice notice;
        const char *alert, *line;
    } cases[] = {
        {{Kind::AnotherWindow, false, false},
         "ALSO OPEN IN\nANOTHER WINDOW",
         "also open in another window; each saves what it changes"},
        {{Kind::AnotherWindow, false, true},
         "ALSO OPEN IN\nANOTHER TAB",
         "also open in another tab; each saves what it changes"},
        {{Kind::NotSaving, true, false},
         "progress is not being saved:\nstorage is full",
         "progress is not being saved: storage is full"},
        {{Kind::NotSaving, false, false}, "progress is not being saved", "progress is not being saved"},
    };
    for (const auto& c : cases) {
        const Tagalong::NoticeWords words = Tagalong::WordsFor(c.notice);
        EXPECT_EQ(words.alert, c.alert);
        EXPECT_EQ(words.line, c.line);
        EXPECT_LE(words.line.size(), 58u) << "the editor's note line";
    }
}

// The window opened second hears of the first once its first scene is up, past the
// loading screen; the first hears nothing.
TEST_F(SaveNotices, TheSecondWindowOnASaveIsToldOnceItsScreenIsUp) {
    engine::FileSettingsBackend first((dir() / "save.json").string());
    first.Announce();
    UseSave("");
    BootToLobby();
    ListenForAlerts();
    Frames(30);
    EXPECT_TRUE(alerts.empty()) << "not under the loading screen";
    Frames(30);
    EXPECT_EQ(alerts, std::vector<std::string>{"ALSO OPEN IN\nANOTHER WINDOW"});
    EXPECT_TRUE(Logged("warning: also open in another window; each saves what it changes"));
}

// A win that cannot be written is said on screen, once for the progress and the stars it
// writes, and the game plays on with the progress in memory.
TEST_F(SaveNotices, AWinThatIsNotSavedIsSaidOnceAndPlayGoesOn) {
    BootToLobby();
    Frames(60);
    ListenForAlerts();
    Game::Fsm().Signal("btn_play");
    {
        testing_support::FileSizeLimit full(8);
        Game::Data().Set(Tagalong::Keys::kLevelName, std::string("Level1"));
        Game::Data().Set(Tagalong::Keys::kResultStars, 3);
        Game::Fsm().Signal("win");
    }
    EXPECT_EQ(std::count(alerts.begin(), alerts.end(), "progress is not being saved"), 1);
    EXPECT_FALSE(engine.settings.saving());
    EXPECT_EQ(Game::Prefs().level, 1);
    Game::Fsm().Signal("result_ok");
    Frames(2);
    EXPECT_EQ(State(), "States.SPlay");
    EXPECT_EQ(Value<std::string>("level_cur"), "1") << "the next level, from the progress in memory";
}

// The editor's scene has no alert overlay: the word goes to its note line.
TEST_F(SaveNotices, TheEditorShowsTheWordOnItsNoteLine) {
    WriteContent("scenes/LevelEditor.json",
                 R"({"objects": [{"name": "Editor", "components": [{"type": "LevelEditor"}]}]})");
    engine::FileSettingsBackend first((dir() / "save.json").string());
    first.Announce();
    UseSave("");
    Boot("LevelEditor");
    Frames(60);
    EXPECT_EQ(Value<std::string>(Tagalong::Keys::kEditorNote.text().data()),
              "also open in another window; each saves what it changes");
}

}  // namespace
