#pragma once
// A record kept as JSON text in one stored-settings entry (see engine/core/json_record.h
// for how a record lists its fields). A text that is not valid JSON, or whose members
// have the wrong types, is never overwritten by a later save: it is kept aside under
// another key, reported with one error line, and the record keeps what it held.
//
// A save is merged into the entry as storage holds it when it is written, since another
// window may have written it after this one read it. A record that declares
//     static R Merge(const R& stored, const R& base, const R& mine);
// is given the entry as stored now, as this window last read it, and as this window has
// it, and returns what to store (counts as the stored value plus this window's change,
// say); a record without one is stored as this window has it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/json_record.h"

namespace KestrelTools::Core {

template <class R, class = void>
struct HasMerge : std::false_type {};
template <class R>
struct HasMerge<
    R, std::void_t<decltype(R::Merge(std::declval<const R&>(), std::declval<const R&>(), std::declval<const R&>()))>>
    : std::true_type {};

// "KEY.unreadable-N" with the first N that `entries` does not hold.
inline std::string AsideKey(const engine::SettingsEntries& entries, const std::string& key) {
    std::string aside;
    for (int i = 1; aside.empty() || entries.count(aside); ++i) aside = key + ".unreadable-" + std::to_string(i);
    return aside;
}

// Moves the unreadable `text` of the entry `key` to a key of its own, as one change (left
// alone when the entry no longer holds it), and says so; the key it went to.
inline std::string KeepAside(engine::Engine& e, const std::string& key, const std::string& text,
                             const std::string& kind, const std::string& why, const char* fresh) {
    auto where = std::make_shared<std::string>(AsideKey(e.settings.values(), key));
    e.settings.Write(engine::SettingsChange().Merge(key, [key, text, where](engine::SettingsEntries& entries) {
        auto it = entries.find(key);
        if (it == entries.end() || it->second != text) return true;  // mended or moved meanwhile
        *where = AsideKey(entries, key);
        entries[*where] = text;
        entries.erase(it);
        return true;
    }));
    e.console.Error(kind + " \"" + key + "\" cannot be read (" + why + "); kept aside as \"" + *where + "\", " + fresh);
    return *where;
}

// Fills `record` from the entry `key` of `e`'s settings (`absent` when there is none). `kind` and `fresh`
// word the error line: "Saved progress "prefs_data" cannot be read (…); kept aside as
// "prefs_data.unreadable-1", starting from the beginning".
template <class R>
void LoadStoredRecord(engine::Engine& e, const std::string& key, const char* absent, R& record, const char* kind,
                      const char* fresh) {
    const std::string text = e.settings.GetString(key, absent);
    try {
        engine::FromJsonText(text, record);
    } catch (const engine::RecordError& err) {
        KeepAside(e, key, text, kind, err.what(), fresh);
    }
}

// Whether a change may be stored, judged on the record as stored when it is written, as
// this window read it and as this window has it (a purchase: whether what is stored pays).
template <class R>
using RecordFits = std::function<bool(const R& stored, const R& base, const R& mine)>;

// A text kept for writing records, so that writing one takes nothing from the heap once it
// has grown; a step and a record's TakeUp use it in turn, neither calling the other.
inline std::string& RecordText() {
    static thread_local std::string text;
    return text;
}

// The step of a change that stores `mine` (this window's record, changed from `base`)
// merged into the entry `key` as it is stored when the change is written; `blank` is a
// record of no saved fields, read over. An entry that is the very text of `base` (no
// other window wrote it since) is not read again. A stored text that cannot be read is
// kept aside by itself first, and this window's record is stored. A record that JSON
// cannot hold (text that is not UTF-8), or one that `fits` refuses, calls the change off.
template <class R>
engine::SettingsChange::Step MergeStep(const std::string& key, const char* absent, std::shared_ptr<const R> blank,
                                       std::shared_ptr<const R> base, std::shared_ptr<const R> mine,
                                       engine::Console* console, const char* kind, RecordFits<R> fits = nullptr) {
    return [key, absent = std::string(absent), blank = std::move(blank), base = std::move(base), mine = std::move(mine),
            console, kind, fits = std::move(fits)](engine::SettingsEntries& entries) {
        std::string& text = RecordText();
        auto it = entries.find(key);
        const R* stored = base.get();
        std::optional<R> read;
        if (it == entries.end() || !engine::WriteJsonText(*base, text) || it->second != text) {
            read.emplace(*blank);
            try {
                engine::FromJsonText(it == entries.end() ? absent : it->second, *read);
                stored = &*read;
            } catch (const engine::RecordError& err) {
                const std::string aside = AsideKey(entries, key);
                entries[aside] = it->second;
                if (console)
                    console->Error(std::string(kind) + " \"" + key + "\" cannot be read (" + err.what() +
                                   "); kept aside as \"" + aside + "\", this window's is stored");
            }
        }
        if (fits && !fits(*stored, *base, *mine)) return false;
        bool written = false;
        if constexpr (HasMerge<R>::value)
            written = engine::WriteJsonText(R::Merge(*stored, *base, *mine), text);
        else
            written = engine::WriteJsonText(*mine, text);
        if (!written) {
            if (console) console->Error(std::string(kind) + " \"" + key + "\" holds text that is not UTF-8; not saved");
            return false;
        }
        entries[key] = text;
        return true;
    };
}

}  // namespace KestrelTools::Core
