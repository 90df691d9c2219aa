/*
 * Keeps each level's list of indices as space-separated text in the shared store: marking appends,
 * reading parses, forgetting writes an empty text.
 */
#include "game/flow/coin_memory.h"

#include <sstream>

#include "game/flow/game.h"

namespace Tagalong {

namespace {

std::string Key(const std::string& level) { return "coins_taken_" + level; }

}  // namespace

std::vector<int> TakenCoins(const std::string& level) {
    std::istringstream in(Game::Data().Get<std::string>(Key(level), ""));
    std::vector<int> taken;
    for (int i; in >> i;) taken.push_back(i);
    return taken;
}

// Appends without looking for the index first: "0 2" marked with 2 becomes "0 2 2", and TakenCoins
// returns both.
void MarkCoinTaken(const std::string& level, int index) {
    std::string text = Game::Data().Get<std::string>(Key(level), "");
    Game::Data().Set(Key(level), text + (text.empty() ? "" : " ") + std::to_string(index));
}

void ForgetTakenCoins(const std::string& level) { Game::Data().Set(Key(level), std::string()); }

}  // namespace Tagalong
