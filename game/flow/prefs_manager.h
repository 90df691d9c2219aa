#pragma once
#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "toolkit/core/base_prefs.h"

// The player's saved progress.
class PrefsManager : public KestrelTools::Core::BasePrefs<PrefsManager> {
public:
    int level = 0;  // index of the level to play next; keeps growing past the last level
    int coins = 0;

    explicit PrefsManager(engine::Engine& engine) : BasePrefs(engine) { Load(); }

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("level", s.level);
        field("coins", s.coins);
    }
    // Another window may have saved since this one read the progress: the level is the
    // further of the two, and the coins what is stored plus what this window won or spent
    // since it read them (0 at least, the integer limit at most).
    static PrefsManager Merge(const PrefsManager& stored, const PrefsManager& base, const PrefsManager& mine) {
        PrefsManager merged = mine;
        merged.level = std::max(stored.level, mine.level);
        merged.coins =
            static_cast<int>(std::clamp<long long>(CoinsAfter(stored, base, mine), 0, std::numeric_limits<int>::max()));
        return merged;
    }
    // The coins this window's change leaves in what is stored, before they are held to 0.
    static long long CoinsAfter(const PrefsManager& stored, const PrefsManager& base, const PrefsManager& mine) {
        return static_cast<long long>(stored.coins) + mine.coins - base.coins;
    }
    // A spend goes in only while what is stored pays for it: another window may have spent
    // the same coins meanwhile.
    static bool Affords(const PrefsManager& stored, const PrefsManager& base, const PrefsManager& mine) {
        return CoinsAfter(stored, base, mine) >= 0;
    }
    // Counts only grow, from 0, and stop at the integer limit: a negative one is damage.
    static void Check(const PrefsManager& p) {
        for (const auto& [name, value] : {std::pair{"level", p.level}, std::pair{"coins", p.coins}})
            if (value < 0) throw engine::RecordError(name, "is negative, found " + std::to_string(value));
    }
};
