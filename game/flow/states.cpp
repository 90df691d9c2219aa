#include "game/flow/states.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/engine.h"
#include "game/flow/coin_memory.h"
#include "game/flow/cosmetic_random.h"
#include "game/flow/daily.h"
#include "game/flow/game_names.h"
#include "game/flow/guest_level.h"
#include "game/flow/hints_seen.h"
#include "game/flow/shop.h"
#include "toolkit/core/alert_params.h"
#include "toolkit/core/ez.h"
#include "toolkit/core/kestrel_helpers.h"

using KestrelTools::Core::AnyObject;
using KestrelTools::Core::EZ;
using KestrelTools::Utils::KestrelHelpers;
namespace Keys = Tagalong::Keys;
namespace Events = Tagalong::Events;
namespace Signals = Tagalong::Signals;

namespace States {

namespace {

void SetTimeScale(AState& state, float scale) { state.Fsm->engine().time.timeScale = scale; }
std::string Decimal(int v) { return std::to_string(v); }
// Level and coin counts stop at the integer limit instead of wrapping to negative.
int Sum(long long a, long long b) {
    return static_cast<int>(
        std::clamp<long long>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const Tagalong::GuestLevel* Guest(const AState& state) { return Tagalong::CurrentGuest(state.Fsm->engine()); }

// A lost daily board has no map to go on from: its way out is its own screen.
bool OffersDone(const SMessage& message) {
    const Tagalong::GuestLevel* guest = Guest(message);
    return !message.paused && guest && guest->daily;
}

// From a daily board to the lobby, which opens on the daily screen again.
void BackToTheDaily(AState& from) {
    Tagalong::SetGuest(from.Fsm->engine(), std::nullopt);
    Game::Data().Set(Keys::kSkipLobby, false);
    Game::Data().Set(Keys::kDailyReturn, true);
    from.Fsm->Go(std::make_shared<SLoad>());
}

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
    const std::string level = Game::Data().Get(Keys::kLevelName, "");
    if (level.empty()) return;
    Tagalong::ForgetTakenCoins(level);
    const int stars = Game::Data().Get(Keys::kResultStars, 0);
    if (stars <= 0) return;
    Game::Stars().Record(level, stars, Game::Data().Get(Keys::kMovesUsed, 0));
    Game::Stars().Save();
}

// A lost level's offer of more moves: whether there is one, its price and the balance, and
// its button live only while the balance pays (or a continue waits in the stock).
void ShowContinue(engine::Engine& e, bool offered) {
    Game::Data().Set(Keys::kMessageContinue, offered);
    if (!offered) return;
    const int stock = Tagalong::BoostersInStock(e, Tagalong::Booster::Continue);
    const int price = Game::Catalogue().PriceOf(Tagalong::Booster::Continue);
    const int coins = Game::Prefs().coins;
    Game::Data().Set(Keys::kContinueText,
                     stock > 0 ? Decimal(stock) + " READY" : Decimal(price) + " COINS, YOU HAVE " + Decimal(coins));
    Game::Data().Set(Keys::kButtonActive, Signals::kMsgContinue.text(), stock > 0 || coins >= price);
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
        .OnHide([next, e = &engine] { EZ::SpawnGlobal()->Add([next, e] { next.Show(Game::Event(*e)); }); })
        .Show(Game::Event(engine));
}

// A level's hint card: shown on its first play, and kept for the pause's HINT. A daily
// board's, on every try: it has one only while its piece is new to the player.
void ShowHint(engine::Engine& engine, const Tagalong::LevelData* level, bool daily) {
    const std::string hint = level ? level->hint : std::string();
    Game::Data().Set(Keys::kHintText, hint);
    Game::Data().Set(Keys::kHintAvailable, !hint.empty());
    const bool shown = !hint.empty() && (daily || !Tagalong::HintSeen(engine, level->name));
    Game::Data().Set(Keys::kHintVisible, shown);
    if (shown && !daily) Tagalong::MarkHintSeen(engine, level->name);
}

}  // namespace

void SInit::Enter() {
    std::string title = Fsm->engine().application.productName;
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    Game::Data().Set(Keys::kGameTitle, title);
    Game::Data().Set(Keys::kPendingCoins, 0);
    Game::Data().Set(Keys::kTotalCoins, Decimal(Game::Prefs().coins));
    Game::Data().Set(Keys::kContinueMoves, "+" + Decimal(Game::Catalogue().continueMoves) + " MOVES");
    Tagalong::ShowCoins();
    GoTo<SLoad>(*this);
}

void SLoad::Enter() {
    SetTimeScale(*this, 0.0f);
    // what another window saved meanwhile, before this level is picked and shown
    Fsm->engine().settings.Refresh();
    Game::Prefs().TakeUp();
    Game::Stars().TakeUp();
    Game::Daily().TakeUp();
    if (intoPlay) Game::Data().Set(Keys::kSkipLobbyOnce, true);  // the lobby lets the next level through once
    // a guest's coins are never banked, so none stays taken: every try has them all, counted afresh
    const Tagalong::GuestLevel* guest = Guest(*this);
    if (guest) Tagalong::ForgetTakenCoins(guest->level.name);
    Game::Data().Set(Keys::kGuestPlaying, guest != nullptr);
    Game::Data().Set(Keys::kGuestCoins, 0);
    Tagalong::ShowCoins();
    Game::Data().Set(Keys::kLoaderVisible, true);
    Game::StateMachine* fsm = Fsm;
    fsm->engine().scenes.LoadSceneAsync("Play", [fsm] { fsm->Go(std::make_shared<SLobby>()); });
    EZ::Spawn(false)->Add([](float t) { Game::Data().Set(Keys::kLoaderProgress, EZ::CubicIn(t)); });
}

void SLoad::Exit() {
    Game::Event().Invoke(Events::kResetLevel);
    const int level = Game::Prefs().level;
    const Tagalong::GuestLevel* guest = Guest(*this);
    // a daily board's tries after the day's scored one are practice, and say so
    const bool practice = guest && guest->daily && !Tagalong::StartDailyTry(Fsm->engine());
    const std::string guestName = guest ? (practice ? "PRACTICE" : guest->level.name) : "";
    Game::Data().Set(Keys::kLevelTitle, guest ? guestName : "LEVEL " + Decimal(level));
    // numbered from 1 for players, and by the level's place in the cycle; a guest by its name
    const int index = Game::PlayIndex();
    Game::Data().Set(Keys::kLevelDisplay, guest ? guestName : "LEVEL " + Decimal((index < 0 ? level : index) + 1));
    Game::Data().Set(Keys::kLevelCur, Decimal(level));
    Game::Data().Set(Keys::kLevelNext, Decimal(Sum(level, 1)));
    ShowHint(Fsm->engine(),
             guest            ? &guest->level
                 : index >= 0 ? &Game::Levels()[static_cast<size_t>(index)]
                              : nullptr,
             guest && guest->daily);
    Game::Data().Set(Keys::kLoaderVisible, false);
}

void SLobby::Enter() {
    const bool once = Game::Data().Get(Keys::kSkipLobbyOnce, false);
    Game::Data().Set(Keys::kSkipLobbyOnce, false);
    const bool shut = !Guest(*this) && Shut();
    if (!shut && (once || Guest(*this) || Game::Data().Get(Keys::kSkipLobby, false))) {
        GoTo<SPlay>(*this);
        return;
    }
    Game::Data().Set(Keys::kCanvasLobbyVisible, true);
    Tagalong::ShowDaily(Fsm->engine(), Fsm->engine().application.Today());
    if (Game::Data().Get(Keys::kDailyReturn, false)) {
        Game::Data().Set(Keys::kDailyReturn, false);
        Game::Data().Set(Keys::kCanvasDailyVisible, true);
    } else if (shut) {
        ShowGate();
    }
}

bool SLobby::Shut() const { return !Game::ChapterOpen(Game::ChapterOfLevel(Game::PlayIndex())); }

void SLobby::ShowGate() {
    // the progress stands at a chapter whose stars are not won yet: the map says what it needs
    Game::Data().Set(Keys::kCanvasMapVisible, true);
    KestrelTools::Utils::AlertParams::Build(Game::GateSaying(Game::ChapterOfLevel(Game::PlayIndex())))
        .SetTime(2.6f)
        .Show(Game::Event(Fsm->engine()));
}

void SLobby::Exit() {
    Game::Data().Set(Keys::kCanvasLobbyVisible, false);
    Game::Data().Set(Keys::kCanvasMapVisible, false);
    Game::Data().Set(Keys::kCanvasDailyVisible, false);
    Game::Data().Set(Keys::kCanvasShopVisible, false);
}

void SLobby::Signal(const std::string& signal) {
    // Return and Space on the daily screen play its board, not the next level under it
    if (signal == Signals::kBtnPlay && Game::Data().Get(Keys::kCanvasDailyVisible, false))
        Game::Event().Invoke(Events::kDailyPlay, KestrelTools::Core::Text(std::string()));
    else if (signal == Signals::kBtnPlay && !Guest(*this) && Shut())
        ShowGate();
    else if (signal == Signals::kBtnPlay)
        GoTo<SPlay>(*this);
    else if (signal == Signals::kMapPlay)
        PlayPickedLevel(*this);
}

void SPlay::Enter() {
    SetTimeScale(*this, 1.0f);
    Game::Data().Set(Keys::kIsPlaying, true);
    Game::Data().Set(Keys::kCanvasGameplayVisible, true);
    const Tagalong::GuestLevel* guest = Guest(*this);
    Game::Data().Set(Keys::kCanvasTrialVisible, guest && guest->fromEditor);
}

void SPlay::Exit() {
    SetTimeScale(*this, 0.0f);
    Game::Data().Set(Keys::kIsPlaying, false);
    Game::Data().Set(Keys::kCanvasGameplayVisible, false);
    Game::Data().Set(Keys::kCanvasTrialVisible, false);
}

void SPlay::Signal(const KestrelTools::Controls::JoystickSignal& signal) {
    Game::Event().Invoke(Events::kJoystickUpdated, signal);
}

void SPlay::Signal(const std::string& signal) {
    const Tagalong::GuestLevel* guest = Guest(*this);
    const bool trial = guest && guest->fromEditor;
    if (signal == Signals::kGetCoin) {
        std::string praise =
            KestrelHelpers::GetRandomItem(Tagalong::CosmeticRandom(Fsm->engine()), KestrelHelpers::msg_win);
        // a reward by the coin counter, over the sky above the board rather than a band across it
        KestrelTools::Utils::AlertParams::Build(praise)
            .SetColor({1.0f, 0.85f, 0.25f, 1.0f})
            .AtTop({0.0f, -206.0f})
            .Sized({380.0f, 62.0f})
            .SetSize(38)
            .Show(Game::Event(Fsm->engine()));
        if (guest) {
            // a guest level's coins are not the player's to keep, but they count as it plays
            Game::Data().Set(Keys::kGuestCoins, Sum(Game::Data().Get(Keys::kGuestCoins, 0), 1));
            Tagalong::ShowCoins();
            return;
        }
        const int pending = Game::Data().Get(Keys::kPendingCoins, 0);
        Game::Data().Set(Keys::kPendingCoins, Sum(pending, 1));
        Game::Data().Set(Keys::kTotalCoins, KestrelHelpers::Format("{0}", Sum(Game::Prefs().coins, Sum(pending, 1))));
        Tagalong::AddPendingCoin(Game::Data().Get(Keys::kLevelName, std::string()));
        Tagalong::ShowCoins();
    } else if (signal == Signals::kPause) {
        GoTo<SMessage>(*this, "PAUSED", "CONTINUE", std::make_shared<SPlay>(), true);
    } else if (signal == Signals::kRestart) {
        GoTo<SLoad>(*this, true);
    } else if (signal == Signals::kWin) {
        if (guest) {
            Game::Data().Set(Keys::kResultEarned, std::string());  // a guest banks nothing
            Game::Data().Set(Keys::kResultGoal, std::string());
            const bool scored = guest->daily &&
                Tagalong::EndDailyTry(Fsm->engine(), Game::Data().Get(Keys::kResultStars, 0),
                                      Game::Data().Get(Keys::kMovesUsed, 0));
            Game::Data().Set(Keys::kResultDaily, scored);
            GoTo<SResult>(*this, "YOU WIN", trial ? "EDIT" : guest->daily ? "DONE" : "NEXT");
            return;
        }
        PrefsManager& prefs = Game::Prefs();
        // a level replayed from the map banks its coins and stars but leaves the progress where it is
        const bool replay = Game::Data().Get(Keys::kReplayLevel, -1) >= 0;
        Game::Data().Set(Keys::kReplayLevel, -1);
        if (!replay) prefs.level = Sum(prefs.level, 1);
        const int earned = Game::Data().Get(Keys::kPendingCoins, 0);
        Game::Data().Set(Keys::kResultEarned, "+" + Decimal(earned));
        prefs.coins = Sum(prefs.coins, earned);
        Game::Data().Set(Keys::kPendingCoins, 0);
        Tagalong::BankPendingCoins();
        Tagalong::ShowCoins();
        prefs.Save();
        Game::Data().Set(Keys::kResultGoal, Tagalong::CoinsGoal(Fsm->engine()));
        Fsm->engine().application.KeepSaves();
        KeepTheWin();
        const int n = static_cast<int>(Game::Levels().size());
        if (!replay && n > 0 && prefs.level > 0 && prefs.level % n == 0)
            TellOfANewRound(Fsm->engine(), prefs.level / n + 1);
        GoTo<SResult>(*this, "YOU WIN", "NEXT");
    } else if (signal == Signals::kLose) {
        const std::string why = Game::Data().Get(Keys::kLoseReason, "");
        if (guest && guest->daily) Tagalong::EndDailyTry(Fsm->engine(), 0, guest->level.moves);
        if (trial)
            GoTo<SMessage>(*this, "YOU LOSE", "EDIT", std::make_shared<SEdit>(), false, why);
        else
            GoTo<SMessage>(*this, "YOU LOSE", "RESTART", std::make_shared<SLoad>(true), false, why,
                           Game::Data().Get(Keys::kCanContinue, false));
    } else if (signal == Signals::kHome && trial) {
        GoTo<SEdit>(*this);
    }
}

void SMessage::Enter() {
    ShowContinue(Fsm->engine(), offersContinue);
    Game::Data().Set(Keys::kMessageText, msgText);
    Game::Data().Set(Keys::kMessageDetail, detail);
    Game::Data().Set(Keys::kMessageButtonText, btnText);
    Game::Data().Set(Keys::kMessagePaused, paused);
    const bool daily = OffersDone(*this);
    Game::Data().Set(Keys::kMessageDaily, daily);
    Game::Data().Set(Keys::kMessageMapShown, !paused && !daily);
    Game::Data().Set(Keys::kCanvasMessageVisible, true);
}

void SMessage::Exit() {
    Game::Data().Set(Keys::kCanvasMessageVisible, false);
    Game::Data().Set(Keys::kSettingsSheetVisible, false);
    Game::Data().Set(Keys::kCanvasMapVisible, false);
    Game::Data().Set(Keys::kCanvasShopVisible, false);
}

void SMessage::Signal(const std::string& signal) {
    // the key that paused closes the pause: one press, one of the two
    if (signal == Signals::kMsgOk || (paused && signal == Signals::kPause)) {
        Fsm->Go(next);
    } else if (signal == Signals::kMapPlay) {
        PlayPickedLevel(*this);
    } else if (signal == Signals::kMsgContinue && offersContinue) {
        if (!Tagalong::TakeBooster(Fsm->engine(), Tagalong::Booster::Continue)) return;  // its button says why
        Game::Event().Invoke(Events::kLevelContinue, Game::Catalogue().continueMoves);
        GoTo<SPlay>(*this);
    } else if (signal == Signals::kMsgHome && OffersDone(*this)) {
        BackToTheDaily(*this);
    } else if (!paused) {
        return;
    } else if (signal == Signals::kMsgRestart) {
        GoTo<SLoad>(*this, true);
    } else if (signal == Signals::kMsgHint) {
        Game::Data().Set(Keys::kHintVisible, true);  // the level's card again, over the play it goes back to
        Fsm->Go(next);
    } else if (signal == Signals::kMsgHome) {
        const Tagalong::GuestLevel* guest = Guest(*this);
        if (guest && guest->fromEditor) {
            GoTo<SEdit>(*this);
            return;
        }
        if (guest && guest->daily) {
            BackToTheDaily(*this);
            return;
        }
        Tagalong::SetGuest(Fsm->engine(), std::nullopt);  // home from a shared level is the player's own game
        Game::Data().Set(Keys::kSkipLobby, false);
        Game::Data().Set(Keys::kReplayLevel, -1);  // the lobby plays on from the progress
        GoTo<SLoad>(*this);
    }
}

void SResult::Enter() {
    SetTimeScale(*this, 1.0f);
    Game::Data().Set(Keys::kResultTitle, msgText);
    Game::Data().Set(Keys::kResultButtonText, btnText);
    Game::Data().Set(Keys::kCanvasResultVisible, true);
    // a trial leaves the game as it was: HOME from the editor still shows the lobby
    const Tagalong::GuestLevel* guest = Guest(*this);
    if (!guest || !guest->fromEditor) Game::Data().Set(Keys::kSkipLobby, true);
}

void SResult::Exit() {
    SetTimeScale(*this, 0.0f);
    Game::Data().Set(Keys::kCanvasResultVisible, false);
    Game::Data().Set(Keys::kResultDaily, false);
    Game::Data().Set(Keys::kCanvasMapVisible, false);
    Game::Data().Set(Keys::kCanvasShopVisible, false);
}

void SResult::Signal(const std::string& signal) {
    if (signal == Signals::kMapPlay) {
        PlayPickedLevel(*this);
        return;
    }
    if (signal != Signals::kResultOk) return;
    const Tagalong::GuestLevel* guest = Guest(*this);
    if (guest && guest->fromEditor) {
        GoTo<SEdit>(*this);
        return;
    }
    if (guest && guest->daily) {
        BackToTheDaily(*this);
        return;
    }
    Tagalong::SetGuest(Fsm->engine(), std::nullopt);  // a shared level played, the game goes on where the player was
    GoTo<SLoad>(*this);
}

void SEdit::Enter() {
    Tagalong::SetGuest(Fsm->engine(), std::nullopt);
    SetTimeScale(*this, 1.0f);  // the board's figures idle as they do when the editor is the first scene
    Game::Data().Set(Keys::kLoaderVisible, true);
    Fsm->engine().scenes.LoadSceneAsync("LevelEditor", [] { Game::Data().Set(Keys::kLoaderVisible, false); });
}

}  // namespace States
