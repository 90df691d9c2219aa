/*
 * Keeps one entry per level name with its most stars and its fewest moves. The two are bettered
 * separately, so they may come from different wins.
 */
#include "game/flow/stars_data.h"

#include <algorithm>

int StarsData::StarsOf(const std::string& name) const {
    for (const Level& l : levels)
        if (l.name == name) return std::clamp(l.stars, 0, 3);  // a hand-edited save may say anything
    return 0;
}

void StarsData::Record(const std::string& name, int stars, int moves) {
    auto it = std::find_if(levels.begin(), levels.end(), [&](const Level& l) { return l.name == name; });
    if (it == levels.end()) {
        levels.push_back({name, stars, moves});
        return;
    }
    it->stars = std::max(it->stars, stars);
    // A kept count of 0 or less means no record yet, so it must not win the minimum.
    it->moves = it->moves > 0 ? std::min(it->moves, moves) : moves;
}

// Needs no base, since maxima and minima come out the same however often they are merged. Stored 2
// stars in 7 moves and 1 star in 5 here give 2 stars and 5 moves.
StarsData StarsData::Merge(const StarsData& stored, const StarsData&, const StarsData& mine) {
    StarsData merged = stored;
    merged.opened = std::max(stored.opened, mine.opened);
    for (const Level& l : mine.levels) {
        auto it =
            std::find_if(merged.levels.begin(), merged.levels.end(), [&](const Level& m) { return m.name == l.name; });
        if (it == merged.levels.end()) {
            merged.levels.push_back(l);
            continue;
        }
        it->stars = std::max(it->stars, l.stars);
        if (l.moves > 0 && (it->moves <= 0 || l.moves < it->moves)) it->moves = l.moves;
    }
    return merged;
}
