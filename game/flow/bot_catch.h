#pragma once
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Tagalong {

// What "bot_caught" carries: a bot is knocked out, raised before its figure is detached
// and greyed, so that the effects see it in its own colours.
struct BotCatch {
    int number = 1;                      // 1 for the move's first catch, 2 for its second, …
    engine::Ref<engine::Transform> bot;  // the figure, still in its own colours
};

}  // namespace Tagalong
