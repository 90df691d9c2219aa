/*
 * Sets up a level for play: picks its data, creates the figures, walls, coins and marks as scene
 * objects, and connects the level to the store and the event bus until the component is destroyed.
 * OnStart fixes the order, since BuildLevel reads the data that ChooseLevel fills, and MakeRoom
 * sizes its buffers by the bots BuildLevel has made. A bot has one index across Bots, sleepMarks_,
 * the rules' list and the children of UnitsGroup, so whatever adds or removes a bot has to keep
 * these in step. MakeBot, MakeSleepMark and BuildCoins also serve an undo, which makes the figures
 * anew through them.
 */
#include "game/level/level_builder.h"

#include <string>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "game/flow/coin_memory.h"
#include "game/flow/daily.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/flow/guest_level.h"
#include "game/flow/shop.h"
#include "game/level/level_view.h"
#include "game/level/z_coin.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Controls::JoystickSignal;
using KestrelTools::Core::Handler;

// Returns at the first step that fails, before a handler is bound, so a level that could not be
// built takes no swipes and no boosters.
void LevelBuilder::OnStart() {
    if (!ChooseLevel()) return;
    Game::Data().Set(Keys::kCameraDistance, static_cast<float>(ViewCells(data->levelSize)));
    if (!BuildLevel()) return;
    // what the flow keeps of a win: the level's name, its moves and stars, written at the win;
    // and of a loss, why
    Game::Data().Set(Keys::kLevelName, data->name);
    Game::Data().Set(Keys::kMovesUsed, 0);
    Game::Data().Set(Keys::kResultStars, 0);
    Game::Data().Set(Keys::kLoseReason, std::string());
    Game::Data().Set(Keys::kMovesLimited, data->moves > 0);
    // each try has its own free undos, and in the first chapter its free first hint
    const ShopCatalogue& shop = Game::Catalogue();
    freeUndos_ = shop.freeUndos;
    const int index = Game::PlayIndex();
    // With freeHintLevels at 5, positions 0 to 4 of the level list start with a free hint. A guest
    // level gets none, whatever the position says.
    freeHint_ = !CurrentGuest(engine()) && index >= 0 && index < shop.freeHintLevels;
    unaided_ = DailyTryScored(engine());
    coinKeys_ = CoinKeysOf(data->name);
    // Has to follow BuildLevel: it reserves by Bots.size() and fills the undo ring with copies of
    // *rules_. Until the ring is filled, KeepBefore keeps nothing.
    MakeRoom();
    Game::Data().Set(Keys::kHintSwipe, std::string());
    ShowCounts();
    OnSettled();
    Game::Data().Bind(Keys::kSettingsPlans, Handler<bool>::Of<&LevelBuilder::SetPlansShown>(this));
    Game::Data().Bind(Keys::kWornFigure, Handler<std::string>::Of<&LevelBuilder::Wear>(this));
    Game::Data().Bind(Keys::kBankedCoins, Handler<std::string>::Of<&LevelBuilder::OnCoinsShown>(this));
    Game::Event().Bind(Events::kJoystickUpdated, Handler<JoystickSignal>::Of<&LevelBuilder::ProcessInput>(this));
    Game::Event().Bind(Events::kPlayUndo, Handler<std::string>::Of<&LevelBuilder::OnUndo>(this));
    Game::Event().Bind(Events::kPlayHint, Handler<std::string>::Of<&LevelBuilder::OnHint>(this));
    Game::Event().Bind(Events::kLevelContinue, Handler<int>::Of<&LevelBuilder::OnContinue>(this));
}

// The handlers hold this builder's pointer, so each Bind in OnStart needs its Unbind here with the
// same key and method.
void LevelBuilder::OnDestroyed() {
    // a binding the bus already dropped at a scene unload is simply not found
    Game::Event().Unbind(Events::kJoystickUpdated, Handler<JoystickSignal>::Of<&LevelBuilder::ProcessInput>(this));
    Game::Data().Unbind(Keys::kSettingsPlans, Handler<bool>::Of<&LevelBuilder::SetPlansShown>(this));
    Game::Data().Unbind(Keys::kWornFigure, Handler<std::string>::Of<&LevelBuilder::Wear>(this));
    Game::Data().Unbind(Keys::kBankedCoins, Handler<std::string>::Of<&LevelBuilder::OnCoinsShown>(this));
    Game::Event().Unbind(Events::kPlayUndo, Handler<std::string>::Of<&LevelBuilder::OnUndo>(this));
    Game::Event().Unbind(Events::kPlayHint, Handler<std::string>::Of<&LevelBuilder::OnHint>(this));
    Game::Event().Unbind(Events::kLevelContinue, Handler<int>::Of<&LevelBuilder::OnContinue>(this));
}

