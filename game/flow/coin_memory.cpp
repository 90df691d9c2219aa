#include "game/flow/coin_memory.h"

#include <sstream>

#include "game/flow/game.h"
#include "game/flow/game_names.h"

namespace Tagalong {

std::vector<int> TakenCoins(const std::string& level) {
    std::istringstream in(Game::Data().Get(Keys::kCoinsTaken, level, ""));
    std::vector<int> taken;
    for (int i; in >> i;) taken.push_back(i);
    return taken;
}

void MarkCoinTaken(const std::string& level, int index) {
    std::string text = Game::Data().Get(Keys::kCoinsTaken, level, "");
    Game::Data().Set(Keys::kCoinsTaken, level, text + (text.empty() ? "" : " ") + std::to_string(index));
}

void ForgetTakenCoins(const std::string& level) { Game::Data().Set(Keys::kCoinsTaken, level, std::string()); }

}  // namespace Tagalong
