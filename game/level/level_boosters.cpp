// What coins buy in a level: the last move taken back whole, the planner's swipe shown on
// the runner, and more moves for a lost level. Each acts on a board at rest.
#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "game/flow/coin_memory.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/flow/shop.h"
#include "game/level/level_builder.h"
#include "game/level/level_view.h"

namespace Tagalong {

namespace {

// A plan's lists as long as a move may make them for `bots`.
void RoomForPlan(GridRules::Plan& plan, size_t bots) {
    plan.bots.reserve(bots);
    for (auto* list : {&plan.stuck, &plan.asleep, &plan.boxed}) list->reserve(bots);
    plan.routes.first.reserve(bots + 1);
    plan.routes.legs.reserve(4 * bots);
}

constexpr const char* kSwipeNames[] = {"up", "down", "left", "right"};  // as GridRules::moveDirs

// What a booster costs now: nothing, one from the stock, or its price.
std::string CostText(engine::Engine& e, bool free, Booster booster) {
    if (free) return "FREE";
    const int stock = BoostersInStock(e, booster);
    if (stock > 0) return std::to_string(stock) + " READY";
    const int price = Game::Catalogue(e).PriceOf(booster);
    return std::to_string(price) + (price == 1 ? " COIN" : " COINS");
}

// Whether a booster can be had now: free, from the stock, or paid for.
bool Affordable(engine::Engine& e, bool free, Booster booster) {
    return free || BoostersInStock(e, booster) > 0 || Game::Prefs(e).coins >= Game::Catalogue(e).PriceOf(booster);
}

}  // namespace

void LevelBuilder::ShowBoosters() const {
    auto& e = engine();
    Game::Data().Set(Keys::kUndosLeft,
                     std::to_string(static_cast<long long>(freeUndos_) +
                                    BoostersInStock(e, Booster::Undo)));  // a stock may be at the limit
    // the daily's scored try has none: "FREE" under a button that stays dark would promise one
    Game::Data().Set(Keys::kUndoCost, unaided_ ? std::string("OFF") : CostText(e, freeUndos_ > 0, Booster::Undo));
    Game::Data().Set(Keys::kHintCost, unaided_ ? std::string("OFF") : CostText(e, freeHint_, Booster::Hint));
    Game::Data().Set(undoActive_, CanUndo() && Affordable(e, freeUndos_ > 0, Booster::Undo));
    Game::Data().Set(hintActive_, CanHint() && Affordable(e, freeHint_, Booster::Hint));
}

void LevelBuilder::OnUndo(const KestrelTools::Core::Text&) {
    if (!CanUndo()) return;
    if (freeUndos_ > 0)
        --freeUndos_;
    else if (!TakeBooster(engine(), Booster::Undo))
        return;
    const size_t last = newest_;
    newest_ = (newest_ + before_.size() - 1) % before_.size();
    --undoable_;
    Restore(before_[last]);
}

void LevelBuilder::MakeRoom() {
    const size_t bots = Bots.size();
    RoomForPlan(plan_, bots);
    recent_.reserve(kRecalled + 1);
    cellsText_.reserve(12 * bots);  // "x,y;" of up to three digits each
    before_.assign(kUndoDepth, Before{*rules_, plan_, planned_, 0, 0, {}, {}, {}, {}});
    // a copy keeps none of its original's room: each kept board gets its own
    knockedOut_.reserve(bots);
    for (Before& b : before_) {
        RoomForPlan(b.plan, bots);
        b.sleepMarks.reserve(bots);
        b.recent.reserve(kRecalled + 1);
    }
}

void LevelBuilder::KeepBefore() {
    if (before_.empty()) return;
    // over the oldest, into a slot made at the level's start: its lists' storage serves every move
    newest_ = (newest_ + 1) % before_.size();
    undoable_ = std::min(undoable_ + 1, before_.size());
    Before& b = before_[newest_];
    b.rules = *rules_;
    b.plan = plan_;
    b.planned = planned_;
    b.random = engine().random.state();
    b.movesUsed = movesUsed;
    b.sleepMarks.clear();
    for (const engine::Ref<engine::SceneObject>& zzz : sleepMarks_) b.sleepMarks.push_back(static_cast<bool>(zzz));
    b.runnerTurn = Player ? Player->localRotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    CoinsNow(coinKeys_, b.coins);
    b.recent = recent_;
}

void LevelBuilder::Restore(const Before& before) {
    auto& e = engine();
    // the figures of the move taken back go, those of the board before it come again
    for (const engine::Ref<engine::Transform>& bot : Bots)
        if (bot) {
            bot->SetParent(nullptr, true);
            e.Destroy(bot->object());
        }
    for (const engine::Ref<engine::SceneObject>& flying : knockedOut_)
        if (flying) e.Destroy(*flying);
    knockedOut_.clear();
    // the figures are made anew, standing: no slide goes on, and their motions serve again
    for (BotSlide& slide : botSlides_) {
        if (slide.queue) slide.queue->Kill();
        slide.queue = nullptr;
        slide.motion->way.Clear();
        slide.motion->done = 0.0f;
    }
    for (const engine::Ref<engine::SceneObject>& zzz : sleepMarks_)
        if (zzz) e.Destroy(*zzz);
    Bots.clear();
    sleepMarks_.clear();
    *rules_ = before.rules;
    if (Player) {
        // put back, not carried: it touches nothing where it was or on the way
        Player->localPosition = OnCell(rules_->runner());
        Player->object().ForEachInChildren<engine::Collider>([](engine::Collider& c) { c.Placed(); });
        Player->localRotation = before.runnerTurn;
    }
    for (size_t i = 0; i < rules_->bots().size(); ++i) {
        MakeBot(rules_->bots()[i], static_cast<int>(i));
        sleepMarks_.emplace_back(i < before.sleepMarks.size() && before.sleepMarks[i] ? MakeSleepMark(rules_->bots()[i])
                                                                                      : nullptr);
    }
    MakeBotSlides();
    // the coins it took lie where they lay, and count as they counted
    RestoreCoins(coinKeys_, before.coins);
    if (engine::Transform* coins = transform().Find("CoinsGroup")) {
        coins->SetParent(nullptr, true);
        e.Destroy(coins->object());
    }
    BuildCoins(static_cast<float>(data->levelSize.x - 1) * 0.5f, static_cast<float>(data->levelSize.y - 1) * 0.5f);

    // the plan shown before the move and the random stream as it stood: the same swipe makes the same move
    plan_ = before.plan;
    planned_ = before.planned;
    e.random.Seed(before.random);
    movesUsed = before.movesUsed;
    recent_ = before.recent;
    catches = 0;
    HideHint();
    ShowCounts();
    OnSettled();
}

void LevelBuilder::OnHint(const KestrelTools::Core::Text&) {
    if (!CanHint()) return;
    // the planner plays against the plan the swipe will meet: drawn now if it is not yet,
    // as the swipe would draw it
    if (!planned_) DrawPlan();
    if (!planner_) planner_.emplace(*data, Game::Settings().suicideChance);
    // its imagined replies come from a stream of their own, so the rules' stays as it is
    engine::Random guesses(static_cast<std::uint64_t>(movesUsed) * 0x9E3779B97F4A7C15ull + 1);
    const std::optional<glm::ivec2> swipe = planner_->Choose(*rules_, plan_, guesses, recent_);
    if (!swipe) return;  // the runner cannot move at all: nothing to tell, nothing to pay
    if (freeHint_)
        freeHint_ = false;
    else if (!TakeBooster(engine(), Booster::Hint))
        return;
    for (size_t d = 0; d < GridRules::moveDirs.size(); ++d)
        if (GridRules::moveDirs[d] == *swipe) hint_ = kSwipeNames[d];
    Game::Data().Set(Keys::kHintSwipe, hint_);
    std::vector<GridRules::Leg> way;
    rules_->RunnerSlide(rules_->runner(), *swipe, way);
    if (marks_) marks_->ShowHint(way);
    ShowBoosters();
}

void LevelBuilder::HideHint() {
    hint_.clear();
    Game::Data().Set(Keys::kHintSwipe, std::string());
    if (marks_) marks_->HideHint();
}

void LevelBuilder::OnContinue(const int& moves) {
    if (won_ || Bots.empty() || !OutOfMoves() || continued_ || moves <= 0) return;
    continued_ = true;
    extraMoves_ += moves;
    Game::Data().Set(Keys::kLoseReason, std::string());
    for (const engine::Ref<engine::Transform>& bot : Bots)
        if (bot)
            if (auto* anim = bot->object().GetComponent<engine::Animator>()) anim->CrossFade("Idle", 0.1f);
    ShowCounts();
    OnSettled();  // the next plan drawn and shown, as after any move
}

}  // namespace Tagalong
