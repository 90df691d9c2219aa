#include "game/level/level_builder.h"

#include <string>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "game/flow/coin_memory.h"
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
    ShowCounts();
    OnSettled();
    Game::Data().Bind(Keys::kSettingsPlans, Handler<bool>::Of<&LevelBuilder::SetPlansShown>(this));
    Game::Data().Bind(Keys::kWornFigure, Handler<std::string>::Of<&LevelBuilder::Wear>(this));
    Game::Event().Bind(Events::kJoystickUpdated, Handler<JoystickSignal>::Of<&LevelBuilder::ProcessInput>(this));
}

void LevelBuilder::OnDestroyed() {
    // a binding the bus already dropped at a scene unload is simply not found
    Game::Event().Unbind(Events::kJoystickUpdated, Handler<JoystickSignal>::Of<&LevelBuilder::ProcessInput>(this));
    Game::Data().Unbind(Keys::kSettingsPlans, Handler<bool>::Of<&LevelBuilder::SetPlansShown>(this));
    Game::Data().Unbind(Keys::kWornFigure, Handler<std::string>::Of<&LevelBuilder::Wear>(this));
}

void LevelBuilder::Wear(const KestrelTools::Core::Text& figure) {
    if (!Player || !figure || figure->empty()) return;
    if (auto* look = Player->object().GetComponent<engine::SkinnedMeshRenderer>()) look->mesh = *figure;
}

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
    return true;
}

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
        wall->transform().localPosition = {static_cast<float>(w.x) - cx, 0.0f, static_cast<float>(w.y) - cy};
    }

    auto& unitsGroup = e.CreateObject("UnitsGroup");
    unitsGroup.transform().SetParent(&transform(), true);
    unitsGroup.transform().SetPosition({-cx, 0.0f, -cy});
    Bots.clear();
    for (const glm::ivec2& b : data->bots) {
        engine::SceneObject* bot = e.Instantiate(*botPrefab, &unitsGroup.transform());
        if (!bot) return false;  // the contact handler's indices would no longer match
        bot->transform().localPosition = OnCell(b);
        Bots.emplace_back(&bot->transform());
        bot->transform().localScale = glm::vec3(0.7f);
    }
    engine::SceneObject* runner = e.Instantiate(*playerPrefab, &unitsGroup.transform());
    if (!runner) return false;
    Player = &runner->transform();
    Wear(WornSkin(e).figure);  // in play and in the editor alike
    runner->transform().localPosition = OnCell(data->startPos);
    runner->transform().localScale = glm::vec3(1.2f);
    if (!BuildCoins(cx, cy)) return false;
    auto& plans = e.CreateObject("PlanGroup");
    plans.transform().SetParent(&transform(), true);
    plans.transform().SetPosition({-cx, 0.0f, -cy});
    marks_.emplace(e, plans.transform(), PlanMarks::Looks{planSlidePrefab, planStayPrefab, planBoxedPrefab});
    return true;
}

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
        if (auto* z = coin->GetComponent<ZCoin>()) z->Place(data->name, static_cast<int>(i));
    }
    return true;
}

void LevelBuilder::ShowCounts() const {
    const int total = static_cast<int>(data->bots.size());
    Game::Data().Set(Keys::kBotsLeft,
                     std::to_string(total - static_cast<int>(Bots.size())) + "/" + std::to_string(total));
    Game::Data().Set(Keys::kMovesLeft, data->moves > 0 ? std::to_string(std::max(data->moves - movesUsed, 0)) : "");
}

void LevelBuilder::ShowStarsInReach() const {
    const StarsInReach reach = StarsInReachAfter(*data, movesUsed);
    Game::Data().Set(Keys::kStarsInReach, reach.stars);
    Game::Data().Set(Keys::kStarsInReachMoves, reach.moves > 0 ? "IN " + std::to_string(reach.moves) : std::string());
}

}  // namespace Tagalong