// A missing or empty figure leaves the mesh the runner already has, as does a call before Player
// is set.
void LevelBuilder::Wear(const KestrelTools::Core::Text& figure) {
    if (!Player || !figure || figure->empty()) return;
    if (auto* look = Player->object().GetComponent<engine::SkinnedMeshRenderer>()) look->mesh = *figure;
}

// The first source that has a level wins: one preset in data, then the guest level, then the play
// index into the level list. The last two are copied, so the builder holds data of its own.
bool LevelBuilder::ChooseLevel() {
    auto& console = engine().console;
    if (const GuestLevel* guest = CurrentGuest(engine()); !data && guest)
        data = std::make_shared<LevelData>(guest->level);
    if (!data) {
        const int i = Game::PlayIndex();
        if (i < 0) {
            console.Error("LevelBuilder: no level to play (no level asset on the builder and none in \"levels\")",
                          &object());
            return false;
        }
        data = std::make_shared<LevelData>(Game::Levels()[static_cast<size_t>(i)]);
    }
    // the asset itself stays as loaded, so a reload replays the level from its start
    rules_.emplace(*data, Game::Settings().suicideChance);
    if (data->finger) finger_.emplace(*data, Game::Settings().suicideChance);
    Game::Data().Set(Keys::kFingerDir, std::string());
    // A seed of 0 leaves the engine's random stream where it stands; with any other, each try
    // starts from the same draws.
    if (data->seed != 0) engine().random.Seed(static_cast<std::uint64_t>(data->seed));
    return true;
}

// Returns false when one of the four required templates is missing or an object cannot be made.
// Looks for coins and pieces are checked where they are used, and the level goes on without them.
bool LevelBuilder::BuildLevel() {
    auto& e = engine();
    struct Needed {
        const char* field;
        const std::shared_ptr<const engine::Template>& tpl;
    };
    for (const Needed& n : {Needed{"playerPrefab", playerPrefab}, Needed{"botPrefab", botPrefab},
                            Needed{"wallPrefab", wallPrefab}, Needed{"floorPrefab", floorPrefab}})
        if (!n.tpl) {
            e.console.Error(std::string("LevelBuilder: the field \"") + n.field + "\" names no template", &object());
            return false;
        }

    // Half the span between the first and last cell, which centres the board on the origin: 7
    // cells give 3, so cells 0 to 6 lie at -3 to 3; 6 cells give 2.5 and run from -2.5 to 2.5.
    const float cx = static_cast<float>(data->levelSize.x - 1) * 0.5f;
    const float cy = static_cast<float>(data->levelSize.y - 1) * 0.5f;

    auto& staticGroup = e.CreateObject("StaticGroup");
    staticGroup.transform().SetParent(&transform(), true);
    engine::SceneObject* floor = e.Instantiate(*floorPrefab, &staticGroup.transform());
    if (!floor) return false;
    floor->transform().localScale = {static_cast<float>(data->levelSize.x), 1.0f,
                                     static_cast<float>(data->levelSize.y)};
    for (const glm::ivec2& w : data->walls) {
        engine::SceneObject* wall = e.Instantiate(*wallPrefab, &staticGroup.transform());
        if (!wall) return false;
        // StaticGroup itself is not shifted, so each wall subtracts the centre. The units, coins,
        // pieces and plan marks sit in groups moved by the same amount and use plain cell
        // positions.
        wall->transform().localPosition = {static_cast<float>(w.x) - cx, 0.0f, static_cast<float>(w.y) - cy};
    }

    auto& unitsGroup = e.CreateObject("UnitsGroup");
    unitsGroup.transform().SetParent(&transform(), true);
    unitsGroup.transform().SetPosition({-cx, 0.0f, -cy});
    Bots.clear();
    for (const glm::ivec2& b : data->bots)
        if (!MakeBot(b, static_cast<int>(Bots.size())))
            return false;  // the contact handler's indices would no longer match
    // Made after the bots, so the runner is the last child and the bots' sibling positions equal
    // their indices.
    engine::SceneObject* runner = e.Instantiate(*playerPrefab, &unitsGroup.transform());
    if (!runner) return false;
    Player = &runner->transform();
    // Needs Player set just above, as Wear does nothing without it.
    Wear(WornSkin(e).figure);  // in play and in the editor alike
    runner->transform().localPosition = OnCell(data->startPos);
    runner->transform().localScale = glm::vec3(1.2f);
    if (!BuildCoins(cx, cy)) return false;
    BuildPieces(cx, cy);
    // what is left of a slide, then a new one: a leg, and one more at each turn and jump it may take
    wayRoom_ = 2 * (2 + data->arrows.size() + 2 * data->portals.size());
    // With 3 arrows and 1 portal pair the room is 2 * (2 + 3 + 2) = 14 stretches.
    nextWay_.Reserve(wayRoom_);
    runnerMotion_ = std::make_shared<Motion>();
    runnerMotion_->way.Reserve(wayRoom_);
    MakeBotSlides();
    auto& plans = e.CreateObject("PlanGroup");
    plans.transform().SetParent(&transform(), true);
    plans.transform().SetPosition({-cx, 0.0f, -cy});
    marks_.emplace(e, plans.transform(),
                   PlanMarks::Looks{planSlidePrefab, planStayPrefab, planBoxedPrefab, hintPrefab});
    // made now, not in the frame that first shows so many: an arrow a bot and a ring or a
    // lock for each, and a leg more for a couple of bots at each turn or jump the board has
    const size_t bots = data->bots.size(), turns = data->arrows.size() + 2 * data->portals.size();
    // With 4 bots, 3 arrows and 1 portal pair, turns is 5: room for 14 slide arrows, 4 marks of
    // each of the two other kinds, and 6 hint legs.
    marks_->Reserve(bots + 2 * turns, bots, bots, 1 + turns);
    return true;
}

