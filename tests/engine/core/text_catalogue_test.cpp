/*
 * Writes small language files, puts them to use through the engine's text catalogue and checks
 * what is shown for texts written in English. The English text is itself the key, so anything
 * without an entry is shown as written, and returning to English needs no file. Placeholders in an
 * entry are matched against the written text and carried over into the translation. Labels and the
 * locale helper are checked to go through the same catalogue.
 */
#include "engine/core/text_catalogue.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "toolkit/core/locale.h"

namespace {

using testing_support::EngineTest;

class TextCatalogueTest : public EngineTest {
protected:
    // The engine's own instance, not a separate one, so a language chosen here also applies to
    // code that asks the engine.
    engine::TextCatalogue& catalogue = engine.Service<engine::TextCatalogue>();
};

TEST_F(TextCatalogueTest, EnglishIsTheTextAsWrittenAndALanguageShowsItsEntries) {
    // The raw string needs the delimiter j because one translation ends in a bracket followed by a
    // quote, which would close a plain one.
    WriteContent("locale/de.json", R"j({"name": "DEUTSCH", "texts": {
        "PLAY": "SPIELEN",
        "LEVEL {0}": "LEVEL {0}",
        "OUT OF MOVES: {0} BOTS LEFT": "KEINE ZÜGE MEHR: NOCH {0} BOTS",
        "DELETE \"{0}\"?": "„{0}“ LÖSCHEN?",
        "{0} OF {1}": "{1}: {0}",
        "ROUND {0}": "RUNDE {0}",
        "ROUND {0} OF CLEAR": "RUNDE {0} (GEMEISTERT)",
        "FOX": "FUCHS",
        "{0} MORE FOR THE {1}": "NOCH {0} FÜR {1}"}})j");
    EXPECT_EQ(catalogue.Shown("PLAY"), "PLAY") << "English until a language is chosen";
    ASSERT_TRUE(catalogue.Use("de"));
    EXPECT_EQ(catalogue.language(), "de");
    struct Case {
        const char* written;
        const char* shown;
    };
    // "3 OF 9" gives {0} = 3 and {1} = 9, shown in the other order as "9: 3". "ROUND 2 OF CLEAR"
    // also fits "ROUND {0}" and "{0} OF {1}", but its more specific entry wins. What fills a
    // placeholder is translated if it has an entry, so FOX becomes FUCHS while OWL stays. "PLAYS"
    // shows that the whole text must match, and "LEVEL " that a placeholder cannot be empty.
    for (const Case& c :
         {Case{"PLAY", "SPIELEN"}, Case{"OUT OF MOVES: 2 BOTS LEFT", "KEINE ZÜGE MEHR: NOCH 2 BOTS"},
          Case{"DELETE \"MY LEVEL 2\"?", "„MY LEVEL 2“ LÖSCHEN?"}, Case{"3 OF 9", "9: 3"}, Case{"ROUND 12", "RUNDE 12"},
          Case{"ROUND 2 OF CLEAR", "RUNDE 2 (GEMEISTERT)"}, Case{"12 MORE FOR THE FOX", "NOCH 12 FÜR FUCHS"},
          Case{"1 MORE FOR THE OWL", "NOCH 1 FÜR OWL"}, Case{"PLAYS", "PLAYS"}, Case{"LEVEL ", "LEVEL "},
          Case{"ROUND  2", "ROUND  2"}, Case{"", ""}})
        EXPECT_EQ(catalogue.Shown(c.written), c.shown) << c.written;
    // A text counts as covered when it fits an entry with placeholders, not only when it is
    // written out.
    EXPECT_TRUE(catalogue.Covers("LEVEL 7"));
    EXPECT_FALSE(catalogue.Covers("LEVELS"));
    EXPECT_EQ(KestrelTools::Core::Locale::Get(engine, "PLAY"), "SPIELEN");
    // English is listed first although no file for it was written.
    EXPECT_EQ(catalogue.Available(), (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(catalogue.NameOf("de"), "DEUTSCH");
    EXPECT_EQ(catalogue.NameOf("en"), "ENGLISH");

    EXPECT_TRUE(catalogue.Use("en"));
    EXPECT_EQ(catalogue.Shown("PLAY"), "PLAY");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TextCatalogueTest, ABadCatalogueOrEntryIsReportedAndEnglishOrTheOtherEntriesStay) {
    // One good entry, one whose translation drops {0} and would lose the number, and one that is
    // not a text. Only the two bad ones are left out.
    WriteContent("locale/fr.json", R"({"texts": {"PLAY": "JOUER", "LEVEL {0}": "NIVEAU", "NEXT": 3}})");
    WriteContent("locale/xx.json", R"({"texts": ["PLAY"]})");
    WriteContent("locale/yy.json", R"({"texts": {"PLAY": )");
    ASSERT_TRUE(catalogue.Use("fr"));
    EXPECT_EQ(catalogue.Shown("PLAY"), "JOUER");
    EXPECT_EQ(catalogue.Shown("LEVEL 2"), "LEVEL 2");
    EXPECT_EQ(catalogue.Shown("NEXT"), "NEXT");
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_TRUE(LoggedContaining("locale/fr.json: texts: \"LEVEL {0}\": the translation's placeholders differ"));
    EXPECT_TRUE(LoggedContaining("locale/fr.json: texts: \"NEXT\": expected a text, found number"));
    // Three ways for a whole catalogue to fail: texts given as a list, JSON that breaks off, and
    // no file at all.
    for (const char* bad : {"xx", "yy", "zz"}) {
        EXPECT_FALSE(catalogue.Use(bad)) << bad;
        // French was in use before the first of these, so a failed change falls back to English
        // and does not keep the previous language.
        EXPECT_EQ(catalogue.language(), "en");
        EXPECT_EQ(catalogue.Shown("PLAY"), "PLAY");
        EXPECT_TRUE(LoggedContaining(std::string("locale/") + bad + ".json: ")) << bad;
    }
}

TEST_F(TextCatalogueTest, ALabelShowsItsTextInTheLanguageInUseAndFollowsBoth) {
    WriteContent("locale/es.json", R"({"texts": {"PLAY": "JUGAR", "NEXT": "SIGUIENTE"}})");
    engine::Text label;
    label.text = "PLAY";
    EXPECT_EQ(label.Shown(catalogue), "PLAY");
    // The label is not told of the change; it has to notice at its next showing, just as it does
    // when its text changes below.
    catalogue.Use("es");
    EXPECT_EQ(label.Shown(catalogue), "JUGAR");
    label.text = "NEXT";
    EXPECT_EQ(label.Shown(catalogue), "SIGUIENTE");
    // A label may have no text at all, which shows as an empty one.
    label.text = std::nullopt;
    EXPECT_EQ(label.Shown(catalogue), "");
    label.text = "NEXT";
    catalogue.Use("en");
    EXPECT_EQ(label.Shown(catalogue), "NEXT");
    EXPECT_EQ(*label.text, "NEXT") << "the label's own text stays English";
}

}  // namespace
