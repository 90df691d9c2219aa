// What coins buy: the catalogue's checks, the saved record's merge, and purchases that
// store the coins spent and what they bought in one change, or nothing.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/json_record.h"
#include "game/flow/shop.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/paths.h"

namespace {

using Tagalong::Booster;
using Tagalong::ShopCatalogue;
using Tagalong::ShopData;
using testing_support::FlowTest;

constexpr const char* kCatalogue = R"({"skins": [
    {"id": "classic", "name": "CLASSIC", "figure": "figures/Runner", "price": 0},
    {"id": "fox", "name": "FOX", "figure": "figures/skins/Fox", "price": 25},
    {"id": "bee", "name": "BEE", "figure": "figures/skins/Bee", "price": 30}],
  "hintPrice": 2, "undoPrice": 3, "continuePrice": 6})";

class Shop : public FlowTest {
protected:
    // Boots with `coins` banked and the catalogue above.
    void Start(int coins, const std::string& shop = "") {
        WriteContent("Shop.json", kCatalogue);
        std::string save = R"({"prefs_data": "{\"level\": 2, \"coins\": )" + std::to_string(coins) + R"(}")";
        if (!shop.empty()) save += R"(, "shop_data": )" + nlohmann::json(shop).dump();
        UseSave(save + "}");
        Boot();
    }
    // The save file as it is on disk.
    nlohmann::json OnDisk(const std::string& key) {
        const auto doc = nlohmann::json::parse(testing_support::FileText(dir() / "save.json"));
        return doc.contains(key) ? nlohmann::json::parse(doc[key].get<std::string>()) : nlohmann::json();
    }
    int CoinsOnDisk() { return OnDisk("prefs_data").value("coins", -1); }
};

TEST_F(Shop, ASkinIsPaidForAndOwnedInOneWrite) {
    Start(40);
    EXPECT_EQ(Tagalong::WornSkin(engine).id, "classic");
    EXPECT_FALSE(Tagalong::WearSkin(engine, "fox")) << "not owned yet";
    ASSERT_TRUE(Tagalong::BuySkin(engine, "fox"));
    EXPECT_EQ(Game::Prefs(engine).coins, 15);
    EXPECT_EQ(CoinsOnDisk(), 15);
    EXPECT_EQ(OnDisk("shop_data")["owned"], nlohmann::json::parse(R"(["fox"])"));
    EXPECT_EQ(OnDisk("prefs_data")["level"], 2) << "the progress goes on as it was";

    EXPECT_FALSE(Tagalong::BuySkin(engine, "fox")) << "owned already";
    EXPECT_FALSE(Tagalong::BuySkin(engine, "bee")) << "30 is more than 15";
    EXPECT_FALSE(Tagalong::BuySkin(engine, "classic")) << "free, owned from the start";
    EXPECT_FALSE(Tagalong::BuySkin(engine, "dragon")) << "not in the catalogue";
    EXPECT_EQ(CoinsOnDisk(), 15);
    EXPECT_EQ(Game::Prefs(engine).coins, 15);

    ASSERT_TRUE(Tagalong::WearSkin(engine, "fox"));
    EXPECT_EQ(Tagalong::WornSkin(engine).figure, "figures/skins/Fox");
    EXPECT_EQ(OnDisk("shop_data")["worn"], "fox");
    ASSERT_TRUE(Tagalong::WearSkin(engine, "classic"));
    EXPECT_EQ(Tagalong::WornSkin(engine).id, "classic");
}

// A look worn but never paid for (a hand-edited save) or taken out of the catalogue since is
// not worn: the free one is.
TEST_F(Shop, OnlyAnOwnedLookOfTheCatalogueIsWorn) {
    for (const char* shop : {R"({"worn": "bee"})", R"({"owned": ["gone"], "worn": "gone"})"}) {
        Start(0, shop);
        EXPECT_EQ(Tagalong::WornSkin(engine).id, "classic") << shop;
    }
}

