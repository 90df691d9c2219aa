#pragma once
// The words the player reads, in the language in use. Texts are written in English where
// they are used and stay so in the data; a language's catalogue (content/locale/LANG.json)
// gives each English text its translation, and whatever draws a text shows that. With no
// language chosen, or for a text the catalogue lacks, the English text is shown as it is.
//
// A catalogue file: {"name": "DEUTSCH", "texts": {"PLAY": "SPIELEN", "LEVEL {0}": "LEVEL {0}"}}.
// An entry with numbered placeholders is a pattern: "LEVEL 3" is shown by "LEVEL {0}"'s
// translation with "3" in its place, and a placeholder that holds a text with an exact
// entry of its own shows that entry's words ("12 MORE FOR THE FOX": the fox's name too).
// Exact entries come first, then patterns, those with more fixed text first.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;

class TextCatalogue {
public:
    static constexpr const char* kEnglish = "en";

    explicit TextCatalogue(Engine& engine) : engine_(engine) {}

    // Puts the language's catalogue in use: "en" (or "") is English, the texts as written.
    // A catalogue that cannot be read leaves English in use, with an error line naming the
    // file and the place; an entry that is not a text, or whose placeholders differ from its
    // key's, is left out with one. False when the language is not in use after all.
    bool Use(const std::string& language);
    const std::string& language() const { return language_; }
    // The languages the content has catalogues for, English first.
    std::vector<std::string> Available() const;
    // A language's own name, as its catalogue gives it ("DEUTSCH"); English's is "ENGLISH".
    std::string NameOf(const std::string& language) const;

    // What the player reads for `text`.
    std::string Shown(std::string_view text) const;
    // Whether the catalogue has an entry, exact or a pattern, that shows `text`.
    bool Covers(std::string_view text) const;
    // Changes whenever another catalogue is put in use, for those who keep what they showed.
    unsigned generation() const { return generation_; }

private:
    struct Piece {
        std::string literal;   // before the placeholder
        int placeholder = -1;  // its number, -1 for the text's end
    };
    struct Pattern {
        std::vector<Piece> pieces;
        std::string translation;
        size_t literalSize = 0;
    };
    const Pattern* Match(std::string_view text, std::vector<std::string_view>& captured) const;

    Engine& engine_;
    std::string language_ = kEnglish;
    std::unordered_map<std::string, std::string> exact_;
    std::vector<Pattern> patterns_;
    unsigned generation_ = 0;
};

}  // namespace engine
