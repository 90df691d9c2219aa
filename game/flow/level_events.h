#pragma once
// What a move tells the rest of the scene on Game's bus: effects, sounds and screens
// follow the play without the level builder knowing them. Each is raised as it happens;
// nothing of the rules waits on a handler.
#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "toolkit/core/name.h"

namespace Tagalong {

// glm::ivec2, the swipe's step: the runner could not leave its cell.
inline constexpr KestrelTools::Core::Name kMoveBlocked{"move_blocked"};
// glm::ivec2, the step: the runner starts to slide.
inline constexpr KestrelTools::Core::Name kMoveStarted{"move_started"};
// glm::ivec2, the step: the runner has arrived.
inline constexpr KestrelTools::Core::Name kMoveEnded{"move_ended"};
// BotCatch: a bot is knocked out, raised before its figure is detached and greyed.
inline constexpr KestrelTools::Core::Name kBotCaught{"bot_caught"};

struct BotCatch {
    int number = 1;                      // 1 for the move's first catch, 2 for its second, …
    engine::Ref<engine::Transform> bot;  // the figure, still in its own colours
};

}  // namespace Tagalong
