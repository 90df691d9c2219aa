#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_file.h"
#include "engine/core/transform.h"
#include "game/flow/coin_memory.h"
#include "game/flow/game_names.h"
#include "game/flow/level_data.h"
#include "game/level/autoplayer.h"
#include "game/level/grid_rules.h"
#include "game/level/plan_marks.h"
#include "game/level/slide_way.h"
#include "toolkit/core/ez_queue.h"
#include "toolkit/core/joystick_signal.h"
#include "toolkit/core/references.h"

namespace Tagalong {

// Builds the chosen level's figures and coins and plays it: every swipe slides the runner,
// gives each bot one move of its own, and a move that leaves no bot wins the level; when
// the level's move budget is used up with a bot left, it is lost.
// Every decision is the grid rules' on their copy of the level; the figures only follow.
// The boosters (level_boosters.cpp) act on the settled board: "play_undo" takes the last
// move back whole, "play_hint" shows the planner's swipe ("hint_swipe"), and
// "level_continue" gives a lost level more moves.
class LevelBuilder : public engine::Component {
    ENGINE_COMPONENT("Tagalong.LevelBuilder")
public:
    std::shared_ptr<const engine::Template> playerPrefab;
    std::shared_ptr<const engine::Template> botPrefab;
    std::shared_ptr<const engine::Template> wallPrefab;
    std::shared_ptr<const engine::Template> floorPrefab;
    std::shared_ptr<const engine::Template> coinPrefab;  // needed only by levels with coins
    // The bots' plan on the board (game/level/plan_marks.h); without them it is only in the store.
    std::shared_ptr<const engine::Template> planSlidePrefab;
    std::shared_ptr<const engine::Template> planStayPrefab;
    std::shared_ptr<const engine::Template> planBoxedPrefab;
    // A hint's arrow along the runner's way, as planSlidePrefab; without it a hint is only in the store.
    std::shared_ptr<const engine::Template> hintPrefab;
    // The board's pieces, needed only by levels that have them: a stop's pad, an arrow's look
    // (facing +z), a portal's end (tinted by its pair's colour, in turn), a sleeper's "Zzz".
    std::shared_ptr<const engine::Template> stopPrefab;
    std::shared_ptr<const engine::Template> arrowPrefab;
    std::shared_ptr<const engine::Template> portalPrefab;
    std::shared_ptr<const engine::Template> sleepPrefab;
    std::vector<glm::vec4> portalColors;
    // A level preset in the editor, if any; once started, the level being played as it was loaded.
    std::shared_ptr<LevelData> data;

    template <class F>
    static void SceneFields(F& field) {
        field("playerPrefab", &LevelBuilder::playerPrefab);
        field("botPrefab", &LevelBuilder::botPrefab);
        field("wallPrefab", &LevelBuilder::wallPrefab);
        field("floorPrefab", &LevelBuilder::floorPrefab);
        field("coinPrefab", &LevelBuilder::coinPrefab);
        field("planSlidePrefab", &LevelBuilder::planSlidePrefab);
        field("planStayPrefab", &LevelBuilder::planStayPrefab);
        field("planBoxedPrefab", &LevelBuilder::planBoxedPrefab);
        field("hintPrefab", &LevelBuilder::hintPrefab);
        field("stopPrefab", &LevelBuilder::stopPrefab);
        field("arrowPrefab", &LevelBuilder::arrowPrefab);
        field("portalPrefab", &LevelBuilder::portalPrefab);
        field("sleepPrefab", &LevelBuilder::sleepPrefab);
        field("portalColors", &LevelBuilder::portalColors);
        field("data", &LevelBuilder::data);
    }

    void OnStart() override;
    // A builder may go before its scene does (the editor replaces its board at every change).
    void OnDestroyed() override;

    // Knocks out the bot at `index` of the bots still in play.
    void KillBot(int index);

