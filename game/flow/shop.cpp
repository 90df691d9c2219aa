#include "game/flow/shop.h"

#include <functional>
#include <limits>

#include "engine/core/engine.h"
#include "game/flow/coin_memory.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"

namespace Tagalong {

namespace {

// `price` coins for what `buy` adds to the shop's record, stored as one change: the coins'
// step calls it off when what is stored then cannot pay. Called off, both records are
// again what is stored.
bool Pay(engine::Engine& e, int price, const std::function<void(ShopData&)>& buy) {
    PrefsManager& prefs = Game::Prefs(e);
    ShopData& shop = Game::Shop(e);
    if (prefs.coins < price) return false;
    prefs.coins -= price;
    buy(shop);
    engine::SettingsChange change;
    change.Merge(PrefsManager::kKey, prefs.SaveStep(&PrefsManager::Affords));
    change.Merge(ShopData::kKey, shop.SaveStep(&ShopData::NotBoughtElsewhere));
    const engine::SettingsWrite done = e.settings.Write(change);
    if (done != engine::SettingsWrite::Failed) {  // failed, it is kept in memory whole and written with the next write
        prefs.TakeUp();
        shop.TakeUp();
    }
    ShowCoins();  // what the counters show, in play too
    return done != engine::SettingsWrite::CalledOff;
}

}  // namespace

const SkinInfo& WornSkin(engine::Engine& engine) {
    const ShopCatalogue& catalogue = Game::Catalogue(engine);
    const ShopData& shop = Game::Shop(engine);
    const SkinInfo* worn = catalogue.Skin(shop.worn);
    // a look taken out of the catalogue, or one never paid for (a hand-edited save), is not worn
    if (!worn || (worn->price > 0 && !shop.Owns(worn->id))) return catalogue.FreeSkin();
    return *worn;
}

bool BuySkin(engine::Engine& engine, const std::string& id) {
    const SkinInfo* skin = Game::Catalogue(engine).Skin(id);
    if (!skin || skin->price == 0 || Game::Shop(engine).Owns(id)) return false;
    return Pay(engine, skin->price, [&](ShopData& shop) { shop.owned.push_back(id); });
}

bool WearSkin(engine::Engine& engine, const std::string& id) {
    const SkinInfo* skin = Game::Catalogue(engine).Skin(id);
    ShopData& shop = Game::Shop(engine);
    if (!skin || (skin->price > 0 && !shop.Owns(id))) return false;
    if (WornSkin(engine).id == id) return true;
    shop.worn = id;
    shop.Save();
    Game::Data(engine).Set(Keys::kWornFigure, skin->figure);
    return true;
}

bool BuyBooster(engine::Engine& engine, Booster booster) {
    // saved counts stop at the limit: a stock there takes no more, and no coins for one
    if (Game::Shop(engine).Stock(booster) == std::numeric_limits<int>::max()) return false;
    return Pay(engine, Game::Catalogue(engine).PriceOf(booster), [booster](ShopData& shop) { ++shop.Stock(booster); });
}

bool TakeBooster(engine::Engine& engine, Booster booster) {
    ShopData& shop = Game::Shop(engine);
    if (shop.Stock(booster) == 0 && !BuyBooster(engine, booster)) return false;
    --shop.Stock(booster);
    shop.Save();
    return true;
}

int BoostersInStock(engine::Engine& engine, Booster booster) { return Game::Shop(engine).Stock(booster); }

std::string CoinsGoal(engine::Engine& engine) {
    const int coins = Game::Prefs(engine).coins;
    const SkinInfo *cheapest = nullptr, *dearest = nullptr;
    for (const SkinInfo& s : Game::Catalogue(engine).skins) {
        if (s.price == 0 || Game::Shop(engine).Owns(s.id)) continue;
        if (!cheapest || s.price < cheapest->price) cheapest = &s;
        if (s.price <= coins && (!dearest || s.price > dearest->price)) dearest = &s;
    }
    if (dearest) return "ENOUGH FOR THE " + dearest->name;
    if (cheapest) return std::to_string(cheapest->price - coins) + " MORE FOR THE " + cheapest->name;
    return std::string();
}

}  // namespace Tagalong
