// A stored-settings file read at start, then the same bytes written as a value:
// a failed read keeps the file aside, a refused write leaves everything as it was.
#include <cstdlib>

#include "engine/core/console.h"
#include "engine/core/stored_settings.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto dir = fuzz::Scratch::Get().dir() / "settings";
    fuzz::fs::remove_all(dir);
    const std::string file = (dir / "settings.json").string();
    const std::string text = fuzz::Text(data, size);
    fuzz::Write(file, text);

    engine::Console console;
    engine::StoredSettings settings;
    settings.Open(std::make_unique<engine::FileSettingsBackend>(file), &console);
    if (settings.SetString("prefs_data", text)) {
        engine::StoredSettings back;
        back.Open(std::make_unique<engine::FileSettingsBackend>(file), &console);
        if (back.GetString("prefs_data") != text) std::abort();  // a written value reads back as it was
    }
    return 0;
}