// Boosters go into a stock with the coins that pay for them, and come out of it one a use:
// a kill between the two keeps what was paid for.
TEST_F(Shop, ABoosterIsTakenFromTheStockOrBoughtIntoItFirst) {
    Start(7, R"({"undos": 1})");
    ASSERT_TRUE(Tagalong::TakeBooster(engine, Booster::Undo));
    EXPECT_EQ(Game::Prefs(engine).coins, 7) << "the one in stock";
    EXPECT_EQ(OnDisk("shop_data")["undos"], 0);
    ASSERT_TRUE(Tagalong::TakeBooster(engine, Booster::Undo));
    EXPECT_EQ(CoinsOnDisk(), 4);
    EXPECT_EQ(OnDisk("shop_data")["undos"], 0);
    ASSERT_TRUE(Tagalong::BuyBooster(engine, Booster::Hint));
    EXPECT_EQ(CoinsOnDisk(), 2);
    EXPECT_EQ(OnDisk("shop_data")["hints"], 1);
    EXPECT_FALSE(Tagalong::TakeBooster(engine, Booster::Continue)) << "6 is more than 2";
    EXPECT_EQ(CoinsOnDisk(), 2);
    EXPECT_EQ(OnDisk("shop_data")["continues"], 0);
    EXPECT_EQ(Tagalong::BoostersInStock(engine, Booster::Hint), 1);

    Start(7, R"({"hints": 2147483647})");  // a stock at the limit takes no more coins
    EXPECT_FALSE(Tagalong::BuyBooster(engine, Booster::Hint));
    EXPECT_EQ(Game::Prefs(engine).coins, 7);
}

// Another window spends the coins after this one read them: the purchase is called off
// whole, and this window then sees what is stored.
TEST_F(Shop, APurchaseTheStoredCoinsNoLongerPayForIsCalledOffWhole) {
    Start(30);
    engine::Engine other;
    other.settings.Open(std::make_unique<engine::FileSettingsBackend>((dir() / "save.json").string()), &other.console);
    PrefsManager there(other);
    there.coins = 10;
    ASSERT_TRUE(there.Save());
    ASSERT_EQ(Game::Prefs(engine).coins, 30) << "this window has not read it yet";
    EXPECT_FALSE(Tagalong::BuySkin(engine, "fox"));
    EXPECT_EQ(CoinsOnDisk(), 10);
    EXPECT_TRUE(OnDisk("shop_data").is_null()) << "nothing of the purchase is stored";
    EXPECT_EQ(Game::Prefs(engine).coins, 10);
    EXPECT_FALSE(Game::Shop(engine).Owns("fox"));

    // what both can pay for goes in, each spend counted once
    ASSERT_TRUE(Tagalong::BuyBooster(engine, Booster::Hint));
    EXPECT_EQ(CoinsOnDisk(), 8);
}

// Two windows buy the same look: the second finds it bought and pays nothing.
TEST_F(Shop, ALookBoughtInAnotherWindowIsNotPaidForTwice) {
    Start(60);
    engine::Engine other;
    other.settings.Open(std::make_unique<engine::FileSettingsBackend>((dir() / "save.json").string()), &other.console);
    ShopData theirs(other);
    PrefsManager there(other);
    there.coins -= 25;
    theirs.owned.push_back("fox");
    engine::SettingsChange change;
    change.Merge(PrefsManager::kKey, there.SaveStep());
    change.Merge(ShopData::kKey, theirs.SaveStep());
    ASSERT_EQ(other.settings.Write(change), engine::SettingsWrite::Written);
    EXPECT_FALSE(Tagalong::BuySkin(engine, "fox"));
    EXPECT_EQ(CoinsOnDisk(), 35);
    EXPECT_TRUE(Game::Shop(engine).Owns("fox")) << "taken up from the other window";
}

// A won level's result says what the coins are close to: the cheapest look not owned, or
// the dearest they already pay for.
TEST_F(Shop, TheCoinsGoalIsTheNextLookOrTheDearestTheyPayFor) {
    const struct {
        int coins;
        const char* shop;
        const char* goal;
    } cases[] = {
        {13, "", "12 MORE FOR THE FOX"},          {27, "", "ENOUGH FOR THE FOX"},
        {30, "", "ENOUGH FOR THE BEE"},           {13, R"({"owned": ["fox"]})", "17 MORE FOR THE BEE"},
        {99, R"({"owned": ["fox", "bee"]})", ""},
    };
    for (const auto& c : cases) {
        Start(c.coins, c.shop);
        EXPECT_EQ(Tagalong::CoinsGoal(engine), c.goal) << c.coins << " " << c.shop;
    }
}

