// The shop's saved text ("shop_data"), read at start with 1000 coins banked, then bought
// from by taps: every look, each booster, a hint and an undo in play. Whatever it held, the
// save reads back after, and the coins and what they bought add up to what they did before.
#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/json_record.h"
#include "game/flow/shop_data.h"
#include "tests/fuzz/fuzz_run.h"

namespace {

constexpr int kCoins = 1000;

// What a shop record holds in coins at the catalogue's prices: each look owned once, every
// booster in stock.
long long Worth(const Tagalong::ShopData& shop, const Tagalong::ShopCatalogue& catalogue) {
    long long worth = 0;
    for (const std::string& id : std::set<std::string>(shop.owned.begin(), shop.owned.end()))
        if (const Tagalong::SkinInfo* skin = catalogue.Skin(id)) worth += skin->price;
    for (Tagalong::Booster b : Tagalong::kBoosters)
        worth += static_cast<long long>(shop.Stock(b)) * catalogue.PriceOf(b);
    return worth;
}

// The record in `text` as the game reads it; the empty record when it cannot be.
Tagalong::ShopData Read(engine::Engine& e, const std::string& text) {
    Tagalong::ShopData shop(e);
    try {
        engine::FromJsonText(text, shop);
    } catch (const engine::RecordError&) {
        shop = Tagalong::ShopData(e);
    }
    return shop;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::string save;
    try {
        save = engine::Json{{"prefs_data", engine::Json{{"level", 12}, {"coins", kCoins}}.dump()}, {"shop_data", text}}
                   .dump();
    } catch (const nlohmann::json::type_error&) {
        return 0;  // not UTF-8: no save can hold it
    }
    static const Tagalong::ShopCatalogue catalogue = [] {
        Tagalong::ShopCatalogue c;
        engine::FromJsonText(fuzz::Read((fuzz::Scratch::Get().content() / "Shop.json").string()), c);
        return c;
    }();
    engine::RunOptions o;
    o.save = (fuzz::Scratch::Get().dir() / "shop-save.json").string();
    fuzz::Write(o.save, save);
    o.frames = 120;
    o.script = fuzz::ScriptFile("shop",
                                "3 tap ShopButton\n40 tap Skin2\n41 tap ShopAction\n42 tap Skin9\n43 tap ShopAction\n"
                                "44 tap BuyHint\n45 tap BuyUndo\n46 tap BuyContinue\n47 tap ShopBackButton\n"
                                "75 tap PlayButton\n80 tap HintButton\n85 axis Vertical 1\n87 axis Vertical 0\n"
                                "115 tap UndoButton\n");
    fuzz::RunGame(o);

    engine::Engine e;  // a scratch engine: the records are read, never stored
    const Tagalong::ShopData before = Read(e, text);
    int coins = -1;
    std::string after;
    try {
        const engine::Json written = engine::ParseJson(fuzz::Read(o.save));
        coins = engine::ParseJson(written.at("prefs_data").get<std::string>()).at("coins").get<int>();
        after = written.at("shop_data").get<std::string>();
    } catch (const std::exception&) {
        std::abort();  // the save no longer reads
    }
    // the hint and the undo in play are each free or taken from the stock: the worth may
    // only drop by what was used
    const long long spent = kCoins - coins;
    const long long gained = Worth(Read(e, after), catalogue) - Worth(before, catalogue);
    const long long used = catalogue.PriceOf(Tagalong::Booster::Hint) + catalogue.PriceOf(Tagalong::Booster::Undo);
    if (coins < 0 || gained > spent || gained < spent - used) std::abort();
    return 0;
}
