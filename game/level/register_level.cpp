/*
 * Hands each of the gameplay's component types to the engine's registry by its class. The
 * component headers are included here, so callers of the function need only the registry's forward
 * declaration and not the components themselves.
 */
#include "game/level/register_level.h"

#include "engine/core/component_registry.h"
#include "game/level/board_framing.h"
#include "game/level/keyboard_handler.h"
#include "game/level/level_asset_field.h"
#include "game/level/level_builder.h"
#include "game/level/swipe_progress.h"
#include "game/level/tile_me.h"
#include "game/level/z_camera_distance.h"
#include "game/level/z_coin.h"
#include "game/level/z_player.h"

namespace Tagalong {

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    registry.Add<LevelBuilder>();
    registry.Add<TileMe>();
    registry.Add<ZCameraDistance>();
    registry.Add<BoardFraming>();
    registry.Add<ZPlayer>();
    registry.Add<ZCoin>();
    registry.Add<KeyboardHandler>();
    registry.Add<SwipeProgress>();
}

}  // namespace Tagalong
