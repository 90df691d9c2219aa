// A template file ("templates/Fuzz"), placed by a scene and run for a few frames.
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto content = fuzz::Scratch::Get().content();
    fuzz::Write(content / "templates" / "Fuzz.json", fuzz::Text(data, size));
    fuzz::Write(content / "scenes" / "LevelEditor.json", R"({"objects": [{"template": "templates/Fuzz"}]})");
    engine::RunOptions o;
    o.scene = "LevelEditor";
    o.frames = 5;
    fuzz::RunGame(o);
    return 0;
}
