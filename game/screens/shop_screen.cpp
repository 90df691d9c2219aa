/*
 * Runs the shop from three tap events and one visibility key. OnStart builds the tiles, binds the
 * handlers and then paints. A tap that is accepted changes the pick or the purchases and ends in
 * Refresh, which reads the catalogue, the owned looks, the stock and the coins anew, then writes
 * to the tiles and to the game's store. Tiles and looks are matched by index, so tiles_ must keep
 * the catalogue's order.
 */
#include "game/screens/shop_screen.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/coin_memory.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/flow/shop.h"
#include "game/screens/tile_parts.h"
#include "toolkit/core/alert_params.h"
#include "toolkit/core/handler.h"
#include "toolkit/ui/buttons.h"

namespace Tagalong {

namespace {

using KestrelTools::Core::Handler;

// These words serve both ways: OnBooster compares a tap's argument with them, and Refresh uses
// them to pick out each booster's entry in the store. Continue leaves the switch for the last
// return, so that every path returns a word.
const char* NameOf(Booster b) {
    switch (b) {
        case Booster::Hint:
            return "hint";
        case Booster::Undo:
            return "undo";
        case Booster::Continue:
            break;
    }
    return "continue";
}

std::string MoreCoins(int more) { return more == 1 ? "1 MORE COIN" : std::to_string(more) + " MORE COINS"; }

}  // namespace

void ShopScreen::OnStart() {
    Build();
    Game::Data().Bind(Keys::kCanvasShopVisible, Handler<bool>::Of<&ShopScreen::Show>(this));
    Game::Event().Bind(Events::kShopSkin, Handler<std::string>::Of<&ShopScreen::OnSkin>(this));
    Game::Event().Bind(Events::kShopAction, Handler<std::string>::Of<&ShopScreen::OnAction>(this));
    Game::Event().Bind(Events::kShopBooster, Handler<std::string>::Of<&ShopScreen::OnBooster>(this));
    Refresh();
}

void ShopScreen::Build() {
    auto& e = engine();
    if (!tilePrefab) {
        // Without tiles the rest still works: OnStart goes on to bind the handlers, and Refresh
        // skips its tile loop.
        e.console.Error("ShopScreen: needs its tilePrefab set", &object());
        return;
    }
    const auto& skins = Game::Catalogue().skins;
    for (size_t i = 0; i < skins.size(); ++i) {
        engine::SceneObject* o = e.Instantiate(*tilePrefab, &transform());
        if (!o) return;
        o->SetName("Skin" + std::to_string(i + 1));
        // Row and column come from the index: with 3 columns, look 4 (counted from 0) is in row 1,
        // column 1. With the default pitch its x is (1 - 1) * 220 = 0, the middle, and its y is
        // -(1 + 0.5) * 242 = -363, measured down from the top edge.
        const int row = static_cast<int>(i) / columns, col = static_cast<int>(i) % columns;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&o->transform())) {
            rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
            rt->anchoredPosition = {(static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * pitch.x,
                                    -(static_cast<float>(row) + 0.5f) * pitch.y};
        }
        // Only the buttons that send the skin event get the id; another button on the tile keeps
        // its own argument.
        for (auto* button : o->GetComponents<KestrelTools::Controls::ZButtonEvent>())
            if (button->key == Events::kShopSkin.text()) button->arg = skins[i].id;
        if (auto figure = Part<engine::FigureImage>(*o, "Figure")) figure->mesh = skins[i].figure;
        if (auto name = Part<engine::Text>(*o, "Name")) name->text = skins[i].name;
        engine::Transform* coin = o->transform().Find("Coin");
        // An entry is added even when the template lacks some part, as a skipped one would shift
        // every later tile onto the wrong look. Refresh tests each part before use.
        tiles_.push_back(
            {o->GetComponent<engine::Image>(), Part<engine::Text>(*o, "Price"), coin ? &coin->object() : nullptr});
    }
}

void ShopScreen::OnFrame() {
    auto& input = engine().input;
    // Closing goes through the store rather than straight to shown_, so that whatever else is
    // bound to the key hears of it too.
    if (shown_ && (input.GetKeyUp(engine::KeyCode::Escape) || input.GetKeyUp(engine::KeyCode::Backspace)))
        Game::Data().Set(Keys::kCanvasShopVisible, false);
}

