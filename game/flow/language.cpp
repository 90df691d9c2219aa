/*
 * Settles which language the texts use and keeps the catalogue and the name shown on the button in
 * step. Choosing only reads the stored setting, the system's preferences and the available
 * catalogues; both public ways of changing the language then go through Use. Only the player's own
 * step to the next language is stored, so until then the system's preference is followed.
 */
#include "game/flow/language.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/text_catalogue.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"

namespace Tagalong {

namespace {

constexpr const char* kLanguageSetting = "settings_language";  // a stored setting: the language's code

// "de-DE", "de_AT.UTF-8" -> "de"
std::string PrimaryTag(const std::string& locale) {
    // Stops at the first character that isn't a letter. The casts to unsigned char are needed
    // because isalpha and tolower are undefined for negative values.
    std::string tag;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return tag;
}

bool Has(const std::vector<std::string>& languages, const std::string& language) {
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

void Use(engine::Engine& engine, const std::string& language) {
    engine::TextCatalogue& catalogue = engine.Service<engine::TextCatalogue>();
    catalogue.Use(language);
    // The language is read back from the catalogue, so this must come after Use, or the button
    // would name the previous one.
    Game::Data(engine).Set(Keys::kSettingsLanguageName, catalogue.NameOf(catalogue.language()));
}

}  // namespace

std::string ChosenLanguage(engine::Engine& engine) {
    const std::vector<std::string> available = engine.Service<engine::TextCatalogue>().Available();
    const std::string key = kLanguageSetting;
    std::string chosen = engine.settings.GetString(key, "");  // not const: returned, it moves
    if (Has(available, chosen)) return chosen;
    if (!chosen.empty())
        engine.console.Error("stored setting \"" + key + "\" is \"" + chosen +
                             "\", a language the game has no words for; following the system's");
    // The system's order decides: with "pt-BR", "de-DE" preferred and only "de" and "en"
    // available, the result is "de".
    for (const std::string& preferred : engine.application.preferredLanguages)
        if (Has(available, PrimaryTag(preferred))) return PrimaryTag(preferred);
    return engine::TextCatalogue::kEnglish;
}

void UseChosenLanguage(engine::Engine& engine) { Use(engine, ChosenLanguage(engine)); }

void ChooseNextLanguage(engine::Engine& engine) {
    const std::vector<std::string> available = engine.Service<engine::TextCatalogue>().Available();
    const auto now = std::find(available.begin(), available.end(), engine.Service<engine::TextCatalogue>().language());
    // Wraps around: with de, en, fr, the one after en is fr and after fr is de. A language not in
    // the list also leads to the first, so the list must hold at least one.
    const std::string next = now == available.end() || now + 1 == available.end() ? available.front() : *(now + 1);
    engine.settings.SetString(kLanguageSetting, next);
    Use(engine, next);
}

}  // namespace Tagalong
