// The shipped screens: every name a player or script reaches, and every key the flow shows.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/audio/audio_playback.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/feel/result_hold.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"
#include "toolkit/core/alert_params.h"
#include "toolkit/ui/buttons.h"
#include "toolkit/ui/value_binders.h"
#include "toolkit/ui/z_bind_canvas.h"
#include "toolkit/ui/z_bind_audio_source.h"
#include "toolkit/ui/z_canvas_alerts.h"
#include "toolkit/ui/z_joystick.h"

namespace screens_test {
namespace {

// The game booted on the shipped content, as the program starts it.
class ScreensTest : public testing_support::EngineTest {
protected:
    // The order counts: the content root and the game's setup have to be in place before Boot,
    // which loads from the one and runs the other.
    ScreensTest() {
        engine.resources.SetRoot(testing_support::ContentDir());
        tagalong_app::MakeGameSetup().install(engine);
        engine.Boot("Boot");
        Frames(40);  // loaded, in the lobby
    }
    // Gathers the key of each T below the engine's roots, inactive objects included, since a
    // screen may be hidden at this point. A key used by several elements appears once, so
    // comparing the set shows missing and unexpected keys but not how often one is used.
    template <class T>
    std::set<std::string> Keys() {
        std::set<std::string> keys;
        for (auto* root : engine.roots())
            for (T* c : root->GetComponentsInChildren<T>(true)) keys.insert(c->key);
        return keys;
    }
};

TEST_F(ScreensTest, TheFlowsScreenKeysAndSignalsAllHaveTheirElements) {
    EXPECT_EQ(Game::Fsm().currentState()->ToString(), "States.SLobby");
    // Searching backwards from position 0 can match only at the very start, so this finds lines
    // that begin with "error:" and ignores the word elsewhere in a line.
    for (const auto& l : lines) EXPECT_EQ(l.rfind("error:", 0), std::string::npos) << l;

    // Labels are checked for presence only, so the screens may carry further ones. The panels
    // after them have to match the list exactly, and a new panel must be added there.
    auto labels = Keys<KestrelTools::Binders::ZBindLabel>();
    for (const char* key :
         {"game_title", "banked_coins", "pending_coins_shown", "level_display", "message_text", "message_button_text",
          "result_title", "result_button_text", "moves_left", "stars_in_reach_moves", "bots_left", "map_round",
          "map_stars", "message_detail", "result_earned", "result_marks"})
        EXPECT_TRUE(labels.count(key)) << key;
    auto panels = Keys<KestrelTools::Binders::ZBindCanvas>();
    // the result panel shows through the hold that lets the last caught bot fly first, and
    // the HUD stays through it; the swipe area goes with the play state
    EXPECT_EQ(panels,
              (std::set<std::string>{"canvas_lobby_visible", "hud_visible", "canvas_gameplay_visible",
                                     "canvas_message_visible", "result_panel_visible", "canvas_map_visible",
                                     "canvas_daily_visible", "canvas_trial_visible", "canvas_shop_visible"}));
    auto* hold = engine.FindFirstObjectOfType<Tagalong::ResultHold>();
    ASSERT_NE(hold, nullptr);
    // Each pair is joined into one text so that a failure prints both keys. The first key of this
    // pair is not in the panel set above: the panel binds the second, and without the hold nothing
    // would connect the two.
    EXPECT_EQ(hold->key + " -> " + hold->panelKey, "canvas_result_visible -> result_panel_visible");
    EXPECT_EQ(hold->hudKey + " -> " + hold->hudPanelKey, "canvas_gameplay_visible -> hud_visible");
    for (const char* key :
         {"is_playing", "message_paused", "settings_sound", "settings_vibration", "settings_plans", "moves_limited"})
        EXPECT_TRUE(Keys<KestrelTools::Binders::ZBindActive>().count(key)) << key;
    // the swipe's length is no bar on the screens: players read it as the level's progress
    auto bars = Keys<KestrelTools::Binders::ZBindProgressBar>();
    EXPECT_EQ(bars, (std::set<std::string>{"loader_progress"}));

    const std::vector<std::pair<const char*, const char*>> buttons = {{"PlayButton", "btn_play"},
                                                                      {"PauseButton", "pause"},
                                                                      {"RestartButton", "restart"},
                                                                      {"MessageButton", "msg_ok"},
                                                                      {"PauseRestartButton", "msg_restart"},
                                                                      {"HomeButton", "msg_home"},
                                                                      {"ResultButton", "result_ok"}};
    // Gives the key and argument of the object's sound button as one text, or an empty text when
    // it has none, so that a missing component fails the comparison and isn't dereferenced.
    auto soundOf = [](engine::SceneObject& o) {
        auto* sound = o.GetComponent<KestrelTools::Controls::ZButtonEvent>();
        return sound ? sound->key + "/" + sound->arg : "";
    };
    for (const auto& [name, key] : buttons) {
        auto* o = engine.FindObject(name);
        // The assertion ends the test here, because the following lines go through the pointer.
        ASSERT_NE(o, nullptr) << name;
        auto* fsm = o->GetComponent<KestrelTools::Controls::ZButtonFSM>();
        ASSERT_NE(fsm, nullptr) << name;
        EXPECT_EQ(fsm->key, key);
        EXPECT_EQ(soundOf(*o), "sound_play/button") << name;
    }
    // the map opens from every screen between levels and closes from its own; the daily
    // screen from the lobby
    for (const auto& [name, key, open] : {std::tuple{"MapButton", "canvas_map_visible", true},
                                          {"MessageMapButton", "canvas_map_visible", true},
                                          {"ResultMapButton", "canvas_map_visible", true},
                                          {"MapBackButton", "canvas_map_visible", false},
                                          {"DailyButton", "canvas_daily_visible", true},
                                          {"DailyBackButton", "canvas_daily_visible", false}}) {
        auto* o = engine.FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        auto* data = o->GetComponent<KestrelTools::Controls::ZButtonData>();
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(data->key, key);
        // Opening and closing buttons share a key and differ only in the value they write:
        // "MapButton" writes true and "MapBackButton" writes false to the same entry.
        EXPECT_EQ(data->value, open) << name;
        EXPECT_EQ(soundOf(*o), "sound_play/button") << name;
    }
    // the shop opens from the lobby and the map, and closes from its own
    std::multiset<std::string> shopOpeners;
    // Two buttons carry the name "ShopButton", and a lookup by name gives back a single object, so
    // the whole tree is walked. The multiset keeps both entries, where a set would merge them and
    // hide the loss of one.
    for (auto* root : engine.roots())
        for (auto* data : root->GetComponentsInChildren<KestrelTools::Controls::ZButtonData>(true))
            if (data->key == "canvas_shop_visible")
                shopOpeners.insert(data->object().name() + (data->value ? " opens" : " closes"));
    EXPECT_EQ(shopOpeners,
              (std::multiset<std::string>{"ShopButton opens", "ShopButton opens", "ShopBackButton closes"}));
    // The number in the last tile's name equals the count of levels: with 20 levels this looks for
    // "Tile20". Only that tile is looked up, so a gap lower down would not show here.
    auto* tile = engine.FindObject("Tile" + std::to_string(Game::Levels().size()));
    ASSERT_NE(tile, nullptr) << "one map tile a level";
    for (const auto& [name, key] : std::vector<std::pair<const char*, const char*>>{
             {"SoundToggle", "settings_sound"}, {"VibrationToggle", "settings_vibration"}}) {
        auto* o = engine.FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        auto* toggle = o->GetComponent<KestrelTools::Controls::ZButtonDataToggle>();
        ASSERT_NE(toggle, nullptr) << name;
        EXPECT_EQ(toggle->key, key);
    }
    auto* stick = engine.FindObject("Joystick");
    ASSERT_NE(stick, nullptr);
    EXPECT_NE(stick->GetComponent<KestrelTools::Controls::ZJoystick>(), nullptr);
    // The area is drawn with no alpha but must stay a raycast target, or swipes on it would go to
    // whatever lies below.
    EXPECT_EQ(stick->GetComponent<engine::Image>()->color.a, 0.0f);
    EXPECT_TRUE(stick->GetComponent<engine::Image>()->raycastTarget);
}

// Relative luminance of a colour given in sRGB.
float Luminance(glm::vec3 c) {
    // Undoes the sRGB curve, which is a straight line near black and a power above it; a channel
    // of 0.5 becomes about 0.214. The three weights add up to 1, so white gives 1 and black gives
    // 0.
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

TEST_F(ScreensTest, TheSwipeHintReadsAtFourAndAHalfToOneOverAnyBackdrop) {
    auto* hint = engine.FindObject("Hint");
    ASSERT_NE(hint, nullptr);
    const glm::vec4 text = hint->GetComponent<engine::Text>()->color;
    EXPECT_EQ(hint->GetComponent<engine::Text>()->text, std::optional<std::string>("SWIPE TO MOVE"));
    // the pill the hint is written on, over whatever is drawn below it
    const glm::vec4 pill = hint->transform().parent()->object().GetComponent<engine::Image>()->color;
    for (const glm::vec3 backdrop : {glm::vec3(1.0f), glm::vec3(0.0f), glm::vec3(0.55f, 0.78f, 0.93f)}) {
        // The layers are blended in drawing order: the pill over the backdrop by its own alpha,
        // then the letters over that result by theirs. The contrast is taken between the letters
        // and what is directly under them, not the bare backdrop.
        const glm::vec3 under = glm::mix(backdrop, glm::vec3(pill), pill.a);
        const glm::vec3 letters = glm::mix(under, glm::vec3(text), text.a);
        const float a = Luminance(letters), b = Luminance(under);
        // The contrast ratio used for web accessibility: the lighter luminance over the darker,
        // each with 0.05 added, which also keeps black from dividing by zero. White on black gives
        // 1.05 / 0.05 = 21. Taking the larger first lets the check serve light text on dark and
        // dark text on light.
        EXPECT_GE((std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f), 4.5f) << backdrop.r;
    }
}

TEST_F(ScreensTest, TheSwipeHintsPillFadesWithItsText) {
    Game::Fsm().Signal("btn_play");
    Frames(2);
    // The move events are sent by hand, so the test needs no swipe and doesn't depend on what the
    // level's board allows.
    for (int i = 0; i < 2; ++i) Game::Event().Invoke(Tagalong::Events::kMoveStarted, glm::ivec2(1, 0));
    Frames(60);
    auto* pill = engine.FindObject("HintPill");
    ASSERT_NE(pill, nullptr);
    const auto graphics = pill->GetComponentsInChildren<engine::Graphic>();
    // Without a minimum count the loop would pass on an empty list, or on the pill alone while its
    // text stayed visible.
    ASSERT_GE(graphics.size(), 2u) << "the pill and its text";
    for (const engine::Graphic* g : graphics) EXPECT_EQ(g->drawColor().a, 0.0f) << g->object().name();
}

// An alert in the colours the game sends (the praise's white, the round's gold) on its band,
// over the white board, the night-blue panels' backdrop and the sky.
TEST_F(ScreensTest, AlertsReadAtFourAndAHalfToOneOverAnyBackdrop) {
    auto* alerts = engine.FindObject("AlertOverlay");
    ASSERT_NE(alerts, nullptr);
    auto* overlay = alerts->GetComponent<KestrelTools::Utils::ZCanvasAlerts>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->backdrop);
    for (const glm::vec4 colour : {glm::vec4(1.0f), glm::vec4(1.0f, 0.8f, 0.15f, 1.0f)}) {
        KestrelTools::Utils::AlertParams::Build("Good!").SetColor(colour).Show(Game::Event());
        Frames(30);  // fully shown
        // The contrast below is computed from the colour that was sent, so it says something about
        // the screen only if the label really has that colour.
        ASSERT_EQ(overlay->label->color, colour) << "the text as the sender asked";
        const glm::vec4 band = overlay->backdrop->color;
        for (const glm::vec3 backdrop :
             {glm::vec3(1.0f), glm::vec3(0.16f, 0.24f, 0.44f), glm::vec3(0.55f, 0.78f, 0.93f)}) {
            // Only the band is blended with the backdrop. Both text colours have an alpha of 1, so
            // nothing shows through the letters and their luminance is taken as it is.
            const glm::vec3 under = glm::mix(backdrop, glm::vec3(band), band.a);
            const float a = Luminance(glm::vec3(colour)), b = Luminance(under);
            EXPECT_GE((std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f), 4.5f) << colour.b << " over " << backdrop.r;
        }
    }
}

// The end of the last level: "ALL CLEAR!", then "ROUND 2", each clear of the result's card.
TEST_F(ScreensTest, TheNewRoundIsToldBesideTheResultsCard) {
    // Levels count from 0, so the last of 20 would be 19. It is set before play begins, so that
    // the win that follows completes the whole round.
    Game::Prefs().level = static_cast<int>(Game::Levels().size()) - 1;
    Game::Fsm().Signal("btn_play");
    Frames(2);
    Game::Fsm().Signal("win");
    auto* card = engine.FindObject("ResultCanvas")->transform().Find("Window/Card");
    auto* band = engine.FindObject("AlertBand");
    auto* label = engine.FindObject("AlertBand")->GetComponentInChildren<engine::Text>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(label, nullptr);
    for (const char* said : {"ALL CLEAR!", "ROUND 2"}) {
        SCOPED_TRACE(said);
        // A pass lasts 100 frames in all. The first alert is therefore read 60 frames after the
        // win and the second 160 frames after it, and a change to how long alerts last or when
        // they are sent has to keep both moments inside their alert.
        Frames(60);  // the panel in place, the alert fully shown
        ASSERT_EQ(label->text, std::optional<std::string>(said));
        // The casts are unchecked and rely on both objects having a RectTransform, as elements of
        // a canvas do. The rectangles may be absent, so they are tested before their members are
        // read.
        const auto c = static_cast<engine::RectTransform&>(*card).ScreenRectangle();
        const auto a = static_cast<engine::RectTransform&>(band->transform()).ScreenRectangle();
        ASSERT_TRUE(c && a);
        // Only the vertical extents are compared: the two are apart when one ends at or before the
        // start of the other. An alert from 100 to 220 and a card from 220 to 900 touch, yet they
        // count as apart.
        const bool apart = a->y + a->height <= c->y || c->y + c->height <= a->y;
        EXPECT_TRUE(apart) << "alert " << a->y << " to " << a->y + a->height << ", card " << c->y << " to "
                           << c->y + c->height;
        EXPECT_GE(a->y, 0.0f) << "on the screen";
        Frames(40);  // its time out
    }
}

// An opaque backdrop hides the scene whole: a see-through one let the board's edge show
// round the lobby's card. The pause and the loss (one screen) let the board show through.
TEST_F(ScreensTest, TheLobbyAndTheResultHideTheBoardWholeThePauseAndTheLossShowItDimmed) {
    // A missing canvas or image gives -1, which no expected alpha equals, so the comparison fails
    // and its message shows that the element wasn't found.
    auto backdrop = [&](const char* canvas) {
        auto* o = engine.FindObject(canvas);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image ? image->drawColor().a : -1.0f;
    };
    EXPECT_EQ(backdrop("LobbyCanvas"), 1.0f);
    Game::Fsm().Signal("btn_play");
    Game::Fsm().Signal("lose");
    // Half a second, enough for the panel's fader to reach its final alpha before it is read.
    Frames(30);
    EXPECT_FLOAT_EQ(backdrop("MessageCanvas"), 0.7f) << "the loss";
    // Leaves the loss screen so that "btn_play" is taken again and a second run can be won. The
    // few frames let the change settle before the next signal.
    Game::Fsm().Signal("msg_ok");
    Frames(3);
    Game::Fsm().Signal("btn_play");
    Game::Fsm().Signal("win");
    Frames(30);
    EXPECT_EQ(backdrop("ResultCanvas"), 1.0f) << "the result";
}

TEST_F(ScreensTest, OverlaysSurviveTheLoadAndTheLoaderIsHiddenInTheLobby) {
    auto* loader = engine.FindObject("LoaderOverlay");
    auto* alerts = engine.FindObject("AlertOverlay");
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(alerts, nullptr);
    EXPECT_FALSE(loader->GetComponent<engine::Canvas>()->enabled());
    // The fallback is below 0, so a key that was never written fails the next check and can't be
    // taken for a load that has just begun.
    const float progress = Game::Data().Get<float>("loader_progress", -1.0f);
    EXPECT_GT(progress, 0.0f);
    // The bar grows by moving its right anchor: a progress of 0.5 would put anchorMax at (0.5,
    // 0.5). Comparing it with the value in the store shows that the latest write reached the bar.
    auto* fill = engine.FindObject("ProgressFill");
    EXPECT_EQ(static_cast<engine::RectTransform&>(fill->transform()).anchorMax, glm::vec2(progress, 0.5f))
        << "the global bar kept receiving across the load";
}

TEST_F(ScreensTest, TheButtonSoundPlaysWhenAButtonIsTapped) {
    auto* play = engine.FindObject("PlayButton");
    // The sound and the signal to the state machine are separate components on one object, and a
    // tap reaches both, so the click is given to each button component found there.
    for (auto* c : play->GetComponents<KestrelTools::Controls::ZButtonAbstract>()) c->OnPointerClick({});
    const auto& played = engine.Service<engine::AudioPlayback>().played();
    // The count is asserted first because the next line reads the first entry. It also shows that
    // entering the play state adds no clip of its own.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clipName, "button");
    EXPECT_EQ(Game::Fsm().currentState()->ToString(), "States.SPlay");
}

}  // namespace
}  // namespace screens_test
