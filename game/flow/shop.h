#pragma once
// Spending coins. Every purchase is one change of the save: the coins in "prefs_data" go
// down and what they bought in "shop_data" goes up, both stored or neither, checked
// against the save as it stands at the write (another window may have spent meanwhile).
#include <string>

#include "game/flow/shop_data.h"

namespace engine {
class Engine;
}

namespace Tagalong {

// The look the player wears: the one chosen, else the free one.
const SkinInfo& WornSkin(engine::Engine& engine);

// Buys the look `id`: false when the catalogue has no such look, it is owned already, or
// the coins (as stored now) do not pay for it. A write that storage refuses still counts:
// memory keeps it and the next write that works stores it whole.
bool BuySkin(engine::Engine& engine, const std::string& id);
// Wears an owned look (the free one always is); false for one not owned.
bool WearSkin(engine::Engine& engine, const std::string& id);

// Buys one booster into the stock; false when the coins do not pay for it, or the stock is
// at the integer limit.
bool BuyBooster(engine::Engine& engine, Booster booster);
// Takes one booster from the stock, buying it first when there is none; false when the
// stock is empty and the coins do not pay for one.
bool TakeBooster(engine::Engine& engine, Booster booster);
// The boosters of a kind paid for and not used yet.
int BoostersInStock(engine::Engine& engine, Booster booster);

// What the banked coins are close to buying, for a won level's result: "12 MORE FOR THE FOX"
// (the cheapest look not owned), or "ENOUGH FOR THE KING" (the dearest the coins pay for);
// empty once every look is owned.
std::string CoinsGoal(engine::Engine& engine);

}  // namespace Tagalong
