/*
 * Translates English texts through a JSON catalogue for the chosen language. Use rebuilds two
 * tables from it: plain texts, matched whole, and texts with numbered placeholders, split into
 * pieces. Shown tries the plain table first, then the patterns, and fills the translation with the
 * words it captured; a text that fits neither comes back unchanged. Covers makes the same lookup
 * without building the result. Available and NameOf go to the locale folder instead and leave the
 * tables as they are.
 */
#include "engine/core/text_catalogue.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/json_record.h"

namespace engine {

namespace {

constexpr const char* kLocaleFolder = "locale";

// The numbers of a text's placeholders, "{0}", "{1}" …
std::set<int> PlaceholdersOf(std::string_view text) {
    std::set<int> found;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        size_t close = open + 1;
        while (close < text.size() && std::isdigit(static_cast<unsigned char>(text[close]))) ++close;
        // At least one digit and a closing brace are needed: "{12}" gives 12, while "{}" and "{a}"
        // are plain text.
        if (close > open + 1 && close < text.size() && text[close] == '}')
            found.insert(std::stoi(std::string(text.substr(open + 1, close - open - 1))));
    }
    return found;
}

std::string CatalogueName(const std::string& language) { return std::string(kLocaleFolder) + "/" + language; }

}  // namespace

// The tables are emptied before anything is read, so a missing or malformed catalogue leaves the
// texts English and returns false. A single bad entry is only reported and left out, and the rest
// still load. The generation goes up on each call, for English and failed loads too.
bool TextCatalogue::Use(const std::string& language) {
    Engine& engine = engine_;
    exact_.clear();
    patterns_.clear();
    language_ = kEnglish;
    ++generation_;
    if (language.empty() || language == kEnglish) return true;
    const std::string file = engine.resources.DisplayPath(CatalogueName(language), ".json");
    const auto text = engine.resources.LoadText(CatalogueName(language), ".json");
    if (!text) {
        engine.console.Error(file + ": no catalogue for the language \"" + language + "\"; the texts stay English");
        return false;
    }
    Json j;
    try {
        j = ParseJson(*text);
        if (!j.is_object() || !j.contains("texts") || !j["texts"].is_object())
            throw RecordError("texts", "expected an object of English texts and their translations");
    } catch (const RecordError& e) {
        engine.console.Error(file + ": " + e.what() + "; the texts stay English");
        return false;
    }
    for (const auto& [key, value] : j["texts"].items()) {
        const std::string place = file + ": texts: \"" + key + "\": ";
        if (!value.is_string()) {
            engine.console.Error(place + "expected a text, found " + detail::JsonKind(value) + "; left out");
            continue;
        }
        const std::string translation = value.get<std::string>();
        const std::set<int> holes = PlaceholdersOf(key);
        // Sets are compared, so a translation may reorder or repeat placeholders: "{0} of {1}" may
        // become "{1}: {0}", but not "{0}" alone.
        if (holes != PlaceholdersOf(translation)) {
            engine.console.Error(place + "the translation's placeholders differ from the text's; left out");
            continue;
        }
        if (holes.empty()) {
            exact_[key] = translation;
            continue;
        }
        // "COMBO x{0}!" becomes the pieces ("COMBO x", 0) and ("!", -1), with a literalSize of 7 +
        // 1 = 8. A placeholder of -2 marks a brace that is text, until the joining below removes
        // it.
        Pattern p{{}, translation, 0};
        std::string_view rest = key;
        for (size_t open = rest.find('{'); open != std::string_view::npos; open = rest.find('{')) {
            const size_t close = rest.find('}', open);
            const std::string_view number = rest.substr(open + 1, close - open - 1);
            const bool hole = close != std::string_view::npos && !number.empty() &&
                std::all_of(number.begin(), number.end(),
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
            if (!hole) {  // a brace that holds no number is text
                p.pieces.push_back({std::string(rest.substr(0, open + 1)), -2});
                rest.remove_prefix(open + 1);
                continue;
            }
            p.pieces.push_back({std::string(rest.substr(0, open)), std::stoi(std::string(number))});
            rest.remove_prefix(close + 1);
        }
        // Added even when empty: -1 marks the end, and MatchFrom reads the piece after each
        // placeholder.
        p.pieces.push_back({std::string(rest), -1});
        // a brace that was text joins the literal after it
        for (size_t i = p.pieces.size(); i-- > 1;)
            if (p.pieces[i - 1].placeholder == -2) {
                // Going backwards, the piece at i has already taken in what follows it, so several
                // text braces in a row collapse into one piece. "{a} {0}" is cut into "{", "a} "
                // and "", and ends as ("{a} ", 0) and ("", -1).
                p.pieces[i - 1].literal += p.pieces[i].literal;
                p.pieces[i - 1].placeholder = p.pieces[i].placeholder;
                p.pieces.erase(p.pieces.begin() + static_cast<std::ptrdiff_t>(i));
            }
        for (const Piece& piece : p.pieces) p.literalSize += piece.literal.size();
        patterns_.push_back(std::move(p));
    }
    // Match takes the first pattern that fits, so those with more fixed text come first: "COMBO
    // x7" fits both "COMBO x{0}" (7) and "{0} x{1}" (2), and the former wins. Ties keep the order
    // they were read in.
    std::stable_sort(patterns_.begin(), patterns_.end(),
                     [](const Pattern& a, const Pattern& b) { return a.literalSize > b.literalSize; });
    language_ = language;
    return true;
}

std::vector<std::string> TextCatalogue::Available() const {
    const Engine& engine = engine_;
    std::vector<std::string> languages{kEnglish};
    for (const std::string& name : engine.resources.List(kLocaleFolder, ".json"))
        languages.push_back(ResourceStem(name));
    return languages;
}

// Reads the file afresh, so a language can be named without being in use. A missing or unparsable
// file, or one without a "name" text, gives the code in capitals: "fr" becomes "FR".
std::string TextCatalogue::NameOf(const std::string& language) const {
    const Engine& engine = engine_;
    if (language.empty() || language == kEnglish) return "ENGLISH";
    if (const auto text = engine.resources.LoadText(CatalogueName(language), ".json")) {
        try {
            const Json j = ParseJson(*text);
            if (j.is_object() && j.contains("name") && j["name"].is_string()) return j["name"].get<std::string>();
        } catch (const RecordError&) {}
    }
    std::string upper = language;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

namespace {

// Whether `text` is the pieces from `i` on, each placeholder standing for a non-empty run
// that neither starts nor ends with a space; the runs go into `captured` by their numbers.
template <class Piece>
bool MatchFrom(const std::vector<Piece>& pieces, size_t i, std::string_view text,
               std::vector<std::string_view>& captured) {
    const Piece& piece = pieces[i];
    if (text.substr(0, piece.literal.size()) != piece.literal) return false;
    text.remove_prefix(piece.literal.size());
    // The last piece: the whole text must be used up, not just its beginning.
    if (piece.placeholder < 0) return text.empty();
    const std::string& next = pieces[i + 1].literal;
    // a run is a word or words, never with a space at either end: "COMBO x7 !" is no "COMBO x{0}!"
    if (text.empty() || text.front() == ' ') return false;
    // The shortest run is tried first and grows until the rest fits. For "A - B - C" against "{0}
    // - {1}", {0} takes "A"; {1} then starts at "B" and grows to "B - C", because the empty last
    // piece needs the end of the text.
    for (size_t run = 1; run <= text.size(); ++run) {
        if (text[run - 1] == ' ' || text.substr(run, next.size()) != next) continue;
        if (captured.size() <= static_cast<size_t>(piece.placeholder))
            captured.resize(static_cast<size_t>(piece.placeholder) + 1);
        // A view into the caller's text, which must outlive `captured`. A number used twice in a
        // pattern keeps its later run.
        captured[static_cast<size_t>(piece.placeholder)] = text.substr(0, run);
        if (MatchFrom(pieces, i + 1, text.substr(run), captured)) return true;
    }
    return false;
}

}  // namespace

const TextCatalogue::Pattern* TextCatalogue::Match(std::string_view text,
                                                   std::vector<std::string_view>& captured) const {
    for (const Pattern& p : patterns_) {
        captured.clear();
        if (MatchFrom(p.pieces, 0, text, captured)) return &p;
    }
    return nullptr;
}

std::string TextCatalogue::Shown(std::string_view text) const {
    if (exact_.empty() && patterns_.empty()) return std::string(text);
    if (auto it = exact_.find(std::string(text)); it != exact_.end()) return it->second;
    std::vector<std::string_view> captured;
    const Pattern* p = Match(text, captured);
    if (!p) return std::string(text);
    std::string out;
    const std::string& t = p->translation;
    // Captured words go straight to `out` and are not scanned again, so a "{1}" inside one stays
    // as it is.
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '{') {
            size_t close = i + 1;
            while (close < t.size() && std::isdigit(static_cast<unsigned char>(t[close]))) ++close;
            if (close > i + 1 && close < t.size() && t[close] == '}') {
                const auto n = static_cast<size_t>(std::stoi(t.substr(i + 1, close - i - 1)));
                if (n < captured.size()) {
                    // a word the catalogue has, a look's name, reads in the language too
                    const auto word = exact_.find(std::string(captured[n]));
                    out += word != exact_.end() ? std::string_view(word->second) : captured[n];
                }
                i = close;
                continue;
            }
        }
        out += t[i];
    }
    return out;
}

// Tells a text without an entry from one whose translation is the same as the English, which the
// result of Shown cannot.
bool TextCatalogue::Covers(std::string_view text) const {
    if (exact_.count(std::string(text))) return true;
    std::vector<std::string_view> captured;
    return Match(text, captured) != nullptr;
}

}  // namespace engine
