#pragma once
// The game's static context: everything the flow, the gameplay and the screens share.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/chapters.h"
#include "game/flow/daily_data.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_data.h"
#include "game/flow/prefs_manager.h"
#include "game/flow/shop_data.h"
#include "game/flow/stars_data.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/fsm.h"
#include "toolkit/core/observable_data.h"

namespace engine {
class Engine;
}

class Game {
public:
    Game() = delete;
    using StateMachine = KestrelTools::Core::FSM<Game>;

    // The first use in a run creates the state machine, the bus and the store. Without an
    // engine, each acts on the current one; hooks and links handed an engine name it.
    static StateMachine& Fsm();
    static StateMachine& Fsm(engine::Engine& engine);
    static KestrelTools::Core::EventManager& Event();
    static KestrelTools::Core::EventManager& Event(engine::Engine& engine);
    static KestrelTools::Core::ObservableData& Data();
    static KestrelTools::Core::ObservableData& Data(engine::Engine& engine);
    // Filled by Load.
    static PrefsManager& Prefs();
    static PrefsManager& Prefs(engine::Engine& engine);
    static StarsData& Stars();
    static DailyData& Daily();
    // What the player has bought, and what the shop sells (content/Shop.json).
    static Tagalong::ShopData& Shop();
    static Tagalong::ShopData& Shop(engine::Engine& engine);
    static const Tagalong::ShopCatalogue& Catalogue();
    static const Tagalong::ShopCatalogue& Catalogue(engine::Engine& engine);
    static KestrelTools::Utils::GameSettings& Settings();
    static std::vector<Tagalong::LevelData>& Levels();
    static std::vector<Tagalong::LevelData>& Levels(engine::Engine& engine);
    // The levels' chapters, in play order (game/flow/chapters.h); one when there is no chapters file.
    static const std::vector<Tagalong::Chapter>& Chapters();
    static int ChapterOfLevel(int index);
    // Chapter `chapter` can be played: its stars are won, or the progress has reached it.
    static bool ChapterOpen(int chapter);
    // What a shut chapter still needs, as the player is told: "3 MORE STARS NEEDED" and how.
    static std::string GateSaying(int chapter);

    // Before the first scene: the screen, the saved progress, the tuning and the levels; a
    // level file that cannot be read, or that the installed check refuses, is named in an
    // error line and left out.
    static void Load(engine::Engine& engine);
    // After the first scene has loaded: starts the flow unless the scene is "LevelEditor".
    static void AfterLoad(engine::Engine& engine);

    // The index in Levels of the level the game scene plays when it next loads: the one
    // picked for a replay ("replay_level"), else the saved level in the cycle; -1 without levels.
    static int PlayIndex();

    // The resolution asked for on a w x h screen, and the vertical-sync count for a refresh rate.
    static int RequestedHeight(int width, int height);
    static int VSyncCountFor(int refreshRate);

    // The faults that leave a level unplayable, each "field: what"; none for a playable level.
    using LevelCheck = std::function<std::vector<std::string>(const Tagalong::LevelData&)>;
    // Installs the start-up hooks on an engine; Load skips a level `check` finds faults in.
    static void Install(engine::Engine& engine, LevelCheck check);

private:
    struct Context;
    static Context& context();
    static Context& context(engine::Engine& engine);
};
