#include "game/flow/custom_levels.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/utf8_text.h"
#include "toolkit/core/stored_record.h"

namespace Tagalong {

namespace {

constexpr const char* kKind = "Saved levels";

// A stored list, read entry by entry.
struct ListRead {
    bool list = true;  // false: the text is no list of records at all
    std::string why;   // then why
    std::vector<LevelData> good;
    struct Bad {
        size_t index;
        std::string name, text, why;
    };
    std::vector<Bad> bad;
};

ListRead ReadList(const std::string& text) {
    ListRead read;
    engine::Json doc;
    try {
        doc = engine::ParseJson(text);
    } catch (const engine::RecordError& e) {
        read.list = false;
        read.why = e.what();
        return read;
    }
    if (!doc.is_array()) {
        read.list = false;
        read.why = std::string("expected a list of levels, found ") + doc.type_name();
        return read;
    }
    std::set<std::string> ids;
    for (size_t i = 0; i < doc.size(); ++i) {
        SavedLevel s;
        try {
            engine::RecordCodec<SavedLevel>::Read(doc[i], s, "");
        } catch (const engine::RecordError& e) {
            const auto name = doc[i].is_object() ? doc[i].find("name") : doc[i].end();
            read.bad.push_back({i, name != doc[i].end() && name->is_string() ? name->get<std::string>() : "",
                                doc[i].dump(), e.what()});
            continue;
        }
        // one saved before levels had ids, or a copy of another's: its place in the list is its own
        if (s.level.id.empty() || ids.count(s.level.id)) s.level.id = "entry-" + std::to_string(i + 1);
        while (!ids.insert(s.level.id).second) s.level.id += "+";
        read.good.push_back(std::move(s.level));
    }
    return read;
}

std::string ListText(const std::vector<LevelData>& levels) {
    engine::Json list = engine::Json::array();
    for (const LevelData& level : levels) list.push_back(engine::ToJson(SavedLevel{level}));
    return list.dump();
}

// The list in `entries` to merge into: its readable levels, what cannot be read kept aside
// beside it first (the keys it went to in `asides`, the entries' own first). A list never
// stored yet is the one this window read.
std::vector<LevelData> StoredList(engine::SettingsEntries& entries, const std::vector<LevelData>& base,
                                  std::vector<std::string>& asides, std::vector<ListRead::Bad>& bad) {
    auto it = entries.find(CustomLevels::kKey);
    if (it == entries.end()) return base;
    ListRead read = ReadList(it->second);
    if (!read.list) {
        asides.push_back(KestrelTools::Core::AsideKey(entries, CustomLevels::kKey));
        entries[asides.back()] = it->second;
        bad.push_back({0, "", "", read.why});
        return base;
    }
    for (const ListRead::Bad& b : read.bad) {
        asides.push_back(KestrelTools::Core::AsideKey(entries, CustomLevels::kKey));
        entries[asides.back()] = b.text;
    }
    bad = std::move(read.bad);
    return read.good;
}

void TellKeptAside(engine::Console& console, const std::vector<std::string>& asides,
                   const std::vector<ListRead::Bad>& bad) {
    for (size_t i = 0; i < bad.size() && i < asides.size(); ++i) {
        const ListRead::Bad& b = bad[i];
        if (b.text.empty())
            console.Error(std::string(kKind) + " \"" + CustomLevels::kKey + "\" cannot be read (" + b.why +
                          "); kept aside as \"" + asides[i] + "\", this window's are stored");
        else
            console.Error("Saved level " + std::to_string(b.index + 1) + " (\"" + engine::TextOf(b.name) + "\") of \"" +
                          CustomLevels::kKey + "\" cannot be read (" + b.why + "); kept aside as \"" + asides[i] +
                          "\", the other levels stay");
    }
}

bool Same(const LevelData& a, const LevelData& b) {
    return engine::ToJson(SavedLevel{a}) == engine::ToJson(SavedLevel{b});
}

// Stores `mine`, made from `base`, merged by id into the list as storage holds it then.
bool Save(engine::Engine& engine, std::vector<LevelData> base, std::vector<LevelData> mine) {
    engine::Console* console = &engine.console;
    engine::SettingsChange change;
    change.Merge(CustomLevels::kKey,
                 [base = std::move(base), mine = std::move(mine), console](engine::SettingsEntries& entries) {
                     // what another window stored that cannot be read: rare, so said at once
                     std::vector<std::string> asides;
                     std::vector<ListRead::Bad> bad;
                     const std::vector<LevelData> stored = StoredList(entries, base, asides, bad);
                     TellKeptAside(*console, asides, bad);
                     try {
                         entries[CustomLevels::kKey] = ListText(CustomLevels::MergeById(stored, base, mine));
                     } catch (const nlohmann::json::exception&) {
                         console->Error(std::string(kKind) + ": a level's name is not UTF-8 text; not saved");
                         return false;
                     }
                     return true;
                 });
    return engine.settings.Write(change) == engine::SettingsWrite::Written;
}

// The list as storage held it when this window last read it.
std::vector<LevelData> Base(engine::Engine& engine) {
    const std::optional<std::string> text = engine.settings.Stored(CustomLevels::kKey);
    return text ? ReadList(*text).good : std::vector<LevelData>{};
}

// Sixteen hex digits from the system's randomness: two windows, or two runs of one seed,
// never make the same.
std::string NewId() {
    std::random_device device;
    const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int shift = 60; shift >= 0; shift -= 4) id += kHex[(bits >> shift) & 15];
    return id;
}

}  // namespace

