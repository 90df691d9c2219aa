// The saved-progress text ("prefs_data"), read at start, then counted on by two
// coins and two wins and written back.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/core/json_record.h"
#include "tests/fuzz/fuzz_run.h"

namespace {

struct Progress {
    int level = 0;
    int coins = 0;
    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("level", s.level);
        field("coins", s.coins);
    }
    // the game's record refuses negative counts as damage
    static void Check(const Progress& p) {
        if (p.level < 0 || p.coins < 0) throw engine::RecordError("", "negative");
    }
};

int PlusTwo(int v) { return v > std::numeric_limits<int>::max() - 2 ? std::numeric_limits<int>::max() : v + 2; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::string save;
    try {
        save = engine::Json{{"prefs_data", text}}.dump();
    } catch (const nlohmann::json::type_error&) {
        return 0;  // not UTF-8: no save can hold it (the settings target reads such files)
    }
    // the flow needs no level for its counts: an empty game scene keeps each run short
    static const int emptyPlay = [] {
        fuzz::Write(fuzz::Scratch::Get().content() / "scenes" / "Play.json", R"({"objects": []})");
        return 0;
    }();
    (void)emptyPlay;
    engine::RunOptions o;
    o.save = (fuzz::Scratch::Get().dir() / "prefs-save.json").string();
    fuzz::Write(o.save, save);
    o.frames = 10;
    o.script = fuzz::ScriptFile("counts", fuzz::kCountScript);
    fuzz::RunGame(o);

    // a text the game could read moves on by exactly the two wins and coins, stopping
    // at the limit; any other starts from nothing
    Progress before, after;
    try {
        engine::FromJsonText(text, before);
    } catch (const engine::RecordError&) {
        before = Progress{};
    }
    try {
        const engine::Json written = engine::ParseJson(fuzz::Read(o.save));
        engine::FromJsonText(written.at("prefs_data").get<std::string>(), after);
    } catch (const std::exception&) {
        std::abort();
    }
    if (after.level != PlusTwo(before.level) || after.coins != PlusTwo(before.coins)) std::abort();
    return 0;
}
