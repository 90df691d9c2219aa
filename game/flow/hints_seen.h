#pragma once
// Which levels' hint cards the player has seen: the stored-settings entry "hints_seen", a
// JSON list of level names, so that a card shows once however often its level is played.
#include <string>

namespace engine {
class Engine;
}

namespace Tagalong {

bool HintSeen(engine::Engine& engine, const std::string& level);
// Adds `level` to what is stored then, so that another window's names stay.
void MarkHintSeen(engine::Engine& engine, const std::string& level);

}  // namespace Tagalong
