#pragma once
#include <string>
#include <vector>

#include "toolkit/core/base_prefs.h"

// The stars and the fewest moves each won level has earned, kept apart from the
// progress in the stored-settings entry "stars_data", by level name so that
// adding levels keeps what was won.
class StarsData : public KestrelTools::Core::BasePrefs<StarsData> {
public:
    static constexpr const char* kKey = "stars_data";
    static constexpr const char* kStartsOver = "every level's stars start over";  // the progress is its own entry

    struct Level {
        std::string name;
        int stars = 0;  // 1 to 3
        int moves = 0;  // the fewest moves of a win

        template <class S, class V>
        static void Fields(S& s, V&& field) {
            field("name", s.name);
            field("stars", s.stars);
            field("moves", s.moves);
        }
    };
    std::vector<Level> levels;
    // Levels up to this index are open whatever stars their chapter needs: what a save from
    // before chapters had gates had reached (game/flow/chapters.h). Written always, so that
    // a save without it is known to be one of those.
    int opened = 0;

    explicit StarsData(engine::Engine& engine) : BasePrefs(engine) { Load(); }

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("levels", s.levels);
        field("opened", s.opened);
    }

    // The stars won on the level so far, 0 to 3 (0: never won).
    int StarsOf(const std::string& name) const;
    // Keeps the better of what was kept and this win: the most stars, the fewest moves.
    void Record(const std::string& name, int stars, int moves);
    // Another window may have saved since: every level of both, each at its best, and the
    // further of what each holds open.
    static StarsData Merge(const StarsData& stored, const StarsData& base, const StarsData& mine);
};
