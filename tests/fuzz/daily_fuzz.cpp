// The daily boards' saved text ("daily_data"), read at start on 2024-03-15: the daily screen
// opened and shared, today's board played by a swipe, the screen opened again. Whatever it
// held, the save reads back after, no day it held is lost, and one it could not read is kept
// aside as it was.
#include <cstdlib>
#include <string>

#include "engine/core/json_record.h"
#include "game/flow/daily_data.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::string save;
    try {
        save = engine::Json{{"daily_data", text}}.dump();
    } catch (const nlohmann::json::type_error&) {
        return 0;  // not UTF-8: no save can hold it
    }
    engine::RunOptions o;
    o.save = (fuzz::Scratch::Get().dir() / "daily-save.json").string();
    fuzz::Write(o.save, save);
    o.frames = 130;
    o.date = engine::CivilDate{2024, 3, 15};
    o.script = fuzz::ScriptFile("daily",
                                "3 tap DailyButton\n30 tap DailyShareButton\n32 tap DailyPlayButton\n"
                                "60 axis Vertical 1\n62 axis Vertical 0\n90 tap PauseButton\n95 tap HomeButton\n");
    fuzz::RunGame(o);

    engine::Engine e;  // a scratch engine: the records are read, never stored
    DailyData before(e), after(e);
    bool readable = true;
    try {
        engine::FromJsonText(text, before);
    } catch (const engine::RecordError&) {
        readable = false;
    }
    try {
        const engine::Json written = engine::ParseJson(fuzz::Read(o.save));
        engine::FromJsonText(written.at("daily_data").get<std::string>(), after);
        if (!readable && written.at("daily_data.unreadable-1").get<std::string>() != text) std::abort();
    } catch (const std::exception&) {
        std::abort();  // the save no longer reads, or lost what it could not read
    }
    if (readable)
        for (const DailyData::Day& day : before.days)
            if (!after.Find(*engine::ParseDate(day.date))) std::abort();
    return 0;
}
