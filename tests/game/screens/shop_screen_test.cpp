// The shop on the shipped screens, by taps: a look picked, bought and worn, then worn in
// play and on the map; a booster bought into the stock; coins short said so.
#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "engine/ui/figure_image.h"
#include "engine/ui/text.h"
#include "game/flow/game_names.h"
#include "game/level/level_builder.h"
#include "tests/support/file_text.h"
#include "tests/support/shipped_game.h"

namespace {

// Drives the shop by taps and checks it in two places: the live values the screens show, and the
// save file on disk.
class ShopScreen : public testing_support::ShippedGameTest {
protected:
    void Start(int coins) {
        // The value of prefs_data is itself JSON text inside the outer JSON, hence the inner dump;
        // Saved undoes the same nesting.
        Boot(nlohmann::json({{"prefs_data", nlohmann::json({{"level", 4}, {"coins", coins}}).dump()}}).dump());
    }
    // The fallback is not empty, so a key that was never set cannot pass where an empty text is
    // expected.
    std::string Data(const std::string& key) { return Game::Data().Get<std::string>(key, "(none)"); }
    // The look's tile: its price line.
    std::string PriceOf(const std::string& tile) {
        return *engine.FindObject(tile)->transform().Find("Price")->object().GetComponent<engine::Text>()->text;
    }
    // Reads the file afresh on each call, so it sees what the game has written by then. The text
    // under the key is parsed a second time; an absent key gives a JSON null.
    nlohmann::json Saved(const std::string& key) {
        const auto doc = nlohmann::json::parse(testing_support::FileText(dir() / "save.json"));
        return nlohmann::json::parse(doc.value(key, std::string("null")));
    }
};

TEST_F(ShopScreen, ALookIsPickedBoughtAndWornThenWornInPlayAndOnTheMap) {
    Start(30);
    Tap("ShopButton");
    EXPECT_EQ(Data("shop_selected"), "CLASSIC") << "the look worn comes first";
    EXPECT_EQ(Data("shop_action_text"), "WORN");
    EXPECT_EQ(PriceOf("Skin1"), "WORN");
    EXPECT_EQ(PriceOf("Skin5"), "25");
    auto* fox = engine.FindObject("Skin5")->transform().Find("Figure")->object().GetComponent<engine::FigureImage>();
    EXPECT_EQ(fox->mesh, "figures/skins/Fox");

    Tap("Skin6");  // the bee, 30: what there is
    // A price equal to the coins held can still be paid: 30 of 30.
    EXPECT_EQ(Data("shop_action_text"), "BUY FOR 30");
    Tap("Skin8");  // the wizard, 45
    EXPECT_EQ(Data("shop_selected"), "WIZARD");
    // 45 less the 30 held.
    EXPECT_EQ(Data("shop_action_text"), "15 MORE COINS");
    // The fallback is the opposite of what is expected, so a missing key fails the check.
    EXPECT_FALSE(Game::Data().Get(Tagalong::Keys::kButtonActive, "shop_action", true));

    Tap("Skin5");
    // Asserted, as the next tap spends the coins on whatever is selected.
    ASSERT_EQ(Data("shop_action_text"), "BUY FOR 25");
    Tap("ShopAction");
    EXPECT_EQ(Data("banked_coins"), "5");
    EXPECT_EQ(Data("shop_action_text"), "WORN") << "a look bought is worn";
    EXPECT_EQ(PriceOf("Skin5"), "WORN");
    EXPECT_EQ(PriceOf("Skin1"), "OWNED");
    // The first look is not listed under "owned", though its tile reads OWNED.
    EXPECT_EQ(Saved("shop_data"), nlohmann::json::parse(R"({"owned": ["fox"], "worn": "fox", "hints": 0,
                                                           "undos": 0, "continues": 0})"));
    EXPECT_EQ(Saved("prefs_data")["coins"], 5);

    Tap("ShopBackButton");
    Tap("MapButton");
    Tap("ShopButton");  // the map's
    // The key is held for one frame, then let go, before the shop is given time to close.
    engine.input.QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine.input.QueueKey(engine::KeyCode::Escape, false);
    Frames(30);
    EXPECT_FALSE(Game::Data().Get<bool>("canvas_shop_visible", true)) << "Escape closes the shop";
    EXPECT_TRUE(Game::Data().Get<bool>("canvas_map_visible", false)) << "and leaves the map under it";
    auto* runner = engine.FindObject("Tile5")->transform().Find("Runner");
    EXPECT_TRUE(runner->object().activeSelf()) << "on the next level's tile";
    EXPECT_EQ(runner->object().GetComponent<engine::FigureImage>()->mesh, "figures/skins/Fox");
    EXPECT_FALSE(engine.FindObject("Tile4")->transform().Find("Runner")->object().activeSelf());
    Tap("MapBackButton");
    Tap("PlayButton");
    auto* builder = engine.FindFirstObjectOfType<Tagalong::LevelBuilder>();
    auto* units = builder->transform().Find("UnitsGroup");
    // The look is expected on the last child of the units group.
    auto* look = units->GetChild(units->childCount() - 1)->object().GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(look->mesh, "figures/skins/Fox");
}

TEST_F(ShopScreen, BoostersGoIntoTheStockAndShortCoinsAreSaidSo) {
    // Enough for two hints at 2 each, with 1 left over.
    Start(5);
    Tap("ShopButton");
    EXPECT_EQ(Data("shop_price_hint"), "2");
    EXPECT_EQ(Data("shop_stock_hint"), "");
    Tap("BuyHint");
    Tap("BuyHint");
    EXPECT_EQ(Data("shop_stock_hint"), "2 READY");
    EXPECT_EQ(Data("banked_coins"), "1");
    EXPECT_EQ(Saved("shop_data")["hints"], 2);
    Tap("BuyUndo");
    Tap("BuyHint");
    // With 1 coin left the undo is 2 short and the hint 1 short, which also checks plural against
    // singular.
    EXPECT_EQ(alerts, (std::vector<std::string>{"2 MORE COINS NEEDED", "1 MORE COIN NEEDED"}));
    // A refused purchase changes neither the stock nor the saved coins.
    EXPECT_EQ(Data("shop_stock_undo"), "");
    EXPECT_EQ(Saved("prefs_data")["coins"], 1);
}

}  // namespace
