#pragma once
// What coins buy: the shop's catalogue (content/Shop.json: the runner's looks and the
// boosters' prices) and what the player has bought, kept in the stored-settings entry
// "shop_data" beside the progress.
#include <string>
#include <vector>

#include "toolkit/core/base_prefs.h"

namespace Tagalong {

// One look of the runner: a figure file (content/figures) and its price; one costs nothing.
struct SkinInfo {
    std::string id;      // kept in the save: never changes once shipped
    std::string name;    // as the shop shows it: "FOX"
    std::string figure;  // the runner's mesh: "figures/skins/Fox"
    int price = 0;

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("id", s.id);
        field("name", s.name);
        field("figure", s.figure);
        field("price", s.price);
    }
};

// The helps a level offers for coins.
enum class Booster { Hint, Undo, Continue };
inline constexpr Booster kBoosters[] = {Booster::Hint, Booster::Undo, Booster::Continue};

struct ShopCatalogue {
    std::vector<SkinInfo> skins{{"classic", "CLASSIC", "figures/Runner", 0}};
    int hintPrice = 2;
    int undoPrice = 3;
    int continuePrice = 8;
    int continueMoves = 5;    // the moves a continue adds
    int freeUndos = 1;        // undos each level gives before they cost
    int freeHintLevels = 10;  // levels whose first hint costs nothing: the first chapter

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("skins", s.skins);
        field("hintPrice", s.hintPrice);
        field("undoPrice", s.undoPrice);
        field("continuePrice", s.continuePrice);
        field("continueMoves", s.continueMoves);
        field("freeUndos", s.freeUndos);
        field("freeHintLevels", s.freeHintLevels);
    }
    // Refuses a catalogue the shop cannot sell from: no free look, a look without an id or a
    // figure, two of one id, a price below 0, a continue that adds no move.
    static void Check(const ShopCatalogue& c);

    int PriceOf(Booster b) const;
    // The free look the player wears until another is chosen.
    const SkinInfo& FreeSkin() const;
    // The look of `id`; none for an id the catalogue has not (one taken out since).
    const SkinInfo* Skin(const std::string& id) const;
};

// What the player has bought: the looks owned and the one worn, and boosters paid for and
// not used yet (a purchase and its use are two writes, so a kill between them keeps it).
class ShopData : public KestrelTools::Core::BasePrefs<ShopData> {
public:
    static constexpr const char* kKey = "shop_data";
    static constexpr const char* kStartsOver = "the shop starts over";

    std::vector<std::string> owned;  // the looks' ids, the free one needs none
    std::string worn;                // empty: the free look
    int hints = 0;
    int undos = 0;
    int continues = 0;

    explicit ShopData(engine::Engine& engine) : BasePrefs(engine) { Load(); }

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("owned", s.owned);
        field("worn", s.worn);
        field("hints", s.hints);
        field("undos", s.undos);
        field("continues", s.continues);
    }
    static void Check(const ShopData& d);

    bool Owns(const std::string& id) const;
    int& Stock(Booster b);
    int Stock(Booster b) const { return const_cast<ShopData&>(*this).Stock(b); }

    // Another window may have saved since: every look either owns, the look this window
    // last chose (else the stored one), and each stock as stored plus this window's change.
    static ShopData Merge(const ShopData& stored, const ShopData& base, const ShopData& mine);
    // A look bought here that another window has bought meanwhile is not paid for twice.
    static bool NotBoughtElsewhere(const ShopData& stored, const ShopData& base, const ShopData& mine);
};

}  // namespace Tagalong