// Runs after the bots are made, since sleepMarks_ gets one empty entry for each of them. That
// happens even on a board without pieces, so the list always matches Bots when the level starts.
void LevelBuilder::BuildPieces(float cx, float cy) {
    auto& e = engine();
    sleepMarks_.assign(Bots.size(), nullptr);
    if (!data->HasPieces()) return;
    auto group = [&](const char* name) -> engine::Transform& {
        auto& g = e.CreateObject(name);
        g.transform().SetParent(&transform(), true);
        g.transform().SetPosition({-cx, 0.0f, -cy});
        return g.transform();
    };
    engine::Transform& pieces = group("PiecesGroup");
    // the level plays on without a look it has no template for
    auto place = [&](const std::shared_ptr<const engine::Template>& look, const char* field, glm::ivec2 cell,
                     engine::Transform& under) -> engine::SceneObject* {
        if (!look) {
            e.console.Error(
                std::string("LevelBuilder: the level has pieces but the field \"") + field + "\" names no template",
                &object());
            return nullptr;
        }
        engine::SceneObject* made = e.Instantiate(*look, &under);
        if (made) made->transform().localPosition = OnCell(cell);
        return made;
    };
    for (const glm::ivec2& s : data->stops) place(stopPrefab, "stopPrefab", s, pieces);
    for (const LevelArrow& a : data->arrows)
        if (engine::SceneObject* arrow = place(arrowPrefab, "arrowPrefab", a.cell(), pieces)) {
            const glm::ivec2 d = a.step();
            // The grid's y is the world's z: a step of (0, 1) leaves the arrow facing +z as its
            // template does, and (1, 0) turns it to +x.
            arrow->transform().localRotation =
                engine::LookRotation({static_cast<float>(d.x), 0.0f, static_cast<float>(d.y)}, {0.0f, 1.0f, 0.0f});
        }
    for (size_t k = 0; k < data->portals.size(); ++k)
        for (const glm::ivec2 end : {data->portals[k].a, data->portals[k].b})
            if (engine::SceneObject* portal = place(portalPrefab, "portalPrefab", end, pieces);
                portal && !portalColors.empty())
                for (auto* r : portal->GetComponentsInChildren<engine::Renderer>())
                    r->material().color = portalColors[k % portalColors.size()];
    if (data->sleepers.empty()) return;
    // Made before the marks, because MakeSleepMark finds this group by its name and returns null
    // without it.
    group("SleepGroup");
    if (!sleepPrefab) {
        e.console.Error("LevelBuilder: the level has pieces but the field \"sleepPrefab\" names no template",
                        &object());
        return;
    }
    // An index outside the bots is skipped, and that sleeper gets no mark.
    for (const int i : data->sleepers)
        if (i >= 0 && static_cast<size_t>(i) < Bots.size())
            sleepMarks_[static_cast<size_t>(i)] = MakeSleepMark(data->bots[static_cast<size_t>(i)]);
}

