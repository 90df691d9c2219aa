// An input script for the headless runner, read and played for its first frames.
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::Scratch::Get().dir() / "script.txt";
    fuzz::Write(file, fuzz::Text(data, size));
    engine::RunOptions o;
    o.script = file.string();
    o.frames = 40;
    fuzz::RunGame(o);
    return 0;
}