TEST(ShopMerge, LooksAreKeptByEitherAndStocksMergeAsEachWindowsChange) {
    engine::Engine e;
    ShopData base(e), stored(e), mine(e);
    base.owned = {"fox"};
    base.worn = "fox";
    base.hints = 2;
    stored = base;
    stored.owned = {"fox", "bee"};  // bought elsewhere
    stored.worn = "bee";
    stored.hints = 5;  // three bought elsewhere
    mine = base;
    mine.owned = {"fox", "king"};
    mine.hints = 1;  // one used here
    ShopData merged = ShopData::Merge(stored, base, mine);
    EXPECT_EQ(merged.owned, (std::vector<std::string>{"fox", "bee", "king"}));
    EXPECT_EQ(merged.worn, "bee") << "this window chose nothing new";
    EXPECT_EQ(merged.hints, 4);
    mine.worn = "king";
    mine.undos = 0;
    stored.undos = 0;
    base.undos = 3;  // used in both windows: never below none
    merged = ShopData::Merge(stored, base, mine);
    EXPECT_EQ(merged.worn, "king");
    EXPECT_EQ(merged.undos, 0);
}

TEST(ShopCatalogueCheck, RefusesACatalogueTheShopCannotSellFrom) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"skins": []})", "skins: expected at least one look"},
        {R"({"skins": [{"id": "a", "figure": "f", "price": 5}]})",
         "skins: expected one look of price 0, the one worn at first"},
        {R"({"skins": [{"id": "a", "figure": "f"}, {"id": "a", "figure": "g", "price": 3}]})",
         "skins[1].id: \"a\" is also skins[0]"},
        {R"({"skins": [{"id": "", "figure": "f"}]})", "skins[0].id: expected a name to keep it by"},
        {R"({"skins": [{"id": "a"}]})", "skins[0].figure: expected a figure file"},
        {R"({"skins": [{"id": "a", "figure": "f"}, {"id": "b", "figure": "g", "price": -1}]})",
         "skins[1].price: is negative, found -1"},
        {R"({"undoPrice": -3})", "undoPrice: is negative, found -3"},
        {R"({"continueMoves": 0})", "continueMoves: expected 1 or more, found 0"},
    };
    for (const auto& c : cases) {
        ShopCatalogue catalogue;
        try {
            engine::FromJsonText(c.json, catalogue);
            ADD_FAILURE() << c.json << " was taken";
        } catch (const engine::RecordError& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.json;
        }
    }
}

// The shipped catalogue: at least eight looks, one free, each a figure file that is there.
TEST(ShopCatalogueCheck, TheShippedCatalogueSellsEightLooksOrMore) {
    namespace fs = std::filesystem;
    const fs::path content = testing_support::ContentDir();
    ShopCatalogue catalogue;
    engine::FromJsonText(testing_support::FileText(content / "Shop.json"), catalogue);
    EXPECT_GE(catalogue.skins.size(), 8u);
    EXPECT_EQ(catalogue.skins.front().price, 0) << "the first look is the one everybody starts in";
    for (const Tagalong::SkinInfo& s : catalogue.skins) {
        EXPECT_TRUE(fs::is_regular_file(content / (s.figure + ".json"))) << s.figure;
        EXPECT_FALSE(s.name.empty()) << s.id;
    }
}

TEST_F(Shop, AnUnreadableShopRecordIsKeptAsideAndTheShopStartsOver) {
    Start(5, "{\"owned\": [\"fox\"");
    EXPECT_TRUE(Game::Shop(engine).owned.empty());
    EXPECT_TRUE(LoggedContaining("Saved progress \"shop_data\" cannot be read (invalid JSON"))
        << "error lines say as the others' do what is wrong and where it went";
    EXPECT_TRUE(LoggedContaining("kept aside as \"shop_data.unreadable-1\", the shop starts over"));
    EXPECT_EQ(engine.settings.GetString("shop_data.unreadable-1"), "{\"owned\": [\"fox\"");
}

}  // namespace
