/*
 * Remembers seen hint cards as a JSON list of names in one stored setting, parsed afresh on each
 * question and each change. Reading and marking share the same tolerant parser, so a damaged entry
 * counts as no names seen instead of stopping the game.
 */
#include "game/flow/hints_seen.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/json_record.h"

namespace Tagalong {

namespace {

constexpr const char* kKey = "hints_seen";

// What a text holds of names; nothing of one that is no list of them (it is written anew).
std::vector<std::string> Names(const std::string& text) {
    std::vector<std::string> names;
    try {
        const engine::Json j = engine::ParseJson(text);
        // Valid JSON of another kind gives no names, and entries that aren't strings are skipped.
        if (j.is_array())
            for (const engine::Json& n : j)
                if (n.is_string()) names.push_back(n.get<std::string>());
    } catch (const engine::RecordError&) {}
    return names;
}

}  // namespace

bool HintSeen(engine::Engine& engine, const std::string& level) {
    const std::vector<std::string> names = Names(engine.settings.GetString(kKey, "[]"));
    return std::find(names.begin(), names.end(), level) != names.end();
}

void MarkHintSeen(engine::Engine& engine, const std::string& level) {
    engine::SettingsChange change;
    // The list is read from the entries handed to the merge, not fetched beforehand. With ["A"]
    // stored, marking "B" gives ["A","B"], and marking "A" again changes nothing.
    change.Merge(kKey, [level](engine::SettingsEntries& entries) {
        auto it = entries.find(kKey);
        std::vector<std::string> names = Names(it == entries.end() ? "[]" : it->second);
        if (std::find(names.begin(), names.end(), level) != names.end()) return true;
        names.push_back(level);
        entries[kKey] = engine::Json(names).dump();
        return true;
    });
    engine.settings.Write(change);
}

}  // namespace Tagalong
