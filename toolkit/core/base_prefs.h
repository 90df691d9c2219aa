#pragma once
// One persisted record in the stored-settings entry "prefs_data", as JSON with
// the record's public fields in declaration order. The derived record lists its
// fields (see engine/core/json_record.h) and calls Load() from its constructor;
// a record kept under another entry declares its own kKey, and kStartsOver. A record
// that declares Merge (toolkit/core/stored_record.h) is saved merged into what another
// window may have stored meanwhile.
#include <memory>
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
        const std::shared_ptr<const Derived> mine = Snapshot(self());
        engine::SettingsChange change;
        change.Merge(Derived::kKey, StepOf(mine));
        if (engine_->settings.Write(change) != engine::SettingsWrite::Written) return false;
        TakeUp(mine);
        return true;
    }

    // The step that Save writes, for a change of several entries: a purchase merges the
    // progress (refused by `fits` when what is stored then cannot pay) and the item bought
    // in one change, then each record takes up what was stored.
    engine::SettingsChange::Step SaveStep(RecordFits<Derived> fits = nullptr) {
        return StepOf(Snapshot(self()), std::move(fits));
    }

    // The entry as the stored settings hold it now (another window may have written it),
    // this window's unwritten change on top. An entry that is the very text of this record
    // (as after its own save) is not read again; `saved`, the copy a save stored, may be
    // kept as the base then.
    void TakeUp(const std::shared_ptr<const Derived>& saved = nullptr) {
        const std::string* now = Entry(engine_->settings.values());
        const std::string* stored = Entry(engine_->settings.storedEntries());
        std::string& text = RecordText();
        const bool mine = engine::WriteJsonText(self(), text);
        if (!now || !mine || *now != text) {
            Derived fresh = *blank_;
            try {
                engine::FromJsonText(now ? *now : "{}", fresh);
                // the fields alone: a copy of the initial values holds no initial values of its own
                std::shared_ptr<const Derived> blank = std::move(blank_);
                self() = std::move(fresh);
                blank_ = std::move(blank);
            } catch (const engine::RecordError&) {
                // unreadable now: this window keeps what it has, and its next save keeps that aside
            }
        }
        if (!stored)
            base_ = blank_;
        else if (now && *stored == *now && engine::WriteJsonText(self(), text) && *stored == text)
            base_ = saved && engine::WriteJsonText(*saved, text) && *stored == text ? saved : Snapshot(self());
        else
            base_ = Snapshot(Read(*stored));
    }

protected:
    explicit BasePrefs(engine::Engine& engine) : engine_(&engine) {}

    // Fills the fields from the stored entry ("{}" when absent); an unreadable text is
    // kept aside and the record keeps its initial values.
    void Load() {
        blank_ = Snapshot(self());
        LoadStoredRecord(*engine_, Derived::kKey, "{}", self(), "Saved progress", Derived::kStartsOver);
        const std::string* stored = Entry(engine_->settings.storedEntries());
        base_ = stored ? Snapshot(Read(*stored)) : blank_;
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    engine::SettingsChange::Step StepOf(std::shared_ptr<const Derived> mine, RecordFits<Derived> fits = nullptr) {
        return MergeStep<Derived>(Derived::kKey, "{}", blank_, base_, std::move(mine), &engine_->console,
                                  "Saved progress", std::move(fits));
    }
    static const std::string* Entry(const engine::SettingsEntries& entries) {
        auto it = entries.find(Derived::kKey);
        return it == entries.end() ? nullptr : &it->second;
    }
    // The fields of `r` alone, kept for a save to merge: none of the records it holds, which
    // would hold theirs, and so on back to the first.
    static std::shared_ptr<const Derived> Snapshot(const Derived& r) {
        auto copy = std::make_shared<Derived>(r);
        BasePrefs& own = *copy;
        own.blank_ = nullptr;
        own.base_ = nullptr;
        return copy;
    }
    // The record in `text`, over the initial values; those alone when it cannot be read.
    Derived Read(const std::string& text) const {
        Derived r = *blank_;
        try {
            engine::FromJsonText(text, r);
        } catch (const engine::RecordError&) {}
        return r;
    }

    engine::Engine* engine_;
    std::shared_ptr<const Derived> blank_;  // the initial values
    std::shared_ptr<const Derived> base_;   // the entry as stored when last read or written
};

}  // namespace KestrelTools::Core