std::vector<LevelData> CustomLevels::Load(engine::Engine& engine) {
    if (!engine.settings.HasKey(kKey)) return {};
    const std::string text = engine.settings.GetString(kKey);
    ListRead read = ReadList(text);
    if (!read.list) {
        KestrelTools::Core::KeepAside(engine, kKey, text, kKind, read.why, "starting with none");
        return {};
    }
    if (!read.bad.empty()) {
        // the bad ones aside, each by itself, and the list without them, as one change
        auto asides = std::make_shared<std::vector<std::string>>();
        engine.settings.Write(engine::SettingsChange().Merge(kKey, [text, asides](engine::SettingsEntries& entries) {
            auto it = entries.find(kKey);
            if (it == entries.end() || it->second != text) return true;  // written again meanwhile
            std::vector<ListRead::Bad> bad;
            asides->clear();
            entries[kKey] = ListText(StoredList(entries, {}, *asides, bad));
            return true;
        }));
        TellKeptAside(engine.console, *asides, read.bad);
    }
    return read.good;
}

bool CustomLevels::Put(engine::Engine& engine, LevelData& level) {
    if (level.id.empty()) level.id = NewId();
    std::vector<LevelData> mine = Load(engine);
    auto same = std::find_if(mine.begin(), mine.end(), [&](const LevelData& l) { return l.id == level.id; });
    if (same != mine.end())
        *same = level;
    else
        mine.push_back(level);
    return Save(engine, Base(engine), std::move(mine));
}

bool CustomLevels::Remove(engine::Engine& engine, const std::string& id) {
    std::vector<LevelData> mine = Load(engine);
    const auto gone = std::remove_if(mine.begin(), mine.end(), [&](const LevelData& l) { return l.id == id; });
    if (gone == mine.end()) return false;
    mine.erase(gone, mine.end());
    return Save(engine, Base(engine), std::move(mine));
}

std::string CustomLevels::FreeName(engine::Engine& engine) {
    const std::vector<LevelData> saved = Load(engine);
    for (int n = 1;; ++n) {
        std::string name = "MY LEVEL " + std::to_string(n);
        if (std::none_of(saved.begin(), saved.end(), [&](const LevelData& l) { return l.name == name; })) return name;
    }
}

std::vector<LevelData> CustomLevels::MergeById(const std::vector<LevelData>& stored, const std::vector<LevelData>& base,
                                               const std::vector<LevelData>& mine) {
    std::map<std::string, const LevelData*> was, now;
    for (const LevelData& l : base) was[l.id] = &l;
    for (const LevelData& l : mine) now[l.id] = &l;
    // changed here: added, or not as this window read it
    const auto changedHere = [&](const LevelData& l) {
        auto w = was.find(l.id);
        return w == was.end() || !Same(*w->second, l);
    };
    std::vector<LevelData> merged;
    std::set<std::string> placed;
    for (const LevelData& s : stored) {
        auto m = now.find(s.id);
        if (m == now.end() && was.count(s.id)) continue;  // deleted here
        merged.push_back(m != now.end() && changedHere(*m->second) ? *m->second : s);
        placed.insert(s.id);
    }
    for (const LevelData& m : mine)
        // new here, or changed here while another window deleted it: the change is kept
        if (!placed.count(m.id) && changedHere(m)) merged.push_back(m);
    return merged;
}

}  // namespace Tagalong
