// A scene file, loaded and run for a few frames. Its name keeps the flow from
// replacing it; the scratch content holds the game's templates and a few that
// contain themselves.
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Write(fuzz::Scratch::Get().content() / "scenes" / "LevelEditor.json", fuzz::Text(data, size));
    engine::RunOptions o;
    o.scene = "LevelEditor";
    o.frames = 5;
    fuzz::RunGame(o);
    return 0;
}