    // The working copy: the runner's and the bots' current cells. Only while the level is played.
    const GridRules& rules() const { return *rules_; }

private:
    bool ChooseLevel();
    bool BuildLevel();
    // Coins go in a group of their own, so the units' sibling order stays the bots' indices.
    bool BuildCoins(float cx, float cy);
    // The pieces lie on the floor in a group of their own, the sleepers' marks in another.
    void BuildPieces(float cx, float cy);
    // A "Zzz" over each bot of `asleep` (indices into Bots), none over the others.
    void ShowAsleep(const std::vector<int>& asleep);
    // A bot's figure on `cell`, the `index`th of the group's children; a sleeper's mark for it.
    engine::SceneObject* MakeBot(glm::ivec2 cell, int index);
    engine::SceneObject* MakeSleepMark(glm::ivec2 cell);

    // The board as it stood when a move began: all an undo needs to bring it back exactly,
    // the next draws of the random stream included.
    struct Before {
        GridRules rules;
        GridRules::Plan plan;
        bool planned = false;
        std::uint64_t random = 0;
        int movesUsed = 0;
        std::vector<bool> sleepMarks;  // beside the bots
        glm::quat runnerTurn{1.0f, 0.0f, 0.0f, 0.0f};
        CoinsInPlay coins;
        std::vector<glm::ivec2> recent;
    };
    // The room for what a move fills, made as the level starts so that a move takes nothing
    // from the heap: the plan's lists, the runner's recent cells, the cells' text, and the
    // boards kept before the last kUndoDepth moves.
    void MakeRoom();
    static constexpr size_t kUndoDepth = 16;
    void KeepBefore();
    // The runner's last cells a person recalls, for a hint that does not go round in circles.
    static constexpr size_t kRecalled = 8;
    void OnUndo(const KestrelTools::Core::Text&);
    void OnHint(const KestrelTools::Core::Text&);
    void OnContinue(const int& moves);
    // Every figure, mark and coin as `before` has them.
    void Restore(const Before& before);
    // At rest with a bot left: a move's late win test may still be due, but finds one left.
    bool Settled() const { return settled_ && !isMoving && !won_ && !Bots.empty(); }
    bool CanUndo() const { return !unaided_ && Settled() && undoable_ > 0 && !OutOfMoves(); }
    bool CanHint() const { return !unaided_ && Settled() && !OutOfMoves() && hint_.empty(); }
    // "undos_left", "undo_cost", "hint_cost" and the two buttons' activity.
    void ShowBoosters() const;
    // The coins shown have changed (a purchase in the lobby's shop, over the board already
    // built): what the boosters cost and whether they can be had follow them.
    void OnCoinsShown(const KestrelTools::Core::Text&) { ShowBoosters(); }
    void HideHint();
    // The look the player wears, chosen again while the board is shown (the lobby's shop).
    void Wear(const KestrelTools::Core::Text& figure);
    void ProcessInput(const KestrelTools::Controls::JoystickSignal& obj);
    void Move(glm::ivec2 dir);
    // Starts every bot's slide towards its planned cell, taking over a slide still running from
    // the move before, from where the figure stands; returns the longest slide in seconds.
    float AnimateBots();
    // Beside Bots, a slide and its motion for each, whose way is made again at every move.
    void MakeBotSlides();
    // The bots' replies to the next swipe, whatever its direction: drawn once the board has
    // settled, so they can be shown, or at a swipe that comes before.
    void DrawPlan();
    bool PlansShown() const;
    // "settings_plans" switched during a level: a plan drawn stays the next move's, shown or not.
    void SetPlansShown(const bool& on);
    void ShowPlan();
    void HidePlan();
    // A level with a finger: where it points for the move the plan shown is for.
    void ShowFinger();
    // Every figure has stopped and a physics step has seen them there: "bot_cells", then the
    // next plan, shown, while a move is left to make.
    void OnSettled();
    // The figure's side of a knock-out: detached, flying, grey, and removed after a while.
    void KnockOut(engine::Transform& bot);
    bool OutOfMoves() const { return data->moves > 0 && movesUsed >= data->moves + extraMoves_; }
    // "moves_left" and "bots_left" for the gameplay screen.
    void ShowCounts() const;
    // The stars a win can still earn, beside MOVES LEFT: shown when the board settles, so a
    // move in flight keeps the marks it can still make.
    void ShowStarsInReach() const;
    // The board settles `seconds` from now, unless another move starts before.
    void SettleAfter(float seconds);
    // The move's win test, `after` seconds after the end of what `q` holds so far.
    void QueueEndOfMove(KestrelTools::Core::EZ::EZQueue& q, float after);
    // After a move's win test: the win, or the loss once the last move has settled with a bot left.
    void EndOfMove();
    void Win();
    // The loss, seen on the board: the bots left hop in triumph.
    void Cheer();

