#pragma once
// The levels' chapters (content/Chapters.json): each a name, the first of its levels, and
// the stars from the chapters before it that open it. A chapter a save had reached before
// chapters had gates stays open: the stars' `opened`.
#include <string>
#include <vector>

#include "game/flow/level_data.h"

class PrefsManager;
class StarsData;

namespace Tagalong {

struct ChapterRecord {
    std::string name;
    std::string first;  // the name of its first level
    int stars = 0;      // from the chapters before, to open it

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("name", s.name);
        field("first", s.first);
        field("stars", s.stars);
    }
};

struct ChapterList {
    std::vector<ChapterRecord> chapters;

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("chapters", s.chapters);
    }
    // Refuses a chapter without a name or a first level, a negative count of stars, and
    // chapters out of their levels' order.
    static void Check(const ChapterList& list);
};

// A chapter as the level list has it: its levels [begin, end) in play order.
struct Chapter {
    std::string name;
    int begin = 0;
    int end = 0;
    int stars = 0;
};

// The chapters of `levels` (in play order): each begins with the first level whose name
// does not sort before its first's, so a first level left out leaves the chapter to the
// next; a chapter that holds no level is left out, and levels before the first chapter join
// it. Without chapters, one chapter of every level, with no name and no gate.
std::vector<Chapter> ChaptersOf(const std::vector<LevelData>& levels, const ChapterList& list);

// The chapter that holds level `index`.
int ChapterOf(const std::vector<Chapter>& chapters, int index);

// The stars won in the chapters before chapter `k`, by the levels' names.
int StarsBefore(const std::vector<Chapter>& chapters, size_t k, const std::vector<LevelData>& levels,
                const StarsData& stars);

// Chapter `k` can be played: the first, one the levels have come round past, one the saved
// progress had reached before chapters (the stars' `opened`) or has gone into, or one whose
// stars are won.
bool ChapterOpen(const std::vector<Chapter>& chapters, size_t k, const std::vector<LevelData>& levels,
                 const PrefsManager& prefs, const StarsData& stars);

}  // namespace Tagalong
