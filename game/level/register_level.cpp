#include "game/level/register_level.h"

#include "engine/core/component_registry.h"
#include "game/level/board_framing.h"
#include "game/level/keyboard_handler.h"
#include "game/level/level_asset_field.h"
#include "game/level/level_builder.h"
#include "game/level/swipe_progress.h"
#include "game/level/tile_me.h"
#include "game/level/z_camera_distance.h"
#include "game/level/z_player.h"

namespace Tagalong {

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    registry.Register<LevelBuilder>("LevelBuilder")
        .Field("playerPrefab", &LevelBuilder::playerPrefab)
        .Field("botPrefab", &LevelBuilder::botPrefab)
        .Field("wallPrefab", &LevelBuilder::wallPrefab)
        .Field("floorPrefab", &LevelBuilder::floorPrefab)
        .Field("data", &LevelBuilder::data);
    registry.Register<TileMe>("TileMe");
    registry.Register<ZCameraDistance>("ZCameraDistance");
    registry.Register<BoardFraming>("BoardFraming")
        .Field("hud", &BoardFraming::hud)
        .Field("standing", &BoardFraming::standing);
    registry.Register<ZPlayer>("ZPlayer").Field("blood", &ZPlayer::blood);
    registry.Register<KeyboardHandler>("KeyboardHandler").Field("binds", &KeyboardHandler::binds);
    registry.Register<SwipeProgress>("SwipeProgress");
}

}  // namespace Tagalong
