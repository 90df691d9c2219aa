#pragma once
#include "engine/core/random.h"

namespace engine {
class Engine;
}

namespace Tagalong {

// The generator for what only looks random: a knocked-out bot's flight, the words of a
// praise, a racer's flag. The engine's own generator is the rules' alone, so the bots'
// plan takes the same numbers whether it is drawn when the board settles or at the swipe.
engine::Random& CosmeticRandom(engine::Engine& engine);

}  // namespace Tagalong
