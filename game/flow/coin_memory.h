#pragma once
// Coins taken on a level since it was last won. The flow counts a coin as pending until
// the next win, and a lost or restarted level keeps its pending coins, so a coin taken
// before a loss or a restart must stay taken on the level's retries: otherwise it could
// be taken, and banked, twice. The memory is the run's, like the pending count: it lives
// in the data store under "coins_taken_" and the level's name, as the coins' indices in
// the level's list ("0 2"), and is forgotten when that level is won.
#include <string>
#include <vector>

namespace Tagalong {

std::vector<int> TakenCoins(const std::string& level);
void MarkCoinTaken(const std::string& level, int index);
void ForgetTakenCoins(const std::string& level);

// Pending coins by the level they were taken on, for its tile on the map: a win banks every
// pending coin, whichever level it came from, so it clears them all.
int PendingCoinsOf(const std::string& level);
void AddPendingCoin(const std::string& level);
void BankPendingCoins();

// What the run counts of a level's coins: those taken there, the pending ones, and those a
// guest's level has taken. A move taken back puts them back as they were before it.
struct CoinsInPlay {
    std::string taken;  // the memory's text
    int levelPending = 0;
    int pending = 0;
    int guest = 0;
};
// The store's keys of a level's coins, made once for a level played.
struct CoinKeys {
    std::string taken, pending;
};
CoinKeys CoinKeysOf(const std::string& level);
// Into `coins`, whose text keeps its storage.
void CoinsNow(const CoinKeys& level, CoinsInPlay& coins);
// Puts them back, and shows them.
void RestoreCoins(const CoinKeys& level, const CoinsInPlay& coins);

// The coins as the screens show them: the banked ones alone, which never drop, and in play
// those taken since the last win, which a new start of the program forgets; in a guest's
// level, those it has taken, which it never banks.
void ShowCoins();

}  // namespace Tagalong
