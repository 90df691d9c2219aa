#include "game/flow/daily.h"

#include <array>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/flow/guest_level.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

namespace {

using KestrelTools::Core::Handler;

// The try in play: whether it is scored, and whether its first move has written the day.
struct DailyTry {
    explicit DailyTry(engine::Engine& e) : engine(&e) {}
    engine::Engine* engine;
    engine::CivilDate date;
    bool scored = false;

    void Listen(bool on) {
        auto& bus = Game::Event(*engine);
        const auto handler = Handler<glm::ivec2>::Of<&DailyTry::OnMove>(this);
        for (const auto& event : {Events::kMoveStarted, Events::kMoveBlocked})
            on ? bus.Bind(event, handler) : bus.Unbind(event, handler);
    }
    // The first move makes the day played, whatever becomes of the try.
    void OnMove(const glm::ivec2&) {
        Listen(false);
        Game::Daily().Record({engine::DateText(date), 0, 0});
        Game::Daily().Save();
    }
};

// The daily is open from the first start, long before the chapters teach its pieces: a
// board holding one not taught yet says what it does, in the words of the level that
// teaches it (the first of the levels holding it), until that level is won.
std::string UntaughtPieceHint(const LevelData& board) {
    const auto pieces = [](const LevelData& l) {
        return std::array<bool, 4>{!l.stops.empty(), !l.arrows.empty(), !l.portals.empty(), !l.sleepers.empty()};
    };
    const std::array<bool, 4> held = pieces(board);
    std::array<bool, 4> met{};
    for (const LevelData& level : Game::Levels()) {
        const std::array<bool, 4> has = pieces(level);
        for (size_t k = 0; k < has.size(); ++k) {
            if (!has[k] || met[k]) continue;
            met[k] = true;
            if (held[k] && !level.hint.empty() && Game::Stars().StarsOf(level.name) == 0) return level.hint;
        }
    }
    return {};
}

}  // namespace

void PlayDaily(engine::Engine& engine, LevelData board, const engine::CivilDate& date) {
    board.name = "DAILY";
    if (board.hint.empty()) board.hint = UntaughtPieceHint(board);
    Game::Data(engine).Set(Keys::kDailyDate, engine::DateText(date));
    PlayGuest(engine, std::move(board), false, date);
}

std::optional<engine::CivilDate> DailyInPlay(engine::Engine& engine) {
    const GuestLevel* guest = CurrentGuest(engine);
    return guest ? guest->daily : std::nullopt;
}

bool StartDailyTry(engine::Engine& engine) {
    DailyTry& now = engine.Service<DailyTry>();
    now.Listen(false);
    const std::optional<engine::CivilDate> date = DailyInPlay(engine);
    now.scored = date && Game::Daily().Scores(*date);
    if (!now.scored) return false;
    now.date = *date;
    now.Listen(true);  // scene-scoped: a try that ends unplayed takes it away with its scene
    return true;
}

bool DailyTryScored(engine::Engine& engine) { return DailyInPlay(engine) && engine.Service<DailyTry>().scored; }

bool EndDailyTry(engine::Engine& engine, int stars, int moves) {
    DailyTry& now = engine.Service<DailyTry>();
    if (!now.scored) return false;
    now.scored = false;
    now.Listen(false);
    Game::Daily().Record({engine::DateText(now.date), stars, moves});
    Game::Daily().Save();
    return true;
}

void ShowDaily(engine::Engine& engine, const engine::CivilDate& today) {
    auto& data = Game::Data(engine);
    const DailyData& daily = Game::Daily();
    const DailyData::Day* day = daily.Find(today);
    const bool scores = daily.Scores(today);
    data.Set(Keys::kDailyDate, engine::DateText(today));
    data.Set(Keys::kDailyStreak, std::to_string(daily.StreakOn(today)));
    data.Set(Keys::kDailyNew, scores);
    data.Set(Keys::kDailyShareable, day != nullptr);
    data.Set(Keys::kDailyStars, day ? day->stars : 0);
    data.Set(Keys::kDailyPlayText, std::string(scores ? "PLAY" : "PRACTICE"));
    std::string status;
    if (scores)
        status = "NEW TODAY: THE FIRST TRY COUNTS";
    else if (!day)
        status = "ALREADY PLAYED";  // the clock went back past the day played last
    else if (day->stars > 0)
        status = "WON IN " + std::to_string(day->moves) + (day->moves == 1 ? " MOVE" : " MOVES");
    else
        status = "NOT WON TODAY";
    data.Set(Keys::kDailyStatus, status);
}

std::string DailyShareText(const engine::CivilDate& date, const DailyData::Day& day, int budget, int streak) {
    std::string stars;
    for (int i = 0; i < 3; ++i) stars += i < day.stars ? "\u2605" : "\u2606";
    std::string result;
    if (day.stars <= 0)
        result = "the bots got away";
    else
        result = "in " + std::to_string(day.moves) + (budget > 0 ? "/" + std::to_string(budget) : "") +
            (day.moves == 1 && budget <= 1 ? " move" : " moves");
    return "Tagalong daily " + engine::DateText(date) + ": " + stars + " " + result + " \u00b7 streak " +
        std::to_string(streak);
}

}  // namespace Tagalong
