#pragma once
// One persisted record in the stored-settings entry "prefs_data", as JSON with
// the record's public fields in declaration order. The derived record lists its
// fields (see engine/core/json_record.h) and calls Load() from its constructor;
// a record kept under another entry declares its own kKey, and kStartsOver. A record
// that declares Merge (toolkit/core/stored_record.h) is saved merged into what another
// window may have stored meanwhile.
#include <optional>
#include <string>
#include <utility>

#include "toolkit/core/stored_record.h"

namespace KestrelTools::Core {

template <class Derived>
class BasePrefs {
public:
    static constexpr const char* kKey = "prefs_data";
    // What starts over when the entry cannot be read, for its error line.
    static constexpr const char* kStartsOver = "starting from the beginning";

    // Writes the record's fields back to the stored settings, merged into what they hold
    // now; the record is then what was stored. False when that failed (the settings keep
    // the change, report it, and write it with their next write that works).
    bool Save() {
        engine::SettingsChange change;
        change.Merge(Derived::kKey, SaveStep());
        if (engine_->settings.Write(change) != engine::SettingsWrite::Written) return false;
        TakeUp();
        return true;
    }

    // The step that Save writes, for a change of several entries: a purchase merges the
    // progress (refused by `fits` when what is stored then cannot pay) and the item bought
    // in one change, then each record takes up what was stored.
    engine::SettingsChange::Step SaveStep(RecordFits<Derived> fits = nullptr) {
        return MergeStep(Derived::kKey, "{}", Read(std::nullopt), Read(base_), self(), &engine_->console,
                         "Saved progress", std::move(fits));
    }

    // The entry as the stored settings hold it now (another window may have written it),
    // this window's unwritten change on top.
    void TakeUp() {
        const std::optional<std::string> now = engine_->settings.HasKey(Derived::kKey)
            ? std::optional<std::string>(engine_->settings.GetString(Derived::kKey))
            : std::nullopt;
        Derived fresh = Read(std::nullopt);
        try {
            engine::FromJsonText(now.value_or("{}"), fresh);
            self() = std::move(fresh);
        } catch (const engine::RecordError&) {
            // unreadable now: this window keeps what it has, and its next save keeps that aside
        }
        base_ = engine_->settings.Stored(Derived::kKey);
    }

protected:
    explicit BasePrefs(engine::Engine& engine) : engine_(&engine) {}

    // Fills the fields from the stored entry ("{}" when absent); an unreadable text is
    // kept aside and the record keeps its initial values.
    void Load() {
        blank_ = engine::ToJsonText(self());
        LoadStoredRecord(*engine_, Derived::kKey, "{}", self(), "Saved progress", Derived::kStartsOver);
        base_ = engine_->settings.Stored(Derived::kKey);
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    // The record in `text`, over the initial values; those alone when it cannot be read.
    Derived Read(const std::optional<std::string>& text) {
        Derived r = self();
        engine::FromJsonText(blank_, r);
        try {
            if (text) engine::FromJsonText(*text, r);
        } catch (const engine::RecordError&) {}
        return r;
    }

    engine::Engine* engine_;
    std::string blank_;                // the initial values, as JSON
    std::optional<std::string> base_;  // the entry as stored when last read or written
};

}  // namespace KestrelTools::Core
