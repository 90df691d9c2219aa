#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/scene_file.h"
#include "engine/ui/figure_image.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "toolkit/core/references.h"

namespace Tagalong {

// The shop, on the shop screen's rectangle for the looks: a tile for each look of the
// catalogue, in rows from the top; a tap on one ("shop_skin", its id) picks it for the
// button below ("shop_action"): BUY it for its price, WEAR it, or it is WORN. A tap on a
// booster ("shop_booster": "hint", "undo" or "continue") buys one into the stock. It is
// shown afresh whenever its screen shows ("canvas_shop_visible") and after each purchase:
// "shop_selected" (the picked look's name), "shop_action_text" and the button's
// activity, each booster's "shop_price_*" and "shop_stock_*", and the banked coins.
class ShopScreen : public engine::Component {
    ENGINE_COMPONENT("Tagalong.ShopScreen")
public:
    // One look: a ZButtonEvent "shop_skin" (its argument becomes the look's id), a "Figure"
    // (FigureImage), a "Name" and a "Price" label, and the "Coin" shown beside a price.
    std::shared_ptr<const engine::Template> tilePrefab;
    int columns = 3;
    glm::vec2 pitch{220.0f, 242.0f};  // canvas units from one tile to the next
    glm::vec4 tileColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 pickedColor{1.0f, 0.95f, 0.62f, 1.0f};
    glm::vec4 priceColor{0.6f, 0.36f, 0.02f, 1.0f};
    glm::vec4 ownedColor{0.36f, 0.4f, 0.56f, 1.0f};
    glm::vec4 wornColor{0.08f, 0.45f, 0.18f, 1.0f};

    template <class F>
    static void SceneFields(F& field) {
        field("tilePrefab", &ShopScreen::tilePrefab);
        field("columns", &ShopScreen::columns, engine::AtLeast(1));
        field("pitch", &ShopScreen::pitch);
        field("tileColor", &ShopScreen::tileColor);
        field("pickedColor", &ShopScreen::pickedColor);
        field("priceColor", &ShopScreen::priceColor);
        field("ownedColor", &ShopScreen::ownedColor);
        field("wornColor", &ShopScreen::wornColor);
    }

    void OnStart() override;
    // Escape or Backspace closes the shop; after the map's step, which leaves it the key.
    void OnFrame() override;
    int ExecutionOrder() const override { return 1; }

private:
    struct Tile {
        engine::Ref<engine::Image> back;
        engine::Ref<engine::Text> price;
        engine::Ref<engine::SceneObject> coin;
    };

    void Build();
    void Show(const bool& visible);
    void Refresh();
    void OnSkin(const KestrelTools::Core::Text& id);
    void OnAction(const KestrelTools::Core::Text&);
    void OnBooster(const KestrelTools::Core::Text& which);
    // Says so when a tap finds the coins short.
    void TooFewCoins(int price);

    std::vector<Tile> tiles_;  // in the catalogue's order
    std::string picked_;
    bool shown_ = false;
};

}  // namespace Tagalong
