#include "game/flow/states.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/engine.h"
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
    Game::Data().Set("level_cur", Decimal(level));
    Game::Data().Set("level_next", Decimal(Sum(level, 1)));
    Game::Data().Set("loader_visible", false);
}

void SLobby::Enter() {
    if (Guest(*this) || Game::Data().Get<bool>("skip_lobby", false)) {
        GoTo<SPlay>(*this);
        return;
    }
    Game::Data().Set("canvas_lobby_visible", true);
}

void SLobby::Exit() { Game::Data().Set("canvas_lobby_visible", false); }

void SLobby::Signal(const std::string& signal) {
    if (signal == "btn_play") GoTo<SPlay>(*this);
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
        GoTo<SLoad>(*this);
    } else if (signal == "win") {
        if (guest) {
            GoTo<SResult>(*this, "YOU WIN", trial ? "EDIT" : "NEXT");
            return;
        }
        PrefsManager& prefs = Game::Prefs();
        prefs.level = Sum(prefs.level, 1);
        prefs.coins = Sum(prefs.coins, Game::Data().Get<int>("pending_coins", 0));
        Game::Data().Set("pending_coins", 0);
        prefs.Save();
        GoTo<SResult>(*this, "YOU WIN", "NEXT");
    } else if (signal == "lose") {
        if (trial)
            GoTo<SMessage>(*this, "YOU LOSE", "EDIT", std::make_shared<SEdit>());
        else
            GoTo<SMessage>(*this, "YOU LOSE", "RESTART", std::make_shared<SLoad>());
    } else if (signal == "home" && trial) {
        GoTo<SEdit>(*this);
    }
}

void SMessage::Enter() {
    Game::Data().Set("message_text", msgText);
    Game::Data().Set("message_button_text", btnText);
    Game::Data().Set("message_paused", paused);
    Game::Data().Set("canvas_message_visible", true);
}

void SMessage::Exit() { Game::Data().Set("canvas_message_visible", false); }

void SMessage::Signal(const std::string& signal) {
    // the key that paused closes the pause: one press, one of the two
    if (signal == "msg_ok" || (paused && signal == "pause")) {
        Fsm->Go(next);
    } else if (!paused) {
        return;
    } else if (signal == "msg_restart") {
        GoTo<SLoad>(*this);
    } else if (signal == "msg_home") {
        const Tagalong::GuestLevel* guest = Guest(*this);
        if (guest && guest->fromEditor) {
            GoTo<SEdit>(*this);
            return;
        }
        Tagalong::SetGuest(Fsm->engine(), std::nullopt);  // home from a shared level is the player's own game
        Game::Data().Set("skip_lobby", false);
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
}

void SResult::Signal(const std::string& signal) {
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
