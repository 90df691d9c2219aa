#pragma once
// One persisted record in the stored-settings entry "prefs_data", as JSON with
// the record's public fields in declaration order. The derived record lists its
// fields (see engine/core/json_record.h) and calls Load() from its constructor;
// a record kept under another entry declares its own kKey.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/json_record.h"

namespace KestrelTools::Core {

template <class Derived>
class BasePrefs {
public:
    static constexpr const char* kKey = "prefs_data";

    // Writes the record's fields back to the stored settings; false when that failed
    // (the settings keep what they held and report it).
    bool Save() const {
        return engine_->settings.SetString(Derived::kKey, engine::ToJsonText(static_cast<const Derived&>(*this)));
    }

protected:
    explicit BasePrefs(engine::Engine& engine) : engine_(&engine) {}

    // Fills the fields from the stored entry ("{}" when absent). A text that is not
    // valid JSON or whose members have the wrong types is never overwritten by a
    // later save: it is kept aside under another key, reported with one error
    // line, and the record keeps its initial values.
    void Load() {
        auto& e = *engine_;
        std::string text = e.settings.GetString(Derived::kKey, "{}");
        try {
            engine::FromJsonText(text, static_cast<Derived&>(*this));
        } catch (const engine::RecordError& err) {
            std::string aside = AsideKey(e);
            e.settings.SetString(aside, text);
            e.settings.DeleteKey(Derived::kKey);
            e.console.Error(std::string("Saved progress \"") + Derived::kKey + "\" cannot be read (" + err.what() +
                            "); kept aside as \"" + aside + "\", starting from the beginning");
        }
    }

private:
    engine::Engine* engine_;

    static std::string AsideKey(engine::Engine& e) {
        for (int i = 1;; ++i) {
            std::string k = std::string(Derived::kKey) + ".unreadable-" + std::to_string(i);
            if (!e.settings.HasKey(k)) return k;
        }
    }
};

}  // namespace KestrelTools::Core
