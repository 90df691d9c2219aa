/*
 * Keeps the run's coin counts in Game's data store, per level and in total, and turns them into
 * the texts on show. Marking, adding and clearing change only their own entries; the shown texts
 * follow when ShowCoins runs, which RestoreCoins does itself.
 */
#include "game/flow/coin_memory.h"

#include <algorithm>
#include <limits>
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

// Appends without looking for duplicates: "0 2" and index 5 give "0 2 5".
void MarkCoinTaken(const std::string& level, int index) {
    std::string text = Game::Data().Get(Keys::kCoinsTaken, level, "");
    Game::Data().Set(Keys::kCoinsTaken, level, text + (text.empty() ? "" : " ") + std::to_string(index));
}

void ForgetTakenCoins(const std::string& level) { Game::Data().Set(Keys::kCoinsTaken, level, std::string()); }

int PendingCoinsOf(const std::string& level) { return Game::Data().Get(Keys::kCoinsPending, level, 0); }

void AddPendingCoin(const std::string& level) {
    Game::Data().Set(Keys::kCoinsPending, level, PendingCoinsOf(level) + 1);
}

// Clears the per-level counts alone; the run's total under kPendingCoins and the banked coins are
// left to the caller.
void BankPendingCoins() {
    for (const LevelData& level : Game::Levels())
        if (PendingCoinsOf(level.name) != 0) Game::Data().Set(Keys::kCoinsPending, level.name, 0);
}

CoinKeys CoinKeysOf(const std::string& level) { return {Keys::kCoinsTaken.Of(level), Keys::kCoinsPending.Of(level)}; }

void CoinsNow(const CoinKeys& level, CoinsInPlay& coins) {
    coins.taken = Game::Data().Get<std::string>(level.taken, "");
    coins.levelPending = Game::Data().Get<int>(level.pending, 0);
    coins.pending = Game::Data().Get(Keys::kPendingCoins, 0);
    coins.guest = Game::Data().Get(Keys::kGuestCoins, 0);
}

void RestoreCoins(const CoinKeys& level, const CoinsInPlay& coins) {
    Game::Data().Set<std::string>(level.taken, coins.taken);
    Game::Data().Set<int>(level.pending, coins.levelPending);
    Game::Data().Set(Keys::kPendingCoins, coins.pending);
    Game::Data().Set(Keys::kGuestCoins, coins.guest);
    // Comes last, as it reads the pending and guest counts just put back.
    ShowCoins();
}

void ShowCoins() {
    const int banked = Game::Prefs().coins;
    const int pending = Game::Data().Get(Keys::kPendingCoins, 0);
    Game::Data().Set(Keys::kBankedCoins, std::to_string(banked));
    // Added as long long and capped, so a bank near the int limit cannot overflow; a negative
    // pending count adds nothing.
    Game::Data().Set(Keys::kTotalCoins,
                     std::to_string(std::min<long long>(static_cast<long long>(banked) + std::max(pending, 0),
                                                        std::numeric_limits<int>::max())));
    const int shown =
        Game::Data().Get(Game::Data().Get(Keys::kGuestPlaying, false) ? Keys::kGuestCoins : Keys::kPendingCoins, 0);
    // 3 shows as "+3"; zero or less shows as empty text, not "+0".
    Game::Data().Set(Keys::kPendingCoinsShown, shown > 0 ? "+" + std::to_string(shown) : std::string());
}

}  // namespace Tagalong
