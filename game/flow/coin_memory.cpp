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

int PendingCoinsOf(const std::string& level) { return Game::Data().Get(Keys::kCoinsPending, level, 0); }

void AddPendingCoin(const std::string& level) {
    Game::Data().Set(Keys::kCoinsPending, level, PendingCoinsOf(level) + 1);
}

void BankPendingCoins() {
    for (const LevelData& level : Game::Levels())
        if (PendingCoinsOf(level.name) != 0) Game::Data().Set(Keys::kCoinsPending, level.name, 0);
}

}  // namespace Tagalong