// Expects index from 0 to Bots.size(). The figure goes to the same place among the group's
// children and in Bots, so the two orders stay equal. On failure it returns null and Bots is
// unchanged.
engine::SceneObject* LevelBuilder::MakeBot(glm::ivec2 cell, int index) {
    engine::Transform* units = transform().Find("UnitsGroup");
    engine::SceneObject* bot = units ? engine().Instantiate(*botPrefab, units) : nullptr;
    if (!bot) return nullptr;
    bot->transform().SetSiblingIndex(index);  // before the runner, who stays last
    bot->transform().localPosition = OnCell(cell);
    bot->transform().localScale = glm::vec3(0.7f);
    Bots.insert(Bots.begin() + index, &bot->transform());
    return bot;
}

engine::SceneObject* LevelBuilder::MakeSleepMark(glm::ivec2 cell) {
    engine::Transform* marks = transform().Find("SleepGroup");
    engine::SceneObject* zzz = marks && sleepPrefab ? engine().Instantiate(*sleepPrefab, marks) : nullptr;
    if (!zzz) return nullptr;
    zzz->transform().localPosition = OnCell(cell);
    // Hidden until ShowAsleep finds its bot among the sleepers.
    zzz->SetActive(false);
    return zzz;
}

// Entries of sleepMarks_ without a mark are passed over, so a bot that has none shows nothing even
// if it is listed as asleep.
void LevelBuilder::ShowAsleep(const std::vector<int>& asleep) {
    for (size_t i = 0; i < sleepMarks_.size(); ++i) {
        const engine::Ref<engine::SceneObject>& zzz = sleepMarks_[i];
        if (!zzz) continue;
        const bool on = std::find(asleep.begin(), asleep.end(), static_cast<int>(i)) != asleep.end();
        // A hidden mark is not moved along with its bot, so it is put on the bot's present cell
        // before it shows.
        if (on) zzz->transform().localPosition = OnCell(rules_->bots()[i]);
        zzz->SetActive(on);
    }
}

// Returns false only when a coin cannot be instantiated; no coins, or no template for them, still
// counts as built. An undo calls it again after restoring the store and removing the old group, so
// the taken coins are read afresh here.
bool LevelBuilder::BuildCoins(float cx, float cy) {
    auto& e = engine();
    if (data->coins.empty()) return true;
    if (!coinPrefab) {
        e.console.Error("LevelBuilder: the level has coins but the field \"coinPrefab\" names no template", &object());
        return true;  // the level plays on without them
    }
    auto& group = e.CreateObject("CoinsGroup");
    group.transform().SetParent(&transform(), true);
    group.transform().SetPosition({-cx, 0.0f, -cy});
    const std::vector<int> taken = TakenCoins(data->name);
    for (size_t i = 0; i < data->coins.size(); ++i) {
        if (std::find(taken.begin(), taken.end(), static_cast<int>(i)) != taken.end()) continue;
        engine::SceneObject* coin = e.Instantiate(*coinPrefab, &group.transform());
        if (!coin) return false;
        coin->transform().localPosition = OnCell(data->coins[i]);
        // A coin keeps its index in the level's list even when others are left out: with coin 1 of
        // three taken, the two made are numbered 0 and 2.
        if (auto* z = coin->GetComponent<ZCoin>()) z->Place(data->name, static_cast<int>(i));
    }
    return true;
}

// The bots' text counts those caught: with 2 of 5 still in play it reads "3/5". A budget of 10
// with 3 extra moves and 11 used shows "2"; it never goes below "0", and a level without a budget
// shows an empty text.
void LevelBuilder::ShowCounts() const {
    const int total = static_cast<int>(data->bots.size());
    Game::Data().Set(Keys::kBotsLeft,
                     std::to_string(total - static_cast<int>(Bots.size())) + "/" + std::to_string(total));
    Game::Data().Set(Keys::kMovesLeft,
                     data->moves > 0 ? std::to_string(std::max(data->moves + extraMoves_ - movesUsed, 0)) : "");
}

void LevelBuilder::ShowStarsInReach() const {
    const StarsInReach reach = StarsInReachAfter(*data, movesUsed);
    Game::Data().Set(Keys::kStarsInReach, reach.stars);
    // Three moves give "IN 3"; a count of zero or less clears the text.
    Game::Data().Set(Keys::kStarsInReachMoves, reach.moves > 0 ? "IN " + std::to_string(reach.moves) : std::string());
}

}  // namespace Tagalong
