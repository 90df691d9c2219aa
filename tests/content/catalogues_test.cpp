// The shipped catalogues of other languages: each reads without an error, all have words
// for the same texts, a translation never reads as another text's key, and the texts the
// game puts together as it plays have words in each.
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/json_record.h"
#include "engine/core/stored_settings.h"
#include "engine/core/text_catalogue.h"
#if TAGALONG_DESKTOP
#include "engine/host/gl/font_atlas.h"
#endif
#include "game/flow/daily.h"
#include "game/flow/save_notices.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"
#include "toolkit/core/kestrel_helpers.h"

namespace {

// Reads the shipped locale files and sets them against each other, against the game's font and
// against sample texts. Shipped() gives a test the raw entries of each file, while the shared
// catalogue answers for the language last chosen with Use. A test that asks the catalogue must
// therefore call Use first, then Shown or Covers. The raw entries say what must hold, and the
// catalogue shows what the game would make of them.
class CataloguesTest : public testing_support::EngineTest {
protected:
    // The catalogue member is initialised before this body runs, so the service is obtained first
    // and the content root set after it. The root is in place before a test body asks for any
    // language.
    CataloguesTest() { engine.resources.SetRoot(testing_support::ContentDir()); }
    engine::TextCatalogue& catalogue = engine.Service<engine::TextCatalogue>();
    // Every language but English, with its entries as the file has them.
    std::map<std::string, std::map<std::string, std::string>> Shipped() {
        std::map<std::string, std::map<std::string, std::string>> out;
        for (const std::string& language : catalogue.Available()) {
            // Skipped before the load, so this loop asks for no English locale file.
            if (language == engine::TextCatalogue::kEnglish) continue;
            // Kept in a named variable because the loop below walks into it: items() on a
            // temporary document would refer to one already destroyed.
            const engine::Json file =
                engine::ParseJson(engine.resources.LoadText("locale/" + language, ".json").value());
            // A language enters the map with its first entry, so a file whose texts are empty is
            // missing from the result and lowers the count the first test expects.
            for (const auto& [key, value] : file["texts"].items()) out[language][key] = value.get<std::string>();
        }
        return out;
    }
};

TEST_F(CataloguesTest, EachReadsWithoutAnErrorAndAllHaveWordsForTheSameTexts) {
    const auto shipped = Shipped();
    // Counts languages with at least one entry. A language added to the content must raise this
    // number.
    EXPECT_EQ(shipped.size(), 3u) << "German, Spanish and French";
    // The union of the keys of all the languages, complete before any is checked. No language is
    // the reference: a key that only German has makes Spanish and French fail, each with a line of
    // its own.
    std::set<std::string> all;
    for (const auto& [language, entries] : shipped)
        for (const auto& [key, value] : entries) all.insert(key);
    for (const auto& [language, entries] : shipped) {
        EXPECT_TRUE(catalogue.Use(language));
        EXPECT_EQ(Errors(), std::vector<std::string>{}) << language;
        for (const std::string& key : all) EXPECT_TRUE(entries.count(key)) << language << " lacks \"" << key << "\"";
        // shown again, what a translation shows is itself: no word of one language is a key
        // that another entry gives other words
        for (const auto& [key, value] : entries) {
            // Fills each numbered placeholder as play would, so a value "{0} X" is looked up as "7
            // X". The same 7 goes into every placeholder, whatever its number.
            const std::string example = std::regex_replace(value, std::regex("\\{[0-9]+\\}"), "7");
            // Compared by result, so a translation that is also a key passes as long as that key's
            // entry gives the same words back.
            EXPECT_EQ(catalogue.Shown(example), example) << language << ": \"" << key << "\"";
        }
    }
}

#if TAGALONG_DESKTOP
// Desktop only, as the font atlas header is included only there. The values are decoded to code
// points first, since a letter such as ä takes two bytes in UTF-8. Line breaks are left out, as
// they need no glyph.
TEST_F(CataloguesTest, TheGamesFontHasEveryLetterOfEveryLanguage) {
    const auto font = engine::gl::FontAtlas::FromFile(testing_support::ContentDir() + "/fonts/DejaVuSans-Bold.ttf");
    for (const auto& [language, entries] : Shipped())
        for (const auto& [key, value] : entries)
            for (char32_t c : engine::gl::DecodeUtf8(value))
                if (c != U'\n') {
                    // The cast is needed to print the code point as a number: ä comes out as U+e4.
                    EXPECT_TRUE(font.Has(c)) << language << ": U+" << std::hex << int(c) << " in \"" << value << "\"";
                }
}
#endif

TEST_F(CataloguesTest, TheTextsTheGamePutsTogetherHaveWordsInEachLanguage) {
    // Finished texts with sample numbers, not keys. One and many both stand here where the words
    // differ, as in "1 MORE COIN" and "12 MORE COINS". This part is kept by hand, so a new text of
    // this sort has to be added; the loops below take theirs from the game's own code.
    std::vector<std::string> made = {"LEVEL 12",
                                     "ROUND 2",
                                     "ALL CLEAR!",
                                     "YOU LOSE",
                                     "OUT OF MOVES: 1 BOT LEFT",
                                     "OUT OF MOVES: 3 BOTS LEFT",
                                     "MY LEVEL 3",
                                     "DELETE \"MY LEVEL 3\"?",
                                     "COMBO x2!",
                                     "IN 4",
                                     "CANNOT PLAY",
                                     "LOCKED",
                                     "LINK REFUSED",
                                     "SHARED",
                                     "1 MOVE: ALL 3 STARS",
                                     "4 MOVES: ALL 3 STARS",
                                     "5 MOVES: 2 STARS NEED 4 OR FEWER",
                                     "9 MOVES",
                                     "a careful player tries it: 12 of 100 games",
                                     "a careful player wins in about 1 swipe",
                                     "a careful player wins in about 6 swipes",
                                     "a careful player wins 45%, in about 6 swipes",
                                     "a careful player never wins it within 200 swipes",
                                     "random swiping wins 3%",
                                     "only 17% of the tries win within 1 move",
                                     "no budget: every win earns 3 stars",
                                     "saved as MY LEVEL 2",
                                     "tap for 4 moves, stars at 2 and 3",
                                     "tap for 1 move, stars at 1 and 2",
                                     "4 moves, stars at 2 and 3, as suggested",
                                     "link copied, and in the address bar",
                                     "sharing the link",
                                     "BUY FOR 25",
                                     "12 MORE COINS",
                                     "2 MORE COINS NEEDED",
                                     "1 MORE COIN",
                                     "1 MORE COIN NEEDED",
                                     "1 MORE STAR NEEDED",
                                     "5 MORE STARS NEEDED\nREPLAY LEVELS IN FEWER MOVES",
                                     "3 READY",
                                     "+5 MOVES",
                                     "FREE",
                                     "OFF",
                                     "3 COINS",
                                     "1 COIN",
                                     "6 COINS, YOU HAVE 40",
                                     "12 MORE FOR THE FOX",
                                     "ENOUGH FOR THE KING",
                                     "DAILY",
                                     "PRACTICE",
                                     "NEW TODAY: THE FIRST TRY COUNTS",
                                     "ALREADY PLAYED",
                                     "WON IN 1 MOVE",
                                     "WON IN 12 MOVES",
                                     "NOT WON TODAY",
                                     "NO DAILY BOARD",
                                     "CANNOT SHARE HERE",
                                     "COPIED",
                                     "NOT COPIED",
                                     "SHOWN ON SCREEN",
                                     "SHARED"};
    for (const char* month : {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER",
                              "OCTOBER", "NOVEMBER", "DECEMBER"})
        made.push_back(std::string(month) + " 2024");
    // Stars, moves and budget: two stars in 7 moves of 9, three stars in a single move with a
    // budget of 0, and no stars with all 9 moves used.
    for (const auto& [stars, moves, budget] : {std::tuple{2, 7, 9}, {3, 1, 0}, {0, 9, 9}})
        made.push_back(Tagalong::DailyShareText({2024, 3, 15}, {"2024-03-15", stars, moves}, budget, 4));
    // Read from the game's own list, so praise added there is checked here without a change.
    for (const std::string& praise : KestrelTools::Utils::KestrelHelpers::msg_win) made.push_back(praise);
    // Two values each for tab, kind and full make eight notices, of which only the alert is
    // checked.
    for (bool tab : {false, true})
        for (auto kind : {engine::SettingsNotice::Kind::AnotherWindow, engine::SettingsNotice::Kind::NotSaving})
            for (bool full : {false, true}) made.push_back(Tagalong::WordsFor({kind, full, tab}).alert);
    for (const auto& [language, entries] : Shipped()) {
        // Switched once for each language, before the whole list is asked. The result is not
        // looked at here, since the first test already expects it to be true.
        catalogue.Use(language);
        for (const std::string& text : made) EXPECT_TRUE(catalogue.Covers(text)) << language << ": \"" << text << "\"";
    }
}

}  // namespace
