#include "game/level/level_builder.h"

#include <string>

#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "game/flow/guest_level.h"
#include "game/level/level_view.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Controls::JoystickSignal;
using KestrelTools::Core::Handler;

void LevelBuilder::OnStart() {
    if (!ChooseLevel()) return;
    Game::Data().Set<float>("camera_distance", static_cast<float>(ViewCells(data->levelSize)));
    if (!BuildLevel()) return;
    Game::Event().Bind<JoystickSignal>("joystick_updated",
                                       Handler<JoystickSignal>::Of<&LevelBuilder::ProcessInput>(this));
}

void LevelBuilder::OnDestroyed() {
    // a binding the bus already dropped at a scene unload is simply not found
    Game::Event().Unbind<JoystickSignal>("joystick_updated",
                                         Handler<JoystickSignal>::Of<&LevelBuilder::ProcessInput>(this));
}

bool LevelBuilder::ChooseLevel() {
    auto& console = engine().console;
    if (const GuestLevel* guest = CurrentGuest(engine()); !data && guest)
        data = std::make_shared<LevelData>(guest->level);
    if (!data) {
        const auto& levels = Game::Levels();
        const int n = static_cast<int>(levels.size());
        if (n == 0) {
            console.Error("LevelBuilder: no level to play (no level asset on the builder and none in \"levels\")",
                          &object());
            return false;
        }
        int i = Game::Prefs().level % n;
        if (i < 0) {
            // a damaged save: keep the cycle going forwards rather than stop the game
            console.Error("LevelBuilder: the saved level " + std::to_string(Game::Prefs().level) +
                              " is negative; playing level index " + std::to_string(i + n),
                          &object());
            i += n;
        }
        data = std::make_shared<LevelData>(levels[static_cast<size_t>(i)]);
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
        bot->transform().localPosition = {static_cast<float>(b.x), 0.0f, static_cast<float>(b.y)};
        Bots.emplace_back(&bot->transform());
        bot->transform().localScale = glm::vec3(0.7f);
    }
    engine::SceneObject* runner = e.Instantiate(*playerPrefab, &unitsGroup.transform());
    if (!runner) return false;
    Player = &runner->transform();
    runner->transform().localPosition = {static_cast<float>(data->startPos.x), 0.0f,
                                         static_cast<float>(data->startPos.y)};
    runner->transform().localScale = glm::vec3(1.2f);
    return true;
}

}  // namespace Tagalong