    std::optional<GridRules> rules_;
    std::optional<Autoplayer> finger_;  // the careful player whose swipes the finger shows
    engine::Random fingerGuesses_{1};
    std::optional<PlanMarks> marks_;
    GridRules::Plan plan_;   // the next move's plan once drawn; its lists' storage serves every move
    std::string cellsText_;  // the cells' text for the store, kept so that a settle makes no string
    bool planned_ = false;   // plan_ is drawn for the next move
    bool settled_ = false;   // no figure moves, and physics has seen them all where they stand
    bool won_ = false;       // the win is decided; its signal may still be on its way
    engine::Ref<engine::Transform> Player;
    std::vector<engine::Ref<engine::Transform>> Bots;
    // A figure's slide under way: its way and how far along it the figure has come.
    struct Motion {
        SlideWay way;
        float done = 0.0f;
        glm::vec3 facing{0.0f};  // the heading it was last turned to, and the rotation that gave
        glm::quat turned{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct BotSlide {
        std::shared_ptr<KestrelTools::Core::EZ::EZQueue> queue;
        std::shared_ptr<Motion> motion;
    };
    std::vector<BotSlide> botSlides_;       // beside Bots: each one's last slide
    size_t wayRoom_ = 0;                    // the stretches a way of this level may hold
    SlideWay nextWay_;                      // a bot's next way, made here and swapped into its motion
    std::shared_ptr<Motion> runnerMotion_;  // the runner's, used again once it has arrived
    std::vector<engine::Ref<engine::SceneObject>> sleepMarks_;  // beside Bots: a sleeper's "Zzz", or none
    std::vector<int> asleep_;  // the bots that sleep through the next move, once settled
    std::vector<GridRules::Leg> runnerLegs_;
    std::shared_ptr<KestrelTools::Core::EZ::EZQueue> settling_;
    bool isMoving = false;  // from a swipe's move until the runner has arrived
    bool moveDone = false;
    int pendingWinTests = 0;      // moves whose win test has not run yet
    int movesUsed = 0;            // swipes taken, each a move against the budget
    int catches = 0;              // bots knocked out since the current move began
    std::vector<Before> before_;  // a ring: the boards before the last moves
    size_t newest_ = 0;           // of before_, the last move's
    size_t undoable_ = 0;         // how many moves back an undo may go
    CoinKeys coinKeys_;           // the level's coins in the store
    // the boosters' buttons' activity keys, made once: a settle writes them without the heap
    std::string undoActive_ = KestrelTools::Keys::kButtonActive.Of(Events::kPlayUndo.text());
    std::string hintActive_ = KestrelTools::Keys::kButtonActive.Of(Events::kPlayHint.text());
    std::vector<engine::Ref<engine::SceneObject>> knockedOut_;  // by the current move, still flying
    std::vector<glm::ivec2> recent_;                            // the runner's last cells, as a person recalls them
    std::optional<Autoplayer> planner_;                         // the hint's, made at the first hint
    std::string hint_;        // the swipe a hint shows, until the next move; empty when none
    int freeUndos_ = 0;       // undos this try gives before they cost
    bool freeHint_ = false;   // this try's first hint costs nothing
    int extraMoves_ = 0;      // added after a loss
    bool continued_ = false;  // once a try
    // the day's scored try of a daily board, played as everyone plays it: no booster helps
    // (undos would make a first try of many, and hints and more moves a score not all earn)
    bool unaided_ = false;
};

}  // namespace Tagalong
