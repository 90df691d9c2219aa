#include "game/flow/states.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/engine.h"
#include "game/flow/coin_memory.h"
#include "game/flow/guest_level.h"
#include "toolkit/ui/alert_params.h"
#include "toolkit/core/ez.h"
#include "toolkit/core/kestrel_helpers.h"
#include "toolkit/core/name.h"

using KestrelTools::Core::AnyObject;
using KestrelTools::Core::EZ;
using KestrelTools::Utils::KestrelHelpers;

namespace States {

namespace {

void SetTimeScale(AState& state, float scale) { state.Fsm->engine().time.timeScale = scale; }
std::string Decimal(int v) { return std::to_string(v); }
// sent for every joystick value: hashed once, when compiled
constexpr KestrelTools::Core::Name kJoystickUpdated{"joystick_updated"};
// Level and coin counts stop at the integer limit instead of wrapping to negative.
int Sum(long long a, long long b) {
    return static_cast<int>(
        std::clamp<long long>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const Tagalong::GuestLevel* Guest(const AState& state) { return Tagalong::CurrentGuest(state.Fsm->engine()); }

template <class S, class... A>
void GoTo(AState& from, A&&... args) {
    from.Fsm->Go(std::make_shared<S>(std::forward<A>(args)...));
}

// A level picked on the map is played without the lobby once its scene has loaded.
void PlayPickedLevel(AState& from) {
    Tagalong::SetGuest(from.Fsm->engine(), std::nullopt);  // a pick on the map is the player's own game
    GoTo<SLoad>(from, true);
}

// What a win leaves beside the progress: the won level's stars, kept with its fewest moves,
// and its coin memory forgotten, since its coins are banked now. The level builder names
// the level and its stars; a win that no level played sends finds no stars and keeps none.
void KeepTheWin() {
    const std::string level = Game::Data().Get<std::string>("level_name", "");
    if (level.empty()) return;
    Tagalong::ForgetTakenCoins(level);
    const int stars = Game::Data().Get<int>("result_stars", 0);
    if (stars <= 0) return;
    Game::Stars().Record(level, stars, Game::Data().Get<int>("moves_used", 0));
    Game::Stars().Save();
}

// The levels start over: said in two alerts, short enough for a phone's width, under the
// result's card (canvas units from the screen's middle), which shows meanwhile. The second
// waits for a step of its own: the overlay hides its canvas after the first's completion action.
void TellOfANewRound(engine::Engine& engine, int round) {
    using KestrelTools::Utils::AlertParams;
    const glm::vec4 gold{1.0f, 0.8f, 0.15f, 1.0f};
    const glm::vec2 belowTheCard{0.0f, -500.0f};
    const AlertParams next =
        AlertParams::Build("ROUND " + Decimal(round)).SetColor(gold).SetTime(1.6f).At(belowTheCard);
    AlertParams::Build("ALL CLEAR!")
        .SetColor(gold)
        .SetTime(1.6f)
        .At(belowTheCard)
        .OnHide([next, e = &engine] { EZ::SpawnGlobal()->Add([next, e] { next.Show(*e); }); })
        .Show(engine);
}

}  // namespace

void SInit::Enter() {
    std::string title = Fsm->engine().application.productName;
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    Game::Data().Set("game_title", title);
    Game::Data().Set("pending_coins", 0);
    Game::Data().Set("total_coins", Decimal(Game::Prefs().coins));
    GoTo<SLoad>(*this);
}

void SLoad::Enter() {
    SetTimeScale(*this, 0.0f);
    if (intoPlay) Game::Data().Set("skip_lobby_once", true);  // the lobby lets the next level through once
    // a guest's coins are never banked, so none stays taken: every try has them all
    if (const Tagalong::GuestLevel* guest = Guest(*this)) Tagalong::ForgetTakenCoins(guest->level.name);
    Game::Data().Set("loader_visible", true);
    Game::StateMachine* fsm = Fsm;
    fsm->engine().scenes.LoadSceneAsync("Play", [fsm] { fsm->Go(std::make_shared<SLobby>()); });
    EZ::Spawn(false)->Add([](float t) { Game::Data().Set("loader_progress", EZ::CubicIn(t)); });
}

void SLoad::Exit() {
    Game::Event().Invoke("reset_level");
    const int level = Game::Prefs().level;
    const Tagalong::GuestLevel* guest = Guest(*this);
    Game::Data().Set("level_title", guest ? guest->level.name : "LEVEL " + Decimal(level));
    // numbered from 1 for players, and by the level's place in the cycle; a guest by its name
    const int index = Game::PlayIndex();
    Game::Data().Set("level_display", guest ? guest->level.name : "LEVEL " + Decimal((index < 0 ? level : index) + 1));
    Game::Data().Set("level_cur", Decimal(level));
    Game::Data().Set("level_next", Decimal(Sum(level, 1)));
    Game::Data().Set("loader_visible", false);
}

void SLobby::Enter() {
    if (Game::Data().Get<bool>("skip_lobby_once", false)) {
        Game::Data().Set("skip_lobby_once", false);
        GoTo<SPlay>(*this);
        return;
    }
    if (Guest(*this) || Game::Data().Get<bool>("skip_lobby", false)) {
        GoTo<SPlay>(*this);
        return;
    }
    Game::Data().Set("canvas_lobby_visible", true);
}

void SLobby::Exit() {
    Game::Data().Set("canvas_lobby_visible", false);
    Game::Data().Set("canvas_map_visible", false);
}

void SLobby::Signal(const std::string& signal) {
    if (signal == "btn_play")
        GoTo<SPlay>(*this);
    else if (signal == "map_play")
        PlayPickedLevel(*this);
}

void SPlay::Enter() {
    SetTimeScale(*this, 1.0f);
    Game::Data().Set("is_playing", true);
    Game::Data().Set("canvas_gameplay_visible", true);
    const Tagalong::GuestLevel* guest = Guest(*this);
    Game::Data().Set("canvas_trial_visible", guest && guest->fromEditor);
}

void SPlay::Exit() {
    SetTimeScale(*this, 0.0f);
    Game::Data().Set("is_playing", false);
    Game::Data().Set("canvas_gameplay_visible", false);
    Game::Data().Set("canvas_trial_visible", false);
}

void SPlay::Signal(const KestrelTools::Controls::JoystickSignal& signal) {
    Game::Event().Invoke(kJoystickUpdated, signal);
}

void SPlay::Signal(const std::string& signal) {
    const Tagalong::GuestLevel* guest = Guest(*this);
    const bool trial = guest && guest->fromEditor;
    if (signal == "get_coin") {
        std::string praise = KestrelHelpers::GetRandomItem(Fsm->engine().random, KestrelHelpers::msg_win);
        KestrelTools::Utils::AlertParams::Build(praise).Show(Fsm->engine());
        if (guest) return;  // a guest level's coins are not the player's to keep
        const int pending = Game::Data().Get<int>("pending_coins", 0);
        Game::Data().Set("pending_coins", Sum(pending, 1));
        Game::Data().Set("total_coins", KestrelHelpers::Format("{0}", Sum(Game::Prefs().coins, Sum(pending, 1))));
    } else if (signal == "pause") {
        GoTo<SMessage>(*this, "PAUSED", "CONTINUE", std::make_shared<SPlay>(), true);
    } else if (signal == "restart") {
        GoTo<SLoad>(*this, true);
    } else if (signal == "win") {
        if (guest) {
            Game::Data().Set("result_earned", std::string());  // a guest banks nothing
            GoTo<SResult>(*this, "YOU WIN", trial ? "EDIT" : "NEXT");
            return;
        }
        PrefsManager& prefs = Game::Prefs();
        // a level replayed from the map banks its coins and stars but leaves the progress where it is
        const bool replay = Game::Data().Get<int>("replay_level", -1) >= 0;
        Game::Data().Set("replay_level", -1);
        if (!replay) prefs.level = Sum(prefs.level, 1);
        const int earned = Game::Data().Get<int>("pending_coins", 0);
        Game::Data().Set("result_earned", "+" + Decimal(earned));
        prefs.coins = Sum(prefs.coins, earned);
        Game::Data().Set("pending_coins", 0);
        prefs.Save();
        Fsm->engine().application.KeepSaves();
        KeepTheWin();
        const int n = static_cast<int>(Game::Levels().size());
        if (!replay && n > 0 && prefs.level > 0 && prefs.level % n == 0)
            TellOfANewRound(Fsm->engine(), prefs.level / n + 1);
        GoTo<SResult>(*this, "YOU WIN", "NEXT");
    } else if (signal == "lose") {
        const std::string why = Game::Data().Get<std::string>("lose_reason", "");
        if (trial)
            GoTo<SMessage>(*this, "YOU LOSE", "EDIT", std::make_shared<SEdit>(), false, why);
        else
            GoTo<SMessage>(*this, "YOU LOSE", "RESTART", std::make_shared<SLoad>(true), false, why);
    } else if (signal == "home" && trial) {
        GoTo<SEdit>(*this);
    }
}

void SMessage::Enter() {
    Game::Data().Set("message_text", msgText);
    Game::Data().Set("message_detail", detail);
    Game::Data().Set("message_button_text", btnText);
    Game::Data().Set("message_paused", paused);
    Game::Data().Set("canvas_message_visible", true);
}

void SMessage::Exit() {
    Game::Data().Set("canvas_message_visible", false);
    Game::Data().Set("canvas_map_visible", false);
}

void SMessage::Signal(const std::string& signal) {
    // the key that paused closes the pause: one press, one of the two
    if (signal == "msg_ok" || (paused && signal == "pause")) {
        Fsm->Go(next);
    } else if (signal == "map_play") {
        PlayPickedLevel(*this);
    } else if (!paused) {
        return;
    } else if (signal == "msg_restart") {
        GoTo<SLoad>(*this, true);
    } else if (signal == "msg_home") {
        const Tagalong::GuestLevel* guest = Guest(*this);
        if (guest && guest->fromEditor) {
            GoTo<SEdit>(*this);
            return;
        }
        Tagalong::SetGuest(Fsm->engine(), std::nullopt);  // home from a shared level is the player's own game
        Game::Data().Set("skip_lobby", false);
        Game::Data().Set("replay_level", -1);  // the lobby plays on from the progress
        GoTo<SLoad>(*this);
    }
}

void SResult::Enter() {
    SetTimeScale(*this, 1.0f);
    Game::Data().Set("result_title", msgText);
    Game::Data().Set("result_button_text", btnText);
    Game::Data().Set("canvas_result_visible", true);
    // a trial leaves the game as it was: HOME from the editor still shows the lobby
    const Tagalong::GuestLevel* guest = Guest(*this);
    if (!guest || !guest->fromEditor) Game::Data().Set("skip_lobby", true);
}

void SResult::Exit() {
    SetTimeScale(*this, 0.0f);
    Game::Data().Set("canvas_result_visible", false);
    Game::Data().Set("canvas_map_visible", false);
}

void SResult::Signal(const std::string& signal) {
    if (signal == "map_play") {
        PlayPickedLevel(*this);
        return;
    }
    if (signal != "result_ok") return;
    const Tagalong::GuestLevel* guest = Guest(*this);
    if (guest && guest->fromEditor) {
        GoTo<SEdit>(*this);
        return;
    }
    Tagalong::SetGuest(Fsm->engine(), std::nullopt);  // a shared level played, the game goes on where the player was
    GoTo<SLoad>(*this);
}

void SEdit::Enter() {
    Tagalong::SetGuest(Fsm->engine(), std::nullopt);
    SetTimeScale(*this, 1.0f);  // the board's figures idle as they do when the editor is the first scene
    Game::Data().Set("loader_visible", true);
    Fsm->engine().scenes.LoadSceneAsync("LevelEditor", [] { Game::Data().Set("loader_visible", false); });
}

}  // namespace States
