// A level file, read as the game reads its levels and, when it is accepted, played.
#include "engine/core/engine.h"
#include "game/flow/level_data.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // the first level in name order, so the run plays it
    fuzz::Write(fuzz::Scratch::Get().content() / "levels" / "Level00.json", fuzz::Text(data, size));
    engine::Engine reader;
    reader.resources.SetRoot(fuzz::Scratch::Get().content().string());
    if (!reader.resources.LoadRecord<Tagalong::LevelData>("levels/Level00"))
        return 0;  // an error line, nothing to play
    engine::RunOptions o;
    o.fps = 20;  // long frames: slides finish within the script
    o.frames = 50;
    o.script = fuzz::ScriptFile("play", fuzz::kPlayScript);
    fuzz::RunGame(o);
    return 0;
}
