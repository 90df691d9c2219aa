#pragma once
// One persisted record in the stored-settings entry "prefs_data", as JSON with
// the record's public fields in declaration order. The derived record lists its
// fields (see engine/core/json_record.h) and calls Load() from its constructor;
// a record kept under another entry declares its own kKey, and kStartsOver.
#include "toolkit/core/stored_record.h"

namespace KestrelTools::Core {

template <class Derived>
class BasePrefs {
public:
    static constexpr const char* kKey = "prefs_data";
    // What starts over when the entry cannot be read, for its error line.
    static constexpr const char* kStartsOver = "starting from the beginning";

    // Writes the record's fields back to the stored settings; false when that failed
    // (the settings keep what they held and report it).
    bool Save() const { return SaveStoredRecord(*engine_, Derived::kKey, static_cast<const Derived&>(*this)); }

protected:
    explicit BasePrefs(engine::Engine& engine) : engine_(&engine) {}

    // Fills the fields from the stored entry ("{}" when absent); an unreadable text is
    // kept aside and the record keeps its initial values.
    void Load() {
        LoadStoredRecord(*engine_, Derived::kKey, "{}", static_cast<Derived&>(*this), "Saved progress",
                         Derived::kStartsOver);
    }

private:
    engine::Engine* engine_;
};

}  // namespace KestrelTools::Core
