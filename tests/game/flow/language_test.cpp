// The language the player reads: the one chosen and kept, else the system's first that the
// content has words for, else English; the LANGUAGE button goes round the content's.
#include "game/flow/language.h"

#include "engine/core/text_catalogue.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

class LanguageTest : public testing_support::FlowTest {
protected:
    // Only German and Spanish get a file. English has none here, yet it can be chosen and is what
    // remains when nothing else fits.
    LanguageTest() {
        WriteContent("locale/de.json", R"({"name": "DEUTSCH", "texts": {"PLAY": "SPIELEN"}})");
        WriteContent("locale/es.json", R"({"name": "ESPAÑOL", "texts": {"PLAY": "JUGAR"}})");
    }
    std::string InUse() { return engine.Service<engine::TextCatalogue>().language(); }
};

TEST_F(LanguageTest, AChoiceKeptComesFirstThenTheSystemsFirstLanguageWithWordsThenEnglish) {
    struct Case {
        const char* save;
        std::vector<std::string> system;
        const char* language;
        int errors;
    };
    // Region, encoding and case are ignored: es_MX.UTF-8 finds es and DE-at finds de. In the
    // second row fr has no words, so es is taken before the later de. A kept choice beats the
    // system, but one without words costs an error and the system's list decides.
    const std::vector<Case> cases = {
        {"", {}, "en", 0},
        {"", {"fr-FR", "es_MX.UTF-8", "de"}, "es", 0},
        {"", {"DE-at"}, "de", 0},
        {"", {"fr", "it"}, "en", 0},
        {R"({"settings_language": "de"})", {"es"}, "de", 0},
        {R"({"settings_language": "en"})", {"es"}, "en", 0},
        {R"({"settings_language": "klingon"})", {"es"}, "es", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save + std::string(" ") + (c.system.empty() ? "" : c.system[0]));
        UseSave(c.save);
        engine.application.preferredLanguages = c.system;
        // Errors pile up over the rows, so each row counts only those it adds.
        const size_t before = Errors().size();
        Tagalong::UseChosenLanguage(engine);
        EXPECT_EQ(InUse(), c.language);
        EXPECT_EQ(Errors().size() - before, static_cast<size_t>(c.errors));
    }
    EXPECT_EQ(engine.settings.GetString("settings_language"), "klingon") << "reported, not overwritten";
}

TEST_F(LanguageTest, TheButtonGoesRoundTheLanguagesKeepingEachChoiceAndNamingIt) {
    engine.application.preferredLanguages = {"de-DE"};
    BootToLobby();
    EXPECT_EQ(InUse(), "de") << "the start follows the system";
    EXPECT_EQ(Value<std::string>("settings_language_name"), "DEUTSCH");
    // From de the round goes es, en and back to de, so the further press after the loop lands on
    // es again.
    for (const char* next : {"es", "en", "de"}) {
        Tagalong::ChooseNextLanguage(engine);
        EXPECT_EQ(InUse(), next);
        EXPECT_EQ(engine.settings.GetString("settings_language"), next);
    }
    Tagalong::ChooseNextLanguage(engine);
    EXPECT_EQ(Value<std::string>("settings_language_name"), "ESPAÑOL");
    // The catalogue itself has changed with the choice, not just the name on the button.
    EXPECT_EQ(engine.Service<engine::TextCatalogue>().Shown("PLAY"), "JUGAR");
}

}  // namespace
