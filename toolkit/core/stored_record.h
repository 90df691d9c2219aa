#pragma once
// A record kept as JSON text in one stored-settings entry (see engine/core/json_record.h
// for how a record lists its fields). A text that is not valid JSON, or whose members
// have the wrong types, is never overwritten by a later save: it is kept aside under
// another key, reported with one error line, and the record keeps what it held.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/json_record.h"

namespace KestrelTools::Core {

// Fills `record` from the entry `key` of `e`'s settings (`absent` when there is none). `kind` and `fresh`
// word the error line: "Saved progress "prefs_data" cannot be read (…); kept aside as
// "prefs_data.unreadable-1", starting from the beginning".
template <class R>
void LoadStoredRecord(engine::Engine& e, const std::string& key, const char* absent, R& record, const char* kind,
                      const char* fresh) {
    std::string text = e.settings.GetString(key, absent);
    try {
        engine::FromJsonText(text, record);
    } catch (const engine::RecordError& err) {
        std::string aside;
        for (int i = 1; aside.empty() || e.settings.HasKey(aside); ++i)
            aside = key + ".unreadable-" + std::to_string(i);
        e.settings.SetString(aside, text);
        e.settings.DeleteKey(key);
        e.console.Error(std::string(kind) + " \"" + key + "\" cannot be read (" + err.what() + "); kept aside as \"" +
                        aside + "\", " + fresh);
    }
}

// Writes `record` to the entry `key`; false when that failed (the settings keep what
// they held and report it).
template <class R>
bool SaveStoredRecord(engine::Engine& e, const std::string& key, const R& record) {
    return e.settings.SetString(key, engine::ToJsonText(record));
}

}  // namespace KestrelTools::Core
