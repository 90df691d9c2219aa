/*
 * Checks the shop's catalogue, looks up its prices and looks, and settles the player's purchases
 * when two windows save the same record. Merging compares three states: what is stored, what this
 * window last read, and what it holds now. Looks are joined as a set, while stocks carry over this
 * window's change, so neither window's purchases are lost.
 */
#include "game/flow/shop_data.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Tagalong {

namespace {

bool HasId(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Adds this window's change to the stored count: 5 stored, 3 read and 2 held now give 4. The sum
// is made in long long so that it cannot overflow before it is clamped; a result below 0 becomes
// 0.
int Stocked(int stored, int base, int mine) {
    const long long n = static_cast<long long>(stored) + mine - base;
    return static_cast<int>(std::clamp<long long>(n, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void ShopCatalogue::Check(const ShopCatalogue& c) {
    if (c.skins.empty()) throw engine::RecordError("skins", "expected at least one look");
    bool free = false;
    for (size_t i = 0; i < c.skins.size(); ++i) {
        const SkinInfo& s = c.skins[i];
        const std::string at = "skins[" + std::to_string(i) + "]";
        if (s.id.empty()) throw engine::RecordError(at + ".id", "expected a name to keep it by");
        if (s.figure.empty()) throw engine::RecordError(at + ".figure", "expected a figure file");
        if (s.price < 0) throw engine::RecordError(at + ".price", "is negative, found " + std::to_string(s.price));
        // Looks only at earlier entries, so a pair is found once and the error names the later
        // one.
        for (size_t j = 0; j < i; ++j)
            if (c.skins[j].id == s.id)
                throw engine::RecordError(at + ".id", "\"" + s.id + "\" is also skins[" + std::to_string(j) + "]");
        free = free || s.price == 0;
    }
    if (!free) throw engine::RecordError("skins", "expected one look of price 0, the one worn at first");
    for (const auto& [field, price] : {std::pair{"hintPrice", c.hintPrice}, std::pair{"undoPrice", c.undoPrice},
                                       std::pair{"continuePrice", c.continuePrice}, std::pair{"freeUndos", c.freeUndos},
                                       std::pair{"freeHintLevels", c.freeHintLevels}})
        if (price < 0) throw engine::RecordError(field, "is negative, found " + std::to_string(price));
    if (c.continueMoves < 1)
        throw engine::RecordError("continueMoves", "expected 1 or more, found " + std::to_string(c.continueMoves));
}

int ShopCatalogue::PriceOf(Booster b) const {
    switch (b) {
        case Booster::Hint:
            return hintPrice;
        case Booster::Undo:
            return undoPrice;
        case Booster::Continue:
            break;
    }
    return continuePrice;
}

const SkinInfo& ShopCatalogue::FreeSkin() const {
    for (const SkinInfo& s : skins)
        if (s.price == 0) return s;
    // Static, because the caller gets a reference that must outlive this call.
    static const SkinInfo fallback = ShopCatalogue{}.skins.front();  // only a catalogue Check refused
    return fallback;
}

// The pointer leads into the skins vector, so it holds only until that vector changes.
const SkinInfo* ShopCatalogue::Skin(const std::string& id) const {
    for (const SkinInfo& s : skins)
        if (s.id == id) return &s;
    return nullptr;
}

void ShopData::Check(const ShopData& d) {
    for (const auto& [field, n] :
         {std::pair{"hints", d.hints}, std::pair{"undos", d.undos}, std::pair{"continues", d.continues}})
        if (n < 0) throw engine::RecordError(field, "is negative, found " + std::to_string(n));
}

bool ShopData::Owns(const std::string& id) const { return HasId(owned, id); }

// Returns the counter itself, so callers can raise or lower it in place. The const overload calls
// this through a const_cast, so nothing may be written here.
int& ShopData::Stock(Booster b) {
    switch (b) {
        case Booster::Hint:
            return hints;
        case Booster::Undo:
            return undos;
        case Booster::Continue:
            break;
    }
    return continues;
}

ShopData ShopData::Merge(const ShopData& stored, const ShopData& base, const ShopData& mine) {
    ShopData merged = mine;
    // Starts from the stored looks and appends those held here that are missing, so an id in both
    // is not added twice.
    merged.owned = stored.owned;
    for (const std::string& id : mine.owned)
        if (!HasId(merged.owned, id)) merged.owned.push_back(id);
    // A choice made here wins; otherwise the stored one stands. With "fox" read and still worn
    // here, a stored "king" is kept.
    merged.worn = mine.worn != base.worn ? mine.worn : stored.worn;
    for (Booster b : kBoosters) merged.Stock(b) = Stocked(stored.Stock(b), base.Stock(b), mine.Stock(b));
    return merged;
}

// False when an id is held here, was absent at the last read and is now stored. As a condition on
// the purchase's write, that calls off the whole change, coins included.
bool ShopData::NotBoughtElsewhere(const ShopData& stored, const ShopData& base, const ShopData& mine) {
    for (const std::string& id : mine.owned)
        if (!HasId(base.owned, id) && HasId(stored.owned, id)) return false;
    return true;
}

}  // namespace Tagalong