void ShopScreen::Show(const bool& visible) {
    shown_ = visible;
    if (!visible) return;
    picked_ = WornSkin(engine()).id;  // the look worn comes first
    Refresh();
}

void ShopScreen::Refresh() {
    const ShopCatalogue& catalogue = Game::Catalogue();
    const ShopData& shop = Game::Shop();
    const std::string worn = WornSkin(engine()).id;
    const SkinInfo* picked = catalogue.Skin(picked_);
    // A pick that the catalogue does not know falls back to the free look, so `picked` is never
    // null below.
    if (!picked) picked = &catalogue.FreeSkin();
    for (size_t i = 0; i < tiles_.size() && i < catalogue.skins.size(); ++i) {
        const SkinInfo& s = catalogue.skins[i];
        const Tile& t = tiles_[i];
        const bool owned = s.price == 0 || shop.Owns(s.id);
        if (t.back) t.back->color = s.id == picked->id ? pickedColor : tileColor;
        if (t.coin) t.coin->SetActive(!owned);
        if (t.price) {
            t.price->text = s.id == worn ? "WORN" : owned ? "OWNED" : std::to_string(s.price);
            t.price->color = s.id == worn ? wornColor : owned ? ownedColor : priceColor;
        }
    }
    const int coins = Game::Prefs().coins;
    const bool owned = picked->price == 0 || shop.Owns(picked->id);
    // With 40 coins an unowned look at 25 reads BUY FOR 25; with 24 coins it reads 1 MORE COIN.
    std::string action = "WORN";
    if (picked->id != worn && owned)
        action = "WEAR";
    else if (!owned && coins >= picked->price)
        action = "BUY FOR " + std::to_string(picked->price);
    else if (!owned)
        action = MoreCoins(picked->price - coins);
    Game::Data().Set(Keys::kShopSelected, picked->name);
    Game::Data().Set(Keys::kShopActionText, action);
    // The button's activity is read back from the label, so a change to the words WEAR or BUY
    // above must be made here as well.
    Game::Data().Set(Keys::kButtonActive, Events::kShopAction.text(), action == "WEAR" || action.rfind("BUY", 0) == 0);
    for (Booster b : kBoosters) {
        Game::Data().Set(Keys::kShopName, NameOf(b),
                         b == Booster::Hint       ? std::string("HINT")
                             : b == Booster::Undo ? std::string("UNDO")
                                                  : Game::Data().Get(Keys::kContinueMoves, ""));
        Game::Data().Set(Keys::kShopPrice, NameOf(b), std::to_string(catalogue.PriceOf(b)));
        const int stock = shop.Stock(b);
        Game::Data().Set(Keys::kShopStock, NameOf(b), stock > 0 ? std::to_string(stock) + " READY" : std::string());
    }
    ShowCoins();
}

void ShopScreen::OnSkin(const KestrelTools::Core::Text& id) {
    if (!id || !Game::Catalogue().Skin(*id)) return;
    picked_ = *id;
    Refresh();
}

void ShopScreen::OnAction(const KestrelTools::Core::Text&) {
    const SkinInfo* picked = Game::Catalogue().Skin(picked_);
    // The order matters: BuySkin is reached only for a look that has a price and is not yet owned,
    // so a second tap cannot pay twice.
    if (!picked) return;
    // a look is bought to be worn
    const bool owned = picked->price == 0 || Game::Shop().Owns(picked->id) || BuySkin(engine(), picked->id);
    if (owned)
        WearSkin(engine(), picked->id);
    else
        TooFewCoins(picked->price);
    Refresh();
}

void ShopScreen::OnBooster(const KestrelTools::Core::Text& which) {
    for (Booster b : kBoosters) {
        // A tap without an argument, or with an unknown word, matches no booster and buys nothing.
        if (!which || *which != NameOf(b)) continue;
        if (!BuyBooster(engine(), b)) TooFewCoins(Game::Catalogue().PriceOf(b));
        Refresh();
    }
}

void ShopScreen::TooFewCoins(int price) {
    const int coins = Game::Prefs().coins;
    // The clamp keeps a negative number out of the alert when the coins do cover the price.
    KestrelTools::Utils::AlertParams::Build(MoreCoins(std::max(price - coins, 0)) + " NEEDED")
        .SetColor({1.0f, 0.85f, 0.25f, 1.0f})
        .SetTime(1.4f)
        .Show(Game::Event(engine()));
}

}  // namespace Tagalong
