/*
 * Checks the chapter records, lays them over the sorted level list as index ranges, and decides
 * from progress and stars which range can be played. ChaptersOf comes first; the functions after
 * it work on its ranges and need the same level list, since they index it without a bounds check.
 */
#include "game/flow/chapters.h"

#include "engine/core/json_record.h"
#include "game/flow/collation.h"
#include "game/flow/prefs_manager.h"
#include "game/flow/stars_data.h"

namespace Tagalong {

void ChapterList::Check(const ChapterList& list) {
    for (size_t i = 0; i < list.chapters.size(); ++i) {
        const ChapterRecord& c = list.chapters[i];
        const std::string where = "chapters[" + std::to_string(i) + "]";
        if (c.name.empty()) throw engine::RecordError(where + ".name", "a chapter needs a name");
        if (c.first.empty()) throw engine::RecordError(where + ".first", "names no level");
        if (c.stars < 0) throw engine::RecordError(where + ".stars", "is negative, found " + std::to_string(c.stars));
        // Equal names are refused too, so the firsts strictly ascend.
        if (i > 0 && CompareNames(c.first, list.chapters[i - 1].first) <= 0)
            throw engine::RecordError(
                where + ".first",
                "\"" + c.first + "\" does not come after chapters[" + std::to_string(i - 1) + "]'s first level");
    }
}

std::vector<Chapter> ChaptersOf(const std::vector<LevelData>& levels, const ChapterList& list) {
    const int n = static_cast<int>(levels.size());
    std::vector<Chapter> out;
    for (const ChapterRecord& c : list.chapters) {
        int begin = 0;
        while (begin < n && CompareNames(levels[static_cast<size_t>(begin)].name, c.first) < 0) ++begin;
        if (!out.empty() && begin <= out.back().begin) continue;  // it holds no level of its own
        if (!out.empty()) out.back().end = begin;
        // The first chapter kept starts at 0 to take in earlier levels: with 10 levels and firsts
        // found at 2 and 6, the ranges are [0, 6) and [6, 10).
        if (begin < n) out.push_back({c.name, out.empty() ? 0 : begin, n, c.stars});
    }
    // Keeps the result from ever being empty, even without levels.
    if (out.empty()) out.push_back({"", 0, n, 0});
    return out;
}

// The ranges adjoin, so testing the end is enough. An index past them all gives the last chapter;
// an empty list gives -1.
int ChapterOf(const std::vector<Chapter>& chapters, int index) {
    for (size_t k = 0; k < chapters.size(); ++k)
        if (index < chapters[k].end) return static_cast<int>(k);
    return static_cast<int>(chapters.size()) - 1;
}

int StarsBefore(const std::vector<Chapter>& chapters, size_t k, const std::vector<LevelData>& levels,
                const StarsData& stars) {
    int won = 0;
    for (size_t c = 0; c < k && c < chapters.size(); ++c)
        for (int i = chapters[c].begin; i < chapters[c].end; ++i)
            won += stars.StarsOf(levels[static_cast<size_t>(i)].name);
    return won;
}

bool ChapterOpen(const std::vector<Chapter>& chapters, size_t k, const std::vector<LevelData>& levels,
                 const PrefsManager& prefs, const StarsData& stars) {
    if (k == 0 || k >= chapters.size()) return true;
    const int begin = chapters[k].begin;
    // Standing exactly at the chapter's first level is not enough for prefs.level: if it begins at
    // 10, level 11 opens it, while level 10 still needs the stars or `opened` at 10 or more.
    if (prefs.level >= static_cast<int>(levels.size()) || stars.opened >= begin || prefs.level > begin) return true;
    return StarsBefore(chapters, k, levels, stars) >= chapters[k].stars;
}

}  // namespace Tagalong
